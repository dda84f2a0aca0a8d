#pragma once
// The key of the diver the research roads of the frame enrol: surname, name and birth date.
#include <string>

inline const std::string kDiverKey = "ALFA BETA 1970-05-31";
