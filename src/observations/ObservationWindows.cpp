/*
 * Defines the global pointer and the constructor of each observation window; the constructors set
 * component names and build nothing else. The pointers start null and are not set here, so a
 * window must be created and assigned before it is used through them. The actions log their names
 * through PlaceholderCall, and TRelievForm::ShowModal answers mrCancel without showing anything,
 * so a caller goes on as after a cancelled survey.
 */
#include "observations/ObservationWindows.h"

#include "app/AppState.h"
#include "common/Placeholders.h"

TLocalForm* LocalForm = nullptr;

TLocalForm::TLocalForm() {
    SetName("LocalForm");
}

TDopplerForm* DopplerForm = nullptr;

TDopplerForm::TDopplerForm() {
    SetName("DopplerForm");
}

void PlayDopplerRecording(TDopplerForm*) {
    PlaceholderCall("PlayDopplerRecording");
}

TChoiseForm* ChoiseForm = nullptr;

TChoiseForm::TChoiseForm() {
    SetName("ChoiseForm");
}

void TChoiseForm::ButtonSiClick(vcl::TObject*) {
    PlaceholderCall("TChoiseForm.ButtonSiClick");
}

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
    // The depth request is emptied here, not by the caller, so a depth still pending before this
    // call is gone after it.
    app::State().DeferredRequests.PendingSurveyDepth.clear();
    PlaceholderCall("TRelievForm.ComboBoxProfChange " + ComboBoxProf.Text());
}

void TRelievForm::SpeedButtonFloraClick(vcl::TObject*) {
    PlaceholderCall("TRelievForm.SpeedButtonFloraClick");
}

void TRelievForm::SpeedButtonFaunaClick(vcl::TObject*) {
    PlaceholderCall("TRelievForm.SpeedButtonFaunaClick");
}

TMemoForm* MemoForm = nullptr;

TMemoForm::TMemoForm() {
    SetName("MemoForm");
}

TDivingForm* DivingForm = nullptr;

TDivingForm::TDivingForm() {
    SetName("DivingForm");
}

TOrgForm* OrgForm = nullptr;

TOrgForm::TOrgForm() {
    SetName("OrgForm");
}

TImageForm1* ImageForm1 = nullptr;

TImageForm1::TImageForm1() {
    SetName("ImageForm1");
}

TFotoForm* FotoForm = nullptr;

TFotoForm::TFotoForm() {
    SetName("FotoForm");
}

TLegendForm* LegendForm = nullptr;

TLegendForm::TLegendForm() {
    SetName("LegendForm");
}
