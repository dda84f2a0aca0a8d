/*
 * Derives the fixed numbers of a simulation from the dive parameters and the channel table. The
 * size of one speed step is found first, from the pressure change of a sample at full speed; the
 * step speeds and tolerances then follow from it. Starting samples and stepper ranges are computed
 * last, partly from the raw steps per unit. The channel ranges, speed steps, interval, density and
 * air pressure must not be zero, as they are divisors.
 */
#include "profile/simulation/SimulationConstants.h"

#include "common/Units.h"
#include "vcl/SaturatingCast.h"

using namespace common;

namespace profile {

namespace {

// A channel's conversions between raw outputs and physical values.
struct Channel {
    double outMin, outRange, valMin, valRange;
    Channel(const SensorChannelTable& t, int k)
        : outMin(t.SensorOutputMin[static_cast<std::size_t>(k)]),
          outRange(static_cast<double>(t.SensorOutputMax[static_cast<std::size_t>(k)]) - outMin),
          valMin(t.SensorValueMin[static_cast<std::size_t>(k)]),
          valRange(static_cast<double>(t.SensorValueMax[static_cast<std::size_t>(k)]) - valMin) {}
    // The inverse of Phys: both include the channel's offsets, so a pressure difference passed
    // through them is treated as an absolute value.
    double Raw(double value) const { return (value - valMin) / (valRange / outRange) + outMin; }
    double Phys(double raw) const { return (raw - outMin) * (valRange / outRange) + valMin; }
};

std::int32_t Trunc(double v) {
    return vcl::SaturatedTrunc<std::int32_t>(v);
}

}  // namespace

SimulationConstants ComputeSimulationConstants(const DiveParametersData& p, const SensorChannelTable& t) {
    SimulationConstants c;
    for (int k = 0; k < SensorCount; ++k) {
        const Channel ch(t, k);
        // Adds one to the range and again to the quotient: 999 outputs over 100 units give 1000 /
        // 100 + 1 = 11.
        c.RawStepsPerUnit[static_cast<std::size_t>(k)] = static_cast<float>((ch.outRange + 1) / ch.valRange + 1);
    }
    const Channel ambient(t, 1);
    const double n = p.SpeedSteps;
    const double interval = p.Interval;
    const double rho = p.WaterDensity;
    const double atm = p.AtmPressure;
    // The ambient-pressure change of one sample at the full speed, in raw steps, shared among the steps.
    c.SpeedStepRaw = static_cast<float>(ambient.Raw(interval * rho * MaxVerticalSpeed * 0.0016666666666666668) / n);
    // Replaces the loop's value for channel 1, so it has to come after the loop.
    c.RawStepsPerUnit[1] = c.SpeedStepRaw;
    const double step = c.SpeedStepRaw;
    c.StepSpeedWithOffset = static_cast<float>(ambient.Phys(1.0 * step) / interval / rho * 600);
    // Subtracting two neighbouring steps cancels the channel's offset, which the value above still
    // contains.
    c.StepSpeed = static_cast<float>(ambient.Phys(n * step) / interval / rho * 600 -
                                     ambient.Phys((n - 1) * step) / interval / rho * 600);
    // Speed times interval over 60 gives the metres of one sample; the rest makes them a pressure
    // relative to the site's air pressure.
    c.MinStopPressure = static_cast<float>(c.StepSpeedWithOffset * interval * 0.016666666666666666 * rho *
                                           units::SeaLevelKgCm2 / (10 * atm));
    c.StopTolerance = static_cast<float>(
        1.0 * (c.StepSpeed * interval * 0.016666666666666666 * rho * units::SeaLevelKgCm2 / (10 * atm)));
    c.SpeedTolerance = static_cast<float>(0.5 * c.StepSpeed);
    // The factor converts bar to kg/cm² before scaling to raw steps.
    c.StartTankRaw = Trunc(1.019718726868986 * p.TankPressure * c.RawStepsPerUnit[0]);
    c.CurrentDepthRaw = Trunc((atm - ambient.valMin) * ambient.outRange / ambient.valRange + ambient.outMin);
    const int steps = p.SpeedSteps;
    c.Speed = {-steps, 0, steps};
    c.TemperatureRaw = Trunc((p.WaterTemp + 4.0) * c.RawStepsPerUnit[2]);
    c.Temperature = {Trunc(t.SensorValueMin[2]), Trunc(p.WaterTemp + 4.0), Trunc(t.SensorValueMax[2])};
    c.VentilationRaw = Trunc(p.Ventilation * static_cast<double>(c.RawStepsPerUnit[3]));
    c.Ventilation = {Trunc(t.SensorValueMin[3]), Trunc(p.Ventilation), Trunc(t.SensorValueMax[3])};
    c.SpeedZeroPressure = static_cast<float>(ambient.Phys(0));
    // The dive starts at the surface, so the first depth sample also serves as the surface
    // reference.
    c.SurfaceRaw = c.CurrentDepthRaw;
    return c;
}

}  // namespace profile
