#pragma once
// The depths at which a mixture reaches the partial-pressure limits of the gas table: the maximum operating
// depth (oxygen) and the nitrogen depth limit. Fractions are not checked: callers pass the fraction of a gas the
// mixture contains.
#include <string>

namespace profile {

// What the maximum operating depth last showed: the label of the new-profile parameters dialog and the depth
// field of the mixture window. Held in the profile state (profile::State().OperatingDepthTexts); the windows copy
// them into their controls.
struct MaximumOperatingDepthTexts {
    std::string ParametersLabel;
    std::string MixtureWindowDepth;
};

// (oxygen limit / f - P) x 10 / rho, in feet when the language is English, metres otherwise; fills
// LanguageSlots and OperatingDepthTexts. f oxygen fraction, P surface pressure in kg/cm², rho water density
// in kg/l.
float ShowMaximumOperatingDepth(float oxygenFraction, float surfacePressure, float waterDensity);

// (nitrogen limit / f - P) x 10 / rho, always in metres; shows nothing.
float MaxDepthForPpN2(float nitrogenFraction, float surfacePressure, float waterDensity);

}  // namespace profile
