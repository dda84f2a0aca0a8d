/*
 * Passes a previous-dive reset on to the given window; a null pointer is ignored.
 */
#include "profile/ProfileServices.h"

#include "profile/windows/PreferencesForm.h"

void ResetPreviousDive(TPreferencesForm* Form) {
    if (Form != nullptr)
        Form->ResetPreviousDive();
}
