/*
 * Defines the survey notes window, whose constructor only sets its name.
 */
#include "observations/MemoForm.h"

TMemoForm* MemoForm = nullptr;

TMemoForm::TMemoForm() {
    SetName("MemoForm");
}
