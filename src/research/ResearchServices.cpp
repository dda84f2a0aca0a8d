#include "research/ResearchServices.h"

#include "app/AppState.h"
#include "app/Placeholders.h"

void ElencoAltreSessioni::OfferResume() {
    PlaceholderCalls().push_back("ElencoAltreSessioni.OfferResume");
}

void GestisciModuli(TMainForm*) {
    PlaceholderCalls().push_back("GestisciModuli");
    app::DeferredRequests& r = app::State().DeferredRequests;
    r.ResumeWorkflowOnProfileClose = false;
    r.ResumeWorkflowAfterTracing = false;
}

void SendDataToCentre(TMainForm*) {
    PlaceholderCalls().push_back("SendDataToCentre");
}

void DeleteSessionForAssistance(TSubForm*) {
    PlaceholderCalls().push_back("DeleteSessionForAssistance");
}
