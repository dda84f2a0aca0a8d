#include "profile/ProfileServices.h"

#include "profile/PreferencesForm.h"

void ResetPreviousDive(TPreferencesForm* Form) {
    if (Form != nullptr)
        Form->ResetPreviousDive();
}
