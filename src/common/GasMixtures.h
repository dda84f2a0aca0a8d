#pragma once
// The breathing mixtures a profile can use, indexed by GasNumber: 0 air, 1 to 99 nitrox by oxygen percentage,
// 100 oxygen, 101 trimix, 102 heliox; each with the volume fractions of eight gases. One table for the whole
// run, shared by every window; the trimix row is rewritten by every trimix code read and the mixture window
// may change any row.
#include <array>
#include <cstdint>
#include <string>

namespace common {

// The gases of a mixture, in the order of the fraction columns.
enum GasComponent : int {
    GasOxygen = 0,
    GasNitrogen = 1,
    GasCarbonDioxide = 2,
    GasHelium = 3,
    GasArgon = 4,
    GasNeon = 5,
    GasOther = 6,
    GasWaterVapour = 7
};

inline constexpr int GasComponentCount = 8;
inline constexpr int MixtureCount = 103;
inline constexpr int MixtureAir = 0;
inline constexpr int MixtureOxygen = 100;
inline constexpr int MixtureTrimix = 101;
inline constexpr int MixtureHeliox = 102;

// The texts are default-constructed (empty) without a "{}": clang 14 crashes on the value-initialisation of the
// nested text arrays, and the program's fuzzing harnesses are built with it.
struct GasMixtureTableRecord {
    std::int16_t GasCount = GasComponentCount;
    // [language][gas]: 0 Italian, 1 English, 2 French.
    std::array<std::array<std::string, GasComponentCount>, 3> GasComponentNames;
    std::array<std::string, GasComponentCount> GasComponentSymbols;
    std::array<float, GasComponentCount> GasComponentDensity{};  // g/nl
    // Mixtures 0 to 101 are listed; heliox is not.
    std::int16_t ListedMixtureCount = 102;
    std::array<std::array<std::string, MixtureCount>, 3> MixtureNameTexts;  // [language][mixture]
    std::array<std::array<float, GasComponentCount>, MixtureCount> MixtureFraction{};
    std::array<float, MixtureCount> MixtureDensity{};  // g/nl; 0 until the mixture is described
    std::int16_t CurrentMixture = 0;
    std::string CurrentMixtureName;
    std::int16_t InertComponent = GasNitrogen;  // the gas whose fraction the method constants use

    // Filled when a mixture is described, in the current language.
    std::array<std::string, MixtureCount> MixtureNames;
    std::array<std::string, MixtureCount> MixtureCompositionTexts;
    std::array<std::string, MixtureCount> UsedMixtureTexts;
    std::array<std::string, MixtureCount> BestMixtureTexts;
    std::array<std::array<std::string, GasComponentCount>, MixtureCount> MixtureGasTexts;
    std::int16_t DescribedMixtureIndex = 0;
    std::int16_t DescribedGasIndex = 0;

    // kg/cm², set by the new-profile parameters dialog: the program's start and the dialog's creation
    // put them at its bars' tops (1.6325034 and 5.7034535), each showing at 1.43 and 4.17.
    float OxygenPartialPressureLimit = 1.43f;
    float NitrogenPartialPressureLimit = 4.17f;
};

// Global by design: every open profile reads the one table and its changes hold for the rest of the run (and the
// fuzz harnesses, whose compiler cannot build this type, lay out its storage as bytes under this name).
extern GasMixtureTableRecord GasMixtureTable;

// The table as the program starts with it (the global reset restores it too).
GasMixtureTableRecord InitialGasMixtureTable();

}  // namespace common
