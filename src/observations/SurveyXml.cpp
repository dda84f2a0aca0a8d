/*
 * Turns a stored survey into XML lines and gathers such elements into the document of a closing
 * session. The lines collect in the survey window state's XmlBuffer: the opening call resets it,
 * ExportXml appends to it, and the closing call ends, writes and clears it, so they must run in
 * that order. The closing first writes the complete document, then reads the text file back and
 * replaces it with a filtered one, or deletes it when no survey remains. Identifiers and field
 * values pass through XML-safe conversions on the way in.
 */
#include "observations/SurveyXml.h"

#include "observations/SurveyDocument.h"

#include "common/CoordinateTexts.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "common/XmlSafeText.h"
#include "observations/ObservationState.h"
#include "observations/Rilevamento.h"
#include "observations/SurveyProject.h"
#include "research/records/LineScrambler.h"
#include "research/records/StandardLists.h"
#include "research/session/Sessione.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace common;

namespace observations {
namespace {

const Text3 kDiveIdName{"ImmersioneID", "DiveID", "PlongeeID"};
constexpr const char* kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>";

// Characters `from` (counted from 0) and on of a text; empty where the text is shorter.
std::string Part(const std::string& text, std::size_t from, std::size_t length) {
    return from < text.size() ? text.substr(from, length) : std::string();
}

// Whatever precedes the unit; a value without it stays.
std::string WithoutUnit(const std::string& value, const std::string& unit) {
    // Cuts at the first occurrence of the unit, so "12.5 mt" with the unit " mt" gives "12.5".
    const std::size_t at = value.find(unit);
    return at == std::string::npos ? value : value.substr(0, at);
}

// Cuts by fixed positions, so "2024-05-17" becomes "17/05/2024"; a text shorter than a full date
// leaves its missing parts empty but keeps both slashes.
std::string DayMonthYear(const std::string& date) {
    return Part(date, 8, 2) + "/" + Part(date, 5, 2) + "/" + Part(date, 0, 4);
}

std::string ExportedValue(const Rilevamento& survey, int field) {
    std::string v = survey.Value[field];
    if ((field == 2 || field == kSurveyDate) && !v.empty())
        v = DayMonthYear(v);
    if (field == 25 && !v.empty())
        v = WithoutUnit(v, " miglia");
    // This field's own stored value is ignored: the position is composed afresh from the latitude
    // and longitude fields.
    if (field == 34)
        v = FormatLatitude(survey.Value[kSurveyLatitude]) + " " + FormatLongitude(survey.Value[kSurveyLongitude]);
    if ((field == 40 || field == kSurveyDepth) && !v.empty())
        v = WithoutUnit(v, " mt");
    // Path separators and the bars between files become blanks, so a list ending in "|" ends in a
    // blank here, which the next loop removes.
    if (field == kSurveyPhotos)
        for (char& c : v)
            if (c == '\\' || c == '|')
                c = ' ';
    // Removes at most one of each character, in this order: "a| " loses the blank and then the
    // bar, while "a -" loses only the dash and keeps its blank.
    for (char last : {' ', '|', '-'})
        if (!v.empty() && v.back() == last)
            v.pop_back();
    return MakeXmlSafeText(v);
}

void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    vcl::TStringList list;
    list.SetLines(lines);
    if (!list.SaveToFile(path))
        Report(MakeFinding(FindingKind::FailedOperation, "Error writing file " + path + "."));
}

// A document an earlier closing left behind would be packed into this session's cabinet: it goes aside.
void MoveAside(const std::string& path) {
    if (path.empty() || !vcl::FileExists(path))
        return;
    // Tries ".old", then ".old1", ".old2" and so on, until a name is free, so documents set aside
    // earlier are not overwritten.
    std::string aside = path + ".old";
    for (int n = 1; vcl::FileExists(aside); ++n)
        aside = path + ".old" + std::to_string(n);
    vcl::RenameFile(path, aside);
    Report(MakeFinding(FindingKind::Notice,
                       "The survey document " + path + " left by an earlier closing was moved to " + aside + "."));
}

}  // namespace

std::string SurveyId(const Rilevamento& survey) {
    const std::string& date = survey.Value[kSurveyDate];
    return Part(date, 0, 4) + "-" + Part(date, 5, 2) + "-" + Part(date, 8, 2) + "T" + survey.Value[kSurveyStartTime] +
           " " + FormatLatitude(survey.Value[kSurveyLatitude]) + " " + FormatLongitude(survey.Value[kSurveyLongitude]) +
           " " + survey.Value[1] + " " + survey.Value[0] + " " + survey.Value[2];
}

// Surveys of one dive by one diver can share the same SurveyId; the instant added here tells them
// apart.
std::string SurveyCode(const Rilevamento& survey) {
    return SurveyId(survey) + " " + survey.Value[kSurveyInstant];
}

std::vector<std::string> SurveyXmlElement(const Rilevamento& survey) {
    const int language = CurrentLanguage();
    const std::string wrapper = SurveyWrapperName(language);
    const std::string id = EscapeXmlText(SurveyId(survey), false, false);
    std::vector<std::string> lines{"<" + wrapper + ">",
                                   "<ID>" + EscapeXmlText(SurveyCode(survey), false, false) + "</ID>"};
    // Both limits matter: the survey may use fewer fields than the arrays hold, and the index must
    // not pass the fixed field count. Fields without a key produce no line, as they would have no
    // element name.
    for (int field = 0; field < survey.FieldCount && field < kSurveyFieldCount; ++field) {
        const std::string& key = survey.Key[field];
        if (!key.empty())
            lines.push_back("<" + key + ">" + ExportedValue(survey, field) + "</" + key + ">");
    }
    const std::string name = kDiveIdName.In(language);
    lines.push_back("<" + name + ">" + id + "</" + name + ">");
    lines.push_back("</" + wrapper + ">");
    return lines;
}

void ExportXml(const Rilevamento& survey) {
    if (!vcl::FileExists(survey.SurveyFile)) {
        Report(MakeFinding(FindingKind::FailedOperation, survey.SurveyFile + " not exists!"));
        return;
    }
    // The document must already be open, because opening assigns a new buffer and would discard
    // lines appended before it.
    std::vector<std::string>& buffer = SurveyWindow().XmlBuffer;
    for (std::string& line : SurveyXmlElement(survey))
        buffer.push_back(std::move(line));
    OfferSurveyProjectSending(survey);
}

void OpenSurveySessionXml() {
    if (!shared::State().OptionFlags.SurveyFeature)
        return;
    SurveyWindowState& w = SurveyWindow();
    MoveAside(w.SurveySessionTextFile);
    MoveAside(w.SurveySessionXmlFile);
    // These two lines put the first survey's first line at index 2, which the closing relies on to
    // recognise an empty document.
    w.XmlBuffer = {kXmlDeclaration, "<dataroot>"};
    w.SessionClosing = true;
    w.CollectedMediaNames.clear();
}

void CloseSurveySessionXml() {
    CloseSurveySessionXml(research::OpenSessionNames().Folder);
}

void CloseSurveySessionXml(const std::string& sessionFolder) {
    if (!shared::State().OptionFlags.SurveyFeature)
        return;
    SurveyWindowState& w = SurveyWindow();
    w.XmlBuffer.push_back("</dataroot>");
    // Without surveys the end tag itself sits at index 2 and nothing is written. A buffer that was
    // never opened holds only the end tag and fails the size test.
    if (w.XmlBuffer.size() > 2 && w.XmlBuffer[2] != "</dataroot>") {
        WriteLines(w.SurveySessionTextFile, w.XmlBuffer);
        if (!sessionFolder.empty())
            WriteLines(vcl::IncludeTrailingPathDelimiter(sessionFolder) + "Riepilogo dati dei rilevamenti xml.txt",
                       w.XmlBuffer);
    }
    if (vcl::FileExists(w.SurveySessionTextFile)) {
        vcl::TStringList file;
        common::LoadStationLines(w.SurveySessionTextFile, file);
        // Filtering works on the file's copy, so the summary already written to the session's
        // folder still holds every exported survey.
        const std::vector<std::string> kept = DropIntranetSurveys(file.Lines(), CurrentLanguage());
        // Three lines are the bare frame: declaration, root start and root end. With no survey
        // between them the file is deleted.
        if (kept.size() <= 3) {
            vcl::DeleteFile(w.SurveySessionTextFile);
        } else if (w.SurveyFilesScrambled) {
            std::vector<std::string> scrambled;
            // Each line is scrambled separately, so the line count and order stay the same; the
            // result overwrites the plain text written above.
            for (const std::string& line : kept)
                scrambled.push_back(research::CriptoLinea(line));
            WriteLines(w.SurveySessionTextFile, scrambled);
        } else {
            WriteLines(w.SurveySessionTextFile, kept);
            vcl::RenameFile(w.SurveySessionTextFile, w.SurveySessionXmlFile);
        }
    }
    w.XmlBuffer.clear();
    // The researcher list goes once none of its folders is left.
    research::DeleteResearcherListIfUnused();
    w.SessionClosing = false;
    w.ResearcherFolderDeleted = false;
    w.CollectedMediaNames.clear();
}

}  // namespace observations
