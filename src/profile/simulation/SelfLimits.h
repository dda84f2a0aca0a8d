#pragma once
// The self-imposed limits of a new simulated dive, set on the last page of the parameters dialog: the numbers of
// its four bars, their captions and the depth at which a mixture reaches either partial-pressure limit. The
// maximum depth is NewProfileMaxDepth (DiveParameters.h); the two partial-pressure limits are the gas table's;
// the duration limit and the limits last set are the dialog's (profile::State().Dialog).
#include <string>

namespace profile {

// kg/cm² (1.60 and 5.59 bar): the upper ends of the partial-pressure bars.
inline constexpr float PpO2Max = 1.6325034f;
inline constexpr float PpN2Max = 5.7034535f;

// The deepest depth (whole metres) the ambient-pressure sensor can measure at this site.
int DepthBarMaximum(float sensorValueMax1, float atmPressure, float waterDensity);
// trunc(max x 100 + 1): 164 for oxygen, 571 for nitrogen.
int PartialPressureBarMaximum(float maximum);
// The bar's position in hundredths of kg/cm², as bar cut to two decimals, with the system's decimal mark.
std::string PartialPressureBarText(int position, bool nitrogen);
// The captions of the four group boxes for a bar position, in the current language.
std::string DepthBarCaption(int position);
std::string DurationBarCaption(int position);
std::string OxygenBarCaption(int position);
std::string NitrogenBarCaption(int position);
// Metres at which a gas of `fraction` reaches `limit` kg/cm² (negative when the limit is below the surface's).
float DepthForPartialPressure(float limit, float fraction, float atmPressure, float waterDensity);
// The smaller of the mixture's oxygen and nitrogen depths under the current limits, in metres.
float MixtureDepthLimitFor(int mixture, float atmPressure, float waterDensity);
// What the user is told when a partial-pressure bar lowered the depth limit to `position` metres.
std::string DepthLimitMessage(int position, bool afterNitrogenBar);
// A planned dive's depth reduced to fit the limits (both in metres).
std::string ReducedPlannedDepthMessage(float previous, float limit);

}  // namespace profile
