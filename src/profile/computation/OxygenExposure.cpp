/*
 * Follows oxygen exposure and nitrogen narcosis along the dive, sample by sample.
 * ResetOxygenValues seeds sample 0 and must run first; ComputeOxygenValues then has to be called
 * for samples 1, 2, 3 and so on in order, because each call adds to the totals stored by the one
 * before. Each interval is treated as steady or as a linear pressure ramp, with closed formulas
 * for both lung and nervous-system load. Sample pressures are in kg/cm², while the oxygen limits
 * work in atm.
 */
#include "profile/computation/OxygenExposure.h"

#include <algorithm>
#include <cmath>

#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "profile/computation/Immersione.h"

using namespace common;

namespace profile {

namespace {

constexpr double kKgCm2ToAtm = 0.9678387193558065;
// Oxygen pressures at or below this (atm) do no harm to lungs or nervous system.
constexpr double kOxygenThreshold = 0.5;

// The single-exposure oxygen limits as straight pieces: within (from, to] atm the limit is slope × pO2 +
// intercept minutes.
struct CnsLimitRow {
    double from, to, slope, intercept;
};
// The rows must stay ascending and without gaps, since the last one defines the table's top and a
// ramp is summed piece by piece. Neighbouring rows agree where they meet: at 0.6 atm both -1800 ×
// 0.6 + 1800 and -1500 × 0.6 + 1620 give 720 minutes.
constexpr CnsLimitRow kCnsLimitTable[] = {
    {0.5, 0.6, -1800, 1800}, {0.6, 0.7, -1500, 1620}, {0.7, 0.8, -1200, 1410}, {0.8, 0.9, -900, 1170},
    {0.9, 1.1, -600, 900},   {1.1, 1.5, -300, 570},   {1.5, 1.6, -750, 1245},
};
constexpr int kCnsRows = sizeof(kCnsLimitTable) / sizeof(kCnsLimitTable[0]);
constexpr double kCnsTableTop = kCnsLimitTable[kCnsRows - 1].to;
// The table ends at 1.6 atm; above it the load keeps growing at the rate it has at the table's top rather
// than vanishing from the figures.
constexpr double kLimitBeyondTable =
    kCnsLimitTable[kCnsRows - 1].slope * kCnsTableTop + kCnsLimitTable[kCnsRows - 1].intercept;

// For example, 1.4 atm gives -300 × 1.4 + 570 = 150 minutes. A pressure at or below 0.5 atm would
// also fall through to the 45 minutes used beyond the table, so callers must exclude it first.
double CnsLimitAt(double pO2) {
    for (const CnsLimitRow& row : kCnsLimitTable)
        if (pO2 > row.from && pO2 <= row.to)
            return row.slope * pO2 + row.intercept;
    return kLimitBeyondTable;
}

// The CNS load of an oxygen pressure moving linearly over [lo, hi] during dt minutes: the integral of dt / T
// over the time spent in each piece of the table, crossed downwards when the diver rises.
double CnsLoadOfRamp(double lo, double hi, bool rising, double dt) {
    double load = 0;
    for (const CnsLimitRow& row : kCnsLimitTable) {
        const double low = std::max(lo, row.from);
        const double high = std::min(hi, row.to);
        // Skips pieces the ramp does not touch, which also keeps ti and the rate from being zero
        // below.
        if (!(high > low))
            continue;
        const double ps = rising ? high : low;
        const double pe = rising ? low : high;
        const double ti = std::fabs(pe - ps) / (hi - lo) * dt;
        const double limit = row.slope * ps + row.intercept;
        const double rate = row.slope * (pe - ps) / ti;
        // The limit changes linearly with time within a piece, so the integral is a difference of
        // logarithms over the rate. Going from 1.2 to 1.4 atm in 2 minutes, the limit falls from
        // 210 to 150 at -30 per minute, and the load is ln(210 / 150) / 30 = 0.0112.
        load += (std::log(std::fabs(limit + rate * ti)) - std::log(std::fabs(limit))) / rate;
    }
    // The share of the time spent above 1.6 atm counts at the fixed limit: from 1.5 to 1.7 atm in
    // 1 minute, half a minute adds 0.5 / 45.
    if (hi > kCnsTableTop)
        load += (hi - std::max(lo, kCnsTableTop)) / (hi - lo) * dt / kLimitBeyondTable;
    return load;
}

double AirNitrogenFraction() {
    const double f = GasMixtureTable.MixtureFraction[MixtureAir][GasNitrogen];
    // The fallback keeps the nitrogen ratio from dividing by zero when the mixture table has no
    // usable value for air.
    return f > 0 ? f : 0.78;
}

double OtuTerm(double pO2, double exponent) {
    // The pressure must exceed the threshold, since a negative base with a fractional exponent
    // gives NaN. The term is 1 at 1.0 atm.
    return std::pow((pO2 - kOxygenThreshold) / kOxygenThreshold, exponent);
}

// The flag lives in the dive, so however many samples lack nitrogen, the notice appears once.
// ResetOxygenValues does not clear it.
void ReportNitrogenlessOnce(Immersione& doc) {
    if (doc.NitrogenlessNoticeShown)
        return;
    doc.NitrogenlessNoticeShown = 1;
    Report(MakeFinding(
        FindingKind::FailedOperation,
        Text3{"La miscela respirata non contiene azoto: la massima profondit\xE0 narcotica non si applica ai campioni "
              "senza azoto.",
              "The breathing mixture contains no nitrogen: the maximum narcotic depth does not apply to the samples "
              "without nitrogen.",
              "Le m\xE9lange respir\xE9 ne contient pas d'azote : la profondeur narcotique maximale ne s'applique pas "
              "aux "
              "\xE9"
              "chantillons sans azote."}));
}

}  // namespace

void ResetOxygenValues(Immersione& doc) {
    for (int g = 0; g < 8; ++g)
        doc.SampleGasPartialPressure[g][0] =
            static_cast<double>(doc.SampleAmbientPressure[0]) * static_cast<double>(doc.GasFraction(g, 0));
    doc.SampleOtu[0] = 0;
    doc.SampleCnsFraction[0] = 0;
    doc.SampleEad[0] = 0;
    doc.SampleMaxDepthEad[0] = 0;
    doc.SampleBestOxygenPercent[0] = 20;
    doc.CnsBeyondTable = 0;
}

// Requires s of at least 1, because it reads the pressure, gas and totals of sample s - 1.
void ComputeOxygenValues(Immersione& doc, int s) {
    const double p = doc.SampleAmbientPressure[s];
    const double pPrev = doc.SampleAmbientPressure[s - 1];
    const double patm = doc.SiteAtmosphericPressure;
    const double rho = doc.Record.Specific_weight_of_water_kilogram_on_liter;
    const double dt = doc.Record.Interval_between_samplings_seconds / 60.0;
    const double fO2 = doc.GasFraction(GasOxygen, s);
    const double fO2Prev = doc.GasFraction(GasOxygen, s - 1);
    const double fN2 = doc.GasFraction(GasNitrogen, s);

    for (int g = 0; g < 8; ++g)
        doc.SampleGasPartialPressure[g][s] = p * static_cast<double>(doc.GasFraction(g, s));

    const double p0 = pPrev * fO2Prev * kKgCm2ToAtm;
    const double p1 = doc.SampleGasPartialPressure[GasOxygen][s] * kKgCm2ToAtm;
    // Turns pressure back into depth: 3 kg/cm² at a site pressure of 1 and a water weight of 1 is
    // 20 m.
    const double d0 = (pPrev - patm) * 10 / rho;
    const double d1 = (p - patm) * 10 / rho;
    const double a0 = pPrev * kKgCm2ToAtm;
    const double a1 = p * kKgCm2ToAtm;
    // Both ends use the current gas, unlike p0. The two pairs agree, apart from rounding, whenever
    // the oxygen fraction is unchanged, and only then does anything accrue.
    const double hi = std::max(a0, a1) * fO2;
    const double lo = std::min(a0, a1) * fO2;

    const double nitrogenRatio = fN2 / AirNitrogenFraction();
    const auto ead = [&](double depth) {
        // The depth at which air would give the same nitrogen pressure. At 30 m, with a water
        // weight and site pressure of 1 and a nitrogen ratio of 0.8, it is 40 × 0.8 - 10 = 22 m.
        // Near the surface a lean mixture would give a negative depth, which becomes 0.
        const double e = ((depth * rho + 10 * patm) * nitrogenRatio - 10 * patm) / rho;
        return e < 0 ? 0.0 : e;
    };
    doc.SampleEad[s] = ead(d1);
    doc.SampleMaxDepthEad[s] = ead(doc.SampleMaxDepth[s - 1]);

    // Three quarters of the oxygen limit, as a whole percentage of the ambient pressure. With a
    // limit of 1.6, a pressure of 2 atm gives 60 %; results outside 20 to 100 are clamped.
    const double best = std::round(GasMixtureTable.OxygenPartialPressureLimit * 0.75 / a1 * 100);
    doc.SampleBestOxygenPercent[s] = std::clamp(best, 20.0, 100.0);

    // Heliox, oxygen or an old file without fractions: no nitrogen, so no narcotic depth to give.
    if (fN2 > 0) {
        // The depth where nitrogen reaches its pressure limit: with a limit of 3.2, a fraction of
        // 0.8 and a site pressure and water weight of 1, it is 30 m.
        doc.SampleMnd[s] = (GasMixtureTable.NitrogenPartialPressureLimit / fN2 - patm) * 10 / rho;
        doc.SampleMndNotApplicable[s] = 0;
    } else {
        doc.SampleMnd[s] = 0;
        doc.SampleMndNotApplicable[s] = 1;
        ReportNitrogenlessOnce(doc);
    }

    if (!doc.CnsBeyondTable && hi > kCnsTableTop)
        doc.CnsBeyondTable = 1;

    double otu = doc.SampleOtu[s - 1];
    double cns = doc.SampleCnsFraction[s - 1];
    const bool gasSwitch = doc.GasFraction(GasOxygen, s) != doc.GasFraction(GasOxygen, s - 1);
    // The whole interval is left out if the oxygen fraction changed or either end is at or below
    // the threshold, so a move from 0.45 to 0.6 atm adds nothing.
    if (gasSwitch || p0 <= kOxygenThreshold || p1 <= kOxygenThreshold || hi <= kOxygenThreshold) {
        // Nothing accrues.
    } else if (p1 == p0 || !(hi > lo)) {
        // A steady pressure is handled apart because the ramp formulas would divide by zero. Ten
        // minutes at 1.0 atm add 10 units here and 10 / 300 to the CNS fraction.
        otu += dt * OtuTerm(p1, 5.0 / 6.0);
        doc.SampleCnsLimit[s] = CnsLimitAt(p1);
        cns += dt / doc.SampleCnsLimit[s];
    } else {
        // The integral of the steady formula over a linear change; 3/11 is the threshold of 0.5
        // times 6/11 from raising the exponent. From 1.0 to 1.5 atm in 1 minute it adds about
        // 1.40. When the pressure falls, both differences turn negative and the result stays
        // positive.
        otu += (3.0 / 11.0) * dt / (p1 - p0) * (OtuTerm(p1, 11.0 / 6.0) - OtuTerm(p0, 11.0 / 6.0));
        cns += CnsLoadOfRamp(lo, hi, d0 > d1, dt);
    }
    // Stored even when nothing accrued, so that the next sample finds the running totals.
    doc.SampleOtu[s] = otu;
    doc.SampleCnsFraction[s] = cns;
}

}  // namespace profile
