// The constants of the real-time simulation against values worked out by hand from the default sensor ranges,
// and what making them the simulation in force sets.
#include <gtest/gtest.h>

#include "profile/computation/ProfileState.h"
#include "profile/simulation/DiveParameters.h"
#include "profile/simulation/SimulationConstants.h"
#include "profile/windows/charts/ProfileChart.h"
#include "profile/windows/tracing/ComputerForm1.h"
#include "support/fixture.h"

using namespace profile;

namespace {

class SimulationConstantsTest : public PelagorTest {};

}  // namespace

// The speed figures of a row all descend from one speed step. In the first row that is (0.513 -
// 0.001) / 20 = 0.0256 kg/cm², the 0.001 being the low end of channel 1.
TEST_F(SimulationConstantsTest, TheConstantsFollowTheParametersAndTheSensorRanges) {
    struct Case {
        const char* name;
        float interval, density, pressure, tank, water, ventilation;
        // stepB is the speed step in m/min, 0.0256 * 10 / 1.026 * 6 = 1.497; stepA adds the 0.001
        // offset first, so 0.0266 gives 1.556. speedTolerance is half of stepB. minStop and
        // stopTolerance are the pressures with and without the offset, times 1.033 / pressure: a
        // factor of 1 in the first row and 1.29125 in the second, where 0.07495 becomes 0.0967792.
        float speedStepRaw, stepA, stepB, minStop, stopTolerance, speedTolerance;
        // Fractions are dropped: 14 °C lies 18 above the minimum, and 18 * 1928.5294 = 34713.5 is
        // expected as 34713. Depth counts from 0.001 kg/cm², so 0.8 gives 0.799 * 65535 / 6.399 =
        // 8182.
        std::int32_t tankRaw, surfaceRaw, temperatureRaw, ventilationRaw;
        // The middle member is the position above the minimum, not the value itself: 14 °C on a
        // scale from -4 stands at 18.
        StepperRange temperatureStepper, ventilationStepper;
    };
    // Channel 1: 65535 steps over 0.001 to 6.4 kg/cm². At 10 s and 1.026 kg/l the full 30 m/min moves the
    // ambient pressure by 0.513 kg/cm² a sample, 5243.6 raw steps, 262.18 for each of the 20 speed steps.
    const Case cases[] = {
        {"defaults",
         10,
         1.026f,
         1.033f,
         200,
         14,
         20,
         262.18097f,
         1.5555556f,
         1.4970760f,
         0.0266000f,
         0.0256000f,
         0.7485380f,
         43894,
         10569,
         34713,
         21865,
         {-4, 18, 30},
         {0, 20, 60}},
        {"slow sampling, fresh water, altitude",
         30,
         1.0f,
         0.8f,
         100,
         10,
         60,
         767.59619f,
         1.5190000f,
         1.4990000f,
         0.0980704f,
         0.0967792f,
         0.7495000f,
         21947,
         8182,
         26999,
         65596,
         {-4, 14, 30},
         {0, 60, 60}},
    };
    for (const Case& c : cases) {
        DiveParametersData p;
        p.Interval = c.interval;
        p.WaterDensity = c.density;
        p.AtmPressure = c.pressure;
        p.TankPressure = c.tank;
        p.WaterTemp = c.water;
        p.Ventilation = c.ventilation;
        const SimulationConstants s = ComputeSimulationConstants(p, SensorChannelTable{});
        EXPECT_NEAR(s.RawStepsPerUnit[0], 215.22900f, 1e-3) << c.name;  // (65535 + 1) / 305.91562 + 1
        // Channel 1 differs from the other three: its entry holds raw counts for one speed step,
        // not for one unit of pressure.
        EXPECT_FLOAT_EQ(s.RawStepsPerUnit[1], s.SpeedStepRaw) << c.name;
        EXPECT_NEAR(s.RawStepsPerUnit[2], 1928.5294f, 1e-3) << c.name;  // (65535 + 1) / 34 + 1
        EXPECT_NEAR(s.RawStepsPerUnit[3], 1093.2667f, 1e-3) << c.name;  // (65535 + 1) / 60 + 1
        EXPECT_NEAR(s.SpeedStepRaw, c.speedStepRaw, 1e-2) << c.name;
        EXPECT_NEAR(s.StepSpeedWithOffset, c.stepA, 1e-5) << c.name;
        EXPECT_NEAR(s.StepSpeed, c.stepB, 1e-5) << c.name;
        EXPECT_NEAR(s.MinStopPressure, c.minStop, 1e-6) << c.name;
        EXPECT_NEAR(s.StopTolerance, c.stopTolerance, 1e-6) << c.name;
        EXPECT_NEAR(s.SpeedTolerance, c.speedTolerance, 1e-6) << c.name;
        EXPECT_EQ(s.StartTankRaw, c.tankRaw) << c.name;
        EXPECT_EQ(s.CurrentDepthRaw, c.surfaceRaw) << c.name;
        EXPECT_EQ(s.SurfaceRaw, c.surfaceRaw) << c.name;
        EXPECT_EQ(s.TemperatureRaw, c.temperatureRaw) << c.name;
        EXPECT_EQ(s.VentilationRaw, c.ventilationRaw) << c.name;
        // Twenty steps each way with rest at 0, the same in both rows because the parameters do
        // not enter.
        EXPECT_EQ(s.Speed, (StepperRange{-20, 0, 20})) << c.name;
        EXPECT_EQ(s.Temperature, c.temperatureStepper) << c.name;
        EXPECT_EQ(s.Ventilation, c.ventilationStepper) << c.name;
        EXPECT_FLOAT_EQ(s.SpeedZeroPressure, 0.001f) << c.name;
    }
}

TEST_F(SimulationConstantsTest, MakingThemTheSimulationInForceSetsTheFirstSamplesAndTheTolerances) {
    // Any value but 0 would do: it makes the 0 expected below prove a reset instead of an
    // untouched field.
    profile::WindowState().SpeedRaw = 7;
    // The default parameters match the first row of the test above, so the raw values expected
    // here are that row's.
    const SimulationConstants s = ComputeSimulationConstants(DiveParametersData{}, SensorChannelTable{});
    ApplySimulationConstants(s);
    EXPECT_EQ(profile::WindowState().SpeedRaw, 0);
    EXPECT_EQ(profile::WindowState().TemperatureRaw, 34713);
    EXPECT_EQ(profile::WindowState().VentilationRaw, 21865);
    EXPECT_FLOAT_EQ(profile::DiveState().SpeedZeroPressure, 0.001f);
    EXPECT_FLOAT_EQ(ChartState().SpeedTolerance, s.SpeedTolerance);
    EXPECT_FLOAT_EQ(ChartState().StopTolerance, s.StopTolerance);
    // The order is that of the channels: tank, depth, temperature, ventilation.
    const std::array<std::int32_t, 4> first{43894, 10569, 34713, 21865};
    EXPECT_EQ(profile::DiveState().SensorChannels.FirstRawSample, first);
    EXPECT_EQ(profile::State().Main.LiveRawSample, first);
}
