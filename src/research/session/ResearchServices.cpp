/*
 * Connects the frame's commands and timer to the session routines. Three of the entry points first
 * look for a replacement in a shared set of seams and otherwise run the real routine. The other
 * two do their own work: one retires the session and ends the program, the other refreshes the
 * event name in the shared paths.
 */
#include "research/session/ResearchServices.h"
#include "common/SharedState.h"
#include "research/closing/ClosingHooks.h"
#include "research/closing/EmailJobs.h"
#include "research/closing/Sending.h"
#include "research/records/ResearchState.h"
#include "research/session/SessionDeletion.h"
#include "research/session/SessionWorkflow.h"

#include "common/BufferForms.h"
#include "common/StationFileLimit.h"
#include "common/UnsetHooks.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/StringList.h"

using namespace common;
using namespace app;

namespace research {

ResearchRoutineSeams& RoutineSeams() {
    static ResearchRoutineSeams seams;
    static const bool registered = (vcl::RegisterReset([] { seams = ResearchRoutineSeams(); }), true);
    (void)registered;
    return seams;
}

// The call without arguments picks the workflow's own overload, so this is no recursion.
void GestisciModuli(TMainForm*) {
    if (research::RoutineSeams().Workflow)
        research::RoutineSeams().Workflow();
    else
        research::GestisciModuli();
}

void SendDataToCentre(TMainForm*) {
    // The session window's send command runs while the workflow shows that window: it is the way a person
    // sends, and the sending touches nothing the workflow holds.
    if (research::RoutineSeams().SendData)
        research::RoutineSeams().SendData();
    else
        research::SendDataToCentre();
}

void SendOutgoingEmails(TMainForm*) {
    if (research::RoutineSeams().SendEmails)
        research::RoutineSeams().SendEmails();
    else
        research::SendOutgoingEmails();
}

void DeleteSessionForAssistance(TSubForm*) {
    if (!research::DeleteSessionKeepingCopies())
        return;
    // Reached only once the deletion reports success; the window is closed before the program is
    // told to end.
    research::CallHook(research::ClosingHooks().CloseSessionWindow, "TSubForm.Close");
    research::CallHook(research::EndProgramHook(), "EndProgram");
}

void ReadResearchEventName(TMainForm*) {
    shared::ProgramPaths& p = shared::State().ProgramPaths;
    // Cleared first, so a missing, unreadable or empty file leaves no earlier name behind.
    p.ResearchEventName.clear();
    if (!vcl::FileExists(p.ResearchEventFile))
        return;
    // The XML buffer is cleared before and after, without a busy test.
    vcl::TStringList scratch;
    // Without the XML form a local list takes its place, so reading works with no window.
    vcl::TStrings& buffer = XmlForm ? XmlForm->Memo.Lines() : scratch;
    buffer.Clear();
    if (common::LoadStationLines(p.ResearchEventFile, buffer) && buffer.Count() > 0)
        p.ResearchEventName = buffer[0];
    buffer.Clear();
}

}  // namespace research
