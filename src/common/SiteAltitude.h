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

}  // namespace common
