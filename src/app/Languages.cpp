#include "app/Languages.h"

TLanguagesForm* LanguagesForm = nullptr;

TLanguagesForm::TLanguagesForm() {
    SetName("LanguagesForm");
}
