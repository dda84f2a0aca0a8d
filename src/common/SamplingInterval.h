#pragma once
// The one range of sampling intervals a dive record may hold: every time and speed of the computation divides by
// the interval, and no recording samples less often than once an hour. The readers refuse a dive outside it
// before its record is built; the opening of a record refuses it too.
#include <string>

#include "common/Language.h"

namespace common {

inline constexpr float MinSamplingInterval = 0.01f;  // seconds
inline constexpr float MaxSamplingInterval = 3600;   // seconds

// True for a finite interval within MinSamplingInterval..MaxSamplingInterval.
bool SamplingIntervalAllowed(double seconds);

// The message of a dive refused for its sampling interval; `dive` names it as the reader shows it.
Text3 SamplingIntervalRefusal(const std::string& dive, double seconds);

}  // namespace common
