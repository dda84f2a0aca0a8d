// Not built yet.
#include "profile/CompartmentTensions.h"

void ComputeInitialTensions(Immersione&) {}
void UpdateTensions(Immersione&, int) {}
