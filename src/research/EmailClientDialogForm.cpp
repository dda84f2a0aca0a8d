/*
 * Constructing the form sets its name but not the global pointer.
 */
#include "research/EmailClientDialogForm.h"

TEmailClientDialogForm* EmailClientDialogForm = nullptr;

TEmailClientDialogForm::TEmailClientDialogForm() {
    SetName("EmailClientDialogForm");
}
