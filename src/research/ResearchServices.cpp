/*
 * Logs the session routines the frame asks for; beyond that, GestisciModuli drops the two resume
 * requests and ReadResearchEventName loads the event's name into the shared program paths.
 */
#include "research/ResearchServices.h"
#include "common/SharedState.h"
#include "research/ResearchState.h"

#include "common/BufferForms.h"
#include "common/Placeholders.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

void GestisciModuli(TMainForm*) {
    research::State().Requests.ResumeWorkflowOnProfileClose = false;
    research::State().Requests.ResumeWorkflowAfterTracing = false;
    PlaceholderCall("GestisciModuli");
}

void SendDataToCentre(TMainForm*) {
    PlaceholderCalls().push_back("SendDataToCentre");
}

void SendOutgoingEmails(TMainForm*) {
    PlaceholderCall("SendOutgoingEmails");
}

void DeleteSessionForAssistance(TSubForm*) {
    PlaceholderCalls().push_back("DeleteSessionForAssistance");
}

void ReadResearchEventName(TMainForm*) {
    PlaceholderCalls().push_back("ReadResearchEventName");
    shared::ProgramPaths& p = shared::State().ProgramPaths;
    // Cleared first, so that a missing, unreadable or empty file leaves no name from an earlier
    // read.
    p.ResearchEventName.clear();
    if (!vcl::FileExists(p.ResearchEventFile))
        return;
    // The XML buffer is cleared before and after, without a busy test.
    vcl::TStringList scratch;
    // Without XmlForm a local list takes the Memo's place, so the read does not depend on that
    // window.
    vcl::TStrings& buffer = XmlForm ? XmlForm->Memo.Lines() : scratch;
    buffer.Clear();
    if (buffer.LoadFromFile(p.ResearchEventFile) && buffer.Count() > 0)
        p.ResearchEventName = buffer[0];
    buffer.Clear();
}
