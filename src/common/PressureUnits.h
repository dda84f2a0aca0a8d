#pragma once
// The pressure unit the user chose. Every pressure is held in kg/cm²; the unit only changes what is shown:
// a pressure times the factor is the pressure in the unit. One record for the program, held in the shared state
// (shared::State().PressureUnit).
#include <array>
#include <string>

namespace common {

struct PressureUnitRecord {
    int UnitIndex = 0;  // 0 to 7, the "UmPressions" setting
    std::array<std::string, 3> UnitNames{};
    std::array<double, 3> Factors{};  // per language; the three are equal
    float DisplayStep = 0;            // spacing of the chart's pressure marks, in the unit
    float InternalStep = 0;           // the display step in kg/cm²
    float CurrentFactor = 0;
    std::string CurrentUnitName;
};

// Fills the shared state's PressureUnit from its unit index (kg/cm², atm, bar, hPa, mmHg, metres of fresh water, metres
// of sea water, psi) and LanguageIndex.
void ApplyPressureUnit();

}  // namespace common
