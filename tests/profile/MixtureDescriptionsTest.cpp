// The mixture texts and densities in the three languages, and the mixture list of the parameters window.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "profile/computation/ProfileState.h"
#include "profile/report/MixtureDescriptions.h"
#include "profile/simulation/DiveParameters.h"
#include "profile/windows/PreferencesForm.h"
#include "support/fixture.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;

namespace {

// Checks what DescribeMixture writes for one mixture and what FillMixtureList writes for the whole
// table. DescribeMixture builds the long texts and density in the mixture's row of
// GasMixtureTable, but the short composition goes into a single string of the main state, which
// the next call overwrites. FillMixtureList describes the mixtures, sets the current name, inert
// fraction and density for a new profile, and fills the combo box when PreferencesForm points to a
// window. Language and decimal separator are shared state read while a text is built, so tests set
// them before the call.
class MixtureDescriptions : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        // The short text follows this shared separator and one test switches it to a comma, so it
        // is set here to keep the expected texts independent of test order.
        vcl::SetDecimalSeparator('.');
    }
    void TearDown() override {
        // The form it may point to is a local of the test body, already destroyed when this runs;
        // the pointer must not outlive it.
        PreferencesForm = nullptr;
        PelagorTest::TearDown();
    }
    static const std::string& ShortText() { return profile::State().Main.MixtureDescriptionText; }
};

}  // namespace

TEST_F(MixtureDescriptions, NitroxTextsInEachLanguage) {
    const GasMixtureTableRecord& t = GasMixtureTable;
    struct Case {
        int language;
        const char* composition;
        const char* used;
        const char* best;
        const char* oxygen;
    } cases[] = {
        {0, "Composta da ossigeno 32.00 % azoto 68.00 % in volume",
         "Miscela respiratoria utilizzata NN32 composta in volume da ossigeno(O2)32.00 % azoto(N2)68.00 %",
         "Miscela respiratoria migliore NN32 composta in volume da ossigeno(O2)32.00 % azoto(N2)68.00 %",
         "ossigeno(O2)32.00 %"},
        // Two blanks after "from" and "de": the joining text ends with one, each gas part brings another.
        {1, "Composed from oxygen 32.00 % nitrogen 68.00 % volume",
         "Breathing gas mix used NN32 composed in volume from  oxygen(O2)32.00 % nitrogen(N2)68.00 %",
         "Best breathing gas mix NN32 composed in volume from  oxygen(O2)32.00 % nitrogen(N2)68.00 %",
         "oxygen(O2)32.00 %"},
        {2, "Composé de oxygène 32.00 % azote 68.00 % volume",
         "Mélange respiratoire utilisée NN32 composée en volume de  oxygène(O2)32.00 % azote(N2)68.00 %",
         "Meilleur mélange respiratoire NN32 composée en volume de  oxygène(O2)32.00 % azote(N2)68.00 %",
         "oxygène(O2)32.00 %"},
    };
    // The same row is described three times in a row, so each pass also shows that the texts of
    // the previous language are replaced and that the density, 0.32 x 1.4289 + 0.68 x 1.25 =
    // 1.307248, does not grow.
    for (const Case& c : cases) {
        shared::State().Language.LanguageIndex = c.language;
        DescribeMixture(32);
        EXPECT_EQ(t.MixtureNames[32], "NN32") << c.language;
        EXPECT_EQ(t.MixtureCompositionTexts[32], c.composition) << c.language;
        EXPECT_EQ(t.UsedMixtureTexts[32], c.used) << c.language;
        EXPECT_EQ(t.BestMixtureTexts[32], c.best) << c.language;
        EXPECT_EQ(t.MixtureGasTexts[32][GasOxygen], c.oxygen) << c.language;
        EXPECT_FLOAT_EQ(t.MixtureDensity[32], 1.307248f) << c.language;
        EXPECT_EQ(ShortText(), "32.00%O2 68.00%N2 ") << c.language;
        EXPECT_EQ(t.DescribedMixtureIndex, 32);
    }
}

TEST_F(MixtureDescriptions, DescribingAgainGivesTheSameTexts) {
    const GasMixtureTableRecord& t = GasMixtureTable;
    shared::State().Language.LanguageIndex = 1;
    DescribeMixture(101);
    // Copies, not references: the second call rewrites these rows, and a reference would be
    // compared with itself.
    const std::string composition = t.MixtureCompositionTexts[101];
    const std::string used = t.UsedMixtureTexts[101];
    const float density = t.MixtureDensity[101];
    DescribeMixture(101);
    EXPECT_EQ(t.MixtureCompositionTexts[101], composition);
    EXPECT_EQ(t.UsedMixtureTexts[101], used);
    // Exact equality is meant: the same sum must be made again from zero. Adding to the old value
    // would give 1.816 instead of 0.908.
    EXPECT_EQ(t.MixtureDensity[101], density);
    EXPECT_EQ(composition, "Composed from oxygen 13.00 % nitrogen 53.00 % helium 34.00 % volume");
    // 1.4289 x 0.13 + 1.25 x 0.53 + 0.176 x 0.34
    EXPECT_NEAR(density, 0.908097f, 1e-6);
    EXPECT_EQ(ShortText(), "13.00%O2 53.00%N2 34.00%He ");
}

TEST_F(MixtureDescriptions, AirKeepsItsDensityAndListsThreeGases) {
    GasMixtureTableRecord& t = GasMixtureTable;
    shared::State().Language.LanguageIndex = 0;
    DescribeMixture(MixtureAir);
    // Oxygen and nitrogen by themselves would add up to 0.2096 x 1.4289 + 0.78 x 1.25 = 1.2745, so
    // this value shows that air is not given the weighted sum used for the other mixtures.
    EXPECT_EQ(t.MixtureDensity[MixtureAir], 1.2584704f);
    EXPECT_EQ(t.MixtureNames[MixtureAir], "Aria");
    EXPECT_EQ(t.MixtureCompositionTexts[MixtureAir],
              "Composta da ossigeno 20.96 % azoto 78.00 % altri gas  1.04 % in volume");
    EXPECT_EQ(t.MixtureGasTexts[MixtureAir][GasOther], "altri gas(Var) 1.04 %");
    // A gas absent from the mixture has an empty text, not one with 0.00 %.
    EXPECT_EQ(t.MixtureGasTexts[MixtureAir][GasHelium], "");
    // The short text writes 1.040 where the long ones write 1.04 padded to five characters, which
    // is where the double blank after "altri gas" comes from.
    EXPECT_EQ(ShortText(), "20.96%O2 78.00%N2 1.040%Var ");
    // The short composition takes the system's separator.
    vcl::SetDecimalSeparator(',');
    // The separator acts only while a text is built, so the mixture has to be described again. The
    // long composition keeps its point.
    DescribeMixture(MixtureAir);
    EXPECT_EQ(ShortText(), "20,96%O2 78,00%N2 1,040%Var ");
    EXPECT_EQ(t.MixtureCompositionTexts[MixtureAir],
              "Composta da ossigeno 20.96 % azoto 78.00 % altri gas  1.04 % in volume");
    // A stale density of another mixture is built anew, not added to.
    t.MixtureDensity[50] = 7;
    DescribeMixture(50);
    EXPECT_FLOAT_EQ(t.MixtureDensity[50], 1.4289f * 0.5f + 1.25f * 0.5f);
}

TEST_F(MixtureDescriptions, ListHoldsTheListedMixturesAndSelectsTheCurrentOne) {
    TPreferencesForm form;
    PreferencesForm = &form;
    // An entry left from an earlier fill; the exact count of 102 below fails if the list is not
    // emptied first.
    form.ComboBoxMisc.Items().Add("stale");
    GasMixtureTable.CurrentMixture = 32;
    shared::State().Language.LanguageIndex = 2;
    FillMixtureList();

    const vcl::TStrings& items = form.ComboBoxMisc.Items();
    // Stops the test here if the count is wrong, since the lines below index up to 101.
    ASSERT_EQ(items.Count(), 102);
    EXPECT_EQ(items[0], "Air");
    EXPECT_EQ(items[1], "EAN01");
    EXPECT_EQ(items[36], "NN36");
    EXPECT_EQ(items[100], "Oxygene");
    EXPECT_EQ(items[101], "Trimix");
    EXPECT_EQ(items.IndexOf("Heliox"), -1);
    // The position in the list equals the mixture number, because entries 0 to 101 are added in
    // table order with none left out.
    EXPECT_EQ(form.ComboBoxMisc.ItemIndex(), 32);
    EXPECT_EQ(GasMixtureTable.CurrentMixtureName, "NN32");
    EXPECT_FLOAT_EQ(profile::DiveState().DiveParameters.InertFraction, 0.68f);
    EXPECT_FLOAT_EQ(profile::DiveState().DiveParameters.MixDensity, 1.307248f);
    // Every listed mixture was described, and the unlisted heliox too (its density 0.1 x 1.4289 + 0.9 x 0.176 g/nl).
    EXPECT_EQ(GasMixtureTable.MixtureCompositionTexts[100], "Composé de oxygène 99.90 % azote  0.10 % volume");
    EXPECT_EQ(GasMixtureTable.MixtureNames[102], "Heliox");
    EXPECT_NEAR(GasMixtureTable.MixtureDensity[102], 0.30129f, 1e-6);
}

TEST_F(MixtureDescriptions, ListWithoutTheParametersWindowStillSetsTheNewProfileValues) {
    shared::State().Language.LanguageIndex = 1;
    FillMixtureList();
    EXPECT_EQ(GasMixtureTable.CurrentMixtureName, "Air");
    // The inert fraction of air is its nitrogen alone; the 1.04 % of other gases is not counted.
    EXPECT_FLOAT_EQ(profile::DiveState().DiveParameters.InertFraction, 0.78f);
    EXPECT_FLOAT_EQ(profile::DiveState().DiveParameters.MixDensity, 1.2584704f);
    EXPECT_EQ(GasMixtureTable.MixtureNames[101], "Trimix");
}
