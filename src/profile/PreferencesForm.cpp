/*
 * Zeroes the shared initial-tension matrix in place. The constructor only names the controls and
 * leaves the global pointer null for its creator to set.
 */
#include "profile/PreferencesForm.h"

#include "profile/ProfileState.h"

TPreferencesForm* PreferencesForm = nullptr;

TPreferencesForm::TPreferencesForm() {
    SetName("PreferencesForm");
    ComboBoxMisc.SetName("ComboBoxMisc");
    ComboBoxBomb.SetName("ComboBoxBomb");
}

void TPreferencesForm::ClearInitialTensionMatrix() {
    for (auto& row : profile::State().Main.InitialTensionMatrix)
        for (float& entry : row)
            entry = 0;
}
