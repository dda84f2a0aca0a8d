#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GfsFixtures.h"
#include "HandFilledDocument.h"
#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "profile/computation/CompartmentTensions.h"
#include "profile/computation/DecoStops.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/MValueHelpers.h"
#include "profile/computation/MethodLimits.h"
#include "profile/computation/ProfileComputation.h"
#include "profile/computation/ProfileState.h"
#include "profile/files/GfsFile.h"
#include "profile/report/DiveReport.h"
#include "support/method_tables.h"
#include "vcl/SaturatingCast.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;

namespace {

constexpr int kUsn6 = 2;   // six compartments, six stops, 9 m/min
constexpr int kDpl8 = 12;  // non-Haldanian

class DecoStops : public HandFilledDocument {
protected:
    void SetUp() override {
        HandFilledDocument::SetUp();
        ComputeInitialTensions(*doc);
        for (int m = 0; m < MethodCapacity; ++m)
            doc->MethodAscentSpeed[m] = 9;
    }

    // Sample s at `metres` with every enabled compartment at air saturation, and compartment 0 of `m` at
    // `first`.
    void SampleAt(int s, float metres, int m = kUsn6, float first = 0.80574f) {
        doc->SampleAmbientPressure[s] = DepthPressure(metres);
        doc->SampleDepth[s] = metres;
        doc->SampleElapsedTime[s] = 600;
        for (int method = 0; method < MethodCapacity; ++method)
            for (int c = 0; c < 16; ++c)
                doc->CompartmentTension[method][c][s] = 0.80574f;
        doc->CompartmentTension[m][0][s] = first;
    }

    static int LevelsWithTime(const Immersione& d, int m, int s) {
        int count = 0;
        for (int i = 0; i < StopLevels; ++i)
            count += d.StopTime[m][s][i] > 0;
        return count;
    }
};

}  // namespace

TEST_F(DecoStops, NoDecompressionTimeIsTheLastStepBeforeTheFirstCompartmentReachesItsSurfaceLimit) {
    SampleAt(1, 30);
    ComputeStopsAndTexts(*doc, 1);
    EXPECT_EQ(doc->MethodDeepestStop[kUsn6][1], 0);
    // The exponential solution: the last 30 s step before the first compartment reaches its surface M-value.
    const double inspired = 0.78 * DepthPressure(30);
    double expected = 1e9;
    for (int c = 0; c < 6; ++c) {
        const double m0 = DecoMethodTable.M0[kUsn6][c];
        if (inspired > m0) {
            const double t = -std::log((inspired - m0) / (inspired - 0.80574)) / DecoMethodTable.K[kUsn6][c];
            expected = std::min(expected, (std::ceil(t / 30) - 1) * 30);
        }
    }
    EXPECT_EQ(expected, 1440);
    EXPECT_EQ(doc->MethodNoDecoTime[kUsn6][1], expected);

    // Shallow enough that even the slowest compartment never reaches its limit: no limit at all.
    SampleAt(2, 5);
    ComputeStopsAndTexts(*doc, 2);
    EXPECT_EQ(doc->MethodNoDecoTime[kUsn6][2], -60.0f);
    EXPECT_EQ(doc->MethodDeepestStop[kUsn6][2], 0);
}

TEST_F(DecoStops, OneStopOfAMinuteAtThreeMetresAndItsTexts) {
    EnableOnly({kUsn6});
    // Compartment 0 just above its surface M-value (3.275): one level down is tolerated.
    SampleAt(3, 3, kUsn6, 3.3f);
    doc->AscentTimeToSurface[kUsn6][3] = 0.5f;
    doc->SampleObservedVentilation[3] = 20;
    struct Case {
        int language;
        std::string first, stop;
    } cases[] = {
        {0, " 3.0mt  1'", " sosta a  3.0mt  1',"},
        {1, " 9.8ft  1'", " stop to  9.8ft  1',"},
        {2, " 3.0mt  1'", " stop to  3.0mt  1',"},  // a French session is metric
    };
    for (const Case& c : cases) {
        shared::State().Language.LanguageIndex = c.language;
        doc->StopTime[kUsn6][3][1] = 0;
        ComputeStopsAndTexts(*doc, 3);
        EXPECT_EQ(doc->MethodDeepestStop[kUsn6][3], 1);
        EXPECT_EQ(doc->StopTime[kUsn6][3][1], 60);
        EXPECT_EQ(doc->FirstStopTime[kUsn6][3], 60);
        EXPECT_EQ(doc->MethodNoDecoTime[kUsn6][3], 0);
        EXPECT_FLOAT_EQ(doc->FirstStopPressure[kUsn6][3], 0.3078f);
        EXPECT_FLOAT_EQ(doc->TotalAscentTime[kUsn6][3], 1.5f);
        const float gas = (1.033f + 0.3078f) * 60;
        EXPECT_FLOAT_EQ(doc->TotalAscentGas[kUsn6][3], gas);
        EXPECT_FLOAT_EQ(doc->MethodNeededReserve[kUsn6][3], 20 * gas / 60);
        EXPECT_EQ(doc->FirstStopText[kUsn6][3], c.first);
        const std::string header = "immersione effettuata a livello del mare,\n";
        const std::string line = "vr 09mt/'  10ft 10' " + c.stop + "  1.50'ris 1.34'deq";
        EXPECT_EQ(doc->SampleMethodText[kUsn6][3], header + line);
        EXPECT_EQ(doc->SampleSummaryText[3], header + line + "\n");
    }
    // A later computation of the same sample starts from the time found less one increment.
    doc->StopTime[kUsn6][3][1] = 600;
    ComputeStopsAndTexts(*doc, 3);
    EXPECT_EQ(doc->StopTime[kUsn6][3][1], 540);
}

TEST_F(DecoStops, WithoutStopsTheTextSaysSoInEveryLanguage) {
    EnableOnly({kUsn6, 9});
    SampleAt(1, 0);
    for (int language : {0, 1, 2}) {
        shared::State().Language.LanguageIndex = language;
        ComputeStopsAndTexts(*doc, 1);
        EXPECT_EQ(doc->SampleMethodText[kUsn6][1],
                  "immersione effettuata a livello del mare,\nvr 09mt/'   0ft 10'  nessuna sosta,  0.00'ris 0.00'deq");
        // Every enabled method has its line in the summary, in method order.
        const std::string line = "vr 09mt/'   0ft 10'  nessuna sosta,  0.00'ris 0.00'deq\n";
        EXPECT_EQ(doc->SampleSummaryText[1], "immersione effettuata a livello del mare,\n" + line + line);
    }
}

namespace {

// What "%4.1f" writes for a depth worked out in the test (none lies on a tie).
std::string Tenths(double value) {
    const long tenths = std::lround(value * 10);
    const std::string text = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
    return std::string(text.size() < 4 ? 4 - text.size() : 0, ' ') + text;
}

// What "%3d" writes.
std::string Width3(long value) {
    const std::string text = std::to_string(value);
    return std::string(text.size() < 3 ? 3 - text.size() : 0, ' ') + text;
}

// The runs of equal values of a scenario after sample a: (value, samples) in order.
std::vector<std::pair<float, int>> HeldRuns(const float* scenario, int a, int n) {
    std::vector<std::pair<float, int>> runs;
    for (int k = a + 1; k < n; ++k) {
        if (!runs.empty() && runs.back().first == scenario[k])
            ++runs.back().second;
        else
            runs.emplace_back(scenario[k], 1);
    }
    std::erase_if(runs, [](const auto& run) { return run.second < 2; });
    return runs;
}

}  // namespace

TEST_F(DecoStops, EachStopIsShownAtTheDepthOfThePressureItWasWorkedOutAt) {
    // A 33 m dive of 48 minutes at a 1500 m site in fresh water, and the same dive at sea level in sea water, each
    // opened from its file; method Bh16 at the end of the bottom. Every stop was worked out at the site's pressure
    // plus its level's steps of 0.3078 kg/cm2, so it lies at 0.3078 x level x 10 / density metres of that water:
    // in the method's text in the three languages, the first stop's text and pressure, and the method's ascent
    // scenario. The air tables, sea-level tables used at altitude, keep their stops scaled by the site's pressure.
    struct Case {
        const char* name;
        float site, density;
        // The stops' texts, deepest first, written down from the formula, and their minutes where known apart.
        std::vector<std::string> metres;
        std::vector<int> minutes;
    };
    const Case cases[] = {
        // The minutes at altitude are those an independent decompression program gives at those depths.
        {"1500 m, fresh water", gfsfixtures::kAltitudeSitePressure, 1.0f, {" 9.2", " 6.2", " 3.1"}, {4, 14, 34}},
        {"sea level, sea water", 1.033f, 1.026f, {" 9.0", " 6.0", " 3.0"}, {}},
    };
    DecoMethodTable = InitialDecoMethodTable();
    SetUpRevision6Methods();
    constexpr int kBh16 = 9;
    constexpr double kStep = 0.3078;
    const int s = gfsfixtures::kAltitudeBottomEnd;
    for (const Case& k : cases) {
        const std::string path = Scratch(std::string(k.name) + ".gfs");
        ASSERT_TRUE(WriteGfsFile(gfsfixtures::ThirtyThreeMetresAtSite(k.site, k.density), path));
        auto d = std::make_unique<Immersione>(path);
        ASSERT_FLOAT_EQ(d->SiteAtmosphericPressure, k.site) << k.name;
        const int deepest = d->MethodDeepestStop[kBh16][s];
        ASSERT_EQ(deepest, static_cast<int>(k.metres.size())) << k.name;
        for (int language : {0, 1, 2}) {
            shared::State().Language.LanguageIndex = language;
            ComputeStopsAndTexts(*d, s);
            std::string stops, first;
            for (int i = deepest; i > 0; --i) {
                const double metres = kStep * i * 10 / k.density;
                if (language == 0) {
                    ASSERT_EQ(Tenths(metres), k.metres[deepest - i]) << k.name;
                    if (!k.minutes.empty())
                        EXPECT_EQ(std::lround(d->StopTime[kBh16][s][i] / 60), k.minutes[deepest - i]) << k.name << i;
                }
                const std::string depth =
                    language == 1 ? Tenths(metres * 3.280829131138021) + "ft" : Tenths(metres) + "mt";
                const std::string minutes = Width3(std::lround(d->StopTime[kBh16][s][i] / 60)) + "'";
                stops += (language == 0 ? " sosta a " : " stop to ") + depth + minutes + ",";
                if (i == deepest)
                    first = depth + minutes;
            }
            const std::string& text = d->SampleMethodText[kBh16][s];
            EXPECT_NE(text.find(stops), std::string::npos) << k.name << "\n" << stops << "\n" << text;
            EXPECT_NE(d->SampleSummaryText[s].find(stops), std::string::npos) << k.name;
            EXPECT_EQ(d->FirstStopText[kBh16][s], first) << k.name;
        }
        shared::State().Language.LanguageIndex = 0;
        EXPECT_FLOAT_EQ(d->FirstStopPressure[kBh16][s], static_cast<float>(kStep * deepest)) << k.name;

        // The ascent from the end of the bottom holds each stop at the site's pressure plus its level's steps for
        // its own time, as far as the samples go.
        const int n = d->Record.Number_of_samplings;
        const float p0 = d->SampleAmbientPressure[0];
        ComputeTankScenarios(*d, s);
        const auto method = HeldRuns(d->ScenarioMethodPressure[kBh16], s, n);
        ASSERT_GE(method.size(), 2u) << k.name;
        EXPECT_NEAR(method[0].first, p0 + kStep * deepest, 1e-5) << k.name;
        EXPECT_EQ(method[0].second * d->Record.Interval_between_samplings_seconds, d->StopTime[kBh16][s][deepest])
            << k.name;
        EXPECT_NEAR(method[1].first, p0 + kStep * (deepest - 1), 1e-5) << k.name;

        // The air tables: stops a table step apart in the table's water, scaled by the site's pressure (at altitude
        // the tables are read in fresh water), in the report and in their scenarios.
        const double tableWater = k.site < 1.032 ? 1.0 : k.density;
        int tableRuns = 0;  // held below the surface
        for (int t = 0; t < d->AscentMethodCount; ++t) {
            const double step = d->AscentMethodPressureStep[t];
            EXPECT_NEAR(d->AscentMethodStopStepMetres[t], k.site * step * 10 / tableWater / 1.033, 1e-4) << t;
            for (const auto& [held, samples] : HeldRuns(d->ScenarioTablePressure[t], s, n)) {
                const double levels = (held - p0) / (step * k.site / 1.033 / k.density);
                EXPECT_NEAR(levels, std::round(levels), 1e-3) << k.name << " table " << t;
                tableRuns += std::round(levels) >= 1;
            }
        }
        EXPECT_GT(tableRuns, 0) << k.name;
    }
    DecoMethodTable = InitialDecoMethodTable();
}

TEST_F(DecoStops, CeilingsBeyondTheMethodsStopsAndTheStopTable) {
    EnableOnly({kUsn6});
    // Level 7 is the ceiling of compartment 0 at 9.5: past method 2's six stops, so no stop follows it.
    SampleAt(1, 30, kUsn6, 9.5f);
    ComputeStopsAndTexts(*doc, 1);
    EXPECT_EQ(doc->MethodDeepestStop[kUsn6][1], 7);
    EXPECT_EQ(main->StopTableOverflow[kUsn6], 1);
    EXPECT_TRUE(ScheduleBeyondTable(*doc, kUsn6, 1));
    EXPECT_TRUE(doc->SampleMethodText[kUsn6][1].ends_with(", oltre i limiti del metodo, risalita incompleta"));
    EXPECT_EQ(doc->StopLevelClamped[kUsn6], 0);
    EXPECT_GT(doc->StopTime[kUsn6][1][7], 0);
    EXPECT_EQ(LevelsWithTime(*doc, kUsn6, 1), 1);

    // A ceiling deeper than the 60 levels kept is worked at level 59 and flagged.
    SampleAt(2, 30, kUsn6, 100);
    ComputeStopsAndTexts(*doc, 2);
    EXPECT_EQ(doc->MethodDeepestStop[kUsn6][2], 59);
    EXPECT_EQ(doc->StopLevelClamped[kUsn6], 1);
    EXPECT_GT(doc->StopTime[kUsn6][2][59], 0);
    EXPECT_EQ(LevelsWithTime(*doc, kUsn6, 2), 1);
    // The next sample's stops stay untouched.
    EXPECT_EQ(LevelsWithTime(*doc, kUsn6, 3), 0);
}

TEST_F(DecoStops, AStopThatNeverClearsEndsAfterTheRoundLimitWithAQuestionMark) {
    EnableOnly({kUsn6});
    // At 30 % of the M-value the slowest compartment is never tolerated a level up.
    doc->Record.Percentage_of_value_M = 30;
    SampleAt(1, 9);
    ComputeStopsAndTexts(*doc, 1);
    const int deepest = doc->MethodDeepestStop[kUsn6][1];
    ASSERT_EQ(deepest, 3);
    EXPECT_GE(doc->StopTime[kUsn6][1][deepest], 5000 * 60);
    EXPECT_EQ(doc->FirstStopText[kUsn6][1], " 9.0mt ?' senza fine");
    // Said to be a stop the method cannot clear, with no minutes and no totals; none of the stops the search gave
    // up on is counted in them.
    EXPECT_TRUE(StopUncleared(*doc, kUsn6, 1, deepest));
    const std::string& text = doc->SampleMethodText[kUsn6][1];
    EXPECT_NE(text.find(" sosta a  9.0mt che il metodo non pu\xF2 concludere,"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with(" tempo di risalita non calcolabile col metodo")) << text;
    float counted = doc->AscentTimeToSurface[kUsn6][1];
    for (int i = 1; i <= deepest; ++i)
        if (!StopUncleared(*doc, kUsn6, 1, i))
            counted += doc->StopTime[kUsn6][1][i] / 60;
    EXPECT_NEAR(doc->TotalAscentTime[kUsn6][1], counted, 0.01);
    EXPECT_LT(doc->TotalAscentTime[kUsn6][1], 5000);
    EXPECT_EQ(main->DebugMethodText, "2");
    EXPECT_NE(main->DebugValueText, "");
    EXPECT_EQ(LevelsWithTime(*doc, kUsn6, 1), 3);
}

// The debug window the application installs is told what a search at its limit found, as the main window's
// members keep it.
TEST_F(DecoStops, ASearchAtItsLimitTellsTheDebugWindow) {
    std::vector<std::pair<std::string, std::string>> shown;
    ShowStopSearchFigures = [&](const std::string& method, const std::string& value) {
        shown.emplace_back(method, value);
    };
    EnableOnly({kUsn6});
    // Just deep enough for the slowest compartment to reach its limit at all: hours of no-decompression time, and
    // the search runs past its count.
    float metres = 5;
    for (; metres < 30 && doc->MethodNoDecoTime[kUsn6][1] <= 0; metres += 0.25f) {
        SampleAt(1, metres);
        ComputeStopsAndTexts(*doc, 1);
    }
    EXPECT_GT(doc->MethodNoDecoTime[kUsn6][1], 3 * 3600) << metres;
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), std::make_pair(std::string("nloop1"), std::string("5000")));
    // A stop that never clears: the method and the tension still above the tolerated one.
    shown.clear();
    doc->Record.Percentage_of_value_M = 30;
    SampleAt(2, 9);
    ComputeStopsAndTexts(*doc, 2);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), std::make_pair(main->DebugMethodText, main->DebugValueText));
    EXPECT_EQ(shown.back().first, "2");
    // Without a window the figures are only kept.
    ShowStopSearchFigures = nullptr;
    main->DebugMethodText.clear();
    ComputeStopsAndTexts(*doc, 2);
    EXPECT_EQ(main->DebugMethodText, "2");
}

TEST_F(DecoStops, ANonHaldanianMethodCouplesItsCompartmentsInBothSearches) {
    EnableOnly({kDpl8});
    SampleAt(1, 30, kDpl8);
    // At level 2 the second compartment, fed by a loaded first one, needs the longer stop.
    SampleAt(2, 9, kDpl8, 4.4f);
    doc->CompartmentTension[kDpl8][1][2] = 4.2f;
    ComputeStopsAndTexts(*doc, 1);
    ComputeStopsAndTexts(*doc, 2);
    const float coupledNoDeco = doc->MethodNoDecoTime[kDpl8][1];
    const float coupledStop = doc->StopTime[kDpl8][2][doc->MethodDeepestStop[kDpl8][2]];
    ASSERT_GT(coupledNoDeco, 0);
    ASSERT_GT(doc->MethodDeepestStop[kDpl8][2], 0);

    DecoMethodTable.NonHaldanian[kDpl8] = 0;
    doc->StopTime[kDpl8][2][doc->MethodDeepestStop[kDpl8][2]] = 0;
    ComputeStopsAndTexts(*doc, 1);
    ComputeStopsAndTexts(*doc, 2);
    EXPECT_NE(doc->MethodNoDecoTime[kDpl8][1], coupledNoDeco);
    EXPECT_NE(doc->StopTime[kDpl8][2][doc->MethodDeepestStop[kDpl8][2]], coupledStop);
}

TEST_F(DecoStops, TankScenariosHoldEachStopForItsOwnTime) {
    EnableOnly({kUsn6});
    // Down to 2.0 kg/cm² from sample 2, the ascent from sample 4.
    for (int s = 2; s <= 4; ++s)
        doc->SampleAmbientPressure[s] = 2.0f;
    doc->CurrentDiveStartSample = 2;
    doc->SampleMaxDepthSample[4] = 3;
    doc->ScenarioTablePressure[0][1] = 99;  // before the dive: left alone
    // Table method 0: one stop of two minutes, two steps above the surface.
    doc->TableStopSeconds[0][4][4] = 120;
    doc->AscentMethodPressureStep[0] = 0.15f;
    doc->AscentMethodSiteSpeed[0] = 9;
    // Method 2: a minute at level 2, two minutes at level 1.
    doc->MethodDeepestStop[kUsn6][4] = 2;
    doc->StopTime[kUsn6][4][2] = 60;
    doc->StopTime[kUsn6][4][1] = 120;

    ComputeTankScenarios(*doc, 4);
    const float tableStop = 1.033f + 0.15f * 2 / 1.026f;
    const float expectedTable[] = {1.033f, 99, 2, 2, 2, tableStop, tableStop, 1.033f, 1.033f, 1.033f};
    for (int k = 0; k < 10; ++k)
        EXPECT_FLOAT_EQ(doc->ScenarioTablePressure[0][k], expectedTable[k]) << k;
    // The method's stops are held at the pressures they were worked out at: two and one steps above the surface.
    const float level2 = 1.033f + 0.3078f * 2, level1 = 1.033f + 0.3078f;
    const float expectedMethod[] = {1.033f, 0, 2, 2, 2, level2, level1, level1, 1.033f, 1.033f};
    for (int k = 0; k < 10; ++k)
        EXPECT_FLOAT_EQ(doc->ScenarioMethodPressure[kUsn6][k], expectedMethod[k]) << k;
    EXPECT_FLOAT_EQ(doc->ScenarioMethodPressureScale[kUsn6][5], level2 / 10);
    EXPECT_FLOAT_EQ(doc->ScenarioMethodInertScale[kUsn6][5], (10 - level2 * 0.78f) / 10);

    // On nitrox the tables see the dive as equivalent air.
    for (int s = 0; s < ProfileSamples; ++s)
        doc->NitrogenFraction(s) = 0.68f;
    ComputeTankScenarios(*doc, 4);
    EXPECT_FLOAT_EQ(doc->ScenarioTablePressure[0][3], 0.68f / 0.78f * 2);
    EXPECT_FLOAT_EQ(doc->ScenarioMethodPressure[kUsn6][3], 2);
}

namespace {

// The stops and the no-decompression time of method m at sample s worked out round by round exactly as the
// search is worded, without any shortcut: the oracle for the computation's.
struct RoundByRound {
    int deepest = 0;
    std::array<float, StopLevels> stop{};
    float noDeco = 0;
    float ascentTime = 0, ascentGas = 0;
};

RoundByRound WorkRoundByRound(const Immersione& d, int m, int s) {
    const DecoMethodTableData& t = DecoMethodTable;
    const int n = t.CompartmentCount[m];
    const float f = d.NitrogenFraction(s), patm = d.SiteAtmosphericPressure, step = t.StopPressureStep[m];
    const long double inc = t.StopTimeIncrement[m];
    std::array<float, 16> w{};
    for (int c = 0; c < n; ++c)
        w[c] = d.CompartmentTension[m][c][s];
    auto tensions = [&](float inspired, const std::array<long double, 16>& time) {
        std::array<float, 16> next{};
        for (int c = 0; c < n; ++c) {
            const long double e = std::exp(-static_cast<long double>(t.K[m][c]) * time[c]);
            const long double e0 = std::exp(-static_cast<long double>(t.K[m][0]) * time[0]);
            long double v = inspired - (static_cast<long double>(inspired) - w[c]) * e;
            if (t.NonHaldanian[m] == 1 && c >= 1)
                v += static_cast<long double>(t.K[m][c]) / (static_cast<long double>(t.K[m][c]) - t.K[m][0]) *
                     (static_cast<long double>(inspired) - w[0]) * (e - e0);
            next[c] = static_cast<float>(v);
        }
        return next;
    };
    RoundByRound r;
    r.ascentTime = d.AscentTimeToSurface[m][s];
    r.ascentGas = d.AscentGasToSurface[m][s];
    for (int c = 0; c < n; ++c) {
        int j = 0;
        while (j < StopLevels &&
               !(PersonalReducedMValue(d, m, c, static_cast<float>(patm + (long double)j * step), f) > w[c]))
            ++j;
        r.deepest = std::min(std::max(r.deepest, j), StopLevels - 1);
    }
    for (int i = r.deepest; i > 0 && (i == r.deepest || i < t.MaxStopCount[m]); --i) {
        const float pressure = static_cast<float>(patm + (long double)i * step);
        const float above = static_cast<float>((long double)pressure - step);
        const float inspired = static_cast<float>((long double)f * pressure);
        long double seconds = inc;
        std::array<float, 16> next{};
        bool gaveUp = false;
        for (int round = 1;; ++round) {
            std::array<long double, 16> time;
            time.fill(seconds);
            next = tensions(inspired, time);
            int failing = -1;
            for (int c = 0; c < n && failing < 0; ++c)
                if (PersonalReducedMValue(d, m, c, above, f) < next[c])
                    failing = c;
            if (failing < 0)
                break;
            seconds += inc;
            if (round >= 5000) {
                for (int c = failing + 1; c < n; ++c)
                    if (PersonalReducedMValue(d, m, c, above, f) < next[c])
                        seconds += inc;
                gaveUp = true;
                break;
            }
        }
        w = next;
        r.stop[i] = static_cast<float>(seconds);
        // A stop the search gave up on is no time of the ascent.
        if (gaveUp)
            continue;
        r.ascentTime = static_cast<float>(r.ascentTime + seconds / 60);
        r.ascentGas = static_cast<float>(
            r.ascentGas + static_cast<long double>(TemperatureFactor(d.SampleTemperature[s])) * pressure * seconds);
    }
    if (r.deepest == 0 && static_cast<float>((long double)f * d.SampleAmbientPressure[s]) >=
                              PersonalReducedMValue(d, m, n - 1, patm, f)) {
        const float inspired = static_cast<float>((long double)f * d.SampleAmbientPressure[s]);
        std::array<long double, 16> time;
        time.fill(inc / 2);
        for (bool reached = false; !reached;) {
            const std::array<float, 16> next = tensions(inspired, time);
            for (int c = 0; c < n; ++c) {
                if (PersonalReducedMValue(d, m, c, patm, f) > next[c])
                    time[c] += inc / 2;
                else
                    reached = true;
            }
        }
        // The step at which a compartment reached its limit is one too long.
        r.noDeco = static_cast<float>(*std::min_element(time.begin(), time.begin() + n) - inc / 2);
    } else if (r.deepest == 0) {
        r.noDeco = -60;
    }
    return r;
}

}  // namespace

TEST_F(DecoStops, EveryMethodAgreesWithTheRoundByRoundSearchAlongADeepDive) {
    // A square dive to 45 m for 35 minutes and a direct ascent, every sixth sample checked, by all methods,
    // with the diver's percentages lowered on the second pass (stops that never clear included).
    DecoMethodTable.MethodEnabled.fill(1);
    doc->Record.Interval_between_samplings_seconds = 20;
    int withStops = 0, neverClearing = 0, withNoDeco = 0;
    for (int pass = 0; pass < 2; ++pass) {
        doc->Record.Percentage_of_value_M = pass == 0 ? 100 : 90;
        doc->Record.Percentage_of_the_gradient_of_value_M = pass == 0 ? 100 : 80;
        auto fresh = std::make_unique<Immersione>(*main);
        fresh->Record = doc->Record;
        fresh->SiteAtmosphericPressure = 1.033f;
        fresh->TracingMode = 0;
        for (int s = 0; s < 140; ++s) {
            const float minutes = s / 3.0f;
            const float depth = std::max(0.0f, std::min({minutes * 20, 45.0f, 45 - (minutes - 35) * 9}));
            fresh->SampleAmbientPressure[s] = DepthPressure(depth);
            fresh->NitrogenFraction(s) = 0.78f;
        }
        ComputeInitialTensions(*fresh);
        for (int s = 1; s < 140; ++s) {
            UpdateTensions(*fresh, s);
            if (s % 6 != 0)
                continue;
            ComputeStopsAndTexts(*fresh, s);
            for (int m = 0; m < MethodCapacity; ++m) {
                const RoundByRound expected = WorkRoundByRound(*fresh, m, s);
                withStops += expected.deepest > 0;
                withNoDeco += expected.noDeco > 0;
                neverClearing += *std::max_element(expected.stop.begin(), expected.stop.end()) >= 5000 * 60;
                ASSERT_EQ(fresh->MethodDeepestStop[m][s], expected.deepest) << pass << " " << m << " " << s;
                for (int i = 0; i < StopLevels; ++i)
                    ASSERT_EQ(fresh->StopTime[m][s][i], expected.stop[i]) << pass << " " << m << " " << s << " " << i;
                if (expected.deepest == 0 && expected.noDeco > 0) {
                    ASSERT_EQ(fresh->MethodNoDecoTime[m][s], expected.noDeco) << pass << " " << m << " " << s;
                }
            }
        }
    }
    // The comparison saw all three kinds of answer.
    EXPECT_GT(withStops, 0);
    EXPECT_GT(withNoDeco, 0);
    EXPECT_GT(neverClearing, 0);
}

namespace {

// The trapezoidal step of every compartment from the stored tensions of the sample before.
float SteppedTension(const Immersione& d, int m, int c, int s) {
    const DecoMethodTableData& t = DecoMethodTable;
    const long double dt = d.Record.Interval_between_samplings_seconds;
    long double drive =
        (static_cast<long double>(d.SampleAmbientPressure[s]) + d.SampleAmbientPressure[s - 1]) * d.NitrogenFraction(s);
    if (t.NonHaldanian[m] == 1 && c >= 1)
        drive = static_cast<long double>(d.CompartmentTension[m][0][s]) + d.CompartmentTension[m][0][s - 1];
    const long double k = static_cast<long double>(t.K[m][c]) * t.UptakeFactorA[m] * t.UptakeFactorB[m] * dt;
    const long double previous = d.CompartmentTension[m][c][s - 1];
    return static_cast<float>((k * (drive - previous) + 2 * previous) / (k + 2));
}

GfsRecord ReducedLimits(GfsRecord record) {
    record.Percentage_of_value_M = 85;
    record.Percentage_of_the_gradient_of_value_M = 70;
    return record;
}

TEST_F(DecoStops, WholeProfilesComputedAgreeWithTheRoundByRoundSearchBitForBit) {
    // Every stored answer of every enabled method at every sample, against the search worked round by round,
    // with the tables as the program starts with them; the two-dive profile also with the tables as built and
    // all sixteen methods, the coupled ones among them.
    struct Case {
        const char* name;
        GfsRecord record;
        bool allMethods, startTables;
    };
    const Case cases[] = {
        {"air square", gfsfixtures::AirSquareDive(), false, true},
        {"nitrox", gfsfixtures::NitroxDive(), false, true},
        {"deep", gfsfixtures::DeepDive(), false, true},
        {"two dives", gfsfixtures::TwoDiveProfile(), false, true},
        {"two dives, all methods", gfsfixtures::TwoDiveProfile(), true, false},
        // Right after the same profile with the same tables: nothing worked out for the diver's limits before
        // may be used again.
        {"two dives, all methods, reduced limits", ReducedLimits(gfsfixtures::TwoDiveProfile()), true, false},
    };
    int coupledLongStops = 0, coupledNeverClearing = 0, withNoDeco = 0;
    for (const Case& k : cases) {
        DecoMethodTable = InitialDecoMethodTable();
        if (k.startTables)
            CopyRevision6Tables();
        for (int m = 0; m < MethodCapacity; ++m)
            ConvertMValuesToAB(m);
        if (k.allMethods)
            DecoMethodTable.MethodEnabled.fill(1);
        auto d = std::make_unique<Immersione>(profile::State().Main);
        d->Record = k.record;
        d->TracingMode = 0;
        PrepareWorkingValues(*d, profile::State().DecoTableChoices);
        SelectDecoMethod(*d, k.record.Number_of_used_decompression_algorithm);
        d->SelectedTableMethod = 2;
        ComputeProfile(*d);
        const int n = d->Record.Number_of_samplings;
        for (int s = 0; s < n; ++s) {
            for (int m = 0; m < MethodCapacity; ++m) {
                if (!DecoMethodTable.MethodEnabled[m])
                    continue;
                const std::string where =
                    std::string(k.name) + " method " + std::to_string(m) + " sample " + std::to_string(s);
                for (int c = 0; c < DecoMethodTable.CompartmentCount[m] && s > 0; ++c)
                    ASSERT_EQ(d->CompartmentTension[m][c][s], SteppedTension(*d, m, c, s)) << where << " " << c;
                const RoundByRound expected = WorkRoundByRound(*d, m, s);
                ASSERT_EQ(d->MethodDeepestStop[m][s], expected.deepest) << where;
                for (int i = 0; i < StopLevels; ++i)
                    ASSERT_EQ(d->StopTime[m][s][i], expected.stop[i]) << where << " level " << i;
                ASSERT_EQ(d->MethodNoDecoTime[m][s], expected.noDeco) << where;
                ASSERT_EQ(d->TotalAscentTime[m][s], expected.ascentTime) << where;
                ASSERT_EQ(d->TotalAscentGas[m][s], expected.ascentGas) << where;
                if (expected.deepest > 0) {
                    ASSERT_EQ(d->FirstStopTime[m][s], expected.stop[expected.deepest]) << where;
                }
                const float longest = *std::max_element(expected.stop.begin(), expected.stop.end());
                if (DecoMethodTable.NonHaldanian[m] == 1) {
                    coupledNeverClearing += longest >= 5000 * 60;
                    coupledLongStops += longest >= 20 * 60 && longest < 5000 * 60;
                }
                withNoDeco += expected.noDeco > 0;
            }
        }
    }
    // The coupled methods needed long stops, stops that never clear, and no-decompression searches.
    EXPECT_GT(coupledLongStops, 0);
    EXPECT_GT(coupledNeverClearing, 0);
    EXPECT_GT(withNoDeco, 0);
}

TEST_F(DecoStops, ChangedRatesAndIncrementsAreNotAnsweredFromWhatWasKept) {
    // The two-dive profile with all sixteen methods fills every method's kept decays, tolerated tensions and
    // texts; then some methods' rates, others' stop increments and the gas change, and the profile computed
    // again must agree with the search worked round by round (which keeps nothing).
    DecoMethodTable = InitialDecoMethodTable();
    for (int m = 0; m < MethodCapacity; ++m)
        ConvertMValuesToAB(m);
    DecoMethodTable.MethodEnabled.fill(1);
    auto compute = [](const GfsRecord& record) {
        auto d = std::make_unique<Immersione>(profile::State().Main);
        d->Record = record;
        d->TracingMode = 0;
        PrepareWorkingValues(*d, profile::State().DecoTableChoices);
        SelectDecoMethod(*d, record.Number_of_used_decompression_algorithm);
        d->SelectedTableMethod = 2;
        ComputeProfile(*d);
        return d;
    };
    compute(gfsfixtures::TwoDiveProfile());
    for (int m = 0; m < MethodCapacity; ++m) {
        if (m % 3 == 0) {
            for (int c = 0; c < DecoMethodTable.CompartmentCount[m]; ++c)
                DecoMethodTable.K[m][c] *= 1.07f;
        } else if (m % 3 == 1) {
            DecoMethodTable.StopTimeIncrement[m] = 40;
        }
    }
    int withStops = 0, withNoDeco = 0;
    for (const GfsRecord& record : {gfsfixtures::TwoDiveProfile(), gfsfixtures::NitroxDive()}) {
        const auto d = compute(record);
        for (int s = 0; s < d->Record.Number_of_samplings; ++s) {
            for (int m = 0; m < MethodCapacity; ++m) {
                const std::string where = "method " + std::to_string(m) + " sample " + std::to_string(s);
                const RoundByRound expected = WorkRoundByRound(*d, m, s);
                withStops += expected.deepest > 0;
                withNoDeco += expected.noDeco > 0;
                ASSERT_EQ(d->MethodDeepestStop[m][s], expected.deepest) << where;
                for (int i = 0; i < StopLevels; ++i)
                    ASSERT_EQ(d->StopTime[m][s][i], expected.stop[i]) << where << " level " << i;
                ASSERT_EQ(d->MethodNoDecoTime[m][s], expected.noDeco) << where;
                ASSERT_EQ(d->TotalAscentTime[m][s], expected.ascentTime) << where;
                ASSERT_EQ(d->TotalAscentGas[m][s], expected.ascentGas) << where;
            }
        }
    }
    EXPECT_GT(withStops, 0);
    EXPECT_GT(withNoDeco, 0);
    DecoMethodTable = InitialDecoMethodTable();
}

TEST_F(DecoStops, SampleLimitsFollowChangedPressureGasMethodRowsAndDiversLimits) {
    // A 30 m bottom whose gas switches back and forth, then an ascent; part way the methods' M-value rows and
    // reductions and the diver's limits change between two samples at the same pressure and gas. Every sample's
    // M-values, tolerated tensions, percentages and margins must be what the helpers give worked out afresh, and
    // the stops and no-decompression times what the round-by-round search gives.
    DecoMethodTable.MethodEnabled.fill(1);
    doc->Record.Interval_between_samplings_seconds = 20;
    auto fresh = std::make_unique<Immersione>(*main);
    fresh->Record = doc->Record;
    fresh->Record.Percentage_of_value_M = 100;
    fresh->Record.Percentage_of_the_gradient_of_value_M = 100;
    fresh->SiteAtmosphericPressure = 1.033f;
    fresh->TracingMode = 0;
    constexpr int kSamples = 120;
    for (int s = 0; s < kSamples; ++s) {
        const float depth = s < 3 ? s * 10.0f : s < 80 ? 30.0f : std::max(0.0f, 30 - (s - 80) * 1.5f);
        fresh->SampleAmbientPressure[s] = DepthPressure(depth);
        fresh->NitrogenFraction(s) = (s / 10) % 2 == 1 && s < 80 ? 0.64f : 0.78f;
    }
    ComputeInitialTensions(*fresh);
    int compared = 0, withStops = 0, withNoDeco = 0;
    for (int s = 1; s < kSamples; ++s) {
        if (s == 35) {
            for (int m = 0; m < MethodCapacity; ++m) {
                for (int c = 0; c < DecoMethodTable.CompartmentCount[m]; ++c) {
                    if (m % 4 == 0)
                        DecoMethodTable.M0[m][c] *= 1.03f;
                    else if (m % 4 == 1)
                        DecoMethodTable.DM[m][c] *= 0.97f;
                    else if (m % 4 == 2)
                        DecoMethodTable.MValuePercent[m][c] = 90;
                    else
                        DecoMethodTable.GradientPercent[m][c] = 85;
                }
            }
        } else if (s == 45) {
            fresh->Record.Percentage_of_value_M = 90;
        } else if (s == 55) {
            fresh->Record.Percentage_of_the_gradient_of_value_M = 80;
        }
        UpdateTensions(*fresh, s);
        const float p = fresh->SampleAmbientPressure[s];
        const float f = fresh->NitrogenFraction(s);
        for (int m = 0; m < MethodCapacity; ++m) {
            for (int c = 0; c < DecoMethodTable.CompartmentCount[m]; ++c) {
                const std::string where = "method " + std::to_string(m) + " compartment " + std::to_string(c) +
                                          " sample " + std::to_string(s);
                const float tension = fresh->CompartmentTension[m][c][s];
                const float mValue = MValueAtPressure(m, c, p);
                const float tolerated = PersonalReducedMValue(*fresh, m, c, p, f);
                ASSERT_EQ(fresh->CompartmentMValue[m][c][s], mValue) << where;
                ASSERT_EQ(fresh->CompartmentToleratedTension[m][c][s], tolerated) << where;
                ASSERT_EQ(fresh->CompartmentMargin[m][c][s], tolerated - tension) << where;
                ASSERT_EQ(fresh->CompartmentMValuePercent[m][c][s],
                          static_cast<float>(static_cast<long double>(tension) / mValue * 100))
                    << where;
                ASSERT_EQ(fresh->CompartmentGradientPercent[m][c][s], GradientPercentOverAmbient(*fresh, m, c, s))
                    << where;
                ASSERT_EQ(fresh->CompartmentInspiredGradientPercent[m][c][s],
                          GradientPercentOverInspired(*fresh, m, c, s))
                    << where;
                ++compared;
            }
        }
        if (s % 4 != 0 && s < 100)
            continue;
        ComputeStopsAndTexts(*fresh, s);
        for (int m = 0; m < MethodCapacity; ++m) {
            const std::string where = "method " + std::to_string(m) + " sample " + std::to_string(s);
            const RoundByRound expected = WorkRoundByRound(*fresh, m, s);
            withStops += expected.deepest > 0;
            withNoDeco += expected.noDeco > 0;
            ASSERT_EQ(fresh->MethodDeepestStop[m][s], expected.deepest) << where;
            for (int i = 0; i < StopLevels; ++i)
                ASSERT_EQ(fresh->StopTime[m][s][i], expected.stop[i]) << where << " level " << i;
            ASSERT_EQ(fresh->MethodNoDecoTime[m][s], expected.noDeco) << where;
        }
    }
    EXPECT_GT(compared, 0);
    EXPECT_GT(withStops, 0);
    EXPECT_GT(withNoDeco, 0);
    DecoMethodTable = InitialDecoMethodTable();
}

// FNV-1a over the bytes given, in order.
struct Digest {
    std::uint64_t value = 14695981039346656037ULL;
    void Add(const void* bytes, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            value ^= static_cast<const unsigned char*>(bytes)[i];
            value *= 1099511628211ULL;
        }
    }
    template <class T>
    void AddArray(const T& values) {
        Add(&values, sizeof values);
    }
    void AddText(const std::string& text) {
        const std::uint64_t size = text.size();
        Add(&size, sizeof size);
        Add(text.data(), text.size());
    }
};

TEST_F(DecoStops, SixteenMethodProfileOpenedFromAFileKeepsEveryResultAndItsReport) {
    // The user's path with every method enabled: the two-dive file opened from disk and its report built. Every
    // stored result, text and report line is compared, through digests taken from the computation before the stop
    // search kept anything between samples, with what it gives now.
    DecoMethodTable = InitialDecoMethodTable();
    CopyRevision6Tables();
    for (int m = 0; m < MethodCapacity; ++m)
        ConvertMValuesToAB(m);
    DecoMethodTable.MethodEnabled.fill(1);
    const std::string path = Scratch("two dives.gfs");
    ASSERT_TRUE(WriteGfsFile(gfsfixtures::TwoDiveProfile(), path));
    auto d = std::make_unique<Immersione>(path);
    const int last = BuildDiveReport(*d, d->SelectedMethod, d->Record.Number_of_samplings);
    EXPECT_EQ(d->DiveAscentSample[0], 90);  // 30:00, where the slow rise from 40 m begins

    Digest numbers, texts, report;
    numbers.AddArray(d->CompartmentTension);
    numbers.AddArray(d->CompartmentMValue);
    numbers.AddArray(d->CompartmentToleratedTension);
    numbers.AddArray(d->CompartmentMValuePercent);
    numbers.AddArray(d->CompartmentGradientPercent);
    numbers.AddArray(d->CompartmentInspiredGradientPercent);
    numbers.AddArray(d->CompartmentMargin);
    numbers.AddArray(d->MethodLeadingCompartment);
    numbers.AddArray(d->AscentTimeToSurface);
    numbers.AddArray(d->AscentGasToSurface);
    numbers.AddArray(d->MethodDeepestStop);
    numbers.AddArray(d->StopTime);
    numbers.AddArray(d->FirstStopTime);
    numbers.AddArray(d->FirstStopPressure);
    numbers.AddArray(d->MethodNoDecoTime);
    numbers.AddArray(d->TotalAscentTime);
    numbers.AddArray(d->TotalAscentGas);
    numbers.AddArray(d->MethodNeededReserve);
    numbers.AddArray(d->ScenarioMethodPressure);
    numbers.AddArray(d->StopLevelClamped);
    numbers.AddArray(d->Main.StopTableOverflow);
    numbers.AddArray(d->TableDecoMinutes);
    numbers.AddArray(d->TableStopSeconds);
    numbers.AddArray(d->SampleGroupAfterAscent);
    numbers.AddArray(d->MostDemandingTable);
    numbers.AddArray(d->LeastDemandingTable);
    for (int s = 0; s < ProfileSamples; ++s) {
        texts.AddText(d->SampleSummaryText[s]);
        texts.AddText(d->SampleTableText[s]);
        for (int m = 0; m < ProfileMethods; ++m) {
            texts.AddText(d->SampleMethodText[m][s]);
            texts.AddText(d->FirstStopText[m][s]);
        }
    }
    for (int t = 0; t < AirTableMethods; ++t)
        for (int s = 0; s < ProfileSamples; ++s)
            for (int f = 0; f < TableResultKinds; ++f)
                texts.AddText(d->TableResultTexts[f][t][s]);
    texts.AddText(d->Main.DebugMethodText);
    texts.AddText(d->Main.DebugValueText);
    ASSERT_GT(last, 1);
    for (int i = 0; i <= last; ++i)
        report.AddText(d->ReportLines[i]);
    for (const std::string& line : d->ReportLinesSecond)
        report.AddText(line);
    // The file written back from the computed profile.
    ASSERT_TRUE(WriteGfsFile(d->Record, Scratch("again.gfs")));
    report.AddText(ReadText(Scratch("again.gfs")));
    // Digests taken again when a dive without an ascent mark came to leave its bottom where its last rise from
    // below 6 m begins: the first dive's slow rise from 40 m at 30:00, no longer at the end of its 3 m stop.
    // The numbers' digest was taken again when the no-decompression time came to be the last half minute still
    // within every limit (908 samples 30 s shorter, 39 of them now 0) and the first stop's pressure the level's
    // own, no longer multiplied by the site's pressure over 1.033 (55 values one float step apart at sea level).
    // Both were taken again when a stop whose search reached its round limit came to be left out of the ascent's
    // totals, and its text, with that of a schedule cut at its method's stop table, to say so in place of minutes
    // and totals (the bit-for-bit test above checks the totals against the search worked round by round).
    EXPECT_EQ(numbers.value, 0x9785fca07638f584ULL);
    EXPECT_EQ(texts.value, 0x835571f2b88fd1c3ULL);
    // The report's digest was taken again when its numbers came to be cut as the decimals they stand for: the
    // record's water and air densities, 1.026 and 1.2584704, now read 1.02600000 and 1.25847040; and again when
    // each stop came to start at its first sample at the stop depth, one sample earlier and longer by one.
    EXPECT_EQ(report.value, 0x9b0fe3db9e241d4cULL);
    DecoMethodTable = InitialDecoMethodTable();
}

}  // namespace

TEST(DecoStopsTexts, HundredthsAreWhatSprintfWritesForEveryKindOfFloat) {
    // The ascent totals' and the air tables' texts are written without Sprintf; every kind of float must give
    // Sprintf's text: ties (x.125, x.375, x.625, x.875 are the only hundredths' ones a float holds, x.5 the only
    // whole numbers' ones), values just beside them, signed zeros, the smallest floats, the widths' edges and
    // float bit patterns spread over the whole range handled.
    std::vector<float> values = {0.0f,       -0.0f,       0.005f,   0.015f,   0.025f,
                                 1.005f,     2.675f,      99.995f,  999.995f, 9999.995f,
                                 9999999.0f, -9999999.0f, 1e-45f,   -1e-45f,  std::numeric_limits<float>::min(),
                                 0.004999f,  0.0050001f,  123.455f, 0.5f,     1.5f,
                                 2.5f};
    for (int whole = 0; whole < 4096; ++whole) {
        for (int eighth : {1, 3, 4, 5, 7}) {
            const float tie = static_cast<float>(whole) + eighth / 8.0f;
            values.push_back(tie);
            values.push_back(-tie);
            values.push_back(std::nextafter(tie, 0.0f));
            values.push_back(std::nextafter(tie, 1e9f));
        }
    }
    for (std::uint32_t bits = 0; bits < 0x4B18'9680u; bits += 2'749u) {  // up to ten million
        float value;
        std::memcpy(&value, &bits, sizeof value);
        values.push_back(value);
        values.push_back(-value);
    }
    struct Format {
        const char* text;
        int decimals, width;
        bool blank, zeros;
    };
    // The ascent totals' and the air tables' formats.
    const Format formats[] = {{"%5.2f", 2, 5, false, false}, {"% 5.2f", 2, 5, true, false},
                              {"%4.2f", 2, 4, false, false}, {"%3.0f", 0, 3, false, false},
                              {"%02.0f", 0, 2, false, true}, {"%4.1f", 1, 4, false, false},
                              {"%3.1f", 1, 3, false, false}};
    for (const float value : values) {
        for (const Format& format : formats) {
            std::string text = "x";
            if (format.decimals == 2 && !format.zeros)
                ASSERT_TRUE(AppendHundredths(text, value, format.width, format.blank)) << value;
            else
                ASSERT_TRUE(AppendDecimals(text, value, format.decimals, format.width, format.blank, format.zeros))
                    << value;
            const std::string expected = "x" + vcl::Sprintf(format.text, value);
            ASSERT_EQ(text, expected) << format.text << " " << std::hexfloat << value;
        }
    }
    // Values it does not handle are left to the formatter.
    for (const float other :
         {1e7f, -1e7f, 3e38f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        std::string text = "x";
        EXPECT_FALSE(AppendHundredths(text, other, 5, false)) << other;
        EXPECT_FALSE(AppendDecimals(text, other, 0, 3, false, false)) << other;
        EXPECT_EQ(text, "x");
    }
}

TEST(DecoStopsTexts, WholePartsAndRoundingAreTheLibrarysBesideEveryWholeNumberAndHalf) {
    // The searches' leaps take the floor of a count of increments and the texts round minutes half away from
    // zero without the library's long double rounding; beside a whole number or a half the long double lies
    // between two doubles, so the values just under and over each are where a shortcut would go wrong.
    std::vector<long double> values = {0.0L,
                                       1e-4000L,
                                       0.4999999999999999999L,
                                       0.5L,
                                       4503599627370495.5L,
                                       4503599627370496.0L,
                                       999999999.5L,
                                       1e9L,
                                       -0.5L,
                                       -2.5L,
                                       -1e-300L};
    for (int whole = 0; whole <= 6000; ++whole) {
        for (const long double at : {static_cast<long double>(whole), whole + 0.5L}) {
            long double below = at, above = at;
            for (int step = 0; step < 3; ++step) {
                below = std::nextafter(below, -1.0L);
                above = std::nextafter(above, 1e30L);
                values.push_back(below);
                values.push_back(above);
            }
            values.push_back(at);
        }
    }
    for (const long double seconds : {30.0L, 59.0L, 60.0L, 61.0L, 1.0L / 3, 7e-3L}) {
        for (int k = 0; k < 5000; k += 7)
            values.push_back(k * seconds / 60.0L);
    }
    for (const long double value : values) {
        if (value >= 0 && value <= 4503599627370496.0L) {
            ASSERT_EQ(static_cast<long double>(WholePart(value)), std::floor(value)) << std::hexfloat << value;
        }
        ASSERT_EQ(RoundedHalfAway(value), vcl::SaturatedRound(value)) << std::hexfloat << value;
    }
    EXPECT_EQ(RoundedHalfAway(std::numeric_limits<long double>::quiet_NaN()), 0);
    EXPECT_EQ(RoundedHalfAway(1e30L), std::numeric_limits<int>::max());
}

TEST_F(DecoStops, ACoupledNoDecompressionSearchAgreesWithTheRoundByRoundSearch) {
    // The coupled method's search leaps over rounds where every compartment clearly stays under its limit. The
    // first compartment loaded above or below the others makes them rise and fall (a highest point ahead of the
    // search, or behind it) or fall and rise; shallow depths give searches of hours, past the count the debug
    // window is told of.
    std::vector<std::pair<std::string, std::string>> shown;
    ShowStopSearchFigures = [&](const std::string& method, const std::string& value) {
        shown.emplace_back(method, value);
    };
    EnableOnly({kDpl8});
    int searches = 0, longSearches = 0;
    for (float metres = 3; metres <= 45; metres += 1.5f) {
        for (const float first : {0.5f, 0.80574f, 1.2f, 2.0f, 3.1f, 4.4f}) {
            SampleAt(1, metres, kDpl8, first);
            shown.clear();
            ComputeStopsAndTexts(*doc, 1);
            const RoundByRound expected = WorkRoundByRound(*doc, kDpl8, 1);
            const std::string where = std::to_string(metres) + " m, first " + std::to_string(first);
            ASSERT_EQ(doc->MethodDeepestStop[kDpl8][1], expected.deepest) << where;
            ASSERT_EQ(doc->MethodNoDecoTime[kDpl8][1], expected.noDeco) << where;
            if (expected.noDeco > 0) {
                ++searches;
                // A search of more than 5,000 increments (the method's eight compartments each half an increment a
                // round) tells the debug window once; a shorter one never.
                const float increments = expected.noDeco / (DecoMethodTable.StopTimeIncrement[kDpl8] / 2.0f) * 8;
                if (increments > 5100) {
                    ++longSearches;
                    EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{{"nloop1", "5000"}})) << where;
                } else if (increments < 4900) {
                    EXPECT_TRUE(shown.empty()) << where;
                }
            }
        }
    }
    EXPECT_GT(searches, 20);
    EXPECT_GT(longSearches, 0);
}

namespace {

// A dive held at `metres` from 2:00 to 60:00 after a steady descent, sampled every 10 s, computed by every method
// with the tables the program starts with, as the profile window opens it from a new file at `path`.
std::unique_ptr<Immersione> SquareDiveOfAnHour(const std::string& path, float metres) {
    DecoMethodTable = InitialDecoMethodTable();
    SetUpRevision6Methods();
    DecoMethodTable.MethodEnabled.fill(1);
    if (!WriteGfsFile(gfsfixtures::FromDepths(gfsfixtures::Strokes({{0, 0}, {2, metres}, {60, metres}}, 10), 10), path))
        return nullptr;
    return std::make_unique<Immersione>(path);
}

constexpr int kSquareBottomStart = 12;  // 2:00 at 10 s

// The time, in seconds from the start, at which the first compartment of Haldanian method m reaches its tolerated
// tension at the surface on a dive held from sample `bottomStart` on: the descent by the exact solution for a
// steady change of pressure (Schreiner's) over each sample's straight stretch, then the exact solution at constant
// pressure solved for the time, t = -1/k ln((limit - inspired) / (start - inspired)), k = ln 2 / half-time. The
// inspired inert pressure is f x ambient, with no water vapour, as the program breathes it; the tensions start at
// air saturation at the site. The limit at the sea-level surface is M0, reduced by the method's M-value and
// gradient percentages.
double ClosedFormNoStopLimit(const GfsRecord& r, int m, int bottomStart = kSquareBottomStart) {
    const DecoMethodTableData& t = DecoMethodTable;
    const double f = 0.78, interval = r.Interval_between_samplings_seconds, patm = 1.033;
    double earliest = 1e30;
    for (int c = 0; c < t.CompartmentCount[m]; ++c) {
        const double k = t.K[m][c];
        double tension = f * gfsfixtures::AmbientPressure(r, 0);
        for (int s = 1; s <= bottomStart; ++s) {
            const double start = f * gfsfixtures::AmbientPressure(r, s - 1);
            const double rate = (f * gfsfixtures::AmbientPressure(r, s) - start) / interval;
            tension = start + rate * (interval - 1 / k) - (start - tension - rate / k) * std::exp(-k * interval);
        }
        const double m0 = t.M0[m][c];
        const double limit =
            std::min(m0 * t.MValuePercent[m][c] / 100, patm + t.GradientPercent[m][c] / 100 * (m0 - patm));
        const double inspired = f * gfsfixtures::AmbientPressure(r, bottomStart);
        if (inspired > limit)
            earliest =
                std::min(earliest, bottomStart * interval - std::log((limit - inspired) / (tension - inspired)) / k);
    }
    return earliest;
}

}  // namespace

TEST_F(DecoStops, StayingTheNoDecompressionTimeNeverReachesTheFirstSampleThatNeedsAStop) {
    // At every bottom sample before the program's own first stop, the time shown plus the time of the sample
    // falls before that stop's sample and no more than half a minute and one sample before it: by every method at
    // 18, 30, 40 and 50 m.
    int methodsWithAStop = 0, samplesChecked = 0;
    for (const float metres : {18.0f, 30.0f, 40.0f, 50.0f}) {
        const auto d = SquareDiveOfAnHour(Scratch(std::to_string(static_cast<int>(metres)) + " m.gfs"), metres);
        ASSERT_NE(d, nullptr);
        const int n = d->Record.Number_of_samplings;
        const double interval = d->Record.Interval_between_samplings_seconds;
        ASSERT_EQ(n, 361);
        for (int m = 0; m < MethodCapacity; ++m) {
            const double half = DecoMethodTable.StopTimeIncrement[m] / 2;
            int first = kSquareBottomStart;
            while (first < n && d->MethodDeepestStop[m][first] == 0)
                ++first;
            methodsWithAStop += first < n;
            for (int s = kSquareBottomStart; s < first; ++s) {
                const std::string where =
                    std::to_string(metres) + " m, method " + std::to_string(m) + ", sample " + std::to_string(s);
                const double until = s * interval + d->MethodNoDecoTime[m][s];
                ASSERT_GE(d->MethodNoDecoTime[m][s], 0) << where;
                if (first < n) {
                    ASSERT_LT(until, first * interval) << where;
                    ASSERT_GT(until + half + interval, first * interval) << where;
                } else {
                    ASSERT_GT(until + half, (n - 1) * interval) << where;
                }
                ++samplesChecked;
            }
        }
        if (metres == 40) {
            // 40 m on air by method Bh16 (its limit 9:56.7, worked by hand below): the stop is due at 10:00, nothing
            // is left at 9:50 or 9:30 (9:30 and half a minute is 10:00), half a minute at 9:20.
            const int bh16 = 9;
            EXPECT_EQ(d->MethodDeepestStop[bh16][60], 1);
            EXPECT_EQ(d->MethodDeepestStop[bh16][59], 0);
            EXPECT_EQ(d->MethodNoDecoTime[bh16][59], 0);
            EXPECT_EQ(d->MethodNoDecoTime[bh16][57], 0);
            EXPECT_EQ(d->MethodNoDecoTime[bh16][56], 30);
            EXPECT_EQ(d->MethodNoDecoTime[bh16][53], 60);
        }
    }
    EXPECT_GT(methodsWithAStop, 40);
    EXPECT_GT(samplesChecked, 3000);
    DecoMethodTable = InitialDecoMethodTable();
}

TEST_F(DecoStops, TheNoDecompressionTimeAtConstantDepthIsTheLastHalfMinuteBeforeTheClosedFormLimit) {
    // Every Haldanian method at 18, 30, 40 and 50 m: at the first bottom sample the time shown reaches the limit
    // worked out in closed form no later than the half minute before, and the first sample that needs a stop is
    // the first one at or after that limit (to half a second: the program steps the tensions sample by sample).
    int compared = 0;
    for (const float metres : {18.0f, 30.0f, 40.0f, 50.0f}) {
        const auto d = SquareDiveOfAnHour(Scratch(std::to_string(static_cast<int>(metres)) + " m.gfs"), metres);
        ASSERT_NE(d, nullptr);
        const int n = d->Record.Number_of_samplings;
        const double interval = d->Record.Interval_between_samplings_seconds;
        for (int m = 0; m < MethodCapacity; ++m) {
            if (DecoMethodTable.NonHaldanian[m] != 0)
                continue;
            const std::string where = std::to_string(metres) + " m, method " + std::to_string(m);
            const double limit = ClosedFormNoStopLimit(d->Record, m);
            const double half = DecoMethodTable.StopTimeIncrement[m] / 2;
            const double until = kSquareBottomStart * interval + d->MethodNoDecoTime[m][kSquareBottomStart];
            EXPECT_LE(until, limit + 0.5) << where;
            EXPECT_GT(until + half, limit - 0.5) << where;
            int first = kSquareBottomStart;
            while (first < n && d->MethodDeepestStop[m][first] == 0)
                ++first;
            if (limit < (n - 1) * interval - 0.5) {
                EXPECT_GE(first * interval, limit - 0.5) << where;
                EXPECT_LT((first - 1) * interval, limit + 0.5) << where;
            } else if (limit > (n - 1) * interval + 0.5) {
                EXPECT_EQ(first, n) << where;
            }
            ++compared;
            if (metres == 40 && m == 9) {
                // Worked by hand: the 4-minute compartment leads (k = 0.00288/s, M0 = 3.321); Schreiner's solution
                // over the descent at 34.2 kg/cm2 a minute gives it 1.3003 at 2:00, the inspired pressure is 0.78 x
                // 5.137 = 4.0069, and -ln((3.321 - 4.0069) / (1.3003 - 4.0069)) / 0.00288 = 476.65 s after 2:00.
                EXPECT_NEAR(limit, 596.65, 0.05);
            }
        }
    }
    EXPECT_EQ(compared, 4 * 13);
    DecoMethodTable = InitialDecoMethodTable();
}

TEST_F(DecoStops, FortyMetresOnAirByBh16LeaveNothingAtTenMinutesWhenTheStopIsDueAtTenTen) {
    // 40 m on air for 12 minutes after a descent at 18 m/min, 10 s samples, method Bh16: the limit worked out in
    // closed form is 10:03.7 (an independent decompression program with the same constants puts it at 10:04) and the
    // program's first stop is due at 10:10. At 10:00 no time is left (the next half minute would reach 10:30), half
    // a minute at 9:30, and staying as long as shown at any bottom sample never passes the limit.
    DecoMethodTable = InitialDecoMethodTable();
    SetUpRevision6Methods();
    DecoMethodTable.MethodEnabled.fill(1);
    const std::string path = Scratch("40 m 12 min.gfs");
    ASSERT_TRUE(WriteGfsFile(
        gfsfixtures::FromDepths(gfsfixtures::Strokes({{0, 0}, {40.0f / 18, 40}, {12, 40}, {16, 0}}, 10), 10), path));
    const auto d = std::make_unique<Immersione>(path);
    constexpr int kBh16 = 9, kBottom = 14;               // 2:20, the first sample at 40 m
    ASSERT_NEAR(d->SampleDepth[kBottom - 1], 39, 0.01);  // 2:10, still descending
    ASSERT_FLOAT_EQ(d->SampleDepth[kBottom], 40);
    const double limit = ClosedFormNoStopLimit(d->Record, kBh16, kBottom);
    EXPECT_NEAR(limit, 604, 0.5);
    EXPECT_EQ(d->MethodDeepestStop[kBh16][61], 1);
    EXPECT_EQ(d->MethodDeepestStop[kBh16][60], 0);
    const struct {
        int sample;
        float noDeco;
    } shown[] = {{60, 0}, {59, 0}, {58, 0}, {57, 30}, {55, 30}, {54, 60}};
    for (const auto& c : shown)
        EXPECT_EQ(d->MethodNoDecoTime[kBh16][c.sample], c.noDeco) << c.sample;
    for (int s = kBottom; s <= 60; ++s) {
        const double until = s * 10.0 + d->MethodNoDecoTime[kBh16][s];
        EXPECT_LT(until, limit) << s;
        EXPECT_GT(until + 30 + 10, limit) << s;
    }
    DecoMethodTable = InitialDecoMethodTable();
}
