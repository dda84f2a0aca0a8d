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

}  // namespace dl7
