#include "research/ResearchWindows.h"

TSubForm* SubForm = nullptr;

TSubForm::TSubForm() {
    SetName("SubForm");
}

TPagesDlgMod* PagesDlgMod = nullptr;

TPagesDlgMod::TPagesDlgMod() {
    SetName("PagesDlgMod");
}

TSessionForm1* SessionForm1 = nullptr;

TSessionForm1::TSessionForm1() {
    SetName("SessionForm1");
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
