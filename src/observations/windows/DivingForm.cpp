#include "observations/DivingForm.h"

TDivingForm* DivingForm = nullptr;

TDivingForm::TDivingForm() {
    SetName("DivingForm");
}
