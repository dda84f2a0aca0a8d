#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "common/GasMixtures.h"
#include "common/Reporter.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/OxygenExposure.h"
#include "support/fixture.h"

using namespace common;
using namespace profile;

namespace {

constexpr double kAtm = 0.9678387193558065;

// The limit table written out again, to integrate the load numerically against.
double LimitAt(double p) {
    if (p <= 0.6)
        return -1800 * p + 1800;
    if (p <= 0.7)
        return -1500 * p + 1620;
    if (p <= 0.8)
        return -1200 * p + 1410;
    if (p <= 0.9)
        return -900 * p + 1170;
    if (p <= 1.1)
        return -600 * p + 900;
    if (p <= 1.5)
        return -300 * p + 570;
    if (p <= 1.6)
        return -750 * p + 1245;
    return 45;  // the table's top, held beyond it
}

// The load and the OTU of an oxygen pressure moving linearly from p0 to p1 over dt minutes (midpoint sums).
void IntegrateRamp(double p0, double p1, double dt, double& cns, double& otu) {
    constexpr int kSteps = 200000;
    cns = otu = 0;
    for (int k = 0; k < kSteps; ++k) {
        const double p = p0 + (p1 - p0) * (k + 0.5) / kSteps;
        cns += dt / kSteps / LimitAt(p);
        otu += dt / kSteps * std::pow((p - 0.5) / 0.5, 5.0 / 6.0);
    }
}

class OxygenExposure : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        main = std::make_unique<ProfileMainMembers>();
        doc = std::make_unique<Immersione>(*main);
        doc->Record.Specific_weight_of_water_kilogram_on_liter = 1.02564265408f;
        doc->Record.Interval_between_samplings_seconds = 60;
        doc->SiteAtmosphericPressure = 1.033f;
        GasMixtureTable.OxygenPartialPressureLimit = 1.4f;
        GasMixtureTable.NitrogenPartialPressureLimit = 3.2f;
    }
    // Sample s at an ambient pressure (kg/cm²) breathing the given oxygen and nitrogen fractions.
    void Sample(int s, float pressure, float fO2, float fN2) {
        doc->SampleAmbientPressure[s] = pressure;
        doc->SampleMaxDepth[s] = static_cast<float>((pressure - 1.033) * 10 / 1.02564265408);
        doc->GasFraction(0, s) = fO2;
        doc->GasFraction(1, s) = fN2;
    }
    // The ambient pressure at which the fraction fO2 gives an oxygen pressure of `atm`.
    static float PressureFor(double atm, float fO2) { return static_cast<float>(atm / fO2 / kAtm); }

    std::unique_ptr<ProfileMainMembers> main;
    std::unique_ptr<Immersione> doc;
};

}  // namespace

TEST_F(OxygenExposure, AirAtThirtyMetresAddsItsOtuAndCnsPerMinute) {
    const float air0 = GasMixtureTable.MixtureFraction[MixtureAir][GasOxygen];
    const float airN = GasMixtureTable.MixtureFraction[MixtureAir][GasNitrogen];
    const float p30 = AmbientPressureAtDepth(30);
    Sample(0, p30, air0, airN);
    Sample(1, p30, air0, airN);
    ResetOxygenValues(*doc);
    ComputeOxygenValues(*doc, 1);

    const double pO2 = static_cast<double>(p30) * air0 * kAtm;
    EXPECT_NEAR(pO2, 0.83, 0.01);
    EXPECT_NEAR(doc->SampleOtu[1], std::pow((pO2 - 0.5) / 0.5, 5.0 / 6.0), 1e-9);
    EXPECT_NEAR(doc->SampleOtu[1], 0.71, 0.01);
    EXPECT_NEAR(doc->SampleCnsLimit[1], -900 * pO2 + 1170, 1e-9);
    EXPECT_NEAR(doc->SampleCnsFraction[1], 0.0024, 0.0001);
    EXPECT_NEAR(doc->SampleGasPartialPressure[GasNitrogen][1], static_cast<double>(p30) * airN, 1e-9);
    // Air's equivalent air depth is its depth.
    EXPECT_NEAR(doc->SampleEad[1], 30, 1e-3);
    EXPECT_NEAR(doc->SampleMaxDepthEad[1], 30, 1e-3);
    EXPECT_NEAR(doc->SampleMnd[1], (3.2 / airN - 1.033) * 10 / 1.02564265408, 1e-3);
    EXPECT_EQ(doc->SampleMndNotApplicable[1], 0);

    // A second minute adds as much again.
    Sample(2, p30, air0, airN);
    ComputeOxygenValues(*doc, 2);
    EXPECT_NEAR(doc->SampleOtu[2], 2 * doc->SampleOtu[1], 1e-9);
    EXPECT_NEAR(doc->SampleCnsFraction[2], 2 * doc->SampleCnsFraction[1], 1e-12);
}

TEST_F(OxygenExposure, IntervalsBelowTheThresholdOrAcrossAGasSwitchAddNothing) {
    struct Case {
        const char* what;
        float pressure0, fO20, pressure1, fO21;
    } cases[] = {
        {"air at 5 m", AmbientPressureAtDepth(5), 0.21f, AmbientPressureAtDepth(5), 0.21f},
        {"descent from 0.4 to 0.8 atm", PressureFor(0.4, 0.5f), 0.5f, PressureFor(0.8, 0.5f), 0.5f},
        {"gas switch at 30 m", AmbientPressureAtDepth(30), 0.21f, AmbientPressureAtDepth(30), 0.32f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sample(0, c.pressure0, c.fO20, 1 - c.fO20);
        Sample(1, c.pressure0, c.fO20, 1 - c.fO20);
        Sample(2, c.pressure1, c.fO21, 1 - c.fO21);
        ResetOxygenValues(*doc);
        doc->SampleOtu[1] = 3;
        doc->SampleCnsFraction[1] = 0.25;
        ComputeOxygenValues(*doc, 2);
        EXPECT_EQ(doc->SampleOtu[2], 3);
        EXPECT_EQ(doc->SampleCnsFraction[2], 0.25);
    }
}

TEST_F(OxygenExposure, ChangingOxygenPressureIsIntegratedAcrossTheLimitRows) {
    // 0.55 to 0.75 atm crosses rows 0, 1 and 2; 1.5 to 1.7 atm leaves the table at 1.6 atm and keeps counting
    // at the top row's rate. Both ways, descending and ascending.
    struct Case {
        double from, to;
    } cases[] = {{0.55, 0.75}, {0.75, 0.55}, {1.5, 1.7}, {1.7, 1.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        Sample(0, PressureFor(c.from, 0.5f), 0.5f, 0.5f);
        Sample(1, PressureFor(c.to, 0.5f), 0.5f, 0.5f);
        ResetOxygenValues(*doc);
        ComputeOxygenValues(*doc, 1);
        // The pressures as the samples hold them, in single precision.
        const double from = doc->SampleAmbientPressure[0] * 0.5 * kAtm;
        const double to = doc->SampleAmbientPressure[1] * 0.5 * kAtm;
        double cns = 0, otu = 0;
        IntegrateRamp(from, to, 1.0, cns, otu);
        EXPECT_NEAR(doc->SampleCnsFraction[1], cns, 1e-9);
        EXPECT_NEAR(doc->SampleOtu[1], otu, 1e-6);
        EXPECT_EQ(doc->CnsBeyondTable, c.from > 1.6 || c.to > 1.6 ? 1 : 0);
    }
}

TEST_F(OxygenExposure, LoadKeepsGrowingBeyondTheTableTop) {
    CollectedFindings findings;  // pure oxygen has no nitrogen
    Sample(0, PressureFor(1.7, 1.0f), 1.0f, 0.0f);
    ResetOxygenValues(*doc);
    for (int s = 1; s <= 3; ++s) {
        Sample(s, PressureFor(1.7, 1.0f), 1.0f, 0.0f);
        ComputeOxygenValues(*doc, s);
    }
    EXPECT_EQ(doc->CnsBeyondTable, 1);
    EXPECT_DOUBLE_EQ(doc->SampleCnsLimit[3], 45);
    EXPECT_NEAR(doc->SampleCnsFraction[3], 3.0 / 45, 1e-12);

    // The next profile's first sample starts afresh.
    ResetOxygenValues(*doc);
    EXPECT_EQ(doc->CnsBeyondTable, 0);
    EXPECT_EQ(doc->SampleCnsFraction[0], 0);
    EXPECT_EQ(doc->SampleBestOxygenPercent[0], 20);
}

TEST_F(OxygenExposure, BestOxygenPercentAndEquivalentAirDepthAreBounded) {
    struct Case {
        float depth;
        float fO2;
        double best;
        double ead;  // < 0: the formula's own value, which is positive there
    } cases[] = {
        {0, 0.32f, 100, 0},      // 1.4 × 0.75 at the surface would be 105 %; EAN32 at 0 m is -1.3 m
        {60, 0.21f, 20, -1},     // 15 % at 60 m
        {20, 0.32f, 35, -1},     // 1.05 / 2.985 atm
        {30, 0.32f, 26, 24.86},  // a nitrox equivalent depth, as the formula gives it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        Sample(0, AmbientPressureAtDepth(c.depth), c.fO2, 1 - c.fO2);
        Sample(1, AmbientPressureAtDepth(c.depth), c.fO2, 1 - c.fO2);
        ResetOxygenValues(*doc);
        ComputeOxygenValues(*doc, 1);
        EXPECT_EQ(doc->SampleBestOxygenPercent[1], c.best);
        if (c.ead >= 0)
            EXPECT_NEAR(doc->SampleEad[1], c.ead, 0.01);
        else
            EXPECT_GT(doc->SampleEad[1], 0);
    }
}

TEST_F(OxygenExposure, NitrogenlessSamplesHaveNoNarcoticDepthAndOneNotice) {
    CollectedFindings findings;
    Sample(0, AmbientPressureAtDepth(30), 0.2f, 0.0f);
    ResetOxygenValues(*doc);
    for (int s = 1; s <= 3; ++s) {
        Sample(s, AmbientPressureAtDepth(30), 0.2f, 0.0f);
        doc->SampleMnd[s] = 99;
        ComputeOxygenValues(*doc, s);
        EXPECT_EQ(doc->SampleMndNotApplicable[s], 1);
        EXPECT_EQ(doc->SampleMnd[s], 0);
    }
    ASSERT_EQ(findings.Findings().size(), 1u);
    EXPECT_EQ(findings.Findings()[0].Kind, FindingKind::FailedOperation);
    EXPECT_EQ(findings.Findings()[0].Text.En,
              "The breathing mixture contains no nitrogen: the maximum narcotic depth does not apply to the samples "
              "without nitrogen.");
    // The other values are still worked out.
    EXPECT_GT(doc->SampleOtu[3], 0);

    // Back on a mixture with nitrogen the depth is given again, with no further notice.
    Sample(4, AmbientPressureAtDepth(30), 0.2f, 0.8f);
    ComputeOxygenValues(*doc, 4);
    EXPECT_EQ(doc->SampleMndNotApplicable[4], 0);
    EXPECT_NEAR(doc->SampleMnd[4], (3.2 / 0.8f - 1.033f) * 10 / 1.02564265408f, 1e-4);
    EXPECT_EQ(findings.Findings().size(), 1u);
}
