/*
 * Defines the global pointers of the profile windows and constructors that give each window its
 * name. The pointers start null and the constructors do not set them, so the creating code must.
 * The three raw sensor values are plain globals shared with other units, and a registered reset
 * returns them to zero.
 */
#include "profile/ProfileWindows.h"

#include "common/Placeholders.h"
#include "vcl/GlobalState.h"

std::int32_t SpeedRaw = 0;
std::int32_t TemperatureRaw = 0;
std::int32_t VentilationRaw = 0;

namespace {
// The constant exists for its initialiser, which registers the reset while the program's statics
// are being set up; its value is not read.
const bool kResetRegistered = [] {
    vcl::RegisterReset([] { SpeedRaw = TemperatureRaw = VentilationRaw = 0; });
    return true;
}();
}  // namespace

TComputerForm1* ComputerForm1 = nullptr;

TComputerForm1::TComputerForm1() {
    SetName("ComputerForm1");
    Panel6.SetName("Panel6");
    Panel9.SetName("Panel9");
    Panel3.SetName("Panel3");
}

TPreferencesForm* PreferencesForm = nullptr;

TPreferencesForm::TPreferencesForm() {
    SetName("PreferencesForm");
}

TReportForm1* ReportForm1 = nullptr;

TReportForm1::TReportForm1() {
    SetName("ReportForm1");
}

TTabelForm1* TabelForm1 = nullptr;

TTabelForm1::TTabelForm1() {
    SetName("TabelForm1");
}

TGraficFormPress* GraficFormPress = nullptr;

TGraficFormPress::TGraficFormPress() {
    SetName("GraficFormPress");
}

TGraficForm1* GraficForm1 = nullptr;

TGraficForm1::TGraficForm1() {
    SetName("GraficForm1");
}

TCalCosForm* CalCosForm = nullptr;

TCalCosForm::TCalCosForm() {
    SetName("CalCosForm");
}

TConvertkForm* ConvertkForm = nullptr;

TConvertkForm::TConvertkForm() {
    SetName("ConvertkForm");
}

TGraficFormRileva* GraficFormRileva = nullptr;

TGraficFormRileva::TGraficFormRileva() {
    SetName("GraficFormRileva");
    Memo.SetName("Memo");
    // Memo and Immagine both claim the whole client area, so one has to be hidden for the other to
    // be seen.
    Memo.SetAlign(vcl::alClient);
    Immagine.SetName("Immagine");
    Immagine.SetAlign(vcl::alClient);
}

TGraficFormPerc* GraficFormPerc = nullptr;

TGraficFormPerc::TGraficFormPerc() {
    SetName("GraficFormPerc");
}

TTensionsForm* TensionsForm = nullptr;

TTensionsForm::TTensionsForm() {
    SetName("TensionsForm");
}

TWatchForm* WatchForm = nullptr;

TWatchForm::TWatchForm() {
    SetName("WatchForm");
}

TCameraForm* CameraForm = nullptr;

TCameraForm::TCameraForm() {
    SetName("CameraForm");
}

// The answer equals a user's cancel, so a caller that acts only on mrOk goes no further.
int TCameraForm::ShowModal() {
    PlaceholderCalls().push_back("TCameraForm.ShowModal");
    return vcl::mrCancel;
}

TMixtureForm* MixtureForm = nullptr;

TMixtureForm::TMixtureForm() {
    SetName("MixtureForm");
}
