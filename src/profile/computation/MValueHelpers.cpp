/*
 * Computes the tension limits of decompression compartments, compares tensions with them, and
 * derives ascent speeds, times and gas from the band tables. A limit starts as a straight line in
 * ambient pressure, is lowered first by the method's two percentages and then by the diver's two,
 * and the smaller candidate wins at each stage. The limit and gradient functions ending in Of take
 * an M-value already worked out; their plain counterparts compute it and pass it on. Indices are
 * not checked here, so m, c and s must be valid on entry.
 */
#include "profile/computation/MValueHelpers.h"

#include <algorithm>
#include <cmath>

#include "common/GasMixtures.h"
#include "common/Units.h"
#include "profile/computation/Immersione.h"
#include "profile/methods/DecoMethods.h"

using namespace common;

namespace profile {

namespace {

// The reference pressure of both tables: M0 holds exactly at it, and the band speeds apply
// unscaled there.
constexpr long double kSeaLevel = units::SeaLevelKgCm2L;
constexpr long double kWaterDensity = 1.02564265408L;

// The band count of method m, kept inside the band table so that a damaged count never reads past it.
int BandCount(int m) {
    // The lower bound of 1 keeps index n - 1 valid, and the upper bound keeps index n valid for
    // the speed of the last band.
    return std::clamp(AscentRateBandTable.AscentBandCount[m], 1, AscentBandCapacity - 1);
}

// The smaller of the two limits, `a` on a tie.
float Smaller(float a, float g) {
    return a > g ? g : a;
}

}  // namespace

float TemperatureFactor(float temperature) {
    // Gives 1 at 0 °C and less in warmer water, for example 273 / 293 = 0.932 at 20 °C.
    return static_cast<float>(273.0L / (temperature + 273.0L));
}

float UnitFactor(const Immersione&) {
    return 1.0f;
}

// Speed v[i] belongs to depths above b[i - 1] up to and including b[i], and v[n] to everything
// deeper than b[n - 1]. With limits 0, 10, 20 and n = 3, a depth of 10 takes v[1], 15 takes v[2]
// and 25 takes v[3].
float AscentRateAtDepth(const Immersione& doc, int m, float depth) {
    const auto& b = AscentRateBandTable.AscentBandDepth[m];
    const auto& v = AscentRateBandTable.AscentBandSpeed[m];
    const int n = BandCount(m);
    float speed;
    if (depth <= b[1]) {
        speed = v[1];
    } else if (depth <= b[n - 1]) {
        int i = 1;
        while (i < n - 1 && !(b[i - 1] < depth && depth <= b[i]))
            ++i;
        speed = v[i];
    } else {
        speed = v[n];
    }
    // The speed shrinks in proportion to the site's pressure: at 0.8 of sea-level pressure, 10
    // m/min becomes 8.
    return static_cast<float>(static_cast<long double>(speed) * doc.SiteAtmosphericPressure / kSeaLevel);
}

// Sums the stretches from the shallowest band downwards, then stores the mean speed for the method
// and the time and gas for the sample. The speed is kept per method only, so each call replaces
// that of the sample before.
float ComputeAscentToSurface(Immersione& doc, int m, int s) {
    const auto& b = AscentRateBandTable.AscentBandDepth[m];
    const auto& v = AscentRateBandTable.AscentBandSpeed[m];
    const int n = BandCount(m);
    const long double depth = doc.SampleDepth[s];
    const long double patm = doc.SiteAtmosphericPressure;
    doc.MethodAscentSpeed[m] = static_cast<float>(v[1] * patm / kSeaLevel);
    // At the surface the scaled speed of the first band stands, and the sample's time and gas
    // entries are left as they were.
    if (doc.SampleDepth[s] == 0)
        return doc.MethodAscentSpeed[m];

    const long double temperatureFactor = TemperatureFactor(doc.SampleTemperature[s]);
    long double time = 0, gas = 0;
    // One stretch of the ascent from `depth` up to band depth b[i], climbed at the band's speed.
    auto climb = [&](int i, long double length, long double depthSum) {
        // The whole stretch is charged at the pressure of its shallower end; 10 m of water adds
        // about 1.026 kg/cm².
        const long double pressure = b[i] * kWaterDensity * 0.1L + patm;
        const long double speed = v[i + 1];
        const long double dt = length / speed;
        time += dt;
        gas += temperatureFactor * 30 * pressure * dt * depthSum / speed;
    };
    int i = 0;
    // With limits 0, 10, 20, n = 3 and a depth of 25, the loop climbs 0 to 10 and 10 to 20 and
    // ends with i = 2. The stretch from 20 to 25 is deeper than the last limit and is added after
    // the loop at v[3].
    while (depth > b[i] && i + 1 < n) {
        if (depth <= b[i + 1])
            climb(i, depth - b[i], depth + b[i]);
        else
            climb(i, b[i + 1] - b[i], b[i + 1] + b[i]);
        ++i;
    }
    if (depth > b[n - 1])
        climb(i, depth - b[i], depth + b[i]);
    // No stretch was climbed, so a tiny time stands in to keep the division below finite.
    if (time == 0)
        time = 1e-10L;
    // Total depth over total time, so slow bands weigh more: 10 m at 10 m/min and 10 m at 20 m/min
    // take 1.5 min, a mean of 13.3 and not 15.
    const long double mean = depth / time;
    const float speed = static_cast<float>(mean * patm / kSeaLevel);
    doc.MethodAscentSpeed[m] = speed;
    doc.AscentTimeToSurface[m][s] = static_cast<float>(time);
    doc.AscentGasToSurface[m][s] = static_cast<float>(gas);
    return speed;
}

float MValueAtPressure(int m, int c, float pressure) {
    return static_cast<float>(static_cast<long double>(DecoMethodTable.M0[m][c]) +
                              static_cast<long double>(DecoMethodTable.DM[m][c]) * (pressure - kSeaLevel));
}

float ReducedMValue(int m, int c, float pressure) {
    return ReducedMValueOf(m, c, pressure, MValueAtPressure(m, c, pressure));
}

// Each percentage gives its own candidate: one scales the whole M-value, the other only its excess
// over ambient pressure. With an M-value of 3, a pressure of 2 and percentages of 95 and 80, the
// candidates are 2.85 and 2.8, and 2.8 is returned.
float ReducedMValueOf(int m, int c, float pressure, float mValue) {
    const float a = static_cast<float>(static_cast<long double>(mValue) * DecoMethodTable.MValuePercent[m][c] * 0.01L);
    const float g = static_cast<float>(pressure + static_cast<long double>(DecoMethodTable.GradientPercent[m][c]) *
                                                      0.01L * (static_cast<long double>(mValue) - pressure));
    return Smaller(a, g);
}

float PersonalReducedMValue(const Immersione& doc, int m, int c, float pressure, float inertFraction) {
    return PersonalReducedMValueOf(doc, m, c, pressure, inertFraction, MValueAtPressure(m, c, pressure));
}

// The diver's percentages act on the value the method has already reduced, so the two reductions
// compound. From a reduced value of 2.8, a pressure of 2, an inert fraction of 0.79 and
// percentages of 100 and 90, the candidates are 2.8 and 1.58 + 1.22 × 0.9 = 2.678.
float PersonalReducedMValueOf(const Immersione& doc, int m, int c, float pressure, float inertFraction, float mValue) {
    const float reduced = ReducedMValueOf(m, c, pressure, mValue);
    const float a = static_cast<float>(static_cast<long double>(reduced) * doc.Record.Percentage_of_value_M * 0.01L);
    // The diver's gradient is measured from the inspired inert pressure, not from the ambient one.
    const long double inspired = static_cast<long double>(inertFraction) * pressure;
    const float g =
        static_cast<float>(inspired + (reduced - inspired) * doc.Record.Percentage_of_the_gradient_of_value_M * 0.01L);
    return Smaller(a, g);
}

// The M-value line extended to zero ambient pressure. Together with MValueSlopeB it restates the
// line as A + pressure / B.
float MValueInterceptA(int m, int c) {
    return static_cast<float>(static_cast<long double>(DecoMethodTable.M0[m][c]) -
                              static_cast<long double>(DecoMethodTable.DM[m][c]) * kSeaLevel);
}

float MValueSlopeB(int m, int c) {
    // The reciprocal of the line's slope, so DM must not be zero for the result to be finite.
    return static_cast<float>(1.0L / DecoMethodTable.DM[m][c]);
}

float GradientPercentOverAmbient(const Immersione& doc, int m, int c, int s) {
    return GradientPercentOverAmbientOf(doc, m, c, s, MValueAtPressure(m, c, doc.SampleAmbientPressure[s]));
}

float GradientPercentOverAmbientOf(const Immersione& doc, int m, int c, int s, float mValueAtSample) {
    const float pressure = doc.SampleAmbientPressure[s];
    // With a tension of 2.4, an ambient pressure of 2 and an M-value of 3, the result is 40 %.
    return GradientPercentFrom(doc.CompartmentTension[m][c][s], pressure, mValueAtSample);
}

float GradientPercentOverInspired(const Immersione& doc, int m, int c, int s) {
    return GradientPercentOverInspiredOf(doc, m, c, s, MValueAtPressure(m, c, doc.SampleAmbientPressure[s]));
}

float GradientPercentOverInspiredOf(const Immersione& doc, int m, int c, int s, float mValueAtSample) {
    const float pressure = doc.SampleAmbientPressure[s];
    // The lower base widens the span to the M-value: the same tension of 2.4 over an inspired
    // pressure of 1.6 gives 0.8 / 1.4, about 57 %.
    const long double inspired = static_cast<long double>(doc.NitrogenFraction(s)) * pressure;
    return GradientPercentFrom(doc.CompartmentTension[m][c][s], inspired, mValueAtSample);
}

float AirInertOffset(float firstNitrogenFraction, float patm) {
    const float airFraction = GasMixtureTable.MixtureFraction[MixtureAir][GasNitrogen];
    const float air = static_cast<float>(static_cast<long double>(airFraction) * patm);
    const float firstGas = static_cast<float>(static_cast<long double>(firstNitrogenFraction) * patm);
    // Positive when the first gas holds less nitrogen than air, negative when it holds more.
    const float difference = air - firstGas;
    return std::fabs(difference) > 0.0009 ? difference : 0.0f;
}

// Needs the site pressure and the first sample's gas to be set already. The two tension arrays
// have no method index and are overwritten by each call, so the method and pressure they belong to
// are recorded beside them; the offsets are kept per method.
void ComputeInitialTensionOffsets(Immersione& doc, int m) {
    ProfileMainMembers& main = doc.Main;
    const int n = std::clamp<int>(DecoMethodTable.CompartmentCount[m], 0, CompartmentCapacity);
    const float patm = doc.SiteAtmosphericPressure;
    main.InitialTensionMethod = m;
    main.InitialTensionPatm = patm;
    const float airFraction = GasMixtureTable.MixtureFraction[MixtureAir][GasNitrogen];
    const float offset = AirInertOffset(doc.NitrogenFraction(0), patm);
    for (int c = 0; c < n; ++c) {
        main.FirstGasInertTension[c] = static_cast<float>(static_cast<long double>(doc.NitrogenFraction(0)) * patm);
        main.AirInertTension[c] = static_cast<float>(static_cast<long double>(airFraction) * patm);
        main.InitialTensionOffset[m][c] = offset;
    }
}

// The rows are copied whole, whatever n is, so a change in an entry past the method's compartments
// also makes the key differ.
MethodLimitKey MethodLimitKeyOf(const Immersione& doc, int m, int n) {
    const DecoMethodTableData& t = DecoMethodTable;
    MethodLimitKey key;
    key.valuePercent = doc.Record.Percentage_of_value_M;
    key.gradientPercent = doc.Record.Percentage_of_the_gradient_of_value_M;
    key.n = n;
    key.m0 = t.M0[m];
    key.dm = t.DM[m];
    key.mValuePercent = t.MValuePercent[m];
    key.gradient = t.GradientPercent[m];
    return key;
}

}  // namespace profile
