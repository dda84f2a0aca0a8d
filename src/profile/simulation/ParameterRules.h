#pragma once
// The rules of the new-profile parameters that hold no text: how a field's number is read and clamped, the
// sampling of a dive, the altitude and water of a site, the previous-dive group, the sensor resolution steps,
// and the reading of the parameters summary file back into the parameters. Plain ASCII, so the summary reader
// is fuzzed on its own.
#include <cstdint>
#include <string>

#include "profile/simulation/DiveParameters.h"
#include "vcl/StringList.h"

namespace profile {

// A field's number: leading blanks skipped, "." as the decimal mark whatever the system's, reading stops at the
// first character that is not part of the number; empty or non-numeric text reads 0.
float ReadParameterNumber(const std::string& text);
// Raised to the minimum first, then lowered to the maximum (so a range whose ends cross gives the maximum).
float ClampParameter(float value, float min, float max);
// The smallest interval (s) that fits a dive of `duration` minutes into MaxSamples samples.
float IntervalMinFor(float duration);
// Samples of a dive of `duration` minutes taken every `interval` seconds, at most MaxSamples.
std::int32_t SampleCountFor(float duration, float interval);
// Metres above sea level of a site whose atmospheric pressure is `atmPressure` kg/cm2.
float AltitudeFor(float atmPressure, float airDensity);
// Fresh water below 1.032 kg/cm2, sea water at exactly sea level, the current density in between.
float WaterDensityFor(float atmPressure, float currentDensity);
// The group code of a text of the previous-dive list ("nessuno", "none", "aucun" give 48, "C (1.2)" gives 67);
// -1 for a text that is not one of the nineteen valid ones.
int PreviousGroupCode(const std::string& text);
// The resolution button's step: 65535 (or more) back to 255, else doubled plus one.
float NextSensorResolution(float outputMax);

// What a summary file held, line by line. A line whose value is not a number, or one missing, keeps the
// current parameter; numbers are clamped into their ranges (the file is the user's, and may be edited). The
// group and mixture texts are given as read: the caller translates them into the current language.
struct SummaryLoad {
    int LinesRead = 0;  // 17 when every line was there
    std::string GroupText;
    std::string MixtureText;
};
// One line's value: the text after the first "=" of the first line with that line's caption; false when the
// file has no line `index`.
bool SummaryValue(const vcl::TStrings& lines, int index, std::string& value);
SummaryLoad ApplySummary(const vcl::TStrings& lines, DiveParametersData& p);

}  // namespace profile
