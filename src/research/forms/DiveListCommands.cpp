/*
 * Deletes a dive together with the files that belong to it, and works out what the survey window
 * opens with. Small helpers derive paths and names from the dive name, and the list files are read
 * whole, changed in memory and written back whole. Both the deletion and the survey opening ask
 * the hook in DiveCompanions() for the survey file names, so an unset hook leaves them with empty
 * names. Deletion runs from a refusal check through the form, surveys, data block and profile
 * queue to the list entries and counts. Most failures are shown to the user and the work goes on;
 * a form that cannot be deleted stops it.
 */
#include "research/forms/DiveListCommands.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/Language.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "common/UnsetHooks.h"
#include "research/diver/Subacqueo.h"
#include "research/records/ListedNames.h"
#include "vcl/Charset.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace research {

namespace {

// An empty path, a missing file and a failed load all give the same empty result, so a caller that
// must tell them apart has to test the file itself.
std::vector<std::string> LinesOf(const std::string& path) {
    vcl::TStringList lines;
    if (path.empty() || !vcl::FileExists(path) || !common::LoadStationLines(path, lines))
        return {};
    return lines.Lines();
}

// Returns nothing on purpose: a failed deletion is shown and the caller carries on with the next
// file.
void DeleteOrTell(const std::string& path) {
    if (!vcl::DeleteFile(path))
        ShowInformation("Cancellation of " + path + " not succeed.");
}

// Takes every line equal to `line` out of the list file; false when the file could not be written.
bool RemoveListLine(const std::string& listFile, const std::string& line) {
    // The match is exact, including case and blanks. The file is written back even when no line
    // matched, so the result tells about the write and not about whether something was removed.
    std::vector<std::string> lines = LinesOf(listFile);
    lines.erase(std::remove(lines.begin(), lines.end(), line), lines.end());
    vcl::TStringList out;
    out.SetLines(lines);
    return out.SaveToFile(listFile);
}

void TellNotSaved(const std::string& path) {
    ShowInformation(Slots("Impossibile registrare il file \"" + path + "\".",
                          "It is not possible to save the file \"" + path + "\".",
                          "Ce n'est pas possible enregistrer le fichier \"" + path + "\"."));
}

DiveSurveyFiles PrepareSurveyFiles(const std::string& linkedFilesList) {
    const auto& hook = DiveCompanions().PrepareSurveyFiles;
    // Calling an empty std::function throws, so the unset hook is reported here and answered with
    // empty names, which the callers read as "no survey files".
    if (!hook) {
        NoWindowInstalled("SetupSurveyFiles");
        return {};
    }
    return hook(linkedFilesList);
}

// The dive's surveys: each listed file that lies in the researcher's survey folder, the list, the index and the
// linked-files list.
void DeleteDiveSurveys(const DiveSurveyFiles& files, const std::string& linkedFilesList) {
    if (!files.SurveyList.empty() && vcl::FileExists(files.SurveyList)) {
        // The listed files go before the list itself, because the list is the only place here that
        // names them. The folder test keeps a line that points elsewhere from deleting a foreign
        // file; such a line is passed over without a message.
        for (const std::string& entry : LinesOf(files.SurveyList))
            if (vcl::FileExists(entry) && vcl::IsInsideFolder(entry, files.ResearcherFolder))
                DeleteOrTell(entry);
        DeleteOrTell(files.SurveyList);
    }
    if (!files.SurveyIndex.empty() && vcl::FileExists(files.SurveyIndex))
        DeleteOrTell(files.SurveyIndex);
    // Only the list is deleted; the files it names are left alone.
    if (vcl::FileExists(linkedFilesList))
        DeleteOrTell(linkedFilesList);
}

// The profile and its DL7 copy wait in the deletion queue until the session is closed.
void QueueProfile(const std::string& profile) {
    const std::string zxl = vcl::ChangeFileExt(profile, ".zxl");
    const bool profileThere = vcl::FileExists(profile), zxlThere = vcl::FileExists(zxl);
    // With neither file present there is nothing to queue, and the queue file is not touched.
    if (!profileThere && !zxlThere) {
        ShowInformation("File '" + profile + "' and '" + zxl + "' do not exists.");
        return;
    }
    const std::string queue = DeletionQueueFile();
    std::vector<std::string> lines = LinesOf(queue);
    // The profile is queued even when only its ".zxl" copy exists, while the copy is queued only
    // when it is there. Earlier entries stay, since the new lines are appended to the ones just
    // read.
    lines.push_back(profile);
    if (zxlThere)
        lines.push_back(zxl);
    vcl::TStringList out;
    out.SetLines(lines);
    if (!out.SaveToFile(queue))
        TellNotSaved(queue);
}

}  // namespace

std::string DiveNameOfForm(const std::string& diveFormFile) {
    std::string name = vcl::ExtractFileName(diveFormFile);
    // The extension is compared without regard to case, so "Dive.TXT" gives "Dive". A name with
    // another ending is returned whole, and a name shorter than four characters skips the substr.
    if (name.size() >= 4 && vcl::AnsiSameText(name.substr(name.size() - 4), ".txt"))
        name.resize(name.size() - 4);
    return name;
}

std::string TemplateFileForChoice(const std::string& text) {
    if (text.empty())
        return {};
    // These are the words for "none" in the three interface languages, compared exactly; a
    // different spelling or case would be taken as a template name.
    if (text == "Nessuno" || text == "Nothing" || text == "Aucun")
        return "Dive Free.gfs";
    return "Dive " + text + ".gfs";
}

std::string CommentWithTemplate(const std::string& comment, const std::string& templateName) {
    // Positions from 1, 0 for a text not found, as the comparison of the two positions needs.
    const std::size_t open = comment.find('(');
    // For "[Mix (old)]" the "(" is at index 5 and ")]" at index 9, so a is 6 and b is 10. The
    // result is "[Mix (", the template name and ")]". When both are missing, 0 >= 0 returns the
    // comment unchanged.
    const std::size_t close = comment.find(")]");
    const std::size_t a = open == std::string::npos ? 0 : open + 1;
    const std::size_t b = close == std::string::npos ? 0 : close + 1;
    if (a >= b)
        return comment;
    return comment.substr(0, a) + templateName + comment.substr(b - 1);
}

std::optional<std::string> Dl7FileOfDive(const std::vector<std::string>& dl7List, const std::string& diveName,
                                         const std::function<bool(const std::string&)>& exists) {
    std::optional<std::string> found;
    // An empty name is found in every string, so without this test the last existing file of the
    // list would be taken for the dive's.
    if (diveName.empty())
        return found;
    // The loop does not stop at a match, which is what makes the last one win. The exists callback
    // is asked only about lines that contain the name.
    for (const std::string& line : dl7List)
        if (line.find(diveName) != std::string::npos && exists(line))
            found = line;
    return found;
}

bool DiveProfileEmpty(const std::string& diverFolder, const std::string& diveName) {
    const std::string profile = diverFolder + "/" + diveName + ".gfs";
    // A missing profile answers false, so false does not mean that there is a profile to show.
    return vcl::FileExists(profile) && vcl::FileSize(profile) == 0;
}

std::string SurveyTimeOfList(std::vector<std::string> surveyList) {
    if (surveyList.empty())
        return {};
    // The list is taken by value because it is sorted here. Names that share the text before the
    // time sort by the time, so the earliest survey comes first.
    std::sort(surveyList.begin(), surveyList.end(),
              [](const std::string& x, const std::string& y) { return vcl::AnsiCompareText(x, y) < 0; });
    const std::string& first = surveyList.front();
    const std::size_t dot = first.size() >= 4 ? first.size() - 4 : std::string::npos;
    // The stamp needs eight characters before the extension. In "Rilievo 09-15-30.txt" the dot is
    // at 16, the stamp starts at 8 and the result is "09:15:30". The characters between the digits
    // are skipped without being compared.
    if (dot == std::string::npos || dot < 8 || !vcl::AnsiSameText(first.substr(dot), ".txt"))
        return {};
    // "HH-MM-SS" before ".txt": hours, minutes and seconds in that order.
    const std::string stamp = first.substr(dot - 8, 8);
    return stamp.substr(0, 2) + ":" + stamp.substr(3, 2) + ":" + stamp.substr(6, 2);
}

DiveCompanionHooks& DiveCompanions() {
    // The static lives for the whole program and is handed out by reference, so hooks assigned
    // once are seen by every later call.
    static DiveCompanionHooks hooks;
    return hooks;
}

std::string LinkedFilesListOf(const std::string& diverFolder, const std::string& diveName) {
    // Preparation and deletion both build the name here; changing it in one place only would make
    // deletion miss the list.
    return diverFolder + "/Elenco dei files collegati " + diveName + ".txt";
}

DiveSurveyOpening PrepareDiveSurveys(const std::string& diveFormFile) {
    DiveSurveyOpening opening;
    const std::string dive = DiveNameOfForm(diveFormFile);
    // The trailing delimiter is removed because LinkedFilesListOf adds its own "/".
    const std::string folder = vcl::ExcludeTrailingPathDelimiter(vcl::ExtractFilePath(diveFormFile));
    opening.LinkedFilesList = LinkedFilesListOf(folder, dive);
    opening.Files = PrepareSurveyFiles(opening.LinkedFilesList);
    vcl::TStringList empty;
    const std::string& list = opening.Files.SurveyList;
    // An empty name means that the hook gave no list, so nothing is read or created. Otherwise an
    // existing list yields the time, and a missing one is created with its folders.
    if (!list.empty()) {
        if (vcl::FileExists(list))
            opening.SurveyTime = SurveyTimeOfList(LinesOf(list));
        else if (!vcl::ForceDirectories(vcl::ExtractFilePath(list)) || !empty.SaveToFile(list))
            TellNotSaved(list);
    }
    // The date is the first ten characters of the dive name; a shorter name is taken whole.
    opening.DiveDate = dive.substr(0, 10);
    if (vcl::FileExists(opening.LinkedFilesList)) {
        const std::vector<std::string> linked = LinesOf(opening.LinkedFilesList);
        // The profile is set only when the first line names an existing file; otherwise it stays
        // empty and SurveysOnProfile answers false.
        if (!linked.empty() && !linked.front().empty() && vcl::FileExists(linked.front()))
            opening.ProfileFile = linked.front();
    } else if (!empty.SaveToFile(opening.LinkedFilesList)) {
        TellNotSaved(opening.LinkedFilesList);
    }
    return opening;
}

bool SurveysOnProfile(const DiveSurveyOpening& opening) {
    return !opening.ProfileFile.empty() && vcl::FileExists(opening.ProfileFile) &&
           vcl::FileSize(opening.ProfileFile) > 0;
}

void ListProfileXmlAsTemporary(const std::string& profile) {
    const std::string& list = shared::State().ProgramPaths.TempListFile;
    if (list.empty() || !vcl::FileExists(list))
        return;
    std::vector<std::string> lines = LinesOf(list);
    // The ".xml" name is added without testing that the file exists. The list itself is never
    // created here.
    lines.push_back(vcl::ChangeFileExt(profile, ".xml"));
    vcl::TStringList out;
    out.SetLines(lines);
    if (!out.SaveToFile(list))
        TellNotSaved(list);
}

std::string DeletionQueueFile() {
    return vcl::JoinPath(shared::State().ProgramPaths.UserProgramFolder, "Files da cancellare.txt");
}

DiveDeletion DeleteDiveOfCurrentDiver(const std::string& diveName) {
    Subacqueo diver;
    // The count is kept as text, hence the comparison with "1". It comes before any file is
    // touched, so a refusal leaves everything in place.
    if (diver.DoneDiveCount == "1") {
        ShowInformation(
            Slots("Non è possibile eliminare questa immersione in quanto è l'unica attualmente registrata per questo "
                  "sub.\n\nAggiungi almeno un'altra immersione e poi potrai eliminare questa.",
                  "Is not possibile to delete this session.\n\nAdd a new dive in order to delete this dive.",
                  "Eliminer cette plongée est impossibile car c’est l’unique plongée enregistrée pour ce plongeur.\n\n"
                  "Ajoutez une nouvelle plongée afin de pouvoir éliminer celle-ci."));
        return DiveDeletion::RefusedOnlyDive;
    }
    // The name comes from the diver's list file: one that is no plain file name deletes nothing.
    const std::string form = ListedFileInFolder(diver.DiverFolder, diveName, ".txt", diver.PlannedDivesListFile);
    if (form.empty())
        return DiveDeletion::Kept;
    const std::string block = diver.DiverFolder + "/Dati " + diveName + ".txt";
    const std::string& dives = shared::State().ProgramPaths.UserProgramFolder;
    // The user's dive folder is preferred when it is set and exists; otherwise the profile is
    // looked for in the diver's folder.
    const std::string profile =
        (!dives.empty() && vcl::DirectoryExists(dives) ? dives : diver.DiverFolder) + "/" + diveName + ".gfs";
    // Must be set before PrepareSurveyFiles is called below, since the hook works on the current
    // dive form and takes only the linked-files list as argument.
    shared::State().CurrentFileSlots.DiveFormFile = form;

    if (vcl::FileExists(form)) {
        const std::string linked = LinkedFilesListOf(diver.DiverFolder, diveName);
        // The survey names are fetched while the form still exists, but the surveys are deleted
        // only after the form is gone.
        const DiveSurveyFiles surveys = PrepareSurveyFiles(linked);
        // A form that stays keeps its dive whole: its surveys, data block, profile and place in the lists.
        if (!vcl::DeleteFile(form)) {
            DeleteOrTell(form);
            return DiveDeletion::Kept;
        }
        DeleteDiveSurveys(surveys, linked);
    }
    if (vcl::FileExists(block))
        DeleteOrTell(block);
    QueueProfile(profile);

    if (vcl::FileExists(diver.DoneDivesListFile)) {
        if (!RemoveListLine(diver.DoneDivesListFile, diveName))
            TellNotSaved(diver.DoneDivesListFile);
        diver.DecrementDoneDiveCount();
    }
    if (!diver.PlannedDivesListFile.empty() && !RemoveListLine(diver.PlannedDivesListFile, diveName))
        TellNotSaved(diver.PlannedDivesListFile);
    // The decrement has to come before the test of ListedDiveCount, which is again a text. At "0"
    // all day forms go; otherwise only those left without a dive.
    diver.DecrementDiveCount();
    if (diver.ListedDiveCount == "0") {
        diver.DeleteAllDayForms();
        return DiveDeletion::DeletedLast;
    }
    diver.DeleteDayFormsWithoutDives();
    return DiveDeletion::Deleted;
}

}  // namespace research
