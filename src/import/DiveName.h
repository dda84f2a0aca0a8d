#pragma once
// A dive name, the start of a dive as "yyyy-mm-dd hh-nn-ss", names the files made from the dive (its dive
// form, its profile, its SmartTrak export). Names come from files the user brings, so only a name rebuilt
// from its numbers ever names a file. The standard library only, so that it can be fuzzed.
#include <string>

namespace imports {

// The name rebuilt from the text's numbers: empty when the text is no such date and time (a real day of a
// year from 1900, hours 0 to 23, minutes and seconds 0 to 59).
std::string CheckedDiveName(const std::string& text);

}  // namespace imports
