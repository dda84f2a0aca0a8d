#pragma once
// The completeness check of the open data-collection session: diver by diver, what each has recorded (personal
// data, planned and validated dives, day forms, dive-computer files, Doppler recordings and their links to his
// dive forms), written as a report in the language of the run, and whether the session's data are complete. The
// session window runs it from its menu and the closing runs it before it closes a session; the report is shown in
// the text viewer, which the application reaches through SessionCheckViewer().
#include <functional>
#include <string>
#include <vector>

#include "research/records/NumberFields.h"

#include "common/Language.h"

namespace research {

// The divers beyond this many lines of the diver list are not checked (the closing exports as many).
inline constexpr int kMaxCheckedDivers = 255;

// A stored answer that should be a number and is not: in the diver's personal data (`DiveName` empty) or in the
// dive form of `DiveName`.
struct NotNumberAnswer {
    std::string DiveName;
    common::Text3 Caption;
    std::string Value;
    FieldKind Kind = FieldKind::Number;
    // A day form's answer: DiveName then names the day form.
    bool DayForm = false;
};
// Its line of the report; each such answer makes the session's data incomplete.
std::string NotNumberLine(const NotNumberAnswer& answer, int language);

// What the check found of one diver.
struct DiverCheck {
    std::string DisplayName;
    // His record ("Sub <key>.txt" in the data folder) was found; a listed diver without it has nothing to check
    // or to export, and the tallies below stay as they are.
    bool RecordFound = true;
    bool Password = false;
    bool PersonalDataComplete = false;
    bool Consent = false;
    // Slots 0, 1 and 2 of his data block as stored: group, dives in his list, validated dives.
    std::string Group;
    std::string ListedDives;
    std::string ValidatedDives;
    int ValidatedDayForms = 0;
    int ComputerFiles = 0;
    int ValidatedComputerFiles = 0;
    int ValidatedDopplerFiles = 0;
    bool DivesValidated = true;
    bool DayFormsValidated = true;
    bool ComputerFilesValidated = true;
    bool DopplerFilesValidated = true;
    bool DopplerFilesLinked = true;
    // The recordings named by none of his dive forms, in list order.
    std::vector<std::string> UnlinkedDopplerFiles;
    // The answers that should hold a number, a date or a time and hold something else: his day forms', his own,
    // then his dive forms'.
    std::vector<NotNumberAnswer> NotNumbers;
    // His validated dives whose DL7 profile, listed by the import, is not there: the dive and the file's name.
    struct MissingProfile {
        std::string Dive;
        std::string File;
    };
    std::vector<MissingProfile> MissingProfiles;
};

// A diver's warnings, in the order the report gives them.
enum class CheckWarning {
    RecordMissing,
    DivesNotValidated,
    DayFormsNotValidated,
    ComputerFilesNotValidated,
    NoComputerFile,
    DopplerFilesNotValidated,
    DopplerFilesNotLinked,
};
std::vector<CheckWarning> WarningsOf(const DiverCheck& diver);
// Whether the warning makes the session's data incomplete (for a diver without a personal password): all but
// the one about no dive-computer file.
bool WarningMakesIncomplete(CheckWarning warning);
std::string WarningText(CheckWarning warning, int language);

// The report's line for a validated dive whose profile file is missing. It is told, not held against the
// session: the closing then says which dives go without their profile.
std::string MissingProfileLine(const DiverCheck::MissingProfile& missing, int language);

// The session's head lines: date, base code, operator, number of divers and of groups.
struct SessionHead {
    std::string Date, BaseCode, Operator, DiverCount, GroupCount;
};
std::vector<std::string> SessionHeadLines(const SessionHead& head, int language);
// A diver's block: the empty line, the name line, the group line, the file line and his warnings (a diver
// without his record: the empty line, the name line and the warning).
std::vector<std::string> DiverReportLines(const DiverCheck& diver, int language);
// The message shown, while the check runs, for a recording named by none of the diver's dive forms.
std::string UnlinkedDopplerMessage(const std::string& fileName, const std::string& displayName, int language);
// Whether `fileName` is among the linked recordings: a plain search of the joined names, as the dive forms hold
// them (a name inside a longer one, or across the joint of two, counts as linked).
bool DopplerFileLinked(const std::string& fileName, const std::string& linkedNames);

struct SessionCheckReport {
    std::string Caption;   // the text viewer's caption
    std::string SaveName;  // the name the viewer offers to save the report under
    std::vector<std::string> Lines;
    std::vector<DiverCheck> Divers;
};

// Walks the open session's first divers (at most the session's diver count, 255 and the list's lines), in the
// language of the run. Sets SessionDataComplete, LastDiverWithoutConsent and clears NoDiveCarriedOut
// (State().Closing) as it goes, stores each diver's count of validated day forms, leaves the last diver and day
// form current, and shows at once the message for each recording linked to no dive.
SessionCheckReport BuildSessionCheckReport();
// After the report was shown: with incomplete data, the notice; when the closing asked for the check, its request
// is cleared and the session workflow asked for again (the main timer runs it), so the operator can complete them.
void FinishSessionCheck();
// The whole check: the report, shown in the viewer, then the finish.
void CheckSessionCompleteness();

// The text viewer, shown modally with the report. The application installs it; unset, the showing is logged.
std::function<void(const SessionCheckReport& report)>& SessionCheckViewer();

}  // namespace research
