#pragma once
// The session routines that the frame's commands and its main timer run.
#include "research/session/ElencoAltreSessioni.h"

#include <functional>

namespace app {
class TMainForm;
}

namespace research {

class TSubForm;

// The session workflow (research/session/SessionWorkflow.h).
void GestisciModuli(app::TMainForm* Form);
// Sends the collected data to the data centre.
void SendDataToCentre(app::TMainForm* Form);
// Hands the next e-mail job of the outgoing folder to the sender program; clears EmailJobsPending once the folder
// holds no more jobs (research/closing/EmailJobs.h).
void SendOutgoingEmails(app::TMainForm* Form);
// After two confirmations takes the current session out of use for the assistance service, keeping copies of its
// record and diver list in "Errore" (research/session/SessionDeletion.h); then closes the session window and ends the
// program.
void DeleteSessionForAssistance(TSubForm* Form);
// Sets ResearchEventName to the first line of ResearchEventFile, read through TXmlForm's Memo (empty without the
// file).
void ReadResearchEventName(app::TMainForm* Form);

// The routines the frame's commands and timer run, replaceable as a whole by a test of the frame that checks
// only which one ran; empty members (the default, and after the global reset) run the real routines.
struct ResearchRoutineSeams {
    std::function<void()> Workflow;
    std::function<void()> SendData;
    std::function<void()> SendEmails;
};
ResearchRoutineSeams& RoutineSeams();

}  // namespace research
