#pragma once
// Fixed-width texts of numbers, durations and labelled values, and decimal degrees from their parts. Tables,
// reports, the simulated panel and the fixed-layout record files rely on these exact widths, so the
// formatters truncate (never round) and pad with blanks in front; a text longer than its width is never cut,
// except by FormatNumberText.
#include <array>
#include <cstdint>
#include <string>

namespace common {

// Text modes of a labelled value: -3 and -1 the label, -2 the unit, 0 and below -3 the value, 1 value and
// unit, 2 and above label, value and unit. Nothing is added but the blank between value and unit.
std::string LabelledValueText(const std::string& label, const std::string& valueText, const std::string& unit,
                              int mode);

// (value x scale) truncated to `decimals` decimals, with "." (FormatFixed) or "," as the mark, blanks in front
// up to `width`. What is cut is the exact product of the decimals value and scale stand for (GivenDecimal): a
// float read as 0.29 is "0.29" with two decimals, not the "0.28" of its binary 0.28999999.
std::string FormatFixed(float value, double scale, unsigned width, unsigned decimals);
// The decimal value a number stands for: a double that holds a float exactly (a value read or kept in single
// precision) is that float's shortest decimal (27.81f, held as 27.8099994659..., is 27.81); any other is itself.
double GivenDecimal(double value);
std::string FormatFixedComma(float value, double scale, unsigned width, unsigned decimals);
std::string FormatFixedCommaD(double value, double scale, unsigned width, unsigned decimals);

// [days:][hours:]minutes:seconds; a fraction of 0.9 s or more counts as a second; "00" for 0 or less.
std::string FormatDuration(float seconds);
// The same with days of 48 hours (hours run 0 to 47).
std::string FormatDuration48h(float seconds);
// The whole minutes FormatDuration shows, its days and hours counted in: 0 for 0 or less.
std::int64_t DurationMinutes(float seconds);
// hours:minutes:seconds with the days dropped; empty for 0 or less.
std::string FormatTimeOfDay(float seconds);

// A number labelled "numero "/"number "/"numéro " in the current language, "." or "," as the mark. With
// `round` a small bias is added first, so that 0.7 shows as 0.7 rather than 0.6.
std::string FormatNumberValue(float value, unsigned width, unsigned decimals, int mode, bool round);
std::string FormatNumberValueAlt(float value, unsigned width, unsigned decimals, int mode, bool round);

// Brings a number text to `width` characters and `decimals` decimals without converting it: extra decimals
// are cut, missing ones filled with "0", the leftmost characters dropped when too long. The mark becomes
// `decimalMark`, or the system's decimal separator when that is empty.
std::string FormatNumberText(const std::string& numberText, unsigned width, unsigned decimals,
                             const std::string& decimalMark);

// Decimal degrees from texts of degrees, minutes, seconds and hundredths of a second; negative for the
// hemisphere "S" or "O" (west). A part with a bad character is reported and counts as 0.
float DmsToDegreesSingle(const std::string& degrees, const std::string& minutes, const std::string& seconds,
                         const std::string& hundredths, const std::string& hemisphere);
double DmsToDegrees(const std::string& degrees, const std::string& minutes, const std::string& seconds,
                    const std::string& hundredths, const std::string& hemisphere);

}  // namespace common
