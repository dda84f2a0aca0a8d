/*
 * Builds the starting mixture table and holds the one copy the program shares. The same builder
 * fills that copy at static initialisation and again on every global reset, so starting values
 * belong in the builder alone. Changes made to the rows during a run last until the next reset.
 */
#include "common/GasMixtures.h"

#include "vcl/GlobalState.h"

namespace common {

namespace {

// Holds for 0 to 99 only: 5 gives "05", while 100 would give a character past '9' as its first.
std::string TwoDigits(int n) {
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

}  // namespace

GasMixtureTableRecord InitialGasMixtureTable() {
    GasMixtureTableRecord t;
    // A hex escape runs on through any hex digit after it, so an accented letter followed by a to
    // f needs its literal split there.
    t.GasComponentNames = {{
        {"ossigeno", "azoto", "anidride carbonica", "elio", "argon", "neon", "altri gas", "vapor acqueo"},
        {"oxygen", "nitrogen", "carbon dioxide", "helium", "argon", "neon", "other gases", "vapor watery"},
        {"oxyg\xE8ne", "azote", "anhydride carbonique", "h\xE9lium", "argon", "n\xE9on", "autres gaz", "vapor d'eau"},
    }};
    // "H20" is written with the digit zero.
    t.GasComponentSymbols = {"O2", "N2", "CO2", "He", "Ar", "Ne", "Var", "H20"};
    t.GasComponentDensity = {1.4289f, 1.25f, 1.977f, 0.176f, 1.7836f, 0.888f, 0.0f, 0.0f};

    const char* const air[3] = {"Aria", "Air", "Air"};
    const char* const oxygen[3] = {"Ossigeno", "Oxygen", "Oxygene"};
    for (size_t l = 0; l < 3; ++l) {
        auto& names = t.MixtureNameTexts[l];
        names[MixtureAir] = air[l];
        // Row m is m percent oxygen, so 5 is named "EAN05" and 32 is "NN32".
        for (int m = 1; m <= 99; ++m)
            names[static_cast<size_t>(m)] = (m == 32 || m == 36 ? "NN" : "EAN") + TwoDigits(m);
        names[MixtureOxygen] = oxygen[l];
        names[MixtureTrimix] = "Trimix";
        names[MixtureHeliox] = "Heliox";
    }

    // The shares of a row add up to 1, here 0.2096 + 0.78 + 0.0104; components not set stay 0.
    t.MixtureFraction[MixtureAir][GasOxygen] = 0.2096f;
    t.MixtureFraction[MixtureAir][GasNitrogen] = 0.78f;
    t.MixtureFraction[MixtureAir][GasOther] = 0.0104f;
    for (int m = 1; m <= 99; ++m) {
        // Computed in extended precision and stored in single, as the fractions are held.
        const long double oxygenPart = m / 100.0L;
        t.MixtureFraction[static_cast<size_t>(m)][GasOxygen] = static_cast<float>(oxygenPart);
        t.MixtureFraction[static_cast<size_t>(m)][GasNitrogen] = static_cast<float>(1.0L - oxygenPart);
    }
    t.MixtureFraction[MixtureOxygen][GasOxygen] = 0.999f;
    t.MixtureFraction[MixtureOxygen][GasNitrogen] = 0.001f;
    t.MixtureFraction[MixtureTrimix][GasOxygen] = 0.13f;
    t.MixtureFraction[MixtureTrimix][GasNitrogen] = 0.53f;
    t.MixtureFraction[MixtureTrimix][GasHelium] = 0.34f;
    // Heliox is oxygen and helium: a nitrogen share would have its dives computed as if breathed with one.
    t.MixtureFraction[MixtureHeliox][GasOxygen] = 0.1f;
    t.MixtureFraction[MixtureHeliox][GasHelium] = 0.9f;

    t.MixtureDensity[MixtureAir] = 1.2584704f;
    return t;
}

GasMixtureTableRecord GasMixtureTable = InitialGasMixtureTable();

namespace {

// Initialising this constant is what registers the reset. The whole record is assigned anew, so
// the described texts, the current mixture and the pressure limits go back to their starting
// values too.
const bool kResetRegistered = [] {
    vcl::RegisterReset([] { GasMixtureTable = InitialGasMixtureTable(); });
    return true;
}();

}  // namespace

}  // namespace common
