// Not built yet.
#include "profile/OxygenExposure.h"

void ResetOxygenValues(Immersione&) {}
void ComputeOxygenValues(Immersione&, int) {}
