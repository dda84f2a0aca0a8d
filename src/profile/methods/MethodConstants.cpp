/*
 * Derives a decompression method's constants by simulating dives to its table depths, then
 * searches those depths again for the stay the constants allow. Preparation fills the rate
 * constants and pressures, the start of a run copies k and clears the records, each simulated
 * depth raises the highest tensions and settles the constants anew, and the final curve reads the
 * settled values. These steps share the global method table, the results in the profile state and
 * the tension buffers here, so their order matters and two runs must not overlap. Pressures are in
 * kg/cm²; simulated times are in seconds, table times in minutes.
 */
#include "profile/methods/MethodConstants.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/Units.h"
#include "profile/computation/ProfileState.h"
#include "profile/methods/MethodConstantsResults.h"
#include "profile/report/TableLabels.h"
#include "vcl/SaturatingCast.h"

using namespace common;

namespace profile {

namespace {

using LD = long double;
constexpr LD kWaterDensity = 1.02564265408L;            // kg/l
constexpr LD kSurfacePressure = units::SeaLevelKgCm2L;  // kg/cm²
constexpr LD kPerSurfacePressure = 0.9680542110358181L;
// Used for methods with published M-values, whose M0Msw it turns into kg/cm².
constexpr LD kMswToKgCm2 = 0.10251763175728729L;
constexpr LD kLn2 = 0.693147180559945309417L;
// Index 2400; entry 0 is the surface before the descent begins.
constexpr int kLastStep = ConstantsStepCapacity - 1;

std::size_t At(int i) {
    return static_cast<std::size_t>(i);
}

// Ten metres of water add as many kg/cm² as the density in kg/l: 30 m give 0.1 x 30 x 1.02564 =
// 3.077 on top of the surface pressure.
LD AmbientOf(LD depth) {
    return 0.1L * depth * kWaterDensity + kSurfacePressure;
}

// The count is held to the row capacity before it bounds a loop or an index.
int DepthCount(int m) {
    return std::clamp(static_cast<int>(DecoMethodTable.NoDecoDepthCount[At(m)]), 0, NoDecoRowCapacity);
}

int CompartmentsOf(int m) {
    return std::clamp(static_cast<int>(DecoMethodTable.CompartmentCount[At(m)]), 0, CompartmentCapacity);
}

// Tension series of one simulated dive, one entry per step and one for the end of the bottom time. Kept for
// the run, so nothing is allocated inside the loops.
using Series = std::array<float, ConstantsStepCapacity + 1>;
// Each simulated depth overwrites these. In a non-Haldanian method compartment 0 is the central
// one and must be filled before the others, which read its series.
std::array<Series, CompartmentCapacity> analyticTension, haldanianTension, iterativeTension;

// One depth of the safety curve as the simulations see it.
struct SimulatedDive {
    LD f = 0;             // inert fraction
    LD bottom = 0;        // kg/cm², the ambient pressure at depth
    LD rate = 0;          // kg/cm² per s during the descent
    LD descentTime = 0;   // s
    // A descent of 155 s at a step of 10 s gives 15.5, so step 15 still belongs to the descent and
    // step 16 to the bottom.
    LD descentSteps = 0;  // kept fractional
    LD dt = 0;            // s
    // At least 1, so the entry for the end of the bottom time never lands on the surface value in
    // entry 0.
    int steps = 0;        // bottom steps N
};

// End of the descent of a Haldanian compartment with rate constant k.
LD DescentEnd(const SimulatedDive& d, LD k) {
    // Solves dP/dt = k (f x ambient - P) for a pressure rising linearly, from a compartment
    // saturated at the surface: at t = 0 the two rate/k terms cancel and f x surface pressure
    // remains. k is a divisor and must not be 0.
    const LD t = d.descentTime;
    return d.f * (kSurfacePressure + d.rate * t - d.rate / k + (d.rate / k) * std::exp(-k * t));
}

// The exact tensions of a compartment exchanging gas with the breathing gas, steps 0 .. N.
void HaldanianAnalytic(const SimulatedDive& d, LD k, Series& out) {
    // This one value caps the descent branch and starts the exponential approach at the bottom, so
    // the two branches meet.
    const LD end = DescentEnd(d, k);
    const LD inspired = d.f * d.bottom;
    out[0] = static_cast<float>(d.f * kSurfacePressure);
    for (int n = 1; n < d.steps; ++n) {
        const LD t = n * d.dt;
        LD v;
        if (n < d.descentSteps)
            v = std::min(d.f * (kSurfacePressure + d.rate * t - d.rate / k + (d.rate / k) * std::exp(-k * t)), end);
        else
            v = inspired - (inspired - end) * std::exp(-k * (t - d.descentTime));
        out[At(n)] = static_cast<float>(v);
    }
    out[At(d.steps)] =
        static_cast<float>(inspired - (inspired - end) * std::exp(-k * (d.steps * d.dt - d.descentTime)));
}

// The exact tensions of a peripheral compartment exchanging gas with the central one (rates kn and kn0):
// stepwise against the central compartment during the descent, in closed form at the bottom.
void PeripheralAnalytic(const SimulatedDive& d, LD kn, LD kn0, const Series& central, Series& out) {
    const LD inspired = d.f * d.bottom;
    const LD centralEnd = DescentEnd(d, kn0);
    // Only whole steps of the descent are integrated, and none past the bottom time; a dive that
    // ends while descending gets no bottom part.
    const int descent = std::min(static_cast<int>(d.descentSteps), d.steps);
    out[0] = static_cast<float>(d.f * kSurfacePressure);
    for (int n = 1; n <= descent; ++n) {
        const LD prev = out[At(n - 1)];
        // Implicit trapezoid for dP/dt = kn (central - P): the slope is the mean of both ends of
        // the step, and solving for the new tension puts kn x dt + 2 in the denominator.
        out[At(n)] = static_cast<float>((2 * prev + (LD(central[At(n)]) + central[At(n - 1)] - prev) * kn * d.dt) /
                                        (kn * d.dt + 2));
    }
    const LD q = out[At(descent)];
    // The solution at constant depth while the central compartment itself approaches the inspired
    // tension from centralEnd. tau counts from the end of the descent; at tau = 0 the coupling
    // vanishes and q remains, which continues the stepwise part.
    auto bottomAt = [&](LD tau) {
        // At kn = kn0 the coupling term is 0/0; its limit keeps the curve finite.
        const LD coupling =
            kn == kn0 ? kn * tau * std::exp(-kn * tau) : kn / (kn - kn0) * (std::exp(-kn0 * tau) - std::exp(-kn * tau));
        return inspired - (inspired - q) * std::exp(-kn * tau) - (inspired - centralEnd) * coupling;
    };
    for (int n = descent + 1; n < d.steps; ++n)
        out[At(n)] = static_cast<float>(bottomAt(n * d.dt - d.descentTime));
    if (d.steps > descent)
        out[At(d.steps)] = static_cast<float>(bottomAt(d.steps * d.dt - d.descentTime));
}

// One implicit trapezoid step of a compartment against the breathing gas (ambient) or the central compartment.
float BreathingStep(LD prev, LD k, LD dt, LD f, LD ambientNow, LD ambientBefore) {
    // With k x dt = 0.5, a previous tension of 1 and an inspired tension of 2 at both ends, the
    // step gives (2 + 0.5 x (4 - 1)) / 2.5 = 1.4, where the exact exponential gives 1.393.
    // Differences of this kind are what the error records measure. A tension equal to the inspired
    // one stays unchanged.
    return static_cast<float>((2 * prev + k * dt * (f * (ambientNow + ambientBefore) - prev)) / (k * dt + 2));
}
float CentralStep(LD prev, LD kn, LD dt, LD centralNow, LD centralBefore) {
    return static_cast<float>((2 * prev + (centralNow + centralBefore - prev) * kn * dt) / (kn * dt + 2));
}

// The iterative tensions of every compartment over the ambient series of depth j, steps 0 .. last.
void IterativeTensions(int m, int j, LD f, int last) {
    // Needs the ambient series of depth j, which SimulateSafetyDepth fills. The result stays in
    // iterativeTension until the next call.
    const MethodConstantsResultsData& r = profile::State().MethodConstantsResults;
    const ConstantsStepSeries& ambient = r.AmbientSeries[At(j)];
    const bool nonHaldanian = DecoMethodTable.NonHaldanian[At(m)] == 1;
    const LD dt = DecoMethodTable.CalculationInterval;
    const int count = CompartmentsOf(m);
    for (int c = 0; c < count; ++c) {
        Series& s = iterativeTension[At(c)];
        s[0] = static_cast<float>(f * ambient[0]);
        const bool peripheral = nonHaldanian && c > 0;
        const LD k = nonHaldanian ? r.NonHaldanianK[At(c)] : r.HaldanianK[At(c)];
        // The loop takes compartment 0 first, so its whole series is ready when a peripheral
        // compartment reads both ends of a step.
        const Series& central = iterativeTension[0];
        for (int n = 1; n <= last; ++n)
            s[At(n)] = peripheral ? CentralStep(s[At(n - 1)], k, dt, central[At(n)], central[At(n - 1)])
                                  : BreathingStep(s[At(n - 1)], k, dt, f, ambient[At(n)], ambient[At(n - 1)]);
    }
}

// Keeps the larger (or more negative) error; a later candidate replaces only when strictly beyond.
void KeepError(ConstantsError& kept, float error, bool over, float time, float depth, int c) {
    // The records start at 0, so an exact match is not recorded, and of equal errors the one found
    // first stays.
    if (over ? error > kept.Error : error < kept.Error)
        kept = ConstantsError{error, time, depth, c};
}

// The constants as they stand after a depth: M-values, a and b, critical ratio and gradient, stop count.
void SettleConstants(const MethodConstantsRun& run) {
    // Works on the highest tensions so far and overwrites the result of the previous depth; the
    // values are final only after the last depth.
    const int m = run.Method;
    DecoMethodTableData& t = DecoMethodTable;
    MethodConstantsResultsData& r = profile::State().MethodConstantsResults;
    const std::size_t mi = At(m);
    const LD f = run.InertFraction;
    const int count = CompartmentsOf(m);
    for (int c = 0; c < count; ++c) {
        const std::size_t ci = At(c);
        const LD highest = run.HighestTension[ci];
        r.CriticalRatio[mi][ci] = static_cast<float>(highest * kPerSurfacePressure);
        r.CriticalGradient[mi][ci] = static_cast<float>(highest - kSurfacePressure);
        if (t.PublishedMValues[mi] == 0) {
            t.M0[mi][ci] = run.HighestTension[ci];
            // A non-Haldanian method gets its percentage from the simulation, replacing the
            // table's entry; a Haldanian one keeps the percentage it has in the table.
            if (t.NonHaldanian[mi] == 1)
                t.CriticalGradientPercent[mi][ci] = static_cast<float>((LD(t.M0[mi][ci]) - f * kSurfacePressure) /
                                                                       LD(r.CriticalGradient[mi][ci]) * 100);
            // The percentage blends two slopes: 100 % gives DM = 1, hence b = 1 and a = M0 -
            // surface pressure, while 0 % gives DM = kPerSurfacePressure x M0.
            const LD g = 0.01L * t.CriticalGradientPercent[mi][ci];
            t.DM[mi][ci] = static_cast<float>(g + kPerSurfacePressure * LD(t.M0[mi][ci]) * (1 - g));
        } else {
            // Here M0 comes from the published value instead of the simulated tension. DM stays as
            // the table holds it, and a and b follow from both.
            t.M0[mi][ci] = static_cast<float>(kMswToKgCm2 * t.M0Msw[mi][ci]);
        }
        // The limit is the line M = a + DM x ambient, which passes through M0 at surface pressure.
        // PrepareMethodConstants uses the same relation the other way round for HalfTimeM0.
        t.InterceptA[mi][ci] = static_cast<float>(LD(t.M0[mi][ci]) - LD(t.DM[mi][ci]) * kSurfacePressure);
        t.SlopeB[mi][ci] = static_cast<float>(1.0L / t.DM[mi][ci]);
    }
    // Each compartment is tested once, at the count reached so far, and can add one stop. The
    // result therefore depends on their order and cannot exceed their number.
    std::int32_t stops = 0;
    for (int c = 0; c < count; ++c)
        if (LD(stops) * t.StopPressureStep[mi] * f * t.DM[mi][At(c)] + t.M0[mi][At(c)] <= f * r.MaxTablePressure)
            ++stops;
    t.MaxStopCount[mi] = stops;
}

}  // namespace

float ConstantsInertFraction() {
    const GasMixtureTableRecord& g = GasMixtureTable;
    return g.MixtureFraction[At(g.CurrentMixture)][At(g.InertComponent)];
}

void PrepareMethodConstants(int m) {
    DecoMethodTableData& t = DecoMethodTable;
    AscentRateBandData& bands = AscentRateBandTable;
    MethodConstantsResultsData& r = profile::State().MethodConstantsResults;
    const std::size_t mi = At(m);
    r.ConstantsMethod = m;

    // Ascent speeds: the highest band, the lowest one other than band 0 (which holds 0).
    const int bandCount = std::clamp(static_cast<int>(bands.AscentBandCount[mi]), 0, AscentBandCapacity);
    float highest = 0;
    for (int b = 0; b < bandCount; ++b)
        if (bands.AscentBandSpeed[mi][At(b)] > highest)
            highest = bands.AscentBandSpeed[mi][At(b)];
    // Starting from the highest speed leaves a range of a single value when no band other than 0
    // is slower. Speeds of 0, 9 and 18 give 9 to 18.
    float lowest = highest;
    for (int b = bandCount - 1; b >= 1; --b)
        if (bands.AscentBandSpeed[mi][At(b)] < lowest)
            lowest = bands.AscentBandSpeed[mi][At(b)];
    bands.AscentSpeedRange[mi] = {lowest, highest};
    std::string speed = FormatAscentRateRangeValue(m, 1, 1, 0, ModeValue);
    if (lowest < highest)
        speed += "->" + FormatAscentRateRangeValue(m, 0, 1, 0, ModeValue);
    t.AscentSpeedText[mi] = speed + FormatAscentRateRangeValue(m, 0, 1, 0, ModeUnit);
    // Entries past the method's own bands take the highest speed, so they hold no leftovers.
    for (int b = std::max(bandCount, 0); b < AscentBandCapacity; ++b)
        bands.AscentBandSpeed[mi][At(b)] = highest;

    const int count = CompartmentsOf(m);
    // The text is rebuilt from the method's name, so repeated runs do not append it twice. The
    // test on count keeps count - 1 a valid compartment.
    if (m != 0 && count > 0) {
        // In the reader's language, as the methods' own descriptions are.
        const std::string n = FormatCompartmentCountValue(m, 1, 0, ModeValue);
        const std::string from = FormatHalfTimeValue(m, 0, 4, 2, ModeValue);
        const std::string to = FormatHalfTimeValue(m, count - 1, 4, 2, ModeValueUnit);
        t.MethodDescription[mi] =
            t.MethodName[mi] +
            common::Pick(
                {" (applicato a " + n + " compartimenti con tempo di emisaturazione da " + from + " a " + to + ")",
                 " (applied to " + n + " compartments with half time from " + from + " to " + to + ")",
                 " (appliquée à " + n + " compartiments avec temps d'emisaturation de " + from + " à " + to + ")"});
    }

    // These lower bounds are written back to the global table. Descent rate and interval are
    // divisors later on, and the interval also sets how long a dive the series can hold: 2400
    // steps of 5 s are 200 minutes.
    t.DescentRate[mi] = std::max(t.DescentRate[mi], 12.0f);
    t.HalfTime[mi][0] = std::max(t.HalfTime[mi][0], 0.4f);
    t.CalculationInterval = std::max(t.CalculationInterval, 5.0f);

    // The last row is taken as the deepest; an empty table falls back on row 0 instead of index
    // -1.
    const int deepest = std::max(DepthCount(m) - 1, 0);
    r.MaxTablePressure = static_cast<float>(AmbientOf(t.NoDecoDepth[mi][At(deepest)]));
    // A stop step of 3 m gives 0.1 x 3 x 1.02564 = 0.308 kg/cm².
    t.StopPressureStep[mi] = static_cast<float>(0.1L * t.StopStepDepth[mi] * kWaterDensity);

    for (int c = 0; c < count; ++c) {
        const std::size_t ci = At(c);
        const LD halfTime = t.HalfTime[mi][ci];
        // Half-times are in minutes and k is per second: 5 minutes give 0.6931 / 300 = 0.00231.
        r.HaldanianK[ci] = static_cast<float>(kLn2 / (60 * halfTime));
        // A half-time of 64 minutes gives a = 2 / 4 = 0.5, b = 1.005 - 1 / 8 = 0.88 and DM = 1 /
        // 0.88 = 1.136.
        r.HalfTimeA[mi][ci] = static_cast<float>(2 * std::pow(halfTime, -1.0L / 3));
        r.HalfTimeB[mi][ci] = static_cast<float>(1.005L - std::pow(halfTime, -0.5L));
        r.HalfTimeDM[mi][ci] = static_cast<float>(1.0L / r.HalfTimeB[mi][ci]);
        r.HalfTimeM0[mi][ci] = static_cast<float>(LD(r.HalfTimeDM[mi][ci]) * kSurfacePressure + r.HalfTimeA[mi][ci]);
    }
}

MethodConstantsRun BeginMethodConstants(int m, float inertFraction) {
    MethodConstantsResultsData& r = profile::State().MethodConstantsResults;
    const std::size_t mi = At(m);
    const bool nonHaldanian = DecoMethodTable.NonHaldanian[mi] == 1;
    // The k arrays hold one method at a time, so PrepareMethodConstants must have run last for
    // this same m.
    for (int c = 0; c < CompartmentsOf(m); ++c)
        DecoMethodTable.K[mi][At(c)] = nonHaldanian ? r.NonHaldanianK[At(c)] : r.HaldanianK[At(c)];
    r.MaxErrorOver = ConstantsError{};
    r.MaxErrorUnder = ConstantsError{};
    // Also gives the curve vector its size; the depths write into it by index without growing it.
    ClearConstantsCurves(m);
    MethodConstantsRun run;
    run.Method = m;
    run.InertFraction = inertFraction;
    return run;
}

void SimulateSafetyDepth(MethodConstantsRun& run, int j) {
    const int m = run.Method;
    const std::size_t mi = At(m), ji = At(j);
    const DecoMethodTableData& t = DecoMethodTable;
    MethodConstantsResultsData& r = profile::State().MethodConstantsResults;
    const LD f = run.InertFraction;
    const LD depth = t.NoDecoDepth[mi][ji];
    const LD top = r.MaxTablePressure;

    // At a step of 10 s a stay of 25 minutes becomes 150 steps, and 30 m at 12 m/min become a
    // descent of 150 s or 15 steps. The descent counts as part of the bottom time.
    SimulatedDive d;
    d.f = f;
    d.dt = t.CalculationInterval;
    d.bottom = AmbientOf(depth);
    // A bottom time longer than the series (or none at all) is held to what the arrays hold.
    d.steps = static_cast<int>(
        std::clamp(std::trunc(LD(t.SafetyNoDecoTime[mi][ji]) * 60 / d.dt), 1.0L, static_cast<LD>(kLastStep)));
    r.BottomSteps[ji] = d.steps;
    // Saturated but not held to the series length, so it may lie beyond the last simulated step.
    r.ReferenceSteps[ji] = vcl::SaturatedTrunc<std::int32_t>(LD(t.ReferenceNoDecoRow[ji]) * 60 / d.dt);
    d.descentTime = depth * 60 / t.DescentRate[mi];
    d.descentSteps = d.descentTime / d.dt;
    // 0.1 kg/cm² per metre and 60 s per minute make the 600: 12 m/min give 0.0205 kg/cm² per
    // second.
    d.rate = LD(t.DescentRate[mi]) * kWaterDensity / 600;

    ConstantsStepSeries& ambient = r.AmbientSeries[ji];
    ConstantsStepSeries& normalised = r.NormalisedAmbient[ji];
    // Filled to full capacity, past this dive's own bottom time, because ComputeNoDecoCurve
    // follows the same depth to the last step.
    for (int k = 0; k < ConstantsStepCapacity; ++k) {
        const LD p = k < d.descentSteps ? std::min(kSurfacePressure + k * d.dt * d.rate, d.bottom) : d.bottom;
        ambient[At(k)] = static_cast<float>(p);
        normalised[At(k)] = static_cast<float>((top - f * LD(ambient[At(k)])) / top);
    }

    const bool nonHaldanian = t.NonHaldanian[mi] == 1;
    const int count = CompartmentsOf(m);
    // Curves, errors and end tensions stop one step short of the bottom time; a dive of one step
    // leaves just the surface value.
    const int last = d.steps - 1;
    // Gives 1 for no tension, 0 at the deepest table pressure and a negative value above it: with
    // top = 4 a tension of 1 becomes 0.75.
    auto norm = [top](float tension) { return static_cast<float>((top - tension) / top); };
    std::vector<float>& curves = r.ConstantsCurves;
    auto curve = [&](std::size_t v, int c, int n) -> float& {
        return curves[MethodConstantsResultsData::CurveIndex(static_cast<int>(v), j, m, c, n)];
    };

    // The analytic tensions: the Haldanian rule for curve variant 0, the method's own rule for variant 1 and as
    // the reference of the errors.
    for (int c = 0; c < count; ++c) {
        const std::size_t ci = At(c);
        HaldanianAnalytic(d, r.HaldanianK[ci], haldanianTension[ci]);
        if (!nonHaldanian)
            analyticTension[ci] = haldanianTension[ci];
        else if (c == 0)
            HaldanianAnalytic(d, r.NonHaldanianK[0], analyticTension[0]);
        else
            PeripheralAnalytic(d, r.NonHaldanianK[ci], r.NonHaldanianK[0], analyticTension[0], analyticTension[ci]);
        const Series& own = nonHaldanian && c > 0 ? analyticTension[ci] : haldanianTension[ci];
        for (int n = 0; n <= last; ++n) {
            curve(0, c, n) = norm(haldanianTension[ci][At(n)]);
            curve(1, c, n) = norm(own[At(n)]);
        }
        // The analytic end points are stored now, before the iterative pass overwrites one of the
        // two variants.
        for (int v = 0; v < 2; ++v) {
            r.CurveEndX[At(v)][ji][mi][ci] = static_cast<float>(last);
            r.CurveEndY[At(v)][ji][mi][ci] = curve(At(v), c, last);
        }
    }

    // The iterative tensions, on which the constants are built, replace the curves of the method's own rule.
    IterativeTensions(m, j, f, last);
    // The other variant keeps its analytic curve, so both can be drawn after the run.
    const std::size_t variant = nonHaldanian ? 1 : 0;
    for (int c = 0; c < count; ++c) {
        const std::size_t ci = At(c);
        const Series& s = iterativeTension[ci];
        for (int n = 0; n <= last; ++n)
            curve(variant, c, n) = norm(s[At(n)]);
        r.CurveEndX[2 + variant][ji][mi][ci] = static_cast<float>(last);
        r.CurveEndY[2 + variant][ji][mi][ci] = curve(variant, c, last);

        // Step 0 is left out because both rules start from the same surface tension. A tension of
        // 2.02 against 2.00 is an error of +0.01 and goes to the record of positive errors.
        for (int n = 1; n <= last; ++n) {
            const LD reference = analyticTension[ci][At(n)];
            const float error = static_cast<float>((LD(s[At(n)]) - reference) / reference);
            const float time = static_cast<float>(n * d.dt);
            KeepError(error >= 0 ? r.MaxErrorOver : r.MaxErrorUnder, error, error >= 0, time, static_cast<float>(depth),
                      c);
        }
        // Of each dive only the tension at its last step counts; the maximum is taken across the
        // depths.
        run.HighestTension[ci] = std::max(run.HighestTension[ci], s[At(last)]);
    }
    SettleConstants(run);
    r.FirstDepthSteps = static_cast<float>(r.BottomSteps[0]);
}

void ComputeNoDecoCurve(const MethodConstantsRun& run) {
    const int m = run.Method;
    const std::size_t mi = At(m);
    DecoMethodTableData& t = DecoMethodTable;
    MethodConstantsResultsData& r = profile::State().MethodConstantsResults;
    const int depths = DepthCount(m);
    const int count = CompartmentsOf(m);
    const LD dt = t.CalculationInterval;
    std::int32_t sum = 0;
    for (int j = 0; j < depths; ++j) {
        const std::size_t ji = At(j);
        IterativeTensions(m, j, run.InertFraction, kLastStep);
        // One more than any step that can be held, so the first compartment replaces it; a method
        // without compartments keeps it.
        std::int32_t steps = ConstantsStepCapacity;
        for (int c = 0; c < count; ++c) {
            const std::size_t ci = At(c);
            const LD limit = 0.01L * t.M0[mi][ci] * t.MValuePercent[mi][ci];
            // A compartment above its limit from the first step on can hold the depth for no step at all.
            std::int32_t held = 0;
            // The scan does not stop at the first excess but keeps the last step at or under the
            // limit. A compartment that never exceeds it holds 2400 steps, and the smallest value
            // among the compartments decides the depth.
            for (int n = 1; n <= kLastStep; ++n)
                if (iterativeTension[ci][At(n)] <= limit)
                    held = n;
            if (held <= steps)
                steps = held;
        }
        r.ComputedNoDecoSteps[ji] = steps;
        t.ComputedNoDecoTime[mi][ji] = static_cast<float>(steps * dt * 0.016666666666666666L);
        // The deviation is positive when the computed limit is the shorter one: 25 minutes in the
        // reference and 20 computed give 20 %.
        const LD reference = t.ReferenceNoDecoRow[ji];
        // An empty reference row has no deviation to speak of.
        t.NoDecoDeviation[mi][ji] =
            reference == 0 ? 0.0f : static_cast<float>((reference - t.ComputedNoDecoTime[mi][ji]) / reference * 100);
        // The fraction is dropped after every depth: two deviations of 12.7 sum to 12, then 24,
        // and their mean is 12.
        sum = vcl::SaturatedTrunc<std::int32_t>(sum + LD(t.NoDecoDeviation[mi][ji]));
    }
    r.MeanNoDecoDeviation[mi] = depths > 0 ? sum / depths : 0;
}

void SimulateAllDepths(MethodConstantsRun& run) {
    // The curve comes last because it needs the ambient series of every depth and the M-values
    // left by the final one.
    for (int j = 0; j < DepthCount(run.Method); ++j)
        SimulateSafetyDepth(run, j);
    ComputeNoDecoCurve(run);
}

}  // namespace profile
