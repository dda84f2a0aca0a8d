#pragma once
// The units of a DL7 file's recording header as the reader converts them, for the values it keeps as the file
// wrote them (air temperature, pressure drop, diluent pressures): whoever shows or stores those converts them
// by the same rules.
#include <string>

namespace dl7 {

// Whether a temperature of `unit` is one the reader turns into degrees Celsius ("F", "K").
bool Dl7TemperatureConverts(const std::string& unit);
// A temperature text of `unit` in degrees Celsius, formatted as the reader's (width 6, 1 decimal, ","); a text
// of any other unit as it stands.
std::string Dl7CelsiusText(const std::string& text, const std::string& unit);
// A tank pressure of `unit` (ZRH TankPressureUnit) in bar; a value of "bar" or an unknown unit as it stands.
double Dl7TankPressureInBar(double value, const std::string& unit);

// The dive form's largest tank, in litres of water capacity.
inline constexpr double kLargestTankLitres = 72;
// A tank volume "in CF" as litres of water capacity, `litres` being the figure times the litres of a cubic foot.
// The figure is either the water capacity in cubic feet (0.5 for a 14-litre tank) or, as tanks are named where
// cubic feet are used, the free gas the tank holds at its working pressure (an "80" holds 80 cubic feet of air at
// about 207 bar). A water capacity beyond the largest tank can only be the latter: it is measured against the
// working pressure, taken as the dive's start pressure in bar where that is higher than the common 207 bar
// (3000 psi), and as 207 bar otherwise (a part-filled tank must not count as a larger one).
double CubicFeetTankLitres(double litres, double startPressureBar);

}  // namespace dl7
