#pragma once
// Character validators, filters and converters of input fields. A validator scans every character of its text,
// names each refused one in a three-language message of its own (shown, shown only in diagnostic mode, or not
// at all, depending on the kind) and answers whether the text passed. Filters drop characters silently;
// converters rewrite a text. Texts are taken by value: a caller may pass a slot of LanguageSlots, which the
// messages overwrite.
#include <string>

#include "common/Language.h"

namespace common {

// Capitals, digits, blank, "'" and "-": the diver key and session identification texts.
bool ValidateCodeChars(std::string text);
// Letters, digits, blank and "_": names typed for new files (no point, no hyphen).
bool ValidateFileNameChars(std::string text);
// dd-mm-yyyy, "/" read as "-"; the layout is tested only when no character was refused.
bool ValidateDateChars(std::string text);
// hh-nn-ss; the layout is tested after every scan.
bool ValidateHourChars(std::string text);
// Digits only; `quiet` suppresses the messages.
bool ValidateIntegerChars(std::string text, bool quiet);
// Non-empty and digits only; never speaks.
bool IsDigitsOnly(std::string text);
// Digits and blanks; messages only in diagnostic mode, each refused character logged in the error report.
bool ValidateIntegerOrEmpty(std::string text);
// Digits and the `extra` character; messages only in diagnostic mode, each refused character logged.
bool ValidateIntegerLogged(std::string text, std::string extra);
// Digits, blanks and "-" anywhere; messages only in diagnostic mode.
bool ValidateSignedIntegerOrEmpty(std::string text);
// Digits and one comma, not leading.
bool ValidateDecimalCommaChars(std::string text);
// Digits, blanks, "-" and commas; a single comma may not lead.
bool ValidateSignedDecimalCommaChars(std::string text);
// Digits and one point, not leading.
bool ValidateDopplerValueChars(std::string text);

// Digits, one comma and a leading minus; never ",-" or "-,".
std::string CleanSignedDecimalText(std::string text);
// Digits only.
std::string CleanDecimalText(std::string text);
// A typed coordinate: a point is read as the decimal comma (people type either), then CleanSignedDecimalText.
std::string CleanCoordinateText(std::string text);
// The message for a latitude at or beyond 90 degrees (`longitude`: 180), naming the field.
Text3 CoordinateOutOfRangeText(bool longitude);

std::string BlanksToZeros(std::string text);
std::string CommaToPoint(std::string text);
// "", "0", "LBG", "HBG" or "HBG+" for a Doppler value.
std::string DopplerGradeText(std::string text);

// Adds a two-line entry (moment and program version, then `message`) to the error report file, behind what it
// already holds with an empty line between. The report is a diagnostic aid: a failed write is not reported.
void AppendErrorReportEntry(const std::string& message);

}  // namespace common
