#include "research/ResearchServices.h"

#include "app/AppState.h"
#include "app/Placeholders.h"

void ElencoAltreSessioni::OfferResume() {
    PlaceholderCalls().push_back("ElencoAltreSessioni.OfferResume");
}

void GestisciModuli(TMainForm*) {
    app::DeferredRequests& r = app::State().DeferredRequests;
    r.ResumeWorkflowOnProfileClose = false;
    r.ResumeWorkflowAfterTracing = false;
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
