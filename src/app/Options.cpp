#include "app/Options.h"

TOptionsForm* OptionsForm = nullptr;

TOptionsForm::TOptionsForm() {
    SetName("OptionsForm");
}
