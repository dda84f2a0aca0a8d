/*
 * Checks the shared table of breathing gases, in which a mixture's number is its row. Row 0 is
 * air, 1 to 99 are nitrox with that percentage of oxygen, 100 is oxygen, 101 trimix and 102
 * heliox. The table can be changed while the program runs, so the last test alters it and checks
 * that ResetGlobalState brings the starting values back.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "common/GasMixtures.h"
#include "support/fixture.h"
#include "vcl/GlobalState.h"

using namespace common;

class GasMixtures : public PelagorTest {};

TEST_F(GasMixtures, FractionsOfEveryRow) {
    const auto& f = GasMixtureTable.MixtureFraction;
    using Row = std::array<float, 8>;
    // The seventh share, 0.0104, is the other gases; with it the row adds up to 1.
    EXPECT_EQ(f[0], (Row{0.2096f, 0.78f, 0, 0, 0, 0, 0.0104f, 0}));
    EXPECT_EQ(f[100], (Row{0.999f, 0.001f, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(f[101], (Row{0.13f, 0.53f, 0, 0.34f, 0, 0, 0, 0}));
    EXPECT_EQ(f[102], (Row{0.1f, 0, 0, 0.9f, 0, 0, 0, 0}));  // heliox: no nitrogen
    for (int m = 1; m <= 99; ++m) {
        const Row& row = f[static_cast<size_t>(m)];
        EXPECT_EQ(row[GasOxygen], static_cast<float>(m / 100.0)) << m;
        // Exact equality holds only if the table, too, computes in double and narrows at the end;
        // subtracting in float could differ in the last bit.
        EXPECT_EQ(row[GasNitrogen], static_cast<float>(1 - m / 100.0)) << m;
        EXPECT_EQ(std::accumulate(row.begin() + 2, row.end(), 0.0f), 0.0f) << m;
    }
    // The starting value 0.0 makes the sum a double, and the tolerance covers the rounding of the
    // float shares.
    for (const Row& row : f)
        EXPECT_NEAR(std::accumulate(row.begin(), row.end(), 0.0), 1.0, 1e-6);
}

TEST_F(GasMixtures, NamesSymbolsAndDensities) {
    const auto& names = GasMixtureTable.MixtureNameTexts;
    // These names are the same in the three languages; only air and oxygen, compared below,
    // differ. 32 and 36 are called NN, while the other nitrox rows tested are EAN with two digits.
    for (size_t l = 0; l < 3; ++l) {
        EXPECT_EQ(names[l][1], "EAN01");
        EXPECT_EQ(names[l][21], "EAN21");
        EXPECT_EQ(names[l][32], "NN32");
        EXPECT_EQ(names[l][36], "NN36");
        EXPECT_EQ(names[l][99], "EAN99");
        EXPECT_EQ(names[l][101], "Trimix");
        EXPECT_EQ(names[l][102], "Heliox");
    }
    EXPECT_EQ((std::array<std::string, 3>{names[0][0], names[1][0], names[2][0]}),
              (std::array<std::string, 3>{"Aria", "Air", "Air"}));
    EXPECT_EQ((std::array<std::string, 3>{names[0][100], names[1][100], names[2][100]}),
              (std::array<std::string, 3>{"Ossigeno", "Oxygen", "Oxygene"}));
    EXPECT_EQ(GasMixtureTable.GasComponentSymbols,
              (std::array<std::string, 8>{"O2", "N2", "CO2", "He", "Ar", "Ne", "Var", "H20"}));
    EXPECT_EQ(GasMixtureTable.GasComponentNames[1][7], "vapor watery");
    EXPECT_EQ(GasMixtureTable.GasComponentNames[2],
              (std::array<std::string, 8>{"oxygène", "azote", "anhydride carbonique", "hélium", "argon", "néon",
                                          "autres gaz", "vapor d'eau"}));
    EXPECT_EQ(GasMixtureTable.GasComponentDensity,
              (std::array<float, 8>{1.4289f, 1.25f, 1.977f, 0.176f, 1.7836f, 0.888f, 0, 0}));
    EXPECT_EQ(GasMixtureTable.MixtureDensity[0], 1.2584704f);
    EXPECT_EQ(GasMixtureTable.MixtureDensity[21], 0.0f);
    // The rows 0 to 102 are 103 in number, so this value equals the last row's index, not the
    // number of rows.
    EXPECT_EQ(GasMixtureTable.ListedMixtureCount, 102);
    EXPECT_EQ(GasMixtureTable.InertComponent, GasNitrogen);
}

TEST_F(GasMixtures, ResetRestoresTheStartingTable) {
    // Reading an eight-character trimix code overwrites this same row, so without a reset one
    // reading would carry over into later ones.
    GasMixtureTable.MixtureFraction[MixtureTrimix][GasOxygen] = 0.21f;
    GasMixtureTable.CurrentMixture = 32;
    vcl::ResetGlobalState();
    EXPECT_EQ(GasMixtureTable.MixtureFraction[MixtureTrimix][GasOxygen], 0.13f);
    EXPECT_EQ(GasMixtureTable.CurrentMixture, 0);
}
