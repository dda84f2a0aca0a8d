/*
 * Keeps the survey window's depth and temperature boxes and the steps by which a survey is
 * reopened or cut from its profile. ShowModal only logs and answers mrCancel, and both reopening
 * methods prepare the boxes before they call it. The flora and fauna buttons log first and then
 * open the checklist of their kind.
 */
#include "observations/RelievForm.h"

#include "common/Placeholders.h"
#include "observations/ObservationState.h"
#include "observations/SpeciesChecklistHooks.h"

TRelievForm* RelievForm = nullptr;

TRelievForm::TRelievForm() {
    SetName("RelievForm");
    ComboBoxProf.SetName("ComboBoxProf");
    ComboBoxTemp.SetName("ComboBoxTemp");
}

int TRelievForm::ShowModal() {
    PlaceholderCall("TRelievForm.ShowModal");
    return vcl::mrCancel;
}

void TRelievForm::ComboBoxProfChange(vcl::TObject*) {
    observations::State().Requests.PendingSurveyDepth.clear();
    PlaceholderCall("TRelievForm.ComboBoxProfChange " + ComboBoxProf.Text());
}

void TRelievForm::SpeedButtonFloraClick(vcl::TObject*) {
    PlaceholderCall("TRelievForm.SpeedButtonFloraClick");
    observations::OpenSurveyChecklist(observations::ChecklistKind::Flora);
}

void TRelievForm::SpeedButtonFaunaClick(vcl::TObject*) {
    PlaceholderCall("TRelievForm.SpeedButtonFaunaClick");
    observations::OpenSurveyChecklist(observations::ChecklistKind::Fauna);
}

bool TRelievForm::AwaitsDepth() const {
    return ComboBoxProf.Focused();
}

void TRelievForm::EnterDepth(const std::string& depth, vcl::TObject* Sender) {
    // The text is set before the handler runs: depth is a reference, and ComboBoxProfChange
    // empties PendingSurveyDepth, which may be the very string passed.
    ComboBoxProf.SetText(depth);
    ComboBoxProfChange(Sender);
}

int TRelievForm::ReopenWithTemperature() {
    ComboBoxTemp.SetText(PendingSurveyTemperature);
    // The box stays disabled after this call; ReopenForNewSurvey enables it again.
    ComboBoxTemp.SetEnabled(false);
    return ShowModal();
}

int TRelievForm::ReopenForNewSurvey() {
    ComboBoxProf.SetText("");
    ComboBoxProf.SetEnabled(true);
    ComboBoxTemp.SetText("");
    ComboBoxTemp.SetEnabled(true);
    return ShowModal();
}

void TRelievForm::UnlinkFromOtherProfile(const std::string& activeProfile) {
    // An unlinked survey, or one linked to the active profile, keeps its entry open.
    if (!LinkedProfileFile.empty() && LinkedProfileFile != activeProfile && SurveyEntryOpen) {
        SurveyEntryOpen = false;
        LinkedProfileFile.clear();
    }
}
