#include "common/PressureUnits.h"

#include "common/Language.h"
#include "vcl/GlobalState.h"

PressureUnitRecord PressureUnit;

namespace {

struct PressureUnitDefinition {
    const char* Names[3];  // Italian, English, French
    double Factor;
    float DisplayStep;
};

// The factors are the program's own values, kept digit for digit (bar is 0.9806625823872709, not 0.980665).
const PressureUnitDefinition PressureUnitDefinitions[] = {
    {{"kcq", "ksc", "ksc"}, 1.0, 0.5f},
    {{"atm", "atm", "atm"}, 0.9678387193558065, 0.5f},
    {{"bar", "bar", "bar"}, 0.9806625823872709, 0.5f},
    {{"hpa", "hpa", "hpa"}, 980.6625823872708, 0.5f},
    {{"mhg", "mhg", "mhg"}, 0.7355574267104129, 0.5f},
    {{"mad", "mfw", "mfw"}, 10.004548841980972, 3.0f},
    {{"mam", "msw", "msw"}, 9.75441963356627, 3.0f},
    {{"psi", "psi", "psi"}, 14.223357819652932, 5.0f},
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
