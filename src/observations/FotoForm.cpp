/*
 * Starts the global window pointer at null; construction only sets the name.
 */
#include "observations/FotoForm.h"

TFotoForm* FotoForm = nullptr;

TFotoForm::TFotoForm() {
    SetName("FotoForm");
}
