#pragma once
// The state of the research data collection: the per-field defaults of the forms, the operator, the session being
// created or resumed, and the requests the main timer serves for it (e-mail jobs, the session workflow, the
// diver dialog and the session window).
#include <array>
#include <string>
#include <vector>

#include "research/closing/ClosingState.h"
#include "research/diver/DiverState.h"

namespace research {

// Per-field defaults of the dive and day forms, one per line of the defaults file.
inline constexpr int FieldDefaultCount = 200;

struct ResearchRequests {
    bool EmailJobsPending = false;
    bool CloseDiverDialogRequested = false;
    bool SkipSessionClosing = false;
    bool ResumeWorkflowOnProfileClose = false;
    bool AutoConfirmSessionForm = false;
    bool FormsRequested = false;
    bool ResumeWorkflowAfterTracing = false;
    // A diver record asks for the program to close (a diver stored without his sex after a group dive was
    // planned).
    bool CloseProgramRequested = false;
};

// What the session closing and the per-diver export share in the main window.
struct SessionExportState {
    // Set by the closing when the session's only diver gave no consent: the export deletes each summary it wrote
    // (the XML summary excepted) and the links file.
    bool NoDataToSend = false;
    // The main window's caption when the export's dive block began; put back at its end.
    std::string SavedMainCaption;
    // The main window's caption while no frame shows it (a test, a headless run).
    std::string MainCaption;
    // What the last diver's export did, for the closing's report.
    int ExportedDives = 0;
    int RowsWritten = 0;
    int RowsRefused = 0;
    // The validated dives of the closing's divers whose profile reached no DL7 series (the copy the import listed
    // is not there): the closing empties the list before its export and names them instead of saying "stored".
    struct DiveWithoutProfile {
        std::string Diver;
        std::string Dive;
    };
    std::vector<DiveWithoutProfile> DivesWithoutProfile;
};

// The rebreather window's texts: slot k holds the text of its box k+1 as the user last changed it since the window
// was activated, or "non modificato"; the dive form takes the changed ones when the window closes.
inline constexpr int kRebreatherValueCount = 15;
inline constexpr const char* kRebreatherNotChanged = "non modificato";

struct RebreatherState {
    std::array<std::string, kRebreatherValueCount> RebreatherValues{};
    // The choice of the open rebreather window as a selection line (empty outside its use).
    std::string RebSelectionLine;
    // A choice was changed since the window was last activated.
    bool RebChanged = false;
    RebreatherState() { RebreatherValues.fill(kRebreatherNotChanged); }
};

struct ResearchState {
    std::array<std::string, FieldDefaultCount> FieldDefaultTable{};
    std::string OperatorCode;
    // Cut from OperatorCode at the first activation: the base code ("F123") and the operator's name.
    std::string OperatorBaseCode;
    std::string OperatorName;
    // Set while data are prepared for sending.
    bool PreparingDataForSending = false;
    // The mode text of a session being created ("[WEB]" for a web session).
    std::string SessionModeText;
    // The closed sessions listed in SessionsToUpdateFile are to be updated in one run.
    bool UpdateListedSessionsMode = false;
    // True only while the Forms command runs the session workflow.
    bool FormsCommandRunning = false;
    // The name under which the open session stands in the open-sessions list: set when it is parked or
    // resumed, emptied by the forms command.
    std::string ResumedSessionName;
    // Proposed to a new session: from a closed session's name or from the enrolment data set.
    std::string DefaultBaseCode;
    std::string DefaultOperator;
    // Scratch of the session creation's enrolment scan, empty outside it.
    std::string EnrollmentBaseCode;
    std::string EnrollmentOperator;
    // Creation date-time and start date of a closed session being re-created; used once.
    std::string PresetSessionDateTime;
    std::string PresetSessionDate;
    // The current group as three digits ("001").
    std::string CurrentGroupNumber;
    ResearchRequests Requests;
    // The current diver, as the diver records leave him.
    DiverState Diver;
    SessionExportState Export;
    // The closing of the session, its cabinet, the sending and the workflow's flags.
    SessionClosingState Closing;
    RebreatherState Rebreather;
};

ResearchState& State();

}  // namespace research
