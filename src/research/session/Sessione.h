#pragma once
// Sessione ("session"): the open data-collection session's record; research/session/.
// The record of the open data-collection session: its start, locality, base code, operator, counters and last
// dive point, stored as one quoted record line in the data folder. Building one loads the open session or, when
// there is none, creates a new one through the session dialog, with its folders and empty list and summary files.
#include <array>
#include <functional>
#include <string>

#include "common/Language.h"
#include "research/records/RecordLine.h"

namespace research {

inline constexpr int kSessionFieldCount = 12;

// What the session dialog is dressed with and gives back. The dialog is a window; the record reaches it through
// SessionDialogHook(), which the application installs.
struct SessionDialogData {
    // Fields 0 to 3 (start date, locality, base code, operator): hint, tab order and visibility.
    std::array<std::string, 4> Hints{};
    std::array<int, 4> TabOrders{};
    std::array<bool, 4> Shown{};
    std::array<std::string, 4> Labels{};
    // The proposed values; the dialog gives the entered ones back in the same members.
    std::string StartDate;  // yyyy-mm-dd
    std::string Locality;
    std::string BaseCode;
    std::string Operator;
    bool DateEnabled = true;
    bool LocalityEnabled = true;
    // A drop-down list of "F000" to "F050" (enabled), or a plain disabled box showing BaseCode.
    bool BaseCodeFromList = true;
    // Set by the dialog: OK confirmed it.
    bool Confirmed = false;
};
// Shows the session dialog modally. Unset, the creation reports that no window is installed and creates nothing.
std::function<void(SessionDialogData&)>& SessionDialogHook();

// The message naming what a new session still lacks among its locality, base code and operator (blanks count
// as nothing); all three texts empty when nothing is missing.
common::Text3 MissingSessionFieldsMessage(const std::string& locality, const std::string& baseCode,
                                          const std::string& operatorName);

class Sessione {
public:
    // Loads the open session, or creates a new one when there is none (nothing exists after a cancelled,
    // incomplete or refused dialog, and Loaded stays false).
    Sessione();
    // Loads the open session only: without one, Loaded is false and no dialog is shown. For the callers outside
    // the session workflow (an import, File-New), which must not start a session as a side effect.
    struct OpenOnly {};
    explicit Sessione(OpenOnly);

    // Reads the record file's first line; nothing happens when the file is missing.
    void Load();
    // Writes the empty web marker when the mode text asks for it, then the record line. False when a file could
    // not be written.
    bool Save();
    // Asks for a new session in the dialog; a confirmed, complete and valid one is saved with its folders.
    void CreateNew();
    // Creates the session's folders and the empty files that are missing.
    void CreateFolders();
    // True when the session's folders and files exist (a missing links file is created and does not count).
    bool CheckFolders();

    // The session's counters and maintenance: each counter operation loads the file, changes one count and saves;
    // the members GroupCount, DiverCount and PlannedDiveCount keep what they held.
    void SetLastPoint();
    void AddGroup();
    void RemoveGroup();
    void AddDiver();
    void RemoveDiver();
    void AddPlannedDive();
    void AddSelectedDiversToLastPlannedDive();
    void DeleteAllPlannedDives();
    void DeleteAllGroups();
    // Deletes the printed and temporary files the print folder's lists name, the lists and the folder.
    void DeletePrintFolder();
    // Whether every diver of the session validated his personal data; tells who has not.
    bool AllDiversValidated();
    bool LastPlannedDiveHasProfile() const;
    // A line at the end of the links file, when it exists.
    void AppendToLinks(const std::string& text);

    FieldTableRecord table;
    // The dialog as the constructor dressed it (kept for its caller and tests).
    SessionDialogData dialog;

    std::string StartDate;
    std::string StartLocality;
    std::string BaseCode;
    std::string Operator;
    std::string RecordFile;
    std::string BaseFolder;
    std::string SessionName;
    std::string SessionFolder;
    std::string GroupsListFile;
    std::string GroupsTreeFile;
    std::string DiversSummaryFile;
    std::string DivesSummaryFile;
    std::string DivesXmlSummaryFile;
    std::string SurveysXmlSummaryFile;
    std::string DayFormsSummaryFile;
    std::string RecordsSummaryFile;
    std::string EnrolmentSummaryFile;
    std::string LinksFile;
    int DiverCount = 0;
    int GroupCount = 0;
    int PlannedDiveCount = 0;
    std::string LastLocality;
    std::string LastLatitude;
    std::string LastLongitude;
    std::string LastAltitude;
    std::string LastPoint;
    bool Complete = false;
    bool Loaded = false;

private:
    void Build(bool mayCreate);
    void FillFields();
    void PrepareDialog();
    void ReadEnrollmentFile();
    void DeriveMembers();
    void BuildNames();
};

// Deletes the printed files the print folder's list names (only files inside that folder); the list stays.
void DeletePrintedFiles();

// The session's name and folder of a loaded session; empty ones when no session is loaded.
struct SessionNames {
    std::string Name;
    std::string Folder;
};
// Builds the session record, creating a session when none is open.
SessionNames CurrentSessionNames();
// The open session's names, or empty ones when no session is open; never creates one.
SessionNames OpenSessionNames();

}  // namespace research
