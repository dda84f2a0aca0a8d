/*
 * Turns the gas fractions of a breathing mixture into what its composition window shows, and
 * decides whether the composition is acceptable. Field text and bar position both start from
 * PercentOf, so they agree on the percentage. BalancingNitrogen and BalancingOxygen fill in one
 * gas from the rest, and MixtureAcceptable then judges the full set through MixtureSum and
 * MixtureSumInRange. No state is kept between calls; the captions read their names from the shared
 * mixture table.
 */
#include "profile/simulation/MixtureComposition.h"

#include <cmath>

#include "vcl/SaturatingCast.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace profile {

namespace {
// The small offset keeps a fraction such as 0.29f (28.9999...) on its whole percentage.
double PercentOf(float fraction) {
    return static_cast<double>(fraction * 100) + 0.0001;
}

std::string NameOf(int mixture, int language) {
    return GasMixtureTable.MixtureNameTexts[static_cast<std::size_t>(language)][static_cast<std::size_t>(mixture)];
}
}  // namespace

std::string GasPercentFieldText(float fraction) {
    return vcl::FloatToStr(PercentOf(fraction));
}

int MixtureBarPosition(float fraction) {
    // The percentage is cut to a whole number, then negated: 0.21 becomes 21.0001, then 21, then
    // -21.
    return vcl::SaturatedTrunc(-std::trunc(PercentOf(fraction)));
}

float MixtureSum(const MixtureFractions& f) {
    float sum = 0;
    for (float v : f)
        sum += v;
    return sum;
}

bool MixtureSumInRange(float sum) {
    // The band absorbs the rounding that builds up over single-precision additions. A NaN sum
    // fails both comparisons and is out of range.
    return sum >= 0.9999f && sum <= 1.0001f;
}

float BalancingNitrogen(const MixtureFractions& f) {
    float n = 1 - f[GasOxygen];
    // Starting at GasCarbonDioxide leaves out oxygen, already subtracted, and nitrogen, the
    // unknown, so both must stay ahead of it in the gas order. Oxygen 0.21 and helium 0.30 leave
    // 0.49.
    for (int g = GasCarbonDioxide; g < GasComponentCount; ++g)
        n -= f[static_cast<std::size_t>(g)];
    // Other gases adding up to more than 1 give 0 here. The excess stays in the composition, so
    // MixtureSumInRange can still refuse it.
    return n < 0 ? 0 : n;
}

float BalancingOxygen(const MixtureFractions& f) {
    float o = 1 - f[GasNitrogen];
    for (int g = GasCarbonDioxide; g < GasComponentCount; ++g)
        o -= f[static_cast<std::size_t>(g)];
    return o < 0 ? 0 : o;
}

bool MixtureAcceptable(const MixtureFractions& f, bool trimix) {
    // A gas counts as present from 0.1 % up.
    if (f[GasOxygen] < 0.001f)
        return false;
    if (trimix && (f[GasNitrogen] < 0.001f || f[GasHelium] < 0.001f))
        return false;
    return MixtureSumInRange(MixtureSum(f));
}

bool IsNitroxMixture(int mixture) {
    return mixture >= 1 && mixture <= 99;
}

bool MixtureBarEnabled(int mixture, int gas) {
    // Air (0) and pure oxygen (100) match none of the three cases and reach the final false, so
    // their bars stay fixed.
    if (IsNitroxMixture(mixture))
        return gas == GasOxygen || gas == GasNitrogen;
    if (mixture == MixtureTrimix)
        return gas == GasOxygen || gas == GasNitrogen || gas == GasHelium;
    if (mixture == MixtureHeliox)
        return gas == GasOxygen || gas == GasHelium;
    return false;
}

Text3 MixtureWindowCaption(int x) {
    // x indexes the name table directly, so it must be a valid mixture number. Indexes 0, 1 and 2
    // select the Italian, English and French names, in the order of the texts returned.
    if (x == MixtureOxygen)
        return {"Composizione dell'" + NameOf(x, 0), NameOf(x, 1) + " composition ", "Composition du" + NameOf(x, 2)};
    return {"Composizione della miscela " + NameOf(x, 0), NameOf(x, 1) + " gas mix ",
            "Composition du mélange " + NameOf(x, 2)};
}

Text3 NitroxWindowCaption(int a) {
    // The test also keeps a number outside 1 to 99 from reaching the table lookup in NameOf.
    if (!IsNitroxMixture(a))
        return {};
    return {"Composizione della miscela " + NameOf(a, 0), NameOf(a, 1) + " mixture composition ",
            "Composition du mélange " + NameOf(a, 2)};
}

const std::array<const char*, 21>& TankVolumeTexts() {
    // Built once at the first call, so the returned reference stays valid for later callers.
    static const std::array<const char*, 21> volumes{"2.00", "3.00", "5.00", "5.20", "6.75", "7.00", "9.00",
                                                     "10.0", "11.0", "12.0", "12.5", "15.0", "18.0", "20.0",
                                                     "24.0", "25.0", "30.0", "36.0", "40.0", "60.0", "72.0"};
    return volumes;
}

}  // namespace profile
