/*
 * Checks a sampling interval against the allowed range and words the refusal in three languages.
 */
#include "common/SamplingInterval.h"

#include <cmath>

#include "vcl/SysUtils.h"

namespace common {

bool SamplingIntervalAllowed(double seconds) {
    // The limits are floats widened to double: 0.01f lies slightly below 0.01, so an interval of
    // exactly 0.01 passes.
    return std::isfinite(seconds) && seconds >= MinSamplingInterval && seconds <= MaxSamplingInterval;
}

Text3 SamplingIntervalRefusal(const std::string& dive, double seconds) {
    // Six significant digits keep the float limit readable, as 0.01 and not 0.00999999978.
    const std::string v = vcl::Sprintf("%g", seconds);
    const std::string low = vcl::Sprintf("%g", static_cast<double>(MinSamplingInterval));
    const std::string high = vcl::Sprintf("%g", static_cast<double>(MaxSamplingInterval));
    // The French literals are split where a letter from a to f follows \xe9, since the hex escape
    // would swallow it.
    return {"L'immersione " + dive + " ha un intervallo di campionamento di " + v + " secondi, ammesso da " + low +
                " a " + high + " secondi: l'immersione non \xe8 importata.",
            "The dive " + dive + " has a sampling interval of " + v + " seconds, allowed " + low + " to " + high +
                " seconds: the dive is not imported.",
            "La plong\xe9"
            "e " +
                dive +
                " a un intervalle d'\xe9"
                "chantillonnage de " +
                v + " secondes, admis de " + low + " \xe0 " + high +
                " secondes: la plong\xe9"
                "e n'est pas import\xe9"
                "e."};
}

}  // namespace common
