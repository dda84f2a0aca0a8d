/*
 * Names the window; its global pointer starts null.
 */
#include "profile/MixtureForm.h"

TMixtureForm* MixtureForm = nullptr;

TMixtureForm::TMixtureForm() {
    SetName("MixtureForm");
}
