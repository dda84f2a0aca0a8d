/*
 * Builds six windows that do little beyond carrying their names. The session window, the diver
 * dialog and the session identification dialog also bind OnClose to their own FormClose, which
 * logs and leaves Action as it came. The global pointers start null and no constructor assigns
 * them.
 */
#include "research/ResearchWindows.h"

#include "common/Placeholders.h"
#include "vcl/SysUtils.h"

TSubForm* SubForm = nullptr;

TSubForm::TSubForm() {
    SetName("SubForm");
    // The handler holds a bare pointer to this window, so a copy of it must not be called once the
    // window is gone.
    OnClose = [this](vcl::TObject* Sender, vcl::TCloseAction& Action) { FormClose(Sender, Action); };
}

void TSubForm::FormClose(vcl::TObject*, vcl::TCloseAction&) {
    PlaceholderCall("TSubForm.FormClose");
}

TPagesDlgMod* PagesDlgMod = nullptr;

TPagesDlgMod::TPagesDlgMod() {
    SetName("PagesDlgMod");
    // The controls are members, so they are already built when the constructor's body names them.
    SpeedButtonPPO2.SetName("SpeedButtonPPO2");
    Label13.SetName("Label13");
    OnClose = [this](vcl::TObject* Sender, vcl::TCloseAction& Action) { FormClose(Sender, Action); };
}

void TPagesDlgMod::FormClose(vcl::TObject*, vcl::TCloseAction&) {
    PlaceholderCall("TPagesDlgMod.FormClose");
}

void TPagesDlgMod::SpeedButtonOssClick(vcl::TObject*) {
    PlaceholderCall("TPagesDlgMod.SpeedButtonOssClick");
}

void TPagesDlgMod::Importalepelagordalfile1Click(vcl::TObject*) {
    PlaceholderCall("TPagesDlgMod.Importalepelagordalfile1Click");
}

// Logs the number as given: 9 becomes "ActivatePage 9", with no turn to page 4.
void ActivatePage(TPagesDlgMod*, int Page) {
    PlaceholderCall("ActivatePage " + vcl::IntToStr(Page));
}

TSessionForm1* SessionForm1 = nullptr;

TSessionForm1::TSessionForm1() {
    SetName("SessionForm1");
    OnClose = [this](vcl::TObject* Sender, vcl::TCloseAction& Action) { FormClose(Sender, Action); };
}

void TSessionForm1::FormClose(vcl::TObject*, vcl::TCloseAction&) {
    PlaceholderCall("TSessionForm1.FormClose");
}

TPasswordDlgPersonal* PasswordDlgPersonal = nullptr;

TPasswordDlgPersonal::TPasswordDlgPersonal() {
    SetName("PasswordDlgPersonal");
}

TRebForm* RebForm = nullptr;

TRebForm::TRebForm() {
    SetName("RebForm");
}

TEmailClientDialogForm* EmailClientDialogForm = nullptr;

TEmailClientDialogForm::TEmailClientDialogForm() {
    SetName("EmailClientDialogForm");
}
