/*
 * Names, creates and clears the folders and files that hold a researcher's surveys. The paths are
 * derived from the dive form's name and the researcher key and left in the shared survey window
 * state, where the later steps read them. Removing a dive's surveys goes through its list file;
 * while a session closes, each real survey first has its media gathered and its element exported.
 * The researcher's folder is tried last, since it can go only once it is empty.
 */
#include "observations/SurveyFolders.h"

#include <set>
#include <vector>

#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "observations/ObservationState.h"
#include "observations/Rilevamento.h"
#include "observations/SurveyChoices.h"
#include "observations/SurveyXml.h"
#include "research/diver/DiverDeletion.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace common;

namespace observations {
namespace {

// Counts the whole stored text, the "|" after each name included.
constexpr std::size_t kPhotoListLength = 150;

// The folder set by the survey window comes first; the one under the program's base folder serves
// until then.
std::string SurveysFolder() {
    const SurveyWindowState& w = SurveyWindow();
    if (!w.SurveysFolder.empty())
        return w.SurveysFolder;
    return shared::State().ProgramPaths.SurveyBaseFolder + "/Cartella rilevamenti";
}

std::string ResearcherFolderOf(const std::string& key) {
    return SurveysFolder() + "/" + SafeNameComponent(key);
}

// A file that is missing or cannot be loaded gives no lines.
std::vector<std::string> ReadLines(const std::string& path) {
    vcl::TStringList list;
    if (!vcl::FileExists(path) || !common::LoadStationLines(path, list))
        return {};
    return list.Lines();
}

}  // namespace

// Replaces character by character, so the length stays the same and an empty key stays empty.
// "../x" first becomes ".._x" and then "_._x", which can no longer lead out of the parent folder.
std::string SafeNameComponent(const std::string& key) {
    std::string safe = key;
    for (char& c : safe)
        if (c == '/' || c == '\\' || c == ':')
            c = '_';
    if (!safe.empty() && safe.front() == '.')
        safe.front() = '_';
    return safe;
}

// Only sets names in the window state and touches no file. The list and index names are built from
// SurveyFileBase, so that has to be set first.
void NameSurveyFiles(const std::string& diveFormFile, const std::string& key) {
    SurveyWindowState& w = SurveyWindow();
    w.SurveyFileBase = ResearcherFolderOf(key) + "/" + vcl::ExtractFileName(diveFormFile);
    w.ResearcherSurveyList = SurveyListFileName(w.SurveyFileBase);
    w.SurveyIndexFile = SurveyIndexFileName(w.SurveyFileBase);
}

// The folder's own existence decides whether it is listed: the researcher list gets a new line
// only when the folder was not there before.
void CreateResearcherFolder(const std::string& key) {
    SurveyWindowState& w = SurveyWindow();
    const shared::SharedState& shared = shared::State();
    if (!shared.OptionFlags.SurveyFeature || w.ResearcherFolderDeleted || key.empty())
        return;
    // The surveys folder is made when the survey window is first shown; a diver record may come first.
    vcl::ForceDirectories(SurveysFolder());
    const std::string& list = shared.ProgramPaths.ResearcherListFile;
    if (!list.empty() && !vcl::FileExists(list)) {
        vcl::TStringList empty;
        empty.SaveToFile(list);
    }
    // Set before the existence test, so the state names this researcher's folder even when nothing
    // has to be made.
    w.ResearcherFolder = ResearcherFolderOf(key);
    if (vcl::DirectoryExists(w.ResearcherFolder))
        return;
    vcl::CreateDir(w.ResearcherFolder);
    if (list.empty())
        return;
    std::vector<std::string> lines = ReadLines(list);
    lines.push_back(w.ResearcherFolder);
    vcl::TStringList out;
    out.SetLines(lines);
    if (!out.SaveToFile(list))
        Report(MakeFinding(FindingKind::FailedOperation, "Error writing file " + list + "."));
}

void DeleteResearcherFolder(const std::string& key) {
    SurveyWindowState& w = SurveyWindow();
    w.ResearcherFolder = ResearcherFolderOf(key);
    // RemoveDir removes only an empty folder, so one that still holds files stays and the flag
    // below is not set.
    if (!vcl::DirectoryExists(w.ResearcherFolder) || !vcl::RemoveDir(w.ResearcherFolder))
        return;
    // Only a session's closing keeps the later diver records of its run from making the folder again; the flag
    // ends with that closing.
    if (w.SessionClosing)
        w.ResearcherFolderDeleted = true;
}

void DeleteResearcherSurveys(const std::string& diveFormFile, const std::string& key) {
    SurveyWindowState& w = SurveyWindow();
    NameSurveyFiles(diveFormFile, key);
    // The last 23 characters of the form's path are taken as a 19-character stamp and 4 closing
    // ones. Of a 40-character path the first 17 are kept and characters 17 to 35 are the stamp. A
    // path shorter than 23 leaves the linked-files name empty, and its deletion is then skipped.
    const std::string stamp = diveFormFile.size() >= 23 ? diveFormFile.substr(diveFormFile.size() - 23, 19) : "";
    w.LinkedFilesList = diveFormFile.size() >= 23 ? diveFormFile.substr(0, diveFormFile.size() - 23) +
                                                        "Elenco dei files collegati " + stamp + ".txt"
                                                  : std::string();
    if (vcl::FileExists(w.ResearcherSurveyList)) {
        const std::string researcherFolder = ResearcherFolderOf(key);
        // Every listed survey is handled, however many the list holds; a name leading out of the researcher's
        // folder is no survey of his and is left alone.
        for (const std::string& entry : ReadLines(w.ResearcherSurveyList)) {
            if (!vcl::FileExists(entry) || !vcl::IsInsideFolder(entry, researcherFolder))
                continue;
            std::string base, instant;
            if (!SplitSurveyPath(entry, base, instant))
                continue;
            // A survey with this instant counts as void: it is shown to the user and deleted, but
            // never exported.
            if (instant == "00-00-00") {
                ShowInformation("Void survey " + base + "\n>" + instant + "<");
            } else if (w.SessionClosing) {
                Rilevamento survey(base, instant, SurveyOpening::ReadOnly);
                // Must come before the export, because it replaces the survey's photo paths with
                // the names of the copies, and before the survey file is deleted.
                CollectMediaFiles(survey);
                ExportXml(survey);
            }
            vcl::DeleteFile(entry);
        }
        vcl::DeleteFile(w.ResearcherSurveyList);
    }
    if (vcl::FileExists(w.SurveyIndexFile))
        vcl::DeleteFile(w.SurveyIndexFile);
    if (!w.LinkedFilesList.empty() && vcl::FileExists(w.LinkedFilesList))
        vcl::DeleteFile(w.LinkedFilesList);
    // Has to follow the deletions above, since the list or the index would keep the folder from
    // being empty.
    DeleteResearcherFolder(key);
}

// CollectedMediaNames lasts across calls, which is how a name used by an earlier survey is
// recognised.
void CollectMediaFiles(Rilevamento& survey) {
    if (!vcl::FileExists(survey.SurveyFile)) {
        Report(MakeFinding(FindingKind::FailedOperation, survey.SurveyFile + " not exists!"));
        return;
    }
    const std::string photos = survey.Value[kSurveyPhotos];
    if (photos.empty())
        return;
    const research::DiverDisposalState& disposal = research::Disposal();
    SurveyWindowState& w = SurveyWindow();
    std::string list;
    for (const std::string& entry : SplitPhotoList(photos)) {
        if (entry.empty() || !vcl::FileExists(entry))
            continue;
        // Names are compared in upper case, so "Dive.jpg" and "DIVE.JPG" count as the same; the
        // later one becomes, say, "10-20-30 DIVE.JPG".
        std::string name = vcl::ExtractFileName(entry);
        // Two surveys (or two folders) may hold a file of the same name: the later copy must not replace it.
        if (w.CollectedMediaNames.count(vcl::AnsiUpperCase(name)))
            name = survey.InstantText + " " + name;
        if (research::DisposalHooks().AddFileToCabinet)
            research::DisposalHooks().AddFileToCabinet(disposal.CabinetBaseFolder, entry, "", 0);
        if (disposal.SessionArchiveFolder.empty() ||
            !CopyFileChecked(entry, vcl::IncludeTrailingPathDelimiter(disposal.SessionArchiveFolder) + name))
            continue;
        w.CollectedMediaNames.insert(vcl::AnsiUpperCase(name));
        const std::string item = name + "|";
        // With 140 characters gathered, an item of 10 still fits and one of 11 does not. A name is
        // never cut in the middle, so SplitPhotoList can read the text back.
        if (list.size() + item.size() > kPhotoListLength)
            break;
        list += item;
    }
    w.PhotoListText = list;
    survey.Value[kSurveyPhotos] = list;
    survey.Save();
}

}  // namespace observations
