/*
 * Names the clock window; its global pointer stays null until set elsewhere.
 */
#include "profile/WatchForm.h"

TWatchForm* WatchForm = nullptr;

TWatchForm::TWatchForm() {
    SetName("WatchForm");
}
