#include "research/windows/EmailClientDialogForm.h"

TEmailClientDialogForm* EmailClientDialogForm = nullptr;

TEmailClientDialogForm::TEmailClientDialogForm() {
    SetName("EmailClientDialogForm");
}
