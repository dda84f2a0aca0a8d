#pragma once
// Breathing gases travel through the program as a GasNumber (0 air, 1 to 99 nitrox by oxygen percentage,
// 100 oxygen, 101 trimix, 102 heliox; the row of GasMixtureTable) and through files as short code texts.
// These convert between the two, read the words and codes of other makers' logbooks, and build the
// fixed-layout gas texts of the dive-log import.
#include <string>

namespace common {

struct GasCodeReading {
    int GasNumber = 0;
    // The short name of an 8-character trimix code, such as "TX21/44"; empty for any other code.
    std::string TrimixLabel;
};

// A gas code or a gas name to its GasNumber; anything unrecognised is air. An 8-character trimix code
// ("6." + oxygen and nitrogen in thousandths) also rewrites the trimix row of GasMixtureTable.
GasCodeReading ReadGasCode(std::string code);
// The GasNumber of ReadGasCode alone.
int GasCodeToNumber(std::string code);
// The code text of a GasNumber; the trimix code carries the two fractions. Empty outside 0 to 102.
std::string GasNumberToCode(int gasNumber, float oxygenFraction, float nitrogenFraction);
// 51 characters: the 5-digit GasNumber, the eight component percentages found after "%O2", "%N2", ... in
// `description` (5 characters each, "0,000" when absent), the tank volume before " lt" and one blank.
std::string GasDescriptionToCode(const std::string& description);
// 51 characters: the 5-digit GasNumber, the eight fractions of its GasMixtureTable row as percentages
// (width 5, 2 decimals), the import's tank volume and one blank.
std::string GasComponentsText(const std::string& code);

}  // namespace common
