#pragma once
// The dive site's altitude and its atmospheric pressure as DL7 files carry them: one model both ways, so that
// an altitude read from a file and written back keeps its value.
#include <cmath>

#include "common/Units.h"

namespace common {

// kg/cm² at a site `metres` above sea level: one standard atmosphere less 13 % a kilometre, exponentially.
inline double SitePressureAtAltitude(double metres) {
    return std::exp(-0.13 * metres / 1000) * units::StandardAtmosphereKgCm2;
}

// The altitude in metres of a site whose atmospheric pressure is `kgCm2`; the inverse of SitePressureAtAltitude.
inline double AltitudeOfSitePressure(double kgCm2) {
    return -std::log(kgCm2 / units::StandardAtmosphereKgCm2) / 0.13 * 1000;
}

// No dive site lies below the Dead Sea's shore or above the highest summit.
inline constexpr double LowestSiteAltitude = -430, HighestSiteAltitude = 8849;

// Whether a site's atmospheric pressure (kg/cm²) is one a dive site can have: between the standard atmosphere of
// the highest and the lowest site, with a twentieth either way for the weather.
inline bool PossibleSitePressure(double kgCm2) {
    return kgCm2 >= SitePressureAtAltitude(HighestSiteAltitude) * 0.95 &&
           kgCm2 <= SitePressureAtAltitude(LowestSiteAltitude) * 1.05;
}

}  // namespace common
