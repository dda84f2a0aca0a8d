#pragma once
// Positions kept as decimal degrees in text ("45,123456") written for people and for the data centre: degrees,
// minutes and hundredths of a minute with a hemisphere letter ("45 07,40 N", "012 20,73 E"; "O" is west).
#include <string>

namespace common {

// 10 characters: two degree digits, "N" or "S".
std::string FormatLatitude(const std::string& decimalDegrees);
// 11 characters: three degree digits, "E" or "O".
std::string FormatLongitude(const std::string& decimalDegrees);

}  // namespace common
