#pragma once
// The numbers that recur all through the computation: the M-value line of a compartment, the tolerated tension
// under the method's and the diver's reductions, the gradient percentages, the ascent speed of a method at a
// depth, the time and gas of a direct ascent, the temperature correction of gas volumes, and the offsets
// between the initial tensions of the first breathing gas and of air. Pressures in kg/cm², depths in metres,
// times in minutes, temperatures in °C.
#include <array>
#include <cmath>

#include "profile/methods/DecoMethods.h"

namespace profile {

class Immersione;

// What a method's limits depend on besides the pressure and the gas: the diver's two reductions and the method's
// M-value rows for its compartments. Kept limits are compared with it bit for bit (it has no padding), so that a
// NaN or a signed zero never passes for an equal value.
struct MethodLimitKey {
    float valuePercent = 0, gradientPercent = 0;
    int n = -1;
    std::array<float, CompartmentCapacity> m0{}, dm{}, mValuePercent{}, gradient{};
};
MethodLimitKey MethodLimitKeyOf(const Immersione& doc, int m, int n);

float TemperatureFactor(float temperature);
float UnitFactor(const Immersione& doc);
float AscentRateAtDepth(const Immersione& doc, int m, float depth);
float ComputeAscentToSurface(Immersione& doc, int m, int s);
float MValueAtPressure(int m, int c, float pressure);
float ReducedMValue(int m, int c, float pressure);
float PersonalReducedMValue(const Immersione& doc, int m, int c, float pressure, float inertFraction);
float MValueInterceptA(int m, int c);
float MValueSlopeB(int m, int c);
float GradientPercentOverAmbient(const Immersione& doc, int m, int c, int s);
float GradientPercentOverInspired(const Immersione& doc, int m, int c, int s);
// The same three from the compartment's M-value at that pressure as MValueAtPressure gives it, for callers that
// work it out once and use it several times (the same operations, the same results).
float ReducedMValueOf(int m, int c, float pressure, float mValue);
float PersonalReducedMValueOf(const Immersione& doc, int m, int c, float pressure, float inertFraction, float mValue);
float GradientPercentOverAmbientOf(const Immersione& doc, int m, int c, int s, float mValue);
float GradientPercentOverInspiredOf(const Immersione& doc, int m, int c, int s, float mValue);
// The two from their values: how far (in %) a tension has gone from `base` (the ambient or the inspired pressure)
// towards the M-value; a percentage under a hundredth is shown as exactly nothing.
inline float GradientPercentFrom(long double tension, long double base, long double mValue) {
    const float rounded = static_cast<float>((tension - base) / (mValue - base) * 100);
    return std::fabs(rounded) >= 0.01 ? rounded : 0.0f;
}
void ComputeInitialTensionOffsets(Immersione& doc, int m);
// The offset ComputeInitialTensionOffsets gives every compartment: air's inert tension at the site less the first
// gas's, 0 within 0.0009 kg/cm².
float AirInertOffset(float firstNitrogenFraction, float patm);

}  // namespace profile
