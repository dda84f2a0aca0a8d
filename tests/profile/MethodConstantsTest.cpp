// The check of the method constants without its windows: M-values and no-decompression limits derived from the
// simulated safety-curve dives, the preparation of a method, and the working results left for the windows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "profile/computation/ProfileState.h"
#include "profile/methods/ConstantK.h"
#include "profile/methods/DecoMethods.h"
#include "profile/methods/MethodConstants.h"
#include "profile/methods/MethodConstantsResults.h"
#include "support/fixture.h"

using namespace common;
using namespace profile;

namespace {

class MethodConstants : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        CopyRevision6Tables();
        GasMixtureTable.InertComponent = GasNitrogen;
    }

    // Prepare, begin and simulate method m as the check does, with the constants of kn given (non-Haldanian).
    void Run(int m) {
        PrepareMethodConstants(m);
        if (DecoMethodTable.NonHaldanian[m] == 1)
            ComputeNonHaldanianK(452);  // the constant-k window's search at its design width
        MethodConstantsRun run = BeginMethodConstants(m, ConstantsInertFraction());
        SimulateAllDepths(run);
    }

    static float Curve(int v, int j, int m, int c, int n) {
        return profile::State()
            .MethodConstantsResults.ConstantsCurves[MethodConstantsResultsData::CurveIndex(v, j, m, c, n)];
    }
    static std::vector<double> Rounded(const float* values, int count, double scale) {
        std::vector<double> out;
        for (int i = 0; i < count; ++i)
            out.push_back(std::round(values[i] * scale) / scale);
        return out;
    }
};

TEST_F(MethodConstants, MethodOneMatchesItsSurfaceValuesAndLimits) {
    Run(1);
    const DecoMethodTableData& t = DecoMethodTable;
    EXPECT_EQ(Rounded(t.M0[1].data(), 5, 1000), (std::vector<double>{3.274, 2.757, 2.217, 1.760, 1.552}));
    EXPECT_EQ(Rounded(t.ComputedNoDecoTime[1].data(), 16, 10),
              (std::vector<double>{162.8, 91.8, 63.0, 48.8, 38.8, 31.0, 24.8, 20.0, 14.8, 12.0, 10.5, 9.3, 8.3, 7.8,
                                   7.2, 6.8}));
    EXPECT_EQ(profile::State().MethodConstantsResults.MeanNoDecoDeviation[1], -19);
}

TEST_F(MethodConstants, MethodOneWithTheInitialSafetyCurve) {
    DecoMethodTable = InitialDecoMethodTable();
    Run(1);
    EXPECT_EQ(Rounded(DecoMethodTable.M0[1].data(), 5, 1000), (std::vector<double>{3.274, 2.757, 2.234, 1.792, 1.614}));
    EXPECT_EQ(profile::State().MethodConstantsResults.MeanNoDecoDeviation[1], -20);
    // Haldanian: DM is M0 over the surface pressure, a and b follow from them.
    for (int c = 0; c < 5; ++c) {
        EXPECT_NEAR(DecoMethodTable.DM[1][c], DecoMethodTable.M0[1][c] / 1.033, 1e-6) << c;
        EXPECT_NEAR(DecoMethodTable.InterceptA[1][c], DecoMethodTable.M0[1][c] - DecoMethodTable.DM[1][c] * 1.033,
                    1e-6);
        EXPECT_NEAR(DecoMethodTable.SlopeB[1][c], 1 / DecoMethodTable.DM[1][c], 1e-6);
    }
}

TEST_F(MethodConstants, MethodTwelveWithTheConstantKWindowsConstants) {
    Run(12);
    const MethodConstantsResultsData& r = profile::State().MethodConstantsResults;
    // The constants of the window at its design width, as its own check has them.
    const std::vector<double> kn{0.0087, 0.00235, 0.000895, 0.000383, 0.000179, 0.0000767, 0.0000256};
    for (int c = 1; c < 8; ++c)
        EXPECT_NEAR(r.NonHaldanianK[c], kn[c - 1], kn[c - 1] * 0.02) << c;
    EXPECT_EQ(Rounded(DecoMethodTable.M0[12].data(), 8, 1000),
              (std::vector<double>{4.013, 3.769, 3.147, 2.435, 1.881, 1.593, 1.305, 1.014}));
}

TEST_F(MethodConstants, PreparationClampsAndDescribesTheMethod) {
    DecoMethodTableData& t = DecoMethodTable;
    AscentRateBandData& bands = AscentRateBandTable;
    t.HalfTime[1][0] = 0.3f;
    t.DescentRate[1] = 10;
    t.CalculationInterval = 3;
    t.HalfTime[1][1] = 8;
    bands.AscentBandCount[1] = 3;
    bands.AscentBandSpeed[1][1] = 18;
    bands.AscentBandSpeed[1][2] = 9;
    const std::string description0 = t.MethodDescription[0];
    PrepareMethodConstants(1);
    PrepareMethodConstants(0);

    EXPECT_EQ(t.HalfTime[1][0], 0.4f);
    EXPECT_EQ(t.DescentRate[1], 12.0f);
    EXPECT_EQ(t.CalculationInterval, 5.0f);
    // The description is made before the first half-time is raised.
    EXPECT_EQ(t.MethodDescription[1],
              t.MethodName[1] + " (applicato a 5 compartimenti con tempo di emisaturazione da 0.30 a 75.00 min)");
    EXPECT_EQ(t.MethodDescription[0], description0);
    // In the reader's language.
    for (const auto& [language, text] :
         {std::pair{1, " (applied to 5 compartments with half time from 0.40 to 75.00 min)"},
          std::pair{2, " (appliquée à 5 compartiments avec temps d'emisaturation de 0.40 à 75.00 min)"}}) {
        shared::State().Language.LanguageIndex = language;
        PrepareMethodConstants(1);
        EXPECT_EQ(t.MethodDescription[1], t.MethodName[1] + text);
    }
    shared::State().Language.LanguageIndex = 0;
    // Highest and lowest band speed (band 0 holds 0 and is not looked at); the bands beyond the count take the
    // highest.
    EXPECT_EQ(bands.AscentSpeedRange[1][0], 9.0f);
    EXPECT_EQ(bands.AscentSpeedRange[1][1], 18.0f);
    EXPECT_EQ(t.AscentSpeedText[1], "18->9mt/'");
    EXPECT_EQ(bands.AscentBandSpeed[1][2], 9.0f);
    EXPECT_EQ(bands.AscentBandSpeed[1][3], 18.0f);
    EXPECT_EQ(bands.AscentBandSpeed[1][20], 18.0f);
    bands.AscentBandCount[1] = 2;
    PrepareMethodConstants(1);
    EXPECT_EQ(t.AscentSpeedText[1], "18mt/'");

    const MethodConstantsResultsData& r = profile::State().MethodConstantsResults;
    EXPECT_NEAR(r.MaxTablePressure, 0.1 * 57 * 1.02564265408 + 1.033, 1e-5);
    EXPECT_NEAR(t.StopPressureStep[1], 0.3 * 1.02564265408, 1e-6);
    // A half-time of 8 min: 8^(-1/3) = 0.5 and 8^(-1/2) = 0.35355.
    EXPECT_NEAR(r.HaldanianK[1], std::log(2.0) / 480, 1e-9);
    EXPECT_NEAR(r.HalfTimeA[1][1], 1.0, 1e-6);
    EXPECT_NEAR(r.HalfTimeB[1][1], 1.005 - 1 / std::sqrt(8.0), 1e-6);
    EXPECT_NEAR(r.HalfTimeDM[1][1], 1 / r.HalfTimeB[1][1], 1e-5);
    EXPECT_NEAR(r.HalfTimeM0[1][1], r.HalfTimeDM[1][1] * 1.033 + 1.0, 1e-5);
}

TEST_F(MethodConstants, PublishedMValuesComeFromTheTableInSeaWaterMetres) {
    DecoMethodTableData& t = DecoMethodTable;
    ASSERT_EQ(t.PublishedMValues[3], 1);
    t.M0Msw[3][0] = 31.70f;
    const CompartmentFloats dm = t.DM;
    Run(3);
    EXPECT_NEAR(t.M0[3][0], 3.25, 0.005);
    for (int c = 0; c < t.CompartmentCount[3]; ++c) {
        EXPECT_EQ(t.DM[3][c], dm[3][c]) << c;
        EXPECT_NEAR(t.M0[3][c], t.M0Msw[3][c] * 0.10251763175728729, 1e-5) << c;
    }
}

TEST_F(MethodConstants, SimulatedDivesAndCurvesForTheWindows) {
    Run(1);
    const MethodConstantsResultsData& r = profile::State().MethodConstantsResults;
    // 163 min at 10 s: 978 bottom steps.
    EXPECT_EQ(r.BottomSteps[0], 978);
    EXPECT_EQ(r.ReferenceSteps[0], 978);
    EXPECT_EQ(r.FirstDepthSteps, 978.0f);
    EXPECT_EQ(r.BottomSteps[15], 30);
    // Descent at 23 m/min to 12 m takes 31.3 s: steps 0 to 3 descend, the rest stays at depth.
    EXPECT_FLOAT_EQ(r.AmbientSeries[0][0], 1.033f);
    EXPECT_NEAR(r.AmbientSeries[0][1], 1.033 + 10 * 23 * 1.02564265408 / 600, 1e-6);
    EXPECT_NEAR(r.AmbientSeries[0][4], 0.1 * 12 * 1.02564265408 + 1.033, 1e-6);
    EXPECT_NEAR(r.AmbientSeries[0][2400], 0.1 * 12 * 1.02564265408 + 1.033, 1e-6);
    EXPECT_NEAR(r.NormalisedAmbient[0][0], (r.MaxTablePressure - 0.78 * 1.033) / r.MaxTablePressure, 1e-6);
    // A Haldanian method: variant 0 holds the iterative curve, variant 1 the analytic one; both start saturated
    // at the surface and differ little.
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(r.CurveEndX[0][0][1][c], 977.0f);
        EXPECT_EQ(r.CurveEndX[2][0][1][c], 977.0f);
        EXPECT_EQ(Curve(0, 0, 1, c, 977), r.CurveEndY[2][0][1][c]);
        EXPECT_EQ(Curve(1, 0, 1, c, 977), r.CurveEndY[0][0][1][c]);
        EXPECT_NEAR(Curve(0, 0, 1, c, 500), Curve(1, 0, 1, c, 500), 1e-3) << c;
        EXPECT_EQ(Curve(0, 0, 1, c, 978), 0.0f);  // nothing past the bottom time
    }
    // The trapezoid steps stay within a small fraction of the exact tensions.
    EXPECT_GT(r.MaxErrorOver.Error, 0.0f);
    EXPECT_LT(r.MaxErrorOver.Error, 1e-3f);
    EXPECT_LE(r.MaxErrorUnder.Error, 0.0f);
    EXPECT_GT(r.MaxErrorUnder.Error, -2e-3f);
    EXPECT_GE(r.MaxErrorOver.Depth, 12.0f);
    EXPECT_LE(r.MaxErrorOver.Compartment, 4);
    EXPECT_EQ(r.ComputedNoDecoSteps[0], 977);  // 162.83 min
    EXPECT_EQ(r.CriticalRatio[1][0], static_cast<float>(DecoMethodTable.M0[1][0] * 0.9680542110358181L));
    EXPECT_EQ(r.CriticalGradient[1][4], static_cast<float>(DecoMethodTable.M0[1][4] - 1.033L));
    EXPECT_EQ(DecoMethodTable.MaxStopCount[1], 5);
}

TEST_F(MethodConstants, NonHaldanianCurvesAndCriticalGradients) {
    Run(12);
    const MethodConstantsResultsData& r = profile::State().MethodConstantsResults;
    const DecoMethodTableData& t = DecoMethodTable;
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(t.K[12][c], r.NonHaldanianK[c]) << c;
        // G = (M0 - f 1.033) / (M0 - 1.033) x 100, and DM follows it.
        const double m0 = t.M0[12][c];
        EXPECT_NEAR(t.CriticalGradientPercent[12][c], (m0 - 0.78 * 1.033) / (m0 - 1.033) * 100, 1e-2) << c;
        const double g = t.CriticalGradientPercent[12][c] / 100.0;
        EXPECT_NEAR(t.DM[12][c], g + m0 / 1.033 * (1 - g), 1e-5) << c;
    }
    // Variant 1 holds the iterative non-Haldanian curves (end points in variant 3), variant 0 the Haldanian ones.
    EXPECT_EQ(Curve(1, 0, 12, 3, 977), r.CurveEndY[3][0][12][3]);
    EXPECT_EQ(Curve(0, 0, 12, 3, 977), r.CurveEndY[0][0][12][3]);
    EXPECT_NE(Curve(0, 0, 12, 3, 977), Curve(1, 0, 12, 3, 977));
    // The peripheral compartments restart their closed form from the last descent step, short of the end of
    // the descent: their largest error lies at the first bottom step of the deepest dive.
    EXPECT_LT(r.MaxErrorOver.Error, 0.1f);
    EXPECT_EQ(r.MaxErrorOver.Depth, 57.0f);
    EXPECT_EQ(r.MaxErrorOver.Time, 150.0f);
    EXPECT_EQ(r.MaxErrorOver.Compartment, 1);
    EXPECT_GT(r.MaxErrorUnder.Error, -0.1f);
}

TEST_F(MethodConstants, ComputedLimitsAtTheEdges) {
    PrepareMethodConstants(1);
    MethodConstantsRun run = BeginMethodConstants(1, ConstantsInertFraction());
    SimulateAllDepths(run);
    DecoMethodTableData& t = DecoMethodTable;
    const MethodConstantsResultsData& r = profile::State().MethodConstantsResults;

    // No compartment reaches its limit within 2400 steps: 400 minutes.
    for (int c = 0; c < 5; ++c)
        t.MValuePercent[1][c] = 10000;
    ComputeNoDecoCurve(run);
    EXPECT_EQ(r.ComputedNoDecoSteps[3], 2400);
    EXPECT_FLOAT_EQ(t.ComputedNoDecoTime[1][3], 400.0f);
    // Above the limit from the first step: the depth cannot be held at all.
    for (int c = 0; c < 5; ++c)
        t.MValuePercent[1][c] = 1;
    ComputeNoDecoCurve(run);
    EXPECT_EQ(r.ComputedNoDecoSteps[3], 0);
    EXPECT_EQ(t.NoDecoDeviation[1][3], 100.0f);

    // The mean deviation is cut after every depth: 0.9 then 1.2 give 0 + 1, halved to 0 (2.1 halved would be 1).
    for (int c = 0; c < 5; ++c)
        t.MValuePercent[1][c] = 100;
    ComputeNoDecoCurve(run);
    t.NoDecoDepthCount[1] = 2;
    t.ReferenceNoDecoRow[0] = t.ComputedNoDecoTime[1][0] / (1 - 0.009f);
    t.ReferenceNoDecoRow[1] = t.ComputedNoDecoTime[1][1] / (1 - 0.012f);
    ComputeNoDecoCurve(run);
    EXPECT_NEAR(t.NoDecoDeviation[1][0], 0.9, 1e-3);
    EXPECT_NEAR(t.NoDecoDeviation[1][1], 1.2, 1e-3);
    EXPECT_EQ(r.MeanNoDecoDeviation[1], 0);
}

}  // namespace
