/*
 * Pins the depth limits derived from a partial-pressure limit, and a few names in the mixture
 * table. The oxygen function returns the depth and also writes two display texts into the profile
 * state, in the unit of the current language, while the nitrogen function only returns metres.
 * Limits and language are shared state, set before the calls.
 */
#include <gtest/gtest.h>

#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "profile/computation/GasFunctions.h"
#include "profile/computation/ProfileState.h"
#include "support/fixture.h"

using namespace common;
using namespace profile;

namespace {

class GasFunctions : public PelagorTest {};

}  // namespace

TEST_F(GasFunctions, MaximumOperatingDepthOfNitroxIsInMetresOrFeetByLanguage) {
    // EAN32 at an oxygen limit of 1.4 in sea water at sea level, then richer and leaner mixtures and lakes.
    struct Case {
        float fraction, pressure, density;
        int language;
        float depth;
        const char* label;
        const char* field;
    } cases[] = {
        {0.32f, 1.033f, 1.026f, 0, 32.573097f, "Max profondità operativa 32.57 mt", " 32.5 m"},
        {0.32f, 1.033f, 1.026f, 2, 32.573097f, "Profondeur maximale acc. 32.57 mt", " 32.5 m"},
        {0.32f, 1.033f, 1.026f, 1, 106.86677f, "Maximum operative depth 106.86 ft", "106.8ft"},
        {0.5f, 1.033f, 1.0f, 0, 17.67f, "Max profondità operativa 17.67 mt", " 17.6 m"},
        {0.999f, 0.8f, 1.0f, 0, 6.0140142f, "Max profondità operativa  6.01 mt", "  6.0 m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GasMixtureTable.OxygenPartialPressureLimit = 1.4f;
        shared::State().Language.LanguageIndex = c.language;
        // First case: 1.4 / 0.32 = 4.375, less 1.033 is 3.342, times 10 over 1.026 gives 32.573.
        // The texts cut digits off without rounding: 106.86677 is shown as 106.86 and as 106.8.
        EXPECT_FLOAT_EQ(ShowMaximumOperatingDepth(c.fraction, c.pressure, c.density), c.depth);
        EXPECT_EQ(profile::State().OperatingDepthTexts.ParametersLabel, c.label);
        EXPECT_EQ(profile::State().OperatingDepthTexts.MixtureWindowDepth, c.field);
        // This slot keeps the English wording whichever language is current.
        EXPECT_EQ(shared::State().Language.LanguageSlots[1], "Maximum operative depth ");
    }
}

TEST_F(GasFunctions, NitrogenDepthLimitStaysInMetresAndShowsNothing) {
    GasMixtureTable.NitrogenPartialPressureLimit = 3.16f;  // 3.16 / 0.79 is exactly 4
    for (int language : {0, 1, 2}) {
        shared::State().Language.LanguageIndex = language;
        // Air: 3.16 / 0.78 = 4.0512820, less 1.033, times 10, over 1.026; a fresh-water round case in feet
        // would read 98.4, not 30.
        EXPECT_FLOAT_EQ(MaxDepthForPpN2(0.78f, 1.033f, 1.026f), 29.417955f);
        EXPECT_FLOAT_EQ(MaxDepthForPpN2(0.79f, 1.0f, 1.0f), 30.0f);
    }
    // Both texts are still empty after the calls, so a nitrogen limit does not replace an oxygen
    // depth on display.
    EXPECT_EQ(profile::State().OperatingDepthTexts.ParametersLabel, "");
    EXPECT_EQ(profile::State().OperatingDepthTexts.MixtureWindowDepth, "");
}

TEST_F(GasFunctions, MixtureNamesOfTheTableInEveryLanguage) {
    const char* const oxygen[3] = {"Ossigeno", "Oxygen", "Oxygene"};
    for (size_t l = 0; l < 3; ++l) {
        // The first index is the language, the second the oxygen percentage. Entry 36 reads the
        // same in all three languages, while pure oxygen at 100 is translated.
        EXPECT_EQ(GasMixtureTable.MixtureNameTexts[l][36], "NN36");
        EXPECT_EQ(GasMixtureTable.MixtureNameTexts[l][100], oxygen[l]);
    }
}
