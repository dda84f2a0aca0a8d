#include "app/Privacy.h"

TPrivacyForm* PrivacyForm = nullptr;

TPrivacyForm::TPrivacyForm() {
    SetName("PrivacyForm");
}

TModulForm* ModulForm = nullptr;

TModulForm::TModulForm() {
    SetName("ModulForm");
}
