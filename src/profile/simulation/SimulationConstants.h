#pragma once
// The constants of the real-time simulation of a new profile, derived from the new-profile parameters and the
// sensor channel table when File-New opens its window: the raw sensor steps per physical unit, the raw pressure
// change of one step of the panel's speed control, the stop and speed tolerances, the first raw sample of each
// channel and the ranges of the panel's steppers. The simulation runs in raw sensor units throughout.
#include <array>
#include <cstdint>

#include "profile/simulation/DiveParameters.h"

namespace profile {

// m/min: the vertical speed of the speed control's full range.
inline constexpr float MaxVerticalSpeed = 30.0f;

struct StepperRange {
    int Min = 0;
    int Position = 0;
    int Max = 0;
    bool operator==(const StepperRange&) const = default;
};

struct SimulationConstants {
    // Raw steps per physical unit of channels 0, 2 and 3; entry 1 holds SpeedStepRaw.
    std::array<float, SensorCount> RawStepsPerUnit{};
    // The raw ambient-pressure change per sample of one step of the speed control.
    float SpeedStepRaw = 0;
    // m/min of one speed step: with the channel's zero offset (A) and the pure step (B).
    float StepSpeedWithOffset = 0;
    float StepSpeed = 0;
    // The relative pressure change of one speed step over one sample, from A and from B.
    float MinStopPressure = 0;
    float StopTolerance = 0;
    // Half a speed step, m/min.
    float SpeedTolerance = 0;
    // The ambient pressure at raw output 0 (kg/cm²).
    float SpeedZeroPressure = 0;
    // The first raw samples: tank pressure, ambient pressure at the surface, temperature, ventilation.
    std::int32_t StartTankRaw = 0;
    std::int32_t CurrentDepthRaw = 0;
    std::int32_t TemperatureRaw = 0;
    std::int32_t VentilationRaw = 0;
    std::int32_t SurfaceRaw = 0;
    // The panel's steppers of speed, temperature and ventilation.
    StepperRange Speed, Temperature, Ventilation;
};

SimulationConstants ComputeSimulationConstants(const DiveParametersData& p, const SensorChannelTable& channels);

}  // namespace profile
