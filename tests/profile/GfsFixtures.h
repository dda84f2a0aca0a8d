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

// The same at a site of `sitePressure` kg/cm² in water of `density` kg/l: the record keeps the site's pressure
// and density, and channel 1 holds the site's pressure plus each depth's water.
profile::GfsRecord FromDepthsAtSite(const std::vector<float>& depths, float interval, float sitePressure,
                                    float density);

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

// An air dive of 33 m for 48 minutes at a site of `sitePressure` kg/cm² in water of `density`: down at
// 16.5 m/min, up at 6 m/min to 9.3 m, held there a minute, then up to 7.6 m and held there to 60:00, at 20 s;
// method 9.
profile::GfsRecord ThirtyThreeMetresAtSite(float sitePressure, float density);
// The same at a 1500 m site in fresh water (0.855 kg/cm²). Its stops lie at 9.2, 6.2 and 3.1 m of that water; the
// diver holds just below the first, then where a depth scaled by the site's pressure would have put it (7.6 m).
profile::GfsRecord AltitudeDive();
constexpr float kAltitudeSitePressure = 0.855f;
constexpr int kAltitudeBottomEnd = 48 * 3;       // the last bottom sample of these dives
constexpr int kAltitudeFirstStop = 52 * 3;       // arrived at 9.3 m
constexpr int kAltitudeTooShallow = 53 * 3 + 2;  // at 7.6 m, the first stop still due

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
