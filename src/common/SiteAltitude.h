#pragma once
// The dive site's altitude and its atmospheric pressure as DL7 files carry them: one model both ways, so that
// an altitude read from a file and written back keeps its value.
#include <cmath>

#include "common/Units.h"

namespace common {

// The atmospheric pressures, in kg/cm², a dive site can have: from the highest site a dive is computed at (0.61,
// about 4,000 m, the planner's lowest pressure too) up to a sea-level high or a lake below the sea (1.10, about
// 1,079 hPa). A pressure outside is a reading of no site, and a dive computed on it has wrong depths.
inline constexpr double LowestSitePressureKgCm2 = 0.61;
inline constexpr double HighestSitePressureKgCm2 = 1.10;

inline bool PlausibleSitePressure(double kgCm2) {
    return kgCm2 >= LowestSitePressureKgCm2 && kgCm2 <= HighestSitePressureKgCm2;
}

// kg/cm² at a site `metres` above sea level: one standard atmosphere less 13 % a kilometre, exponentially.
inline double SitePressureAtAltitude(double metres) {
    return std::exp(-0.13 * metres / 1000) * units::StandardAtmosphereKgCm2;
}

// The altitude in metres of a site whose atmospheric pressure is `kgCm2`; the inverse of SitePressureAtAltitude.
inline double AltitudeOfSitePressure(double kgCm2) {
    return -std::log(kgCm2 / units::StandardAtmosphereKgCm2) / 0.13 * 1000;
}

}  // namespace common
