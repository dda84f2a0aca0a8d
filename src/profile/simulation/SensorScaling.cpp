/*
 * Converts raw sensor outputs to physical values and formats readings for the panel. Scaling and
 * speed are worked in long double, and the text functions narrow to float only when formatting.
 */
#include "profile/simulation/SensorScaling.h"

#include "common/NumberTexts.h"
#include "common/Units.h"
#include "vcl/SaturatingCast.h"

using namespace common;

namespace profile {

// A straight line through the channel's two end points, without clamping: with raw 0..1000 for
// values 0..200, raw 250 gives 50 and raw 1100 gives 220.
long double SensorValue(const SensorChannelTable& t, int channel, long double raw) {
    const size_t i = static_cast<size_t>(channel);
    return (static_cast<long double>(t.SensorValueMax[i]) - t.SensorValueMin[i]) /
               (static_cast<long double>(t.SensorOutputMax[i]) - t.SensorOutputMin[i]) * (raw - t.SensorOutputMin[i]) +
           t.SensorValueMin[i];
}

std::int32_t LimitToChannel(const SensorChannelTable& t, int channel, std::int32_t raw) {
    const size_t i = static_cast<size_t>(channel);
    // The float limits are cut toward zero, so a maximum of 99.7 holds the output at 99.
    if (raw > t.SensorOutputMax[i])
        raw = vcl::SaturatedTrunc<std::int32_t>(t.SensorOutputMax[i]);
    if (raw < t.SensorOutputMin[i])
        raw = vcl::SaturatedTrunc<std::int32_t>(t.SensorOutputMin[i]);
    return raw;
}

// The factor 600 is 10 m per kg/cm² times 60 s: a change of 0.5 over 10 s at density 1 is 30
// m/min.
long double VerticalSpeed(long double pressure, long double zeroPressure, long double interval, long double density) {
    return (pressure - zeroPressure) / interval / density * 600;
}

// The readings go to the formatter as float, as the panel has always shown them.
std::string VerticalSpeedText(long double metresPerMinute, bool inFeet) {
    return inFeet ? FormatFixed(static_cast<float>(metresPerMinute), units::FeetPerMetre, 5, 2) + " ft/'"
                  : FormatFixed(static_cast<float>(metresPerMinute), 1.0, 5, 2) + " mt/'";
}

std::string BreathingText(long double litresPerMinute) {
    return FormatFixed(static_cast<float>(litresPerMinute), 1.0, 4, 1) + " lt/'";
}

std::string TemperatureText(long double celsius) {
    return FormatFixed(static_cast<float>(celsius), 1.0, 4, 1) + " °C";
}

}  // namespace profile
