/*
 * Builds the empty window and names it CalCosForm, nothing more.
 */
#include "profile/CalCosForm.h"

TCalCosForm* CalCosForm = nullptr;

TCalCosForm::TCalCosForm() {
    SetName("CalCosForm");
}
