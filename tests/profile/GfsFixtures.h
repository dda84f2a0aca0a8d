#pragma once
// Profile records built from the record layout, and the bytes of the older, shorter files made from them.
#include <string>
#include <utility>
#include <vector>

#include "profile/files/GfsRecord.h"

namespace gfsfixtures {

// An air square dive: 18 m for 50 minutes, down at 18 m/min and up at 9 m/min, sampled every 20 s; ambient
// pressure on channel 1 at 1 raw unit per 0.001 kg/cm², 10 l tank, method 0.
profile::GfsRecord AirSquareDive();

// A profile through the given depths (metres, one per sample) in sea water of 1.026 at a sea-level site, with the
// calibration of AirSquareDive, breathing `mixture` of the mixture table (0 air), 200 kg/cm² falling 0.9 a
// minute in a 10 l tank, 20 l/min, 13 degrees.
profile::GfsRecord FromDepths(const std::vector<float>& depths, float interval, int mixture = 0);

// Depths every `interval` seconds along straight strokes between (minutes from the start, depth) corners.
std::vector<float> Strokes(const std::vector<std::pair<float, float>>& corners, float interval);

// A nitrox 32 dive: 25 m for 30 minutes at 20 s, down at 18 m/min, up at 9 m/min.
profile::GfsRecord NitroxDive();
// A deep air dive that needs stops: 40 m for 25 minutes, down at 20 m/min, up at 10 m/min, then 6 minutes at
// 6 m and 6 minutes at 3 m, at 20 s; method 9.
profile::GfsRecord DeepDive();
constexpr int kDeepMethod = 9;               // the deep dive's method
constexpr int kBottomEnd = 25 * 3;           // the deep dive's last bottom sample
constexpr int kFirstStop = kBottomEnd + 12;  // arrived at the 6 m stop

// The two-dive air profile of the profile benchmark: down to 40 m, 28 minutes there, a slow ascent with long
// stops, a surface interval and a dive to 18 m, 361 samples at 20 s, method 9, 15 l tank.
profile::GfsRecord TwoDiveProfile();

// The ambient pressure, kg/cm², that the dive's channel 1 holds at this sample.
float AmbientPressure(const profile::GfsRecord& r, int sample);

// The 6,338-byte file of earlier versions: the record's head.
std::string VersionABytes(const profile::GfsRecord& r);
// The 23,666-byte file: the head, then the twelve per-sample arrays directly after it (6 bytes earlier than in
// the record), no initial values.
std::string VersionBBytes(const profile::GfsRecord& r);

}  // namespace gfsfixtures
