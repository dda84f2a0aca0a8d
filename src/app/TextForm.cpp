#include "app/TextForm.h"

TTextForm* TextForm = nullptr;

TTextForm::TTextForm() {
    SetName("TextForm");
}
