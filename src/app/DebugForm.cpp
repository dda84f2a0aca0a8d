#include "app/DebugForm.h"

TDebugForm* DebugForm = nullptr;

TDebugForm::TDebugForm() {
    SetName("DebugForm");
}
