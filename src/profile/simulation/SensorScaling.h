#pragma once
// The simulated sensors of the dive-computer panel: a raw stepper output scaled onto its channel's value range,
// and the texts the panel shows for its live readings.
#include <cstdint>
#include <string>

#include "profile/simulation/DiveParameters.h"

namespace profile {

// (raw output − its minimum) scaled onto the value range of channel `channel`; an empty raw range gives a
// non-finite value.
long double SensorValue(const SensorChannelTable& table, int channel, long double raw);
// `raw` held within the raw output range of `channel`, the float limits truncated.
std::int32_t LimitToChannel(const SensorChannelTable& table, int channel, std::int32_t raw);

// The vertical speed in metres a minute from the ambient pressure of a sample (kg/cm²) and the pressure at
// raw output 0, with the sampling interval (s) and the water density.
long double VerticalSpeed(long double pressure, long double zeroPressure, long double interval, long double density);
// "1000.00 mt/'", or in feet "3280.82 ft/'".
std::string VerticalSpeedText(long double metresPerMinute, bool inFeet);
// "50.0 lt/'".
std::string BreathingText(long double litresPerMinute);
// "-5.0 °C".
std::string TemperatureText(long double celsius);

}  // namespace profile
