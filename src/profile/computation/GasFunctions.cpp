/*
 * Turns a partial-pressure limit from the gas table into the depth at which a mixture reaches it.
 * Both public functions go through one formula; the oxygen one also leaves two display texts in
 * the profile state and returns feet when the language index is 1, so callers must not take its
 * result for metres.
 */
#include "profile/computation/GasFunctions.h"

#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/NumberTexts.h"
#include "common/SharedState.h"
#include "common/Units.h"
#include "profile/computation/ProfileState.h"

using namespace common;

namespace profile {

namespace {

// Every step in single precision, as the depths are held.
float DepthForLimit(float limit, float fraction, float surfacePressure, float waterDensity) {
    // With limit 1.4, fraction 0.32, surface pressure 1 and density 1 this gives (4.375 - 1) x 10
    // = 33.75 metres.
    return (limit / fraction - surfacePressure) * 10.0f / waterDensity;
}

}  // namespace

float ShowMaximumOperatingDepth(float oxygenFraction, float surfacePressure, float waterDensity) {
    float depth =
        DepthForLimit(GasMixtureTable.OxygenPartialPressureLimit, oxygenFraction, surfacePressure, waterDensity);
    const bool feet = shared::State().Language.LanguageIndex == 1;
    if (feet)
        depth = static_cast<float>(depth * units::FeetPerMetre);
    const std::string label =
        Slots("Max profondità operativa ", "Maximum operative depth ", "Profondeur maximale acc. ");
    MaximumOperatingDepthTexts& texts = profile::State().OperatingDepthTexts;
    texts.ParametersLabel = label + FormatFixed(depth, 1, 5, 2) + (feet ? " ft" : " mt");
    texts.MixtureWindowDepth = FormatFixed(depth, 1, 5, 1) + (feet ? "ft" : " m");
    return depth;
}

float MaxDepthForPpN2(float nitrogenFraction, float surfacePressure, float waterDensity) {
    return DepthForLimit(GasMixtureTable.NitrogenPartialPressureLimit, nitrogenFraction, surfacePressure, waterDensity);
}

}  // namespace profile
