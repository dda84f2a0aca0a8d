#pragma once
// Small text steps the foreign XML dialects (and the CSV logbook) share: cutting by position, padding, the depth and
// the one-decimal forms of their numbers, and a number read from a value that may be empty or unreadable.
#include <string>

namespace imports {

// Characters `first` (counted from 1) to first + count - 1 of `text`, as far as the text goes.
std::string CutText(const std::string& text, int first, int count);
// `text` with `pad` put in front until it has at least `width` characters.
std::string PadFront(const std::string& text, std::size_t width, char pad);
// A number with a "." keeps one decimal after a decimal comma, without rounding ("1.45" gives "1,4"); a text
// without "." is returned as it is.
std::string OneDecimalComma(const std::string& text);
// A depth: ",0" appended to a whole number, then OneDecimalComma.
std::string DepthValueText(const std::string& value);
// TextToInt (with no context line), TextToFloat and TextToDouble of a foreign value; an empty value and one that cannot
// be read at all are 0, so a bad value never stops a dive in the middle (a refused character is still reported).
int ValueToInt(const std::string& value);
// The whole part of a number as a decimal text; 0 for one too large to be any count a file means.
std::string WholeNumberText(double value);
float ValueToFloat(const std::string& value);
double ValueToDouble(const std::string& value);

}  // namespace imports
