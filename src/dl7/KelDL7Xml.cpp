// The XML copy of a read DL7 file, written in diagnostic mode when the option asks for it: the file and diver
// blocks once, then one Dive element per dive. It is a side output: a failure is reported and the read goes on.
#include <filesystem>
#include <system_error>

#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/XmlSafeText.h"
#include "dl7/HeaderFields.h"
#include "dl7/KelDL7.h"
#include "dl7/ResearchFields.h"
#include "vcl/Charset.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/KnownFolders.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace dl7 {

namespace {

std::string Element(const std::string& name, const std::string& value) {
    return "<" + name + ">" + EscapeXmlText(value, true, true) + "</" + name + ">";
}

// Free texts are cleaned instead: accents and reserved characters become plain words.
std::string SafeElement(const std::string& name, const std::string& value) {
    return "<" + name + ">" + MakeXmlSafeText(value) + "</" + name + ">";
}

// A timestamp without a zone is written in UTC.
std::string WithZone(const std::string& timestamp) {
    return timestamp.find_first_of("+-") == std::string::npos ? timestamp + "+0000" : timestamp;
}

std::string Number(const std::string& entry, int width, int decimals) {
    return FormatFixedNumber(entry, width, decimals, ".");
}

constexpr int kMaxXmlSamples = 3600;

// The language of the converted codes is English for the whole document, and the user's afterwards.
class EnglishWhileWriting {
public:
    EnglishWhileWriting() : kept_(shared::State().Language.LanguageIndex) {
        shared::State().Language.LanguageIndex = 1;
    }
    ~EnglishWhileWriting() { shared::State().Language.LanguageIndex = kept_; }
    EnglishWhileWriting(const EnglishWhileWriting&) = delete;
    EnglishWhileWriting& operator=(const EnglishWhileWriting&) = delete;

private:
    int kept_;
};

}  // namespace

bool KelDL7::XmlWanted() const {
    return shared::State().DiagnosticMode && tables_.TranslateDl7ToXml;
}

void KelDL7::ExportDl7AsXml() {
    if (!XmlWanted())
        return;
    EnglishWhileWriting english;
    const std::string eventId = vcl::ChangeFileExt(vcl::ExtractFileName(FileName), "");

    XmlDocument.clear();
    XmlDocument.push_back("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>");
    XmlDocument.push_back("<dataroot>");
    XmlDocument.push_back("<Event>");
    XmlDocument.push_back(Element("EventID", eventId));
    XmlDocument.push_back(Element("EventType", "StartOfSequenceOfDives"));
    WriteXmlHeaderBlocks(eventId);
    for (int d = 0; d < DiveCount; ++d)
        WriteXmlDive(Dives[d], eventId);
    XmlDocument.push_back("</Event>");
    XmlDocument.push_back("</dataroot>");
    SaveXmlDocument();
}

void KelDL7::WriteXmlHeaderBlocks(const std::string& eventId) {
    auto& x = XmlDocument;
    const Dl7FileHeader& h = Header;
    const std::string event = Element("EventID", eventId);
    x.push_back("<!-- FILE HEADER Segment -->");
    x.push_back("<FSH>");
    for (const Dl7FileHeaderField& f : kFileHeaderFields)
        if (f.InXmlCopy)
            x.push_back(Element(f.Name, f.In(h)));
    x.push_back(event);
    x.push_back("</FSH>");
    x.push_back("<!-- RECORD HEADER Segment -->");
    x.push_back("<ZRH>");
    for (const Dl7RecorderField& f : kRecorderFields)
        x.push_back(Element(f.Name, f.In(h)));
    x.push_back(event);
    x.push_back("</ZRH>");

    const Dl7Diver& v = Diver;
    x.push_back("<!-- DIVER IDENTIFICATION AND DEMOGRAPHIC Segment -->");
    x.push_back("<ZPD>");
    for (const Dl7IdentityField& f : kDiverIdentityFields)
        if (f.InXmlCopy)
            x.push_back(SafeElement(f.Name, f.In(v)));
    // The sex code becomes a letter; a code outside the table gives no line at all.
    if (v.DiverSex.empty() || v.DiverSex == "0")
        x.push_back("<DiverSex></DiverSex>");
    else if (v.DiverSex == "1")
        x.push_back("<DiverSex>F</DiverSex>");
    else if (v.DiverSex == "2")
        x.push_back("<DiverSex>M</DiverSex>");
    x.push_back(event);
    x.push_back("</ZPD>");

    x.push_back("<!-- DIVER ADDRESS Segment -->");
    x.push_back("<ZPA>");
    for (const Dl7AddressField& f : kDiverAddressFields)
        if (f.InXmlCopy)
            x.push_back(SafeElement(f.Name, f.In(v)));
    x.push_back(event);
    x.push_back("</ZPA>");

    x.push_back("<!-- DIVER ADDITIONAL ANAMNESIS Segment -->");
    x.push_back("<ADA>");
    for (const Dl7AnamnesisField& f : kAnamnesisFields)
        x.push_back(SafeElement(f.Name, f.In(v)));
    for (int k = 0; k < kConditions; ++k)
        for (const Dl7ConditionComponent& c : kConditionComponents)
            if (c.InXmlCopy)
                x.push_back(
                    SafeElement(c.Prefix + std::string(kConditionNames[k]) + c.Suffix, v.Conditions[k].*c.Member));
    x.push_back(event);
    x.push_back("</ADA>");

    x.push_back("<!-- APPLICATION RESERVED Segment -->");
    x.push_back("<ZAR>");
    x.push_back(SafeElement("ApplicationReserved", h.ApplicationReserved));
    x.push_back(event);
    x.push_back("</ZAR>");
}

void KelDL7::WriteXmlDive(const Dl7Dive& d, const std::string& eventId) {
    auto& x = XmlDocument;
    const std::string diveId = Element("DiveID", d.DiveID);
    x.push_back("<Dive>");
    x.push_back(diveId);
    x.push_back("<!-- DIVE HEADER Segment -->");
    x.push_back("<ZDH>");
    for (const Dl7DiveSegmentField<Dl7DiveHeaderFields>& f : kDiveHeaderFields) {
        const std::string& value = d.*f.Member;
        x.push_back(Element(f.Name, f.Member == &Dl7DiveHeaderFields::LeaveSurface ? WithZone(value) : value));
    }
    x.push_back(diveId);
    x.push_back("</ZDH>");

    // Each sample line of the block with its own sample, fillers left out.
    x.push_back("<!-- DIVE PROFILE Segment -->");
    x.push_back("<ZDP>");
    const size_t samples = d.XmlSamples.size() < kMaxXmlSamples ? d.XmlSamples.size() : kMaxXmlSamples;
    for (size_t n = 0; n < samples; ++n) {
        const Dl7XmlSample& s = d.XmlSamples[n];
        std::string gas = Number(s.GasSwitch, 9, 6);
        if (gas.size() >= 9 && gas.compare(5, 4, "0000") == 0)
            gas.resize(5);
        x.push_back("<Sample>");
        x.push_back(Element("SampleKelDL7String", s.Line) + Element("Time", Number(s.Time, 9, 2)) +
                    Element("Depth", Number(s.Depth, 7, 2)) + Element("GasSwitch", gas) +
                    Element("Temperature", Number(s.Temperature, 6, 2)) +
                    Element("MainPressure", Number(s.MainPressure, 6, 2)) +
                    Element("DiluentPressure", Number(s.DiluentPressure, 6, 2)) +
                    Element("MainVolume", Number(s.MainVolume, 5, 2)));
        x.push_back(diveId);
        x.push_back("</Sample>");
    }
    x.push_back("</ZDP>");

    x.push_back("<!-- DIVE TRAILER Segment -->");
    x.push_back("<ZDT>");
    for (const Dl7DiveSegmentField<Dl7DiveTrailerFields>& f : kDiveTrailerFields) {
        const std::string& value = d.*f.Member;
        x.push_back(Element(f.Name, f.Member == &Dl7DiveTrailerFields::ReachSurface ? WithZone(value) : value));
    }
    x.push_back(diveId);
    x.push_back("</ZDT>");

    WriteXmlResearchBlocks(d);
    x.push_back(Element("EventID", eventId));
    x.push_back("</Dive>");
}

namespace {

// A site number to its fixed width and decimals; a coordinate wider than its width keeps all its digits and
// its sign rather than being cut from the left.
std::string SiteNumber(const std::string& value, int width, int decimals, bool keepWhole) {
    if (value.empty())
        return value;
    std::string text = Number(value, width, decimals);
    if (keepWhole) {
        std::string whole = Number(value, 255, decimals);
        whole.erase(0, whole.find_first_not_of(' '));
        if (whole.size() > text.size())
            text = whole;
    }
    return MakeXmlSafeText(text);
}

}  // namespace

void KelDL7::WriteXmlResearchBlocks(const Dl7Dive& d) {
    auto& x = XmlDocument;
    const std::string diveId = Element("DiveID", d.DiveID);
    auto safeBlock = [&](const char* comment, const char* tag, const auto& fields, size_t count) {
        x.push_back(comment);
        x.push_back(std::string("<") + tag + ">");
        for (size_t k = 0; k < count; ++k)
            x.push_back(SafeElement(fields[k].Name, d.*fields[k].Member));
        x.push_back(diveId);
        x.push_back(std::string("</") + tag + ">");
    };

    // Dive details and safety: the codes as stored, each followed by its text.
    x.push_back("<!-- DIVE DETAILS Segment -->");
    x.push_back("<ZDD>");
    for (const Dl7Field& f : kDiveDetailsFields) {
        x.push_back(Element(f.Name, d.*f.Member));
        if (f.Convert)
            x.push_back(Element(std::string(f.Name) + "D", f.Convert(d.*f.Member)));
    }
    x.push_back(diveId);
    x.push_back("</ZDD>");

    x.push_back("<!-- DIVE SAFETY AND OUTCOME REPORT Segment -->");
    x.push_back("<ZSR>");
    for (const Dl7Field& f : kSafetyFields) {
        const std::string& value = d.*f.Member;
        if (f.Member == &Dl7Dive::AlcoholBeforeDive) {
            // The answer's text alone, under the code's own name.
            x.push_back(Element(f.Name, f.Convert(value)));
        } else if (f.Member == &Dl7Dive::Comments) {
            x.push_back(SafeElement(f.Name, value));
        } else {
            x.push_back(Element(f.Name, value));
            if (f.Convert)
                x.push_back(Element(std::string(f.Name) + "D", f.Convert(value)));
        }
    }
    x.push_back(diveId);
    x.push_back("</ZSR>");

    x.push_back("<!-- DIVE ADDITIONAL DATA Segment -->");
    x.push_back("<ADD>");
    for (const Dl7Field& f : kAdditionalDataFields) {
        std::string value = d.*f.Member;
        // The first dive of a file, or one begun as the previous ended, has no surface time.
        if (f.Member == &Dl7Dive::SurfaceTimeMin && !(d.SurfaceIntervalSeconds >= 0.01))
            value.clear();
        // The samples are counted as written, whatever the sender claimed.
        if (f.Member == &Dl7Dive::SamplingsNumber)
            value = vcl::IntToStr(static_cast<long long>(
                d.XmlSamples.size() < kMaxXmlSamples ? d.XmlSamples.size() : size_t{kMaxXmlSamples}));
        if (f.Convert)
            value = f.Convert(value);
        x.push_back(SafeElement(f.Name, value));
    }
    x.push_back(diveId);
    x.push_back("</ADD>");

    safeBlock("<!-- DIVE ADDITIONAL PROBLEMS Segment -->", "ADP", kProblemFlagFields, std::size(kProblemFlagFields));
    safeBlock("<!-- DIVE ADDITIONAL MEDICATIONS Segment -->", "ADM", kMedicationFields, std::size(kMedicationFields));
    // The DiveID is the link segment's last field and closes the block like every other.
    safeBlock("<!-- DIVE ADDITIONAL LINKS Segment -->", "LNK", kLinkFields, std::size(kLinkFields) - 1);
    safeBlock("<!-- DIVE ADDITIONAL DOPPLER DATA Segment -->", "DOP", kDopplerFields, std::size(kDopplerFields));

    // Each row carries the dive's Doppler sequence numbers, not its own; its elements name the minutes after the
    // end of the dive at which it was recorded.
    for (int n = 1; n <= kDopplerRows; ++n) {
        const Dl7DopplerRow& row = d.DopplerRows[n - 1];
        const std::string minutes = vcl::IntToStr(15 * (n - 1)) + "minutes";
        x.push_back("<DP" + vcl::IntToStr(n) + ">");
        x.push_back(SafeElement("DiveDopplerExportSequence", d.DiveDopplerExportSequence));
        x.push_back(SafeElement("DiveDopplerInternalDiveSequence", d.DiveDopplerInternalDiveSequence));
        x.push_back(SafeElement("DopplerFileName" + minutes, row.DopplerFileName));
        x.push_back(SafeElement("BubblesLevel" + minutes, row.BubblesLevel));
        x.push_back(SafeElement("NumericValue" + minutes, row.NumericValue));
        x.push_back(diveId);
        x.push_back("</DP" + vcl::IntToStr(n) + ">");
    }

    x.push_back("<!-- DIVE ADDITIONAL GPS DATA Segment -->");
    x.push_back("<GPS>");
    for (const Dl7Field& f : kSiteFields) {
        const std::string& value = d.*f.Member;
        std::string text;
        if (f.Member == &Dl7Dive::Latitude || f.Member == &Dl7Dive::Longitude)
            text = SiteNumber(value, 10, 6, true);
        else if (f.Member == &Dl7Dive::DistanceMiles || f.Member == &Dl7Dive::WavesHeightMtDouglas)
            text = SiteNumber(value, 6, 2, false);
        else
            text = MakeXmlSafeText(f.Convert ? f.Convert(value) : value);
        x.push_back("<" + std::string(f.Name) + ">" + text + "</" + f.Name + ">");
    }
    x.push_back(diveId);
    x.push_back("</GPS>");
}

void KelDL7::SaveXmlDocument() {
    const std::string name = vcl::ChangeFileExt(vcl::ExtractFileName(FileName), ".xml");
    // The documents hold personal and medical data: they are made in the user's own XML folder, never beside a
    // DL7 file that may lie in a shared place.
    std::string folder, archive, error;
    if (!vcl::DrivePath("C:\\Cartella Xml\\", folder, &error) ||
        !vcl::DrivePath("C:\\Cartella Xml\\Archivio\\", archive, &error)) {
        Report(MakeFinding(FindingKind::FailedOperation, error));
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(vcl::NativePath(folder), ec);
    const std::string target = folder + name;
    // A file of the data-collection folder never replaces a document: one archived is already in the database,
    // one not yet archived may only be deleted by hand.
    if (FileName.find("/Cartella/") != std::string::npos || FileName.find("\\Cartella\\") != std::string::npos) {
        std::filesystem::create_directory(vcl::NativePath(archive), ec);
        const std::string frame = "Il file \"" + name + "\" esiste gi\xE0.\n\n";
        if (vcl::FileExists(archive + name)) {
            Report(MakeFinding(FindingKind::RefusedInput,
                               frame + "Non \xE8 possibile sostituire un file gi\xE0 archiviato e quindi gi\xE0 "
                                       "importato nel database."));
            return;
        }
        if (vcl::FileExists(target)) {
            Report(MakeFinding(FindingKind::RefusedInput,
                               frame + "Non essendo ancora stato archiviato \xE8 possibile comunque cancellarlo "
                                       "manualmente."));
            return;
        }
    }

    std::string text;
    for (const std::string& line : XmlDocument)
        text += line + "\r\n";
    // The document declares UTF-8 and holds personal data: readable by the user alone.
    if (!vcl::WriteFileAtomic(target, vcl::Cp1252ToUtf8(text), true)) {
        Report(
            MakeFinding(FindingKind::FailedOperation, "The XML copy of the DL7 file could not be written: " + target));
        return;
    }
    XmlFileName = target;
}

}  // namespace dl7
