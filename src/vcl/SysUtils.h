#pragma once
// Number texts with the exact behaviour of the classic toolkit's routines, built on std::to_chars and
// std::from_chars so that nothing follows the C locale (Qt sets it from the environment). The decimal
// separator is the one place where the user's regional setting enters. Dates and times are in DateUtils.h.
#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vcl {

// The decimal separator in force: the one set by SetDecimalSeparator, else the system's.
char DecimalSeparator();
// Overrides the system's separator until the global state is reset (tests run under both "." and ",").
void SetDecimalSeparator(char separator);
// The decimal point of Qt's system locale (LC_ALL, LC_NUMERIC, LANG), read once; "." when it is not a
// single Windows-1252 character.
char SystemDecimalSeparator();
// The decimal point of a named locale such as "it_IT.UTF-8", by the same rule.
char DecimalSeparatorOfLocale(std::string_view localeName);

std::string IntToStr(long long value);

// The general form of the classic FloatToStr, precision 15, with the separator in force:
// the value is taken to 18 significant digits, correctly rounded, and those are rounded half away from zero
// to 15, as the classic conversion does; trailing zeros go. With the value written 0.d1d2... x 10^E, the plain
// form is used when -3 <= E <= 15 (so 0.0001 is "0.0001" and 999999999999999 stays plain), otherwise
// d1[.d2...]E[-]x with no "+" and no leading zeros in the exponent: 1E15, 1.5E-5. Zero (either sign) is "0";
// infinities and NaN are "INF", "-INF", "NAN". A float or double argument widens exactly.
std::string FloatToStr(long double value);
// The decimal value a number stands for: a double that holds a float exactly (a value read or kept in single
// precision) is that float's shortest decimal (27.81f, held as 27.8099994659..., is 27.81); any other is itself.
double GivenDecimal(double value);
// Whether a number's text shows its minus: only a negative value with a digit other than 0 among those it shows,
// so that a value rounded or cut to zero reads "0.00", never "-0.00". Every number formatter decides its sign here.
bool ShowsMinus(bool negative, std::string_view shownDigits);

// Text to number, the grammar of the classic routines:
//   StrToInt, StrToInt64:  spaces* [+|-] (digits | ($|0x|0X) hexdigits)
//     Leading spaces only: a blank after the number, or anywhere else, is refused. Digits are decimal even
//     with leading zeros. A decimal value must lie in the type's range; a hexadecimal one may use every bit
//     of it ("$FFFFFFFF" is -1 for StrToInt) and is negated by a "-".
//   StrToFloat:            spaces* [+|-] digits* [sep digits*] [(E|e) [+|-] digits+] spaces*
//     with at least one mantissa digit, sep being DecimalSeparator() alone (no other mark, no thousands
//     separator, no hexadecimal, no INF/NAN). A value beyond the range of a double is refused; one too small
//     for it becomes 0 (or the nearest subnormal).
// Anything else raises ConvertError: "'abc' is not a valid integer value",
// "'x' is not a valid floating point value", quoting the text as given.
int StrToInt(std::string_view text);
long long StrToInt64(std::string_view text);
double StrToFloat(std::string_view text);
bool TryStrToInt(std::string_view text, int& value);
bool TryStrToInt64(std::string_view text, long long& value);
bool TryStrToFloat(std::string_view text, double& value);
bool TryStrToFloat(std::string_view text, float& value);  // refused also when beyond the range of a float

// The classic string helpers, 1-based. Copy clamps as the classic one does: an index below 1 counts as 1,
// an index past the end or a negative count gives an empty text, a count past the end stops at the end.
std::string Copy(std::string_view text, int index, int count);
// Position of the first occurrence of sub in text, from 1; 0 when absent or when sub is empty.
int Pos(std::string_view sub, std::string_view text);

// One argument of Sprintf: an integer of any width, a floating-point number or a text. As in C, an integer
// narrower than int (a char, a short) is first promoted to int.
class FormatArg {
public:
    enum class Kind { Integer, Float, Text };
    template <std::integral T>
    FormatArg(T value)
        : kind_(Kind::Integer),
          bits_(sizeof(T) < sizeof(int) ? static_cast<std::uint64_t>(static_cast<int>(value))
                                        : static_cast<std::uint64_t>(value)),
          size_(static_cast<int>(sizeof(T) < sizeof(int) ? sizeof(int) : sizeof(T))) {}
    template <std::floating_point T>
    FormatArg(T value) : kind_(Kind::Float), float_(value) {}
    FormatArg(const char* text) : kind_(Kind::Text), text_(text ? text : "") {}
    FormatArg(std::string_view text) : kind_(Kind::Text), text_(text) {}
    FormatArg(const std::string& text) : kind_(Kind::Text), text_(text) {}

    Kind kind() const { return kind_; }
    long long SignedValue() const;             // the integer as its own type, sign-extended
    unsigned long long UnsignedValue() const;  // the integer's bits as the unsigned type of its width
    long double FloatValue() const { return float_; }
    std::string_view Text() const { return text_; }

private:
    Kind kind_;
    std::uint64_t bits_ = 0;
    int size_ = 0;
    long double float_ = 0;
    std::string_view text_;
};

std::string SprintfArgs(std::string_view format, std::span<const FormatArg> args);

// The C library's sprintf as the design's format texts use it ("%4d-%02d-%02d", "%5.2f", "%c", "0x%02x"),
// always with "." as the decimal mark whatever the locale. Conversions d i u x X c s f F e E g G and %%;
// flags - + blank 0, and # with x/X; a width and a precision of digits; the length letters h l ll L are
// accepted and ignored (the argument's own type counts). A conversion that does not fit its argument, a
// missing argument or an unknown conversion raises ConvertError ("Format '...' invalid or incompatible with
// argument"), so that a wrong format shows at once instead of printing garbage.
template <typename... Args>
std::string Sprintf(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return SprintfArgs(format, list);
}

}  // namespace vcl
