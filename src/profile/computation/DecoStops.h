#pragma once
// Stops, no-decompression time and ascent scenarios of every enabled method.
#include <functional>
#include <string>

namespace profile {

class Immersione;

// The diagnostic window, told when a stop search reaches its round limit (the method number and the tension
// still above the tolerated one) or a no-decompression search its increment limit ("nloop1" and the count).
// Installed by the application; the figures are kept in the main window's members either way, so with no window
// nothing more is done.
extern std::function<void(const std::string& method, const std::string& value)> ShowStopSearchFigures;

// The stops, no-decompression times and texts of every enabled method at sample s, and the sample's summary
// text. Runs inside the computation's guarded block.
void ComputeStopsAndTexts(Immersione& doc, int s);
// The ascent scenarios of every air-table method and every enabled method from sample a.
void ComputeTankScenarios(Immersione& doc, int a);

// Appends what Sprintf("%<width>.2f", value) writes (with `blank`, "% <width>.2f") for a finite float under ten
// million in size, worked from the float's binary value in integers; returns false, appending nothing, for any
// other value.
bool AppendHundredths(std::string& out, float value, int width, bool blank);
// The same for "%<width>.<decimals>f" with no to two decimals; with `zeros`, "%0<width>.<decimals>f".
bool AppendDecimals(std::string& out, float value, int decimals, int width, bool blank, bool zeros);

// std::floor of a long double from 0 to 2^52, as a whole number, without switching the floating-point unit's
// rounding (the searches' leaps and the texts' minutes need it thousands of times a profile).
long WholePart(long double v);
// vcl::SaturatedRound of a long double (half away from zero), the same way below a billion.
int RoundedHalfAway(long double v);

}  // namespace profile
