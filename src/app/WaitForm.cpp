#include "app/WaitForm.h"

TWaitForm* WaitForm = nullptr;

TWaitForm::TWaitForm() {
    SetName("WaitForm");
}
