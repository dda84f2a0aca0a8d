/*
 * Names the tensions window and defines its global pointer, null at first.
 */
#include "profile/TensionsForm.h"

TTensionsForm* TensionsForm = nullptr;

TTensionsForm::TTensionsForm() {
    SetName("TensionsForm");
}
