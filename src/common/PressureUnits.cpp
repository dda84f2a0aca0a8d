/*
 * Copies the names, factor and chart step of the chosen pressure unit from a fixed table into the
 * shared record, then picks out the entries of the current language. The results are copies, so a
 * change of unit or language index takes effect only once ApplyPressureUnit runs again.
 */
#include "common/PressureUnits.h"

#include "common/Language.h"
#include "common/SharedState.h"
#include "common/Units.h"

namespace common {

namespace {

struct PressureUnitDefinition {
    const char* Names[3];  // Italian, English, French
    double Factor;
    float DisplayStep;
};

// The row position is the unit index, so the order must stay: the fallback index 2 relies on bar
// being third.
const PressureUnitDefinition PressureUnitDefinitions[] = {
    {{"kcq", "ksc", "ksc"}, units::KgCm2ToKgCm2, 0.5f},
    {{"atm", "atm", "atm"}, units::KgCm2ToAtm, 0.5f},
    {{"bar", "bar", "bar"}, units::KgCm2ToBar, 0.5f},
    {{"hpa", "hpa", "hpa"}, units::KgCm2ToHpa, 0.5f},
    {{"mhg", "mhg", "mhg"}, units::KgCm2ToMetresOfMercury, 0.5f},
    {{"mad", "mfw", "mfw"}, units::KgCm2ToMetresOfFreshWater, 3.0f},
    {{"mam", "msw", "msw"}, units::KgCm2ToMetresOfSeaWater, 3.0f},
    {{"psi", "psi", "psi"}, units::KgCm2ToPsi, 5.0f},
};
// Must equal the number of rows above, or the range check would let an index past the table.
constexpr int PressureUnitCount = 8;

}  // namespace

void ApplyPressureUnit() {
    PressureUnitRecord& u = shared::State().PressureUnit;
    // An index the options window never offers (a hand-edited setting) falls back to bar, the default unit.
    if (u.UnitIndex < 0 || u.UnitIndex >= PressureUnitCount)
        u.UnitIndex = 2;
    const PressureUnitDefinition& unit = PressureUnitDefinitions[u.UnitIndex];
    for (size_t l = 0; l < 3; ++l) {
        u.UnitNames[l] = unit.Names[l];
        u.Factors[l] = unit.Factor;
    }
    u.DisplayStep = unit.DisplayStep;
    const size_t current = shared::State().Language.LanguageIndex >= 0 && shared::State().Language.LanguageIndex <= 2
                               ? static_cast<size_t>(shared::State().Language.LanguageIndex)
                               : 0;
    u.CurrentFactor = static_cast<float>(u.Factors[current]);
    // Dividing by the factor turns the step back into kg/cm²: a factor of 2 and a step of 3 would
    // give 1.5.
    u.InternalStep = static_cast<float>(1.0 / u.Factors[current] * u.DisplayStep);
    u.CurrentUnitName = u.UnitNames[current];
}

}  // namespace common
