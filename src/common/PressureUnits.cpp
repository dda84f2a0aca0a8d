#include "common/PressureUnits.h"

#include "common/Language.h"
#include "common/Units.h"
#include "vcl/GlobalState.h"

PressureUnitRecord PressureUnit;

namespace {

struct PressureUnitDefinition {
    const char* Names[3];  // Italian, English, French
    double Factor;
    float DisplayStep;
};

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
constexpr int PressureUnitCount = 8;

const bool kResetRegistered = [] {
    vcl::RegisterReset([] { PressureUnit = PressureUnitRecord(); });
    return true;
}();

}  // namespace

void ApplyPressureUnit() {
    // An index the options window never offers (a hand-edited setting) falls back to bar, the default unit.
    if (PressureUnit.UnitIndex < 0 || PressureUnit.UnitIndex >= PressureUnitCount)
        PressureUnit.UnitIndex = 2;
    const PressureUnitDefinition& unit = PressureUnitDefinitions[PressureUnit.UnitIndex];
    for (size_t l = 0; l < 3; ++l) {
        PressureUnit.UnitNames[l] = unit.Names[l];
        PressureUnit.Factors[l] = unit.Factor;
    }
    PressureUnit.DisplayStep = unit.DisplayStep;
    const size_t current = LanguageIndex >= 0 && LanguageIndex <= 2 ? static_cast<size_t>(LanguageIndex) : 0;
    PressureUnit.CurrentFactor = static_cast<float>(PressureUnit.Factors[current]);
    PressureUnit.InternalStep = static_cast<float>(1.0 / PressureUnit.Factors[current] * PressureUnit.DisplayStep);
    PressureUnit.CurrentUnitName = PressureUnit.UnitNames[current];
}
