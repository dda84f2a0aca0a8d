#pragma once
// Numbers read from texts (typed fields, settings, imported lines): the characters are checked first and a
// refused one is named in a finding for the reporter in force (common/Reporter.h; by default the box); a text of
// allowed characters that still cannot be read raises the platform's vcl::ConvertError, which reaches the caller. The
// float readers take "." and "," alike, so files written under one regional setting read under another.
#include <string>

namespace common {

// The system's decimal separator as the platform's own float text of 0.5 shows it: '.' or ',', or 0 when
// that text holds neither.
char HalfTextSeparator();

// True when every character is a blank, "-" or a digit (and the text is not empty); no message.
bool IsIntegerText(const std::string& text);
// An empty text gives 0 silently. A refused character is reported in the three languages, with `context` on a
// line of its own under it, and gives 0.
int TextToInt(const std::string& text, const std::string& context);
// A number read from a stored record or list, which may come damaged from another station: as TextToInt, but a
// text of allowed characters that is still no int ("99999999999", "1-2") is reported too and gives 0, so that a
// damaged value never stops the action that reads it.
int StoredTextToInt(const std::string& text, const std::string& context);
// The findings of these two are in English in every language.
float TextToFloat(const std::string& text);
double TextToDouble(const std::string& text);
// A float read from an imported file: as TextToFloat, but a text of allowed characters that is still no number
// ("", "-", "1-2") is reported as a refused one and gives 0, so that one damaged value never stops the import.
float StoredTextToFloat(const std::string& text);

}  // namespace common
