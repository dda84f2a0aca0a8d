// Not built yet: answers neutral values.
#include "profile/MValueHelpers.h"

#include "profile/Immersione.h"

// The ratio of 273 to the temperature counted from -273 degrees: 0 gives 1, and 27.3 gives 273 /
// 300.3, about 0.909. At -273 the divisor is zero.
float TemperatureFactor(float temperature) { return 273.0f / (temperature + 273.0f); }
// Answers 1 rather than 0, so a value multiplied by it stays unchanged.
float UnitFactor(const Immersione&) { return 1.0f; }
float AscentRateAtDepth(const Immersione&, int, float) { return 0; }
float ComputeAscentToSurface(Immersione&, int, int) { return 0; }
float MValueAtPressure(int, int, float) { return 0; }
float ReducedMValue(int, int, float) { return 0; }
float PersonalReducedMValue(const Immersione&, int, int, float, float) { return 0; }
float MValueInterceptA(int, int) { return 0; }
float MValueSlopeB(int, int) { return 0; }
float GradientPercentOverAmbient(const Immersione&, int, int, int) { return 0; }
float GradientPercentOverInspired(const Immersione&, int, int, int) { return 0; }
void ComputeInitialTensionOffsets(Immersione&, int) {}
