/*
 * Builds the dive report of a profile as a list of text lines and carries it to the report window,
 * to a memo, or to an RTF file, and from that file back to the screen for printing. Showing and
 * writing both start from ReportText, which has BuildDiveReport fill the document's own
 * ReportLines and copies them out at once. Writing and loading agree on the file because both
 * derive its path from the profile's name. The frame's text viewer is shared by the two: each
 * write and each load replaces what it held.
 */
#include "profile/windows/ReportForm1.h"

#include <algorithm>
#include <cstdint>

#include "common/Language.h"
#include "common/SharedState.h"
#include "profile/computation/Immersione.h"
#include "profile/report/DiveReport.h"
#include "profile/windows/MethodConstantsWindows.h"
#include "vcl/Colors.h"
#include "vcl/Dispatch.h"
#include "vcl/Exceptions.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace profile {

vcl::LazyForm<TReportForm1> ReportForm1;

namespace {

// The frame's text viewer, the working buffer of the report file; null while the frame has none.
vcl::TRichEdit* TextViewer() {
    return ConstantsTextWindow ? ConstantsTextWindow().Text : nullptr;
}

// Lines 1 to the last of the report of method m over the first `limit` samples.
vcl::TStringList ReportText(Immersione& doc, int m, int limit) {
    vcl::TStringList lines;
    const int last = BuildDiveReport(doc, m, limit);
    for (int i = 1; i < last && i < ReportLineCapacity; ++i)
        lines.Add(doc.ReportLines[i]);
    return lines;
}

// Where the folder ends in a profile's name; names kept in older records use "\\" as their separator.
size_t FolderEnd(const std::string& profileFileName) {
    // Either separator ends the folder: "a/b\c.gfs" gives 4, the position of "c"; a bare name
    // gives 0.
    const size_t cut = profileFileName.find_last_of("/\\");
    return cut == std::string::npos ? 0 : cut + 1;
}

// FNV-1a of the profile's folder as written: two folders give two names in the one per-user folder.
std::string FolderTag(const std::string& profileFileName) {
    std::uint32_t h = 2166136261u;
    // Bytes are taken unsigned so that accented letters hash alike whether char is signed or not.
    // A bare name hashes nothing and gives 811c9dc5.
    for (unsigned char c : profileFileName.substr(0, FolderEnd(profileFileName))) {
        h ^= c;
        h *= 16777619u;
    }
    return vcl::Sprintf("%08x", h);
}

bool EndsInGfs(const std::string& fileName) {
    // Without this test the size less 3 would wrap round for a short name and substr would throw.
    if (fileName.size() < 3)
        return false;
    std::string tail = fileName.substr(fileName.size() - 3);
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return tail == "gfs";
}

}  // namespace

TReportForm1::TReportForm1() {
    SetName("ReportForm1");
    SetCaption("ReportForm1");
    SetBorderStyle(vcl::bsSizeToolWin);
    SetPosition(vcl::poScreenCenter);
    Font().SetName("MS Sans Serif");
    Font().SetHeight(11);
    SetClientWidth(435);
    SetClientHeight(300);
    RichEditText.SetAlign(vcl::alClient);
    RichEditText.Font().SetColor(vcl::clBlack);
    RichEditText.SetReadOnly(true);
    RichEditText.SetScrollBars(vcl::ssVertical);
    OnDeactivate = [this](vcl::TObject* Sender) { FormDeactivate(Sender); };
}

void TReportForm1::FormDeactivate(vcl::TObject*) {
    RichEditText.Clear();
}

std::string ProfileCompanionPath(const std::string& profileFileName, const std::string& extension) {
    // The folder is cut off before the extension, so a dot in a folder's name is not taken for the
    // start of one.
    const std::string base = vcl::ChangeFileExt(profileFileName.substr(FolderEnd(profileFileName)), "");
    return shared::State().ProgramPaths.UserProgramFolder + "/" + base + "-" + FolderTag(profileFileName) + extension;
}

std::string ReportFilePath(const std::string& profileFileName) {
    return ProfileCompanionPath(profileFileName, ".rtf");
}

void ShowReportInMemo(Immersione& doc, int lastSample, vcl::TStrings& memo) {
    // Only zero is turned away, and the memo then keeps its text; other values go on unclamped,
    // unlike in WriteReportRtf.
    if (lastSample == 0)
        return;
    const vcl::TStringList lines = ReportText(doc, doc.SelectedMethod, lastSample);
    if (ReportForm1)
        ReportForm1->RichEditText.Lines().Assign(lines);
    memo.Assign(lines);
}

bool WriteReportRtf(Immersione& doc, const std::string& fileName, int lastSample, int method) {
    if (fileName.empty())
        return true;
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    // With 500 samples, 800 becomes 500 and -3 becomes 0.
    const int limit = std::clamp(lastSample, 0, std::max(0, static_cast<int>(doc.Record.Number_of_samplings)));
    const vcl::TStringList lines = ReportText(doc, method, limit);
    const std::string path = ReportFilePath(fileName);
    bool saved;
    if (vcl::TRichEdit* viewer = TextViewer()) {
        viewer->Lines().Assign(lines);
        saved = viewer->SaveToFile(path);
    } else {
        // The RTF writer is a hook that may be unset; that counts as a failed save.
        saved = vcl::RtfSaveParagraphs ? vcl::RtfSaveParagraphs(path, lines) : false;
    }
    if (!saved)
        vcl::ShowException(vcl::Exception("Cannot create file \"" + path + "\""));
    return saved;
}

bool LoadReportForPrinting(Immersione* doc, const std::string& fileName) {
    if (fileName.empty() || !EndsInGfs(fileName))
        return false;
    const std::string path = ReportFilePath(fileName);
    // Another window's close may have deleted the file (older versions shared it): the profile at hand writes
    // it again.
    if (!vcl::FileExists(path) && doc && !doc->OpenRefused)
        WriteReportRtf(*doc, fileName, doc->Record.Number_of_samplings, doc->SelectedMethod);
    // Cleared after the possible rewrite above, which fills this same viewer; if the load then
    // fails, the viewer is left blank rather than showing another report.
    vcl::TRichEdit* viewer = TextViewer();
    if (viewer)
        viewer->Clear();
    vcl::TStringList lines;
    // The file is looked for again because the rewrite may have been skipped or have failed.
    if (!vcl::FileExists(path) || !(vcl::RtfLoadParagraphs && vcl::RtfLoadParagraphs(path, lines))) {
        ShowInformation(Slots("Il rapporto dell'immersione " + fileName + " non è disponibile per la stampa.",
                              "The report of the dive " + fileName + " is not available for printing.",
                              "Le rapport de la plongée " + fileName + " n'est pas disponible pour l'impression."));
        return false;
    }
    if (viewer)
        viewer->Lines().Assign(lines);
    if (ReportForm1)
        ReportForm1->RichEditText.Lines().Assign(lines);
    return true;
}

}  // namespace profile
