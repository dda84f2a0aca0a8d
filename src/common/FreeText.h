#pragma once
// The free-text filter of typed notes: the survey notes editor and the one-line text input dialog use it.
#include <string>

namespace common {

// The text with every character removed but blank, ' - : ; . , the small vowels à é è ì ò ù, digits and ASCII
// letters (75 characters in all, compared as Windows-1252 bytes, case counting). Shows nothing.
std::string FilterFreeText(const std::string& text);

}  // namespace common
