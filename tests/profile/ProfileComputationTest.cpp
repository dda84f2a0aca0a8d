#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GfsFixtures.h"
#include "common/GasMixtures.h"
#include "common/Reporter.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/ProfileComputation.h"
#include "profile/computation/ProfileState.h"
#include "profile/methods/DecoMethods.h"
#include "profile/simulation/DiveParameters.h"
#include "support/fixture.h"
#include "support/method_tables.h"

using namespace common;
using namespace profile;

namespace {

class ProfileComputation : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        ConvertEveryMethodToAB();
    }
    // A document computed whole from a record, as the opening does for a file.
    std::unique_ptr<Immersione> Computed(const GfsRecord& r) {
        auto doc = std::make_unique<Immersione>(profile::State().Main);
        doc->Record = r;
        doc->TracingMode = 0;
        PrepareWorkingValues(*doc, profile::State().DecoTableChoices);
        SelectDecoMethod(*doc, r.Number_of_used_decompression_algorithm);
        doc->SelectedTableMethod = 2;
        ComputeProfile(*doc);
        return doc;
    }
};

std::vector<float> Depths(std::initializer_list<float> list) {
    return std::vector<float>(list);
}

}  // namespace

TEST_F(ProfileComputation, PressuresAtDepthFollowTheWaterDensityOfTheSea) {
    EXPECT_NEAR(AmbientPressureAtDepth(10), 2.0586426, 1e-6);
    EXPECT_NEAR(AmbientPressureAtDepth(30), 4.1099280, 1e-6);
}

TEST_F(ProfileComputation, TheAirSquareDiveIsOneDiveAt18Metres) {
    auto doc = Computed(gfsfixtures::AirSquareDive());
    const int n = doc->Record.Number_of_samplings;
    EXPECT_EQ(doc->TracedSample, n);
    EXPECT_NEAR(doc->SiteAtmosphericPressure, 1.033, 1e-6);
    EXPECT_NEAR(doc->SampleDepth[100], (2.880 - 1.033) * 10 / 1.026, 1e-4);
    EXPECT_NEAR(doc->SampleVerticalSpeed[1], 18.0, 0.05);  // 18 m/min down
    EXPECT_EQ(doc->DiveCount, 0);
    EXPECT_EQ(doc->DiveEndSample[0], n - 2);
    EXPECT_NEAR(doc->DiveMaxDepth[0], 18.0, 0.01);
    EXPECT_EQ(doc->SampleDiveNumber[n - 1], 0);
    // 13 degrees, 20 l/min; the tank falls steadily, so the observed ventilation stays positive.
    EXPECT_NEAR(doc->SampleTemperature[50], 13.0, 1e-4);
    EXPECT_NEAR(doc->SampleAverageVentilation[50], 20.0, 1e-4);
    EXPECT_GT(doc->SampleObservedVentilation[100], 0);
    EXPECT_GT(doc->SampleGasUsed[100], doc->SampleGasUsed[50]);
    EXPECT_NEAR(doc->SampleAvailableReserve[0], 273.0 / 286.0 * 10 * doc->SampleTankPressure[0], 1e-2);
}

TEST_F(ProfileComputation, DivesAreDividedAtTheSurfaceValue) {
    auto doc = Computed(gfsfixtures::FromDepths(Depths({0, 5, 10, 10, 5, 0, 0, 0, 5, 10, 5, 0, 0}), 60));
    EXPECT_EQ(doc->DiveCount, 1);
    EXPECT_EQ(doc->DiveEndSample[0], 4);
    EXPECT_EQ(doc->DiveStartSample[1], 7);
    EXPECT_EQ(doc->DiveEndSample[1], 10);
    EXPECT_EQ(doc->SampleDiveNumber[3], 0);
    EXPECT_EQ(doc->SampleDiveNumber[7], 1);
    EXPECT_EQ(doc->SampleDiveNumber[9], 1);
    // Elapsed time restarts after the surfacing; the surface interval counts from it.
    EXPECT_FLOAT_EQ(doc->SampleElapsedTime[6], 0);
    EXPECT_FLOAT_EQ(doc->SampleSurfaceInterval[7], 2);
    EXPECT_FLOAT_EQ(doc->SampleSurfaceInterval[9], 2);
    // Without a marked ascent, the dive ascends from its deepest point: the next dive starts from the group the
    // tables give there, carried over the surface samples.
    EXPECT_EQ(doc->DiveAscentSample[0], 3);
    EXPECT_GE(doc->SampleGroupAfterAscent[2][3], 'A');
    EXPECT_EQ(doc->SampleRepetitiveGroup[2][5], doc->SampleGroupAfterAscent[2][3]);
    EXPECT_EQ(doc->SampleRepetitiveGroup[2][9], doc->SampleGroupAfterAscent[2][3]);
}

TEST_F(ProfileComputation, SurfaceSamplesBeforeTheFirstDescentAreNoDiveOfTheirOwn) {
    auto doc = Computed(gfsfixtures::FromDepths(Depths({0, 0, 0, 5, 10, 5, 0, 0, 0}), 60));
    EXPECT_EQ(doc->DiveCount, 0);
    EXPECT_EQ(doc->DiveStartSample[0], 2);
    EXPECT_EQ(doc->DiveEndSample[0], 5);
    EXPECT_FLOAT_EQ(doc->SampleElapsedTime[4], 120);
    for (int s = 0; s < 9; ++s)
        EXPECT_EQ(doc->SampleDiveNumber[s], 0) << s;
}

TEST_F(ProfileComputation, AProfileHoldsAtMost32Dives) {
    std::vector<float> depths{0};
    for (int i = 0; i < 40; ++i) {
        depths.push_back(3);
        depths.push_back(0);
    }
    auto doc = Computed(gfsfixtures::FromDepths(depths, 30));
    EXPECT_EQ(doc->DiveCount, 31);
    EXPECT_EQ(doc->SampleDiveNumber[80], 31);
}

TEST_F(ProfileComputation, RawSamplesAreHeldInTheirRangeAndNeverAboveTheSurface) {
    GfsRecord r = gfsfixtures::FromDepths(Depths({0, 5, 5, 0}), 60);
    r.Samples[1][2] = 20000;  // beyond the output range
    r.Samples[1][3] = 500;    // above the surface
    auto doc = Computed(r);
    EXPECT_EQ(doc->Record.Samples[1][2], 10000);
    EXPECT_EQ(doc->Record.Samples[1][3], doc->Record.Samples[1][0]);
    EXPECT_FLOAT_EQ(doc->SampleDepth[3], 0);
}

TEST_F(ProfileComputation, TankChangesAreFoundFromTheRecordAndCountedUpTo15) {
    std::vector<float> depths(40, 10);
    depths.front() = depths.back() = 0;
    GfsRecord r = gfsfixtures::FromDepths(depths, 60);
    for (int s = 2; s < 38; s += 2)  // 18 changes of mixture
        for (int x = s; x < 40; ++x) {
            const int mixture = (s / 2) % 2 ? 32 : 0;
            r.Running_number_of_the_gas_mixture[x] = mixture;
            for (int g = 0; g < GfsGasCount; ++g)
                r.Running_Percentage_in_volume[g][x] = GasMixtureTable.MixtureFraction[mixture][g];
        }
    auto doc = Computed(r);
    EXPECT_EQ(doc->Record.Flags[2], 'B');
    EXPECT_EQ(doc->Record.Flags[36], 'B');
    EXPECT_EQ(doc->TankChangeCount, 15);
    EXPECT_EQ(doc->TankChangeSamples[15], 30);
}

TEST_F(ProfileComputation, ATankChangeAtTheSecondSampleReadsNothingBeforeTheProfile) {
    GfsRecord r = gfsfixtures::FromDepths(Depths({0, 5, 5, 0}), 60);
    r.Flags[1] = 'B';
    auto doc = Computed(r);
    EXPECT_EQ(doc->TankChangeSamples[1], 1);
    EXPECT_TRUE(std::isfinite(doc->PreviousTanksGasUsed));
}

// A dive surfacing at sample s starts the next dive's tank at s + 1, whose pressure is not read yet; on the
// last sample that one lies past the arrays.
TEST_F(ProfileComputation, TheGasUsedAtASurfacingReadsNoSampleNotReadYet) {
    std::vector<float> twoDives = {0, 10, 10, 0, 10, 10, 0};
    std::vector<float> lastSample(361, 10);
    lastSample.front() = lastSample.back() = 0;
    for (const auto& [depths, surfacing] :
         {std::pair{twoDives, 3}, std::pair{twoDives, 6}, std::pair{lastSample, 360}}) {
        GfsRecord r = gfsfixtures::FromDepths(depths, 60);
        auto first = Computed(r);
        const float used = first->SampleGasUsed[surfacing];
        EXPECT_TRUE(std::isfinite(used)) << surfacing;
        EXPECT_GE(used, 0) << surfacing;
        EXPECT_FLOAT_EQ(Computed(r)->SampleGasUsed[surfacing], used) << surfacing;
    }
}

TEST_F(ProfileComputation, AnEmptyTankStopsTheBreathing) {
    GfsRecord r = gfsfixtures::FromDepths(Depths({0, 10, 10, 10, 0}), 60);
    r.Samples[0][2] = 30;  // 0.9 kg/cm², below the ambient pressure at 10 m
    auto doc = Computed(r);
    EXPECT_FLOAT_EQ(doc->SampleVentilation[2], 0);
    EXPECT_GT(doc->SampleVentilation[3], 0);
}

TEST_F(ProfileComputation, ATracedProfileAdvancesOneSamplePerCall) {
    profile::DiveState().DiveParameters.SampleCount = 4;
    profile::DiveState().DiveParameters.InertFraction = 0.78f;
    profile::DiveState().SensorChannels.FirstRawSample = {60000, 10577, 20000, 30000};
    profile::State().Main.LiveRawSample = {60000, 10577, 20000, 30000};
    auto doc = std::make_unique<Immersione>(Scratch("traced.gfs"));
    ASSERT_EQ(doc->TracingMode, 1);
    EXPECT_EQ(doc->TracedSample, 0);
    profile::State().Main.LiveRawSample[1] = 15000;
    EXPECT_EQ(ComputeProfile(*doc), 1);
    EXPECT_EQ(doc->TracedSample, 1);
    EXPECT_EQ(profile::State().Main.TracedSampleCopy, 1);
    EXPECT_EQ(profile::State().Main.NewProfileStarted, 1);
    EXPECT_NEAR(doc->SampleDepth[1], (6.399 * 4423 / 65535) * 10 / 1.026, 1e-3);
    ComputeProfile(*doc);
    ComputeProfile(*doc);
    EXPECT_EQ(doc->TracedSample, 3);
    const float depth = doc->SampleDepth[3];
    profile::State().Main.LiveRawSample[1] = 20000;
    EXPECT_EQ(ComputeProfile(*doc), 1);
    EXPECT_EQ(doc->TracedSample, 3);
    EXPECT_EQ(doc->SampleDepth[3], depth);
}

TEST_F(ProfileComputation, MarksFlagTheNextSampleOnlyWhenItExists) {
    auto doc = Computed(gfsfixtures::FromDepths(Depths({0, 5, 5, 0}), 60));
    EXPECT_EQ(MarkAscentStart(*doc, 1), 'R');
    EXPECT_EQ(doc->Record.Flags[2], 'R');
    EXPECT_EQ(MarkTankChange(*doc, 3), 'B');
    EXPECT_NE(doc->Record.Flags[4], 'B');
}

TEST_F(ProfileComputation, TheComparisonProfileIsResampledWithoutReadingPastItsEnd) {
    ProfileMainMembers& main = profile::State().Main;
    main.ComparisonInterval = 20;
    main.ComparisonValueTexts = {"1.00", "3.00", "5.00"};
    main.ComparisonSampleCount = 3;
    ResampleProfile361(main, 10, 10);
    EXPECT_FLOAT_EQ(main.ComparisonSamples[0], 11.076f);
    EXPECT_FLOAT_EQ(main.ComparisonSamples[1], 12.076f);  // halfway from 1 to 3
    EXPECT_FLOAT_EQ(main.ComparisonSamples[4], 15.076f);  // the last value, held
    EXPECT_FLOAT_EQ(main.ComparisonSamples[6], 0);        // past the data
    main.ComparisonValueTexts = {"", "2.00"};             // an empty value counts as 0
    main.ComparisonSampleCount = 2;
    ResampleProfile361(main, 10, 20);
    EXPECT_FLOAT_EQ(main.ComparisonSamples[0], 10.076f);
    main.ComparisonSampleCount = 4;
    // A value at or below 0 after the first tenth ends the curve.
    main.ComparisonValueTexts = {"1.00", "1.00", "-1.00", "3.00"};
    ResampleProfile361(main, 10, 20);
    EXPECT_FLOAT_EQ(main.ComparisonSamples[1], 11.076f);
    EXPECT_FLOAT_EQ(main.ComparisonSamples[2], 10.076f);
    EXPECT_FLOAT_EQ(main.ComparisonSamples[3], 10.076f);
}

TEST_F(ProfileComputation, AComparisonIntervalFarShorterThanTheProfilesStaysInsideItsSamples) {
    // 1e-30 s between comparison samples puts every profile sample past the int range of comparison positions.
    ProfileMainMembers& main = profile::State().Main;
    main.ComparisonInterval = 1e-30f;
    main.ComparisonValueTexts = {"1.00", "3.00"};
    main.ComparisonSampleCount = 2;
    ResampleProfile361(main, 10, 20);
    EXPECT_FLOAT_EQ(main.ComparisonSamples[0], 11.076f);
    EXPECT_FLOAT_EQ(main.ComparisonSamples[1], 0);
    // And a profile interval of 1e30 s against a comparison of 1 s.
    main.ComparisonInterval = 1;
    ResampleProfile361(main, 10, 1e30f);
    EXPECT_FLOAT_EQ(main.ComparisonSamples[0], 11.076f);
    EXPECT_FLOAT_EQ(main.ComparisonSamples[1], 0);
}

TEST_F(ProfileComputation, TheEndOfAProfileLongerThanADayCarriesEveryDay) {
    GfsRecord r = gfsfixtures::FromDepths(std::vector<float>(361, 0), 480);  // 48 hours
    auto doc = Computed(r);
    const ProfileMainMembers& main = profile::State().Main;
    EXPECT_EQ(main.ProfileDuration, 360 * 480);
    EXPECT_EQ(main.ProfileEndDay, main.ProfileStartDay + 2);
    EXPECT_EQ(main.ProfileEndSecond, main.ProfileStartSecond);
}

namespace {

// A profile at one-minute samples: each (depth, count) pair holds that depth for count samples.
std::vector<float> Held(std::initializer_list<std::pair<float, int>> spans) {
    std::vector<float> depths;
    for (const auto& [depth, count] : spans)
        depths.insert(depths.end(), count, depth);
    return depths;
}

}  // namespace

// 1 min at 30 m, 40 min at 21 m: the tables take the time from leaving the surface to the start of the final
// ascent, at the deepest depth. 100 ft for 43 min is the 100 ft / 50 min row: 2 min at 20 ft, 24 at 10 ft, L.
TEST_F(ProfileComputation, AMultiLevelDiveIsReadAtItsDeepestDepthUntilItsFinalAscent) {
    auto doc = Computed(gfsfixtures::FromDepths(Held({{0, 1}, {30, 2}, {21, 41}, {12, 1}, {3, 1}, {0, 2}}), 60));
    const int a = 43;  // the last sample at 21 m
    ASSERT_EQ(doc->DiveEndSample[0], 45);
    EXPECT_EQ(doc->DiveAscentSample[0], a);
    EXPECT_FLOAT_EQ(doc->SampleElapsedTime[a], 43 * 60);
    for (int t : {0, 2}) {  // the Navy tables at 18 and at 9 m/min
        SCOPED_TRACE(t);
        EXPECT_EQ(doc->TableResultTexts[4][t][a], " 30 mt");
        EXPECT_EQ(doc->TableResultTexts[5][t][a], " 50'");
        for (int k = 7; k <= 9; ++k)
            EXPECT_EQ(doc->TableResultTexts[k][t][a], "") << k;
        EXPECT_EQ(doc->TableResultTexts[10][t][a], "  2'");
        EXPECT_EQ(doc->TableResultTexts[11][t][a], " 24'");
        EXPECT_EQ(doc->TableResultTexts[13][t][a], "L");
        EXPECT_EQ(doc->SampleGroupAfterAscent[t][a], 'L');
        EXPECT_FLOAT_EQ(doc->TableStopSeconds[t][a][4], 24 * 60);
    }
    EXPECT_EQ(doc->SampleTableText[a].rfind("immersione a 30.00mt per 43.00' ", 0), 0u) << doc->SampleTableText[a];
    // On the way up the tables keep what they gave at the start of the ascent.
    EXPECT_EQ(doc->SampleTableText[a + 2], doc->SampleTableText[a]);
    // Before it, the time so far at the deepest depth so far.
    EXPECT_EQ(doc->SampleTableText[20].rfind("immersione a 30.00mt per 20.00' ", 0), 0u) << doc->SampleTableText[20];
    // The group the tables give is the one the profile carries over its surface samples.
    EXPECT_EQ(doc->SampleRepetitiveGroup[2][46], 'L');
}

// Where the final ascent starts: the marked ascent while the diver never goes down again after it, else where the
// last rise from below 6 m to 6 m or shallower begins (a stop at 6 m or shallower is part of the ascent, a level
// deeper than 6 m is bottom time, a sensor's jitter of a few decimetres is no level), else, for a dive never
// below 6 m, the last sample from which the depth only decreases to the surface.
TEST_F(ProfileComputation, TheFinalAscentStartsAtTheMarkOrWhereTheLastRiseFromBelowSixMetresBegins) {
    const struct {
        const char* name;
        std::vector<float> depths;
        int mark;  // the sample flagged "R", 0 for none
        int ascent;
        const char* lookup;  // how the tables read the dive at its ascent
    } cases[] = {
        {"square dive", Held({{0, 1}, {18, 4}, {9, 1}, {0, 2}}), 0, 4, "18.00mt per  4.00'"},
        {"stop, unmarked", Held({{0, 1}, {18, 4}, {9, 1}, {5, 3}, {0, 2}}), 0, 4, "18.00mt per  4.00'"},
        {"stops at 6 and 3 m", Held({{0, 1}, {18, 4}, {6, 2}, {3, 3}, {0, 2}}), 0, 4, "18.00mt per  4.00'"},
        {"a level at 9 m on the way up", Held({{0, 1}, {18, 4}, {9, 3}, {5, 3}, {0, 2}}), 0, 7, "18.00mt per  7.00'"},
        {"jitter on the bottom and on the way up", Depths({0, 18, 18.2f, 17.95f, 18.1f, 12, 12.2f, 9, 5, 5, 0, 0}), 0,
         4, "18.2"},
        {"never below 6 m", Held({{0, 1}, {5, 4}, {3, 2}, {0, 2}}), 0, 6, "5.00mt per  6.00'"},
        {"stop, marked", Held({{0, 1}, {18, 4}, {9, 1}, {5, 3}, {0, 2}}), 5, 4, "18.00mt per  4.00'"},
        {"down again after the mark", Held({{0, 1}, {18, 2}, {9, 1}, {18, 2}, {9, 1}, {0, 2}}), 3, 5,
         "18.00mt per  5.00'"},
        {"deepest first, then shallower", Held({{0, 1}, {18, 1}, {12, 4}, {6, 1}, {0, 2}}), 0, 5, "18.00mt per  5.00'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GfsRecord r = gfsfixtures::FromDepths(c.depths, 60);
        if (c.mark > 0)
            r.Flags[c.mark] = 'R';
        auto doc = Computed(r);
        EXPECT_EQ(doc->DiveAscentSample[0], c.ascent);
        EXPECT_EQ(doc->SampleTableText[c.ascent].rfind(std::string("immersione a ") + c.lookup, 0), 0u)
            << doc->SampleTableText[c.ascent];
    }
}

// 18 m for 40 min, 60 min at the surface, 18 m for 30 min. The second dive's times start at its own descent:
// group G after the first, F after 60 min, 36 min of residual nitrogen at 60 ft, so 66 min: the 60 ft / 70 min
// row, 2 min at 10 ft, group K.
TEST_F(ProfileComputation, ALaterDiveCountsItsTimesFromItsOwnDescent) {
    auto doc =
        Computed(gfsfixtures::FromDepths(Held({{0, 1}, {18, 40}, {9, 1}, {0, 61}, {18, 30}, {9, 1}, {0, 2}}), 60));
    ASSERT_EQ(doc->DiveCount, 1);
    const int t = 2;
    const int a0 = 40, s1 = 102, a1 = 132;
    EXPECT_EQ(doc->DiveAscentSample[0], a0);
    EXPECT_EQ(doc->TableResultTexts[5][t][a0], " 40'");
    EXPECT_EQ(doc->TableResultTexts[13][t][a0], "G");
    EXPECT_EQ(doc->DiveStartSample[1], s1);
    EXPECT_EQ(doc->DiveAscentSample[1], a1);
    EXPECT_FLOAT_EQ(doc->SampleElapsedTime[s1 + 1], 60);
    EXPECT_FLOAT_EQ(doc->SampleElapsedTime[a1], 30 * 60);
    EXPECT_FLOAT_EQ(doc->SampleSurfaceInterval[a1], 60);
    EXPECT_EQ(doc->SampleTableText[a1].rfind("immersione a 18.00mt per 30.00' ", 0), 0u) << doc->SampleTableText[a1];
    EXPECT_EQ(doc->TableResultTexts[0][t][a1], "G");
    EXPECT_EQ(doc->TableResultTexts[2][t][a1], "F");
    EXPECT_EQ(doc->TableResultTexts[3][t][a1], " 36'");
    EXPECT_EQ(doc->TableResultTexts[5][t][a1], " 70'");
    EXPECT_EQ(doc->TableResultTexts[11][t][a1], "  2'");
    EXPECT_EQ(doc->TableResultTexts[13][t][a1], "K");
    // No bottom time runs at the surface.
    EXPECT_EQ(doc->SampleTableText[80].rfind("immersione a 0.00mt per  0.00' ", 0), 0u) << doc->SampleTableText[80];
}

// A traced dive cannot see ahead: its bottom time runs on through a shallower level until the ascent is marked,
// and from the mark on the tables keep the time of the sample before it.
TEST_F(ProfileComputation, ATracedMultiLevelDiveCountsItsTimeUntilTheMarkedAscent) {
    profile::DiveState().DiveParameters.SampleCount = 12;
    profile::DiveState().DiveParameters.Interval = 60;
    profile::DiveState().DiveParameters.InertFraction = 0.78f;
    const auto raw = [](float depth) {
        return static_cast<std::int32_t>((1.033 + depth * 0.1026 - 0.001) * 65535 / 6.399 + 0.5);
    };
    profile::DiveState().SensorChannels.FirstRawSample = {60000, raw(0), 20000, 30000};
    ProfileMainMembers& main = profile::State().Main;
    main.LiveRawSample = {60000, raw(0), 20000, 30000};
    auto doc = std::make_unique<Immersione>(Scratch("traced-multilevel.gfs"));
    ASSERT_EQ(doc->TracingMode, 1);
    doc->SelectedTableMethod = 2;
    const float depths[] = {30, 30, 21, 21, 21, 21, 21, 12, 3, 0, 0};
    for (int s = 1; s <= 11; ++s) {
        main.LiveRawSample[1] = raw(depths[s - 1]);
        ComputeProfile(*doc);
        if (s == 6)
            MarkAscentStart(*doc, s);  // the ascent starts after sample 6
    }
    EXPECT_EQ(doc->SampleTableText[6].rfind("immersione a 30.", 0), 0u) << doc->SampleTableText[6];
    EXPECT_NE(doc->SampleTableText[6].find("mt per  6.00' "), std::string::npos) << doc->SampleTableText[6];
    EXPECT_NE(doc->SampleTableText[8].find("mt per  6.00' "), std::string::npos) << doc->SampleTableText[8];
    EXPECT_EQ(doc->DiveEndSample[0], 9);
    EXPECT_EQ(doc->DiveAscentSample[0], 6);
}
