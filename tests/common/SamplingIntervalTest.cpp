/*
 * Pins which sampling intervals, in seconds, are accepted and the exact refusal text in Italian,
 * English and French. Both ends of the range, 0.01 and 3600, are allowed themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/SamplingInterval.h"
#include "support/fixture.h"

using namespace common;

class SamplingIntervalTest : public PelagorTest {};

TEST_F(SamplingIntervalTest, OnlyAFiniteIntervalFromAHundredthOfASecondToAnHourIsAllowed) {
    for (double allowed : {0.01, 0.5, 1.0, 3600.0})
        EXPECT_TRUE(SamplingIntervalAllowed(allowed)) << allowed;
    // Comparisons such as < and > are false for NaN, so a check that only looks for values outside
    // the range would let it through.
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    for (double refused : {0.0, 0.009, -5.0, 3600.5, 1e10, nan, inf, -inf})
        EXPECT_FALSE(SamplingIntervalAllowed(refused)) << refused;
}

TEST_F(SamplingIntervalTest, TheRefusalNamesTheDiveAndTheRangeInEachLanguage) {
    // 0.5 is an allowed interval: the text is built from its arguments without testing them.
    const Text3 t = SamplingIntervalRefusal("7", 0.5);
    EXPECT_EQ(t.It,
              "L'immersione 7 ha un intervallo di campionamento di 0.5 secondi, ammesso da 0.01 a 3600 secondi: "
              "l'immersione non è importata.");
    EXPECT_EQ(t.En,
              "The dive 7 has a sampling interval of 0.5 seconds, allowed 0.01 to 3600 seconds: the dive is not "
              "imported.");
    EXPECT_EQ(t.Fr,
              "La plongée 7 a un intervalle d'échantillonnage de 0.5 secondes, admis de 0.01 à 3600 secondes: la "
              "plongée n'est pas importée.");
}
