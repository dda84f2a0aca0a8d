/*
 * Names the dialog when it is constructed; its global pointer starts null.
 */
#include "printing/PointForm.h"

TPointForm* PointForm = nullptr;

TPointForm::TPointForm() {
    SetName("PointForm");
}
