// Not built yet.
#include "profile/DecoStops.h"

void ComputeStopsAndTexts(Immersione&, int) {}
void ComputeTankScenarios(Immersione&, int) {}
