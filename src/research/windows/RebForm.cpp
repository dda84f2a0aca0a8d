/*
 * Holds the window's global pointer and sets the window's component name.
 */
#include "research/windows/RebForm.h"

TRebForm* RebForm = nullptr;

TRebForm::TRebForm() {
    SetName("RebForm");
}
