#pragma once
// Breathing gases travel through the program as a GasNumber (0 air, 1 to 99 nitrox by oxygen percentage,
// 100 oxygen, 101 trimix, 102 heliox; the row of GasMixtureTable) and through files as short code texts.
// These convert between the two, read the words and codes of other makers' logbooks, and build the
// fixed-layout gas texts of the dive-log import.
#include <array>
#include <string>

#include "common/GasMixtures.h"
#include "common/GasTexts.h"
#include "common/Language.h"

namespace common {

struct GasCodeReading {
    int GasNumber = 0;
    // The short name of an 8-character trimix code, such as "TX21/44"; empty for any other code.
    std::string TrimixLabel;
    // False for a text that names no gas (the empty one too): its air is a guess.
    bool Known = true;
};

// The mixture named `name` in any of the three languages, in any letter case and with or without its accents
// ("Oxygène", "ARIA"); -1 for a name that is no mixture's (the empty one too).
int MixtureNamed(const GasMixtureTableRecord& table, const std::string& name);
// A mixture's name as a profile stores it, written in any of the three languages, in `language`; a name that is
// no mixture's comes back as it is.
std::string MixtureNameIn(const GasMixtureTableRecord& table, const std::string& name, int language);

// The gas a dive file gives for a dive or a sample: the mixture it is labelled with (its GasNumber, the row of
// GasMixtureTable) and the fractions it is computed with, so that the two never part.
struct FileGas {
    int GasNumber = MixtureAir;
    std::array<float, GasComponentCount> Fractions{};
    // False when the file said nothing readable about the gas: the dive is then air, and the user is told.
    bool Read = false;
    // A trimix's short name, "TX21/35", as its code gives it; empty for any other gas.
    std::string TrimixLabel;
    // The file's own word for a mixture it names without its composition ("Nitrox"); empty for any other text.
    std::string Said;
};
// The fractions a file gives, in the order of GasComponent; a negative one is one the file does not give.
using GivenFractions = std::array<float, GasComponentCount>;
inline constexpr GivenFractions NoFractionsGiven{-1, -1, -1, -1, -1, -1, -1, -1};

// The gas a text names, read as a diver reads a tank label: the words in any letter case (Aria, Air, EAN, EANx,
// NX, NN, Nitrox, O2, Ossigeno, Oxygen, Oxygène, Trimix, TX, Heliox, HX) with the number that goes with them
// ("EAN 32", "EANx32", "Nitrox 32,5%", "EAN100"), "a/b" after a trimix or heliox word as oxygen and helium
// percentages ("TX21/35", "Heliox 21/79"), the shares before "%O2", "%N2", "%He", ... ("32,00%O2 68,00%N2"), and a
// text without words as a code ("1.21", "2.32", "6.210350", "3."). A nitrox of a decimal share is computed with it
// and labelled with its nearest row. A number outside 1 to 100, or no word the reader knows, is no gas read: air.
FileGas ReadGasText(const std::string& text, const GasMixtureTableRecord& table = GasMixtureTable);

// The gas of a name (a mixture name in any of the three languages, a code) and of the fractions a file gives.
// Given fractions are the ones computed, the oxygen or nitrogen share not given being what the others leave,
// and name the mixture (air for 21 % oxygen with no nitrogen given, which then takes air's row); a name alone
// gives its row of the table; neither gives air, not read.
FileGas GasFromFile(const std::string& name, const GivenFractions& given = NoFractionsGiven,
                    const GasMixtureTableRecord& table = GasMixtureTable);
// The gas of a name and of the oxygen percentage a file gives for it (0 or less: none given).
FileGas GasFromFileOxygen(const std::string& name, float oxygenPercent,
                          const GasMixtureTableRecord& table = GasMixtureTable);
// The mixture's name in the current language.
std::string FileGasName(const FileGas& gas, const GasMixtureTableRecord& table = GasMixtureTable);
// What the import tells the user of a dive whose file gives no gas it can read: computed and labelled air.
// `said` is the file's own word for the gas when it has one ("Nitrox" without its oxygen share), else empty.
Text3 UnreadGasNotice(const std::string& said);
void ReportUnreadGas(const std::string& said);

// A gas code or a gas name (read by ReadGasText) to its GasNumber; anything unrecognised is air, not Known. An
// 8-character trimix code
// ("6." + oxygen and nitrogen in thousandths) also rewrites the trimix row of GasMixtureTable.
GasCodeReading ReadGasCode(std::string code);
// The GasNumber of ReadGasCode alone.
int GasCodeToNumber(std::string code);
// The code text of a GasNumber; the trimix code carries the two fractions. Empty outside 0 to 102.
std::string GasNumberToCode(int gasNumber, float oxygenFraction, float nitrogenFraction);
// 51 characters: the 5-digit GasNumber and the eight component percentages (5 characters each) of the gas
// GasFromFile reads from `description` (its first word the name, the numbers before "%O2", "%N2", ... the
// fractions), the tank volume before " lt" and one blank. A description of no readable gas gives air's number
// and "0,000" for every component.
std::string GasDescriptionToCode(const std::string& description);
// 51 characters: the 5-digit GasNumber, the eight fractions of its GasMixtureTable row as percentages
// (width 5, 2 decimals), the import's tank volume and one blank.
std::string GasComponentsText(const std::string& code);

}  // namespace common
