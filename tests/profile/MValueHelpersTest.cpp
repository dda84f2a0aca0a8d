#include <gtest/gtest.h>

#include "HandFilledDocument.h"
#include "profile/computation/MValueHelpers.h"

using namespace profile;

namespace {

class MValueHelpers : public HandFilledDocument {};

// Method 9 (ZH-L16C), compartment 0: M0 3.321, DM 1.9082.
constexpr int kZhL = 9;

}  // namespace

TEST_F(MValueHelpers, MValueLineAndItsReductions) {
    EXPECT_FLOAT_EQ(MValueAtPressure(kZhL, 0, 1.033f), 3.321f);
    EXPECT_FLOAT_EQ(MValueAtPressure(kZhL, 0, 2.033f), 3.321f + 1.9082f);
    EXPECT_FLOAT_EQ(MValueInterceptA(kZhL, 0), 1.3498294f);
    EXPECT_FLOAT_EQ(MValueSlopeB(kZhL, 0), 0.52405405f);

    // Everything at 100: no reduction at all.
    const float m = MValueAtPressure(kZhL, 0, 3.0f);
    EXPECT_EQ(ReducedMValue(kZhL, 0, 3.0f), m);
    EXPECT_EQ(PersonalReducedMValue(*doc, kZhL, 0, 3.0f, 0.78f), ReducedMValue(kZhL, 0, 3.0f));

    struct Case {
        float methodM, methodGradient, diverM, diverGradient;
        float reduced, personal;
    } cases[] = {
        // The method's M-value percentage is the smaller limit.
        {90, 100, 100, 100, m * 0.9f, m * 0.9f},
        // The method's gradient is measured from the ambient pressure.
        {100, 50, 100, 100, 3.0f + 0.5f * (m - 3.0f), 3.0f + 0.5f * (m - 3.0f)},
        // The diver's gradient is measured from the inspired pressure 0.78 x 3.
        {100, 100, 100, 50, m, 2.34f + 0.5f * (m - 2.34f)},
        // The diver's M-value percentage applies to the method's reduced value.
        {90, 100, 80, 100, m * 0.9f, m * 0.9f * 0.8f},
    };
    for (const Case& c : cases) {
        DecoMethodTable.MValuePercent[kZhL][0] = c.methodM;
        DecoMethodTable.GradientPercent[kZhL][0] = c.methodGradient;
        doc->Record.Percentage_of_value_M = c.diverM;
        doc->Record.Percentage_of_the_gradient_of_value_M = c.diverGradient;
        EXPECT_FLOAT_EQ(ReducedMValue(kZhL, 0, 3.0f), c.reduced) << c.methodM << " " << c.methodGradient;
        EXPECT_FLOAT_EQ(PersonalReducedMValue(*doc, kZhL, 0, 3.0f, 0.78f), c.personal)
            << c.diverM << " " << c.diverGradient;
    }
}

TEST_F(MValueHelpers, GradientPercentagesUnderAHundredthAreZero) {
    const float p = 3.0f;
    doc->SampleAmbientPressure[1] = p;
    const float m = MValueAtPressure(kZhL, 0, p);
    const float inspired = 0.78f * p;
    struct Case {
        float percent, expected;
    } cases[] = {{0.004f, 0}, {-0.004f, 0}, {-0.02f, -0.02f}, {50, 50}, {120, 120}};
    for (const Case& c : cases) {
        doc->CompartmentTension[kZhL][0][1] = p + c.percent / 100 * (m - p);
        EXPECT_NEAR(GradientPercentOverAmbient(*doc, kZhL, 0, 1), c.expected, 2e-4) << c.percent;
        if (c.expected == 0) {
            EXPECT_EQ(GradientPercentOverAmbient(*doc, kZhL, 0, 1), 0.0f) << c.percent;
        }
        doc->CompartmentTension[kZhL][0][1] = inspired + c.percent / 100 * (m - inspired);
        EXPECT_NEAR(GradientPercentOverInspired(*doc, kZhL, 0, 1), c.expected, 2e-4) << c.percent;
        if (c.expected == 0) {
            EXPECT_EQ(GradientPercentOverInspired(*doc, kZhL, 0, 1), 0.0f) << c.percent;
        }
    }
}

TEST_F(MValueHelpers, AscentRateFollowsTheBandsAndTheSite) {
    // A two-band method with two speeds: 3 m still belongs to the first band.
    AscentRateBandTable.AscentBandSpeed[2][1] = 9;
    AscentRateBandTable.AscentBandSpeed[2][2] = 18;
    struct Case {
        int m;
        float depth, speed;
    } cases[] = {
        {2, 3.0f, 9},     {2, 3.01f, 18}, {2, 0, 9},         {2, 40, 18},    {kZhL, 9, 7},
        {kZhL, 9.5f, 14}, {kZhL, 18, 14}, {kZhL, 18.5f, 20}, {kZhL, 25, 20}, {12, 4, 6},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(AscentRateAtDepth(*doc, c.m, c.depth), c.speed) << c.m << " at " << c.depth;
    doc->SiteAtmosphericPressure = 0.8f;
    EXPECT_FLOAT_EQ(AscentRateAtDepth(*doc, kZhL, 25), 20 * 0.8f / 1.033f);
}

TEST_F(MValueHelpers, DirectAscentTimeGasAndMeanSpeed) {
    // Method 2 climbs at 9 m/min all the way: 18 m take 2 minutes.
    doc->SampleDepth[3] = 18;
    EXPECT_FLOAT_EQ(ComputeAscentToSurface(*doc, 2, 3), 9);
    EXPECT_FLOAT_EQ(doc->MethodAscentSpeed[2], 9);
    EXPECT_FLOAT_EQ(doc->AscentTimeToSurface[2][3], 2);
    // The first band at the surface pressure, the rest at the pressure of 3 m, at 0 °C.
    EXPECT_NEAR(doc->AscentGasToSurface[2][3], 159.8574929, 1e-4);

    // Method 9 from 25 m: 9 m at 7, 9 m at 14 and 7 m at 20 m/min, at a site of 0.8.
    doc->SiteAtmosphericPressure = 0.8f;
    doc->SampleDepth[4] = 25;
    const float mean = 25 / (9.0f / 7 + 9.0f / 14 + 7.0f / 20);
    EXPECT_FLOAT_EQ(ComputeAscentToSurface(*doc, kZhL, 4), mean * 0.8f / 1.033f);
    EXPECT_FLOAT_EQ(doc->AscentTimeToSurface[kZhL][4], 9.0f / 7 + 9.0f / 14 + 7.0f / 20);

    // At the surface only the speed is set; the sample keeps its figures.
    doc->AscentTimeToSurface[kZhL][5] = 7;
    doc->AscentGasToSurface[kZhL][5] = 8;
    EXPECT_FLOAT_EQ(ComputeAscentToSurface(*doc, kZhL, 5), 7 * 0.8f / 1.033f);
    EXPECT_EQ(doc->AscentTimeToSurface[kZhL][5], 7);
    EXPECT_EQ(doc->AscentGasToSurface[kZhL][5], 8);

    EXPECT_FLOAT_EQ(TemperatureFactor(0), 1);
    EXPECT_FLOAT_EQ(TemperatureFactor(27), 273.0f / 300);
    EXPECT_EQ(UnitFactor(*doc), 1);
}

TEST_F(MValueHelpers, InitialTensionOffsetsOfTheFirstGas) {
    main->InitialTensionOffset[1][5] = 7;  // past method 1's five compartments
    ComputeInitialTensionOffsets(*doc, 1);
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(main->InitialTensionOffset[1][c], 0) << c;
    EXPECT_EQ(main->InitialTensionOffset[1][5], 7);
    EXPECT_FLOAT_EQ(main->AirInertTension[0], 0.80574f);

    // Nitrox 32 at sea level.
    for (int s = 0; s < ProfileSamples; ++s)
        doc->NitrogenFraction(s) = 0.68f;
    ComputeInitialTensionOffsets(*doc, kZhL);
    EXPECT_EQ(main->InitialTensionMethod, kZhL);
    EXPECT_FLOAT_EQ(main->InitialTensionPatm, 1.033f);
    for (int c = 0; c < 16; ++c) {
        EXPECT_NEAR(main->InitialTensionOffset[kZhL][c], 0.1033f, 1e-6) << c;
        EXPECT_FLOAT_EQ(main->FirstGasInertTension[c], 0.68f * 1.033f) << c;
    }
}
