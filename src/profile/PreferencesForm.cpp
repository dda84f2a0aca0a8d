#include "profile/PreferencesForm.h"

TPreferencesForm* PreferencesForm = nullptr;

TPreferencesForm::TPreferencesForm() {
    SetName("PreferencesForm");
    ComboBoxMisc.SetName("ComboBoxMisc");
    ComboBoxBomb.SetName("ComboBoxBomb");
}
