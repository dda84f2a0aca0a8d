/*
 * Names an empty window; the constructor leaves the global pointer unassigned.
 */
#include "research/RebForm.h"

TRebForm* RebForm = nullptr;

TRebForm::TRebForm() {
    SetName("RebForm");
}
