#pragma once
// The commands of the dive page's list and its companion windows, without the windows: deleting a dive with its
// files, the DL7 profile that shows a dive, the profile template written into the comment, and what the survey
// window is opened with. The survey window and the profile window lie above the research records: they are
// reached through DiveCompanions(), which `app` installs.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace research {

// The dive name of a dive-form file: its name without folder and ".txt".
std::string DiveNameOfForm(const std::string& diveFormFile);

// The profile template chosen in the template box: "Nessuno", "Nothing" or "Aucun" choose "Dive Free.gfs", any
// other text "Dive <text>.gfs"; an empty text chooses nothing. The search entry (" ...") is the caller's.
std::string TemplateFileForChoice(const std::string& text);
// The comment with the template name put between its first "(" and its first ")]": unchanged without ")]" or
// when the "(" comes after it; with ")]" but no "(" everything before ")]" is replaced.
std::string CommentWithTemplate(const std::string& comment, const std::string& templateName);

// The DL7 file of the diver's list of DL7 files that shows the dive: the last line that contains the dive name
// and names an existing file.
std::optional<std::string> Dl7FileOfDive(const std::vector<std::string>& dl7List, const std::string& diveName,
                                         const std::function<bool(const std::string&)>& exists);
// The dive's profile in the diver's folder exists but holds nothing: the profile cannot be shown.
bool DiveProfileEmpty(const std::string& diverFolder, const std::string& diveName);

// The survey time a dive's survey list leads to: of its sorted lines the first, whose name ends in
// "HH-MM-SS.txt", gives "HH:MM:SS"; empty for an empty list or a line too short to hold it.
std::string SurveyTimeOfList(std::vector<std::string> surveyList);

// The names the survey window's preparation gives a dive: its survey list and survey index, and the researcher's
// survey folder they lie in.
struct DiveSurveyFiles {
    std::string SurveyList;
    std::string SurveyIndex;
    std::string ResearcherFolder;
};

// What the survey window is opened with from the dive page.
struct DiveSurveyOpening {
    // "HH:MM:SS" of the dive's first survey, or empty.
    std::string SurveyTime;
    std::string DiveDate;
    std::string StartTime;
    // "HH:MM:SS".
    std::string TotalTime;
    std::string MaxDepth;
    std::string Latitude;
    std::string Longitude;
    std::string Altitude;
    // The profile on which the surveys are made (the first line of the linked-files list), or empty.
    std::string ProfileFile;
    std::string LinkedFilesList;
    DiveSurveyFiles Files;
};

struct DiveCompanionHooks {
    // Prepares the survey window for the current diver and dive form (the current dive-form file) with the dive's
    // linked-files list, and gives the names of the dive's survey files.
    std::function<DiveSurveyFiles(const std::string& linkedFilesList)> PrepareSurveyFiles;
    // Opens the surveys: on the profile in a profile window, closing the diver dialog and the session window,
    // when the opening names one; else the survey window, modally.
    std::function<void(const DiveSurveyOpening&)> OpenSurveys;
    // The diver dialog closed: a survey window it requested is not opened afterwards (unless the request is what
    // closed it).
    std::function<void()> DiverDialogClosed;
};
// Installed by `app`; unset, each reports that no window is installed and does nothing.
DiveCompanionHooks& DiveCompanions();

// The dive's linked-files list in the diver's folder.
std::string LinkedFilesListOf(const std::string& diverFolder, const std::string& diveName);

// What the surveys of the dive form `diveFormFile` (in the current diver's folder) open with, as far as the
// files give it: the survey window prepared, the survey time of the dive's first survey, the dive date, and the
// profile named first in the linked-files list when that file exists. A missing survey list or linked-files
// list is created empty. The page's own values (times, depth, position) are the caller's.
DiveSurveyOpening PrepareDiveSurveys(const std::string& diveFormFile);
// The surveys are made on the profile chart: the opening names a profile that holds something.
bool SurveysOnProfile(const DiveSurveyOpening& opening);
// The profile's ".xml" companion goes into the print folder's list of temporary files, when that list exists.
void ListProfileXmlAsTemporary(const std::string& profile);

// Steps of the deletion of a dive of the current diver.
enum class DiveDeletion {
    // The dive is the diver's only dive carried out: nothing was deleted (the message was shown).
    RefusedOnlyDive,
    // Deleted; dives are left in the diver's list.
    Deleted,
    // Deleted; it was the diver's last dive, and his day forms went with it.
    DeletedLast,
    // The form could not be deleted (the message was shown): the dive stays as it was, listed.
    Kept,
};

// Deletes the dive `diveName` of the current diver: its form and data block, its surveys (only files that lie in
// the researcher's survey folder) and linked-files list; queues its profile and DL7 copy in "Files da
// cancellare.txt" for the session's closing; takes it out of the lists of dives carried out and planned with
// their counts; deletes the day forms left without a dive. Failed deletions are told in English and the deletion
// goes on.
DiveDeletion DeleteDiveOfCurrentDiver(const std::string& diveName);

// The deletion queue of profiles: "Files da cancellare.txt" in the user's dive folder.
std::string DeletionQueueFile();

}  // namespace research
