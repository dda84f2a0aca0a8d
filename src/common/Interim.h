#pragma once
// Stand-ins, with the exact behaviour the gas, normaliser and archive services rely on, for the number-text
// and date-stamp services that are written elsewhere: TextToInt, TextToFloat, FormatNumberText and the
// FileNameStamp of NowTexts. When those services join this folder, the callers switch to them and this unit goes.
#include <string>

namespace interim {

// Empty text: 0. A character other than blank, "-" or a digit: the three-language message (with `context` on
// its own line after it) and 0. Otherwise the platform's StrToInt, whose ConvertError is let through.
int TextToInt(const std::string& text, const std::string& context);
// Leading blanks dropped (down to one character); every character but the last must be a digit, "-", "," or
// "."; the text's first "," (else ".") becomes the system separator; the platform's StrToFloat, whose
// ConvertError is let through, rounded to single precision.
float TextToFloat(const std::string& text);
// A number text brought to `width` characters with `decimals` decimals, by text alone; `mark` is the decimal
// mark to write, the system's when empty.
std::string FormatNumberText(const std::string& number, int width, int decimals, const std::string& mark);
// The current moment as "yyyy-mm-dd hh-nn-ss".
std::string FileNameStamp();

}  // namespace interim
