/*
 * Defines the global window pointer, null at first, and names the window.
 */
#include "observations/LegendForm.h"

TLegendForm* LegendForm = nullptr;

TLegendForm::TLegendForm() {
    SetName("LegendForm");
}
