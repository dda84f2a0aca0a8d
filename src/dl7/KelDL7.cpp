#include "dl7/KelDL7.h"

#include <exception>

#include "common/Reporter.h"
#include "dl7/Dl7State.h"
#include "dl7/HeaderFields.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace dl7 {

namespace {

bool Is(const std::string& line, const char* segment, size_t length = 3) {
    // Asked about every line, for each segment: most lines are samples, told apart by their first byte.
    return line.size() >= length && line[0] == segment[0] && line.compare(0, length, segment) == 0;
}

}  // namespace

GasSwitchSlot& Dl7Dive::MakeSlot(int n) {
    // Room for every slot is kept from the first on, so that a slot's reference stays valid while later ones
    // are made.
    const size_t index = static_cast<size_t>(n);
    if (index >= slots_.size()) {
        slots_.reserve(kGasSwitchSlots);
        slots_.resize(index + 1);
    }
    return slots_[index];
}

const GasSwitchSlot& Dl7Dive::Slot(int n) const {
    static const GasSwitchSlot kEmpty;
    const size_t index = static_cast<size_t>(n);
    return index < slots_.size() ? slots_[index] : kEmpty;
}

Dl7Dive& KelDL7::MakeDiveSlot(int n) {
    while (static_cast<int>(Dives.size()) <= n)
        Dives.emplace_back();
    return Dives[static_cast<size_t>(n)];
}

const Dl7Dive& KelDL7::Dive(int n) const {
    static const Dl7Dive kEmpty;
    const size_t index = static_cast<size_t>(n);
    return n >= 0 && index < Dives.size() ? Dives[index] : kEmpty;
}

KelDL7::KelDL7(const std::string& fileName, vcl::TStrings& lines) : lines_(lines), tables_(State().ReaderTables) {
    FileName = fileName;
    FileExtension = vcl::ExtractFileExt(fileName);
    const std::string ext = vcl::LowerCase(FileExtension);
    Level = ext == ".zxu" ? "1" : ext == ".zxl" ? "3" : "2";

    // Only a buffer without lines is empty: empty lines still make a text of line ends.
    if (lines.Count() == 0)
        return;
    Valid = true;

    // Nothing of a previous file may reach the writers through the shared tables.
    // Only the few given are written, in the slots an earlier file made.
    for (auto& dive : tables_.GasSwitchTankVolumes.MadeSlots())
        for (std::string& volume : dive)
            if (!volume.empty())
                volume.clear();
    tables_.Dl7FirstTankEndPressures.fill(0);
    keepXmlSamples_ = !tables_.FormsWorkflowRunning && XmlWanted();

    for (int i = 0; i < lines_.Count(); ++i) {
        if (tables_.StepProgressBar)
            tables_.StepProgressBar();
        if (diveEnded_) {
            diveEnded_ = false;
            if (diveIndex_ == kMaxDives) {
                TooManyDives = true;
            } else {
                ++diveIndex_;
                TooManyDives = false;
            }
        }
        try {
            ParseLine(i);
        } catch (const std::exception&) {
            // What the handlers stored before the failure stays; the next line is read as usual.
            Report(MakeFinding(FindingKind::RefusedInput, "Error KelDL7 in line " + vcl::IntToStr(i)));
        }
    }
    FlushChannels();
    StorePendingSample();
    // A file that ends with a sample block still holds that dive: it is counted, and told to have no trailer.
    if (diveEnded_) {
        diveEnded_ = false;
        if (diveIndex_ < kMaxDives)
            ReportEndWithoutTrailer(lines_.Count() - 1);
        if (diveIndex_ == kMaxDives) {
            TooManyDives = true;
        } else {
            ++diveIndex_;
            TooManyDives = false;
        }
    }
    if (headerLine_ >= 0)
        ReportHeaderWithoutSamples(headerLine_, true);
    // The token buffers hold the last line split, as when the sample lines were split into them.
    if (tokensOwed_) {
        Tokens.SplitFields(sampleTexts_[tokensTexts_].Line);
        Tokens.First(15);
        tokensOwed_ = false;
    }
    DiveCount = diveIndex_;
    // Every counted dive has its slot, whether or not a line of it reached one.
    if (DiveCount > 0)
        DiveSlot(DiveCount - 1);
    if (!tables_.FormsWorkflowRunning)
        ExportDl7AsXml();
}

void KelDL7::SplitLine() {
    Tokens.SplitFields(currentLine_);
    tokensOwed_ = false;
}

void KelDL7::ParseLine(int index) {
    // Most lines are samples: no segment's name starts with a separator. The index is one of the list's.
    const std::string& input = lines_.Lines()[static_cast<size_t>(index)];
    if (!input.empty() && input[0] == '|') {
        if (inSampleBlock_ && !diveEnded_)
            ReadSample(index);
        return;
    }
    currentLine_ = input;
    const std::string& line = currentLine_;
    auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
    if (line.size() >= 3 && (lower(line[0]) || lower(line[1]) || lower(line[2])))
        CheckLowerCaseSegment(index);
    if (Is(line, "ZDH")) {
        // A header not followed by its block would have its dive taken over by the next one without a word;
        // so would a block left open, whose samples would run on into the next dive.
        if (inSampleBlock_ && !diveEnded_) {
            ReportUnclosedBlock(index);
        } else {
            if (headerLine_ >= 0)
                ReportHeaderWithoutSamples(headerLine_, false);
            headerLine_ = index;
        }
    }
    if (Is(line, "ZDP{", 4))
        headerLine_ = -1;
    if (Is(line, "FSH"))
        ReadFileHeader();
    if (Is(line, "ZRH"))
        ReadRecordingHeader();
    if (Is(line, "ZPD"))
        ReadDiverIdentification();
    if (Is(line, "ZPA"))
        ReadDiverAddress();
    if (Is(line, "ADA"))
        ReadDiverAnamnesis();
    if (Is(line, "ZAR"))
        ReadApplicationReserved();
    if (Is(line, "ZDH"))
        ReadDiveHeader();
    if (Is(line, "ZDP}", 4))
        EndSampleBlock();
    if (inSampleBlock_ && !diveEnded_)
        ReadSample(index);
    if (Is(line, "ZDP{", 4))
        StartSampleBlock(index);
    if (TooManyDives)
        return;
    // A segment before the first dive's block ends has no dive to belong to.
    if (diveIndex_ == 0)
        return;
    if (Is(line, "ZDT"))
        ReadDiveTrailer(index);
    ReadResearchSegments(index);
}

// ---- Dives merged or left out ----
// The accented letters are written as Windows-1252 escapes: the fuzz build compiles this unit with clang, whose
// literals are UTF-8.

namespace {

std::string LineNumber(int index) {
    return vcl::IntToStr(index + 1);
}

}  // namespace

void KelDL7::ReportHeaderWithoutSamples(int headerIndex, bool atEnd) {
    const std::string n = vcl::IntToStr(diveIndex_ + 1);
    const std::string l = LineNumber(headerIndex);
    Report(MakeFinding(
        FindingKind::RefusedInput,
        Text3{"Riga " + l + ": l'intestazione ZDH dell'immersione " + n +
                  " non \xE8 seguita da un blocco di campioni ZDP{" +
                  (atEnd ? ": l'immersione non viene importata." : ": l'intestazione seguente ne prende il posto."),
              "Line " + l + ": the header ZDH of dive " + n + " is not followed by a sample block ZDP{" +
                  (atEnd ? ": the dive is not imported." : ": the next header takes its place."),
              "Ligne " + l +
                  ": l'en-t\xEAte ZDH de la plong\xE9"
                  "e " +
                  n +
                  " n'est pas suivi d'un bloc d'\xE9"
                  "chantillons ZDP{" +
                  (atEnd ? ": la plong\xE9"
                           "e n'est pas import\xE9"
                           "e."
                         : ": l'en-t\xEAte suivant prend sa place.")}));
}

void KelDL7::ReportUnclosedBlock(int headerIndex) {
    const std::string n = vcl::IntToStr(diveIndex_ + 1);
    const std::string l = LineNumber(headerIndex);
    Report(MakeFinding(FindingKind::RefusedInput,
                       Text3{"Riga " + l + ": il blocco di campioni dell'immersione " + n +
                                 " non \xE8 chiuso da ZDP}: l'intestazione ZDH e i campioni seguenti vi vengono uniti.",
                             "Line " + l + ": the sample block of dive " + n +
                                 " is not closed by ZDP}: the header ZDH and the samples after it are merged into it.",
                             "Ligne " + l +
                                 ": le bloc d'\xE9"
                                 "chantillons de la plong\xE9"
                                 "e " +
                                 n +
                                 " n'est pas ferm\xE9 par ZDP}: l'en-t\xEAte ZDH et les \xE9"
                                 "chantillons suivants y sont "
                                 "r\xE9unis."}));
}

void KelDL7::ReportEndWithoutTrailer(int lastIndex) {
    const std::string n = vcl::IntToStr(diveIndex_ + 1);
    const std::string l = LineNumber(lastIndex);
    Report(MakeFinding(
        FindingKind::RefusedInput,
        Text3{"Riga " + l + ": il file termina con il blocco di campioni dell'immersione " + n +
                  ", senza il suo segmento finale ZDT: l'immersione viene importata senza i dati del segmento ZDT.",
              "Line " + l + ": the file ends with the sample block of dive " + n +
                  ", without its trailer ZDT: the dive is imported without the data of the trailer.",
              "Ligne " + l +
                  ": le fichier se termine par le bloc d'\xE9"
                  "chantillons de la plong\xE9"
                  "e " +
                  n +
                  ", sans son segment final ZDT: la plong\xE9"
                  "e est import\xE9"
                  "e sans les donn\xE9"
                  "es du segment ZDT."}));
}

void KelDL7::CheckLowerCaseSegment(int index) {
    // Segment names are compared as written: one not in capitals is not read, and what it holds is lost.
    static constexpr const char* kSegments[] = {"FSH", "ZRH", "ZPD", "ZPA", "ADA", "ZAR", "ZDH", "ZDT",
                                                "ZDD", "ZSR", "ADD", "ADP", "ADM", "LNK", "DOP", "DP1",
                                                "DP2", "DP3", "DP4", "DP5", "DP6", "DP7", "DP8", "GPS"};
    const std::string& line = currentLine_;
    if (line.size() < 3)
        return;
    const std::string name = vcl::UpperCase(line.substr(0, 3));
    std::string written = line.substr(0, 3);
    bool known = false;
    if (name == "ZDP" && line.size() >= 4 && (line[3] == '{' || line[3] == '}')) {
        known = true;
        written += line[3];
    }
    for (const char* segment : kSegments)
        known = known || name == segment;
    if (!known)
        return;
    // The dive the line would have gone to: the one being read up to its block's end, the one just closed after.
    const bool fileHeader = IsFileHeaderSegment(name);
    const bool ownDive = name == "ZDH" || name == "ZDP" || diveIndex_ == 0;
    const std::string n = vcl::IntToStr(ownDive || diveEnded_ ? diveIndex_ + 1 : diveIndex_);
    const std::string l = LineNumber(index);
    const Text3 dive = fileHeader ? Text3{"", "", ""}
                                  : Text3{" (immersione " + n + ")", " (dive " + n + ")",
                                          " (plong\xE9"
                                          "e " +
                                              n + ")"};
    Report(MakeFinding(FindingKind::RefusedInput,
                       Text3{"Riga " + l + dive.It + ": il nome del segmento \"" + written +
                                 "\" non \xE8 scritto in maiuscolo e il segmento non viene letto.",
                             "Line " + l + dive.En + ": the segment name \"" + written +
                                 "\" is not written in capitals and the segment is not read.",
                             "Ligne " + l + dive.Fr + ": le nom du segment \"" + written +
                                 "\" n'est pas \xE9"
                                 "crit en majuscules et le segment n'est pas lu."}));
}

// ---- File header segments ----

namespace {

// The texts of a header segment's table from the line just split, field by field; the gated ones only when
// `gatePassed`, and none of a text that has no place of its own.
template <class Group, class Whole, size_t N>
void ReadHeaderFields(Dl7Tokens& tokens, const Dl7HeaderField<Group, Whole> (&table)[N], Whole& whole,
                      bool gatePassed = true) {
    int split = -1;
    for (const Dl7HeaderField<Group, Whole>& f : table) {
        if (f.Field == 0 || (f.Gated && !gatePassed))
            continue;
        if (f.Field != split) {
            tokens.SplitComponents(tokens.Fields[f.Field]);
            split = f.Field;
        }
        f.In(whole) = tokens.Components[f.Component == 0 ? 1 : f.Component];
    }
}

}  // namespace

void KelDL7::ReadFileHeader() {
    SplitLine();
    ReadHeaderFields(Tokens, kFileHeaderFields, Header, Tokens.ExtendedFileHeader);
    // The zone stays inside the 19 characters kept and is also kept on its own.
    if (Header.FileCreationDateTime.size() >= 19) {
        Header.FileCreationDateTime.resize(19);
        Header.TimeZone = Header.FileCreationDateTime.substr(14, 5);
    }

    // The program's own recordings are named by their start: "2016-02-01 12-30-00.zxl".
    const std::string name = vcl::ExtractFileName(FileName);
    const bool namedByDate =
        name.size() >= 17 && name[4] == '-' && name[7] == '-' && name[13] == '-' && name[16] == '-' && name[10] == ' ';
    if (namedByDate && vcl::LowerCase(FileExtension) == ".zxl" && Header.NamespaceID.compare(0, 5, "PLGw0") == 0 &&
        Header.NamespaceID.size() >= 5)
        OwnRecording = true;
}

void KelDL7::ReadRecordingHeader() {
    SplitLine();
    ReadHeaderFields(Tokens, kRecorderFields, Header);
    NoteSampleUnits();
}

void KelDL7::ReadApplicationReserved() {
    // The text between "ZAR{" and the closing brace, taken whole: separators inside it mean nothing.
    const std::string& line = currentLine_;
    Header.ApplicationReserved = line.size() >= 5 ? line.substr(4, line.size() - 5) : std::string();
}

// ---- Diver segments ----

namespace {

bool PassesDiverGate(const Dl7FileHeader& h) {
    const std::string& n = h.NamespaceID;
    if (n == "SUUa03" || n == "SUUa04" || n == "ANAw20" || n == "USTw01" || n == "PLGw02")
        return true;
    const std::string& u = h.UniversalID;
    return n == "PLGw01" && (u == "DVSw01" || u == "MARw22" || u == "PLGw03");
}

}  // namespace

void KelDL7::ReadDiverIdentification() {
    SplitLine();
    // Only some senders write the research fields; the others' lines leave them as they were.
    ReadHeaderFields(Tokens, kDiverIdentityFields, Diver, PassesDiverGate(Header));
}

void KelDL7::ReadDiverAddress() {
    SplitLine();
    ReadHeaderFields(Tokens, kDiverAddressFields, Diver);
}

void KelDL7::ReadDiverAnamnesis() {
    Dl7Diver& d = Diver;
    SplitLine();
    ReadHeaderFields(Tokens, kAnamnesisFields, d);
    if (d.DiverAnamnesisModification.size() > 19)
        d.DiverAnamnesisModification.resize(19);
    for (int k = 0; k < kConditions; ++k) {
        Tokens.SplitComponents(Tokens.Fields[kFirstConditionField + k]);
        Dl7Condition& condition = d.Conditions[k];
        for (const Dl7ConditionComponent& c : kConditionComponents)
            condition.*c.Member = Tokens.Components[c.Component];
        // A smoker by the diver's identification is a past smoker whatever the anamnesis says.
        if (k == kSmokingCondition && d.DiverSmokerFlag == "1")
            condition.InPast = "1";
    }
    for (int k = 0; k < kMedicationClasses; ++k)
        d.Medications[k] = Tokens.First(kFirstMedicationField + k);
}

}  // namespace dl7
