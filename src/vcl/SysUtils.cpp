#include "vcl/SysUtils.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "vcl/Charset.h"
#include "vcl/Exceptions.h"
#include "vcl/GlobalState.h"

namespace vcl {

// ---------------------------------------------------------------------------------------------------------
// Decimal separator

namespace {

std::optional<char>& SeparatorOverride() {
    static std::optional<char> value;
    return value;
}

[[maybe_unused]] const bool kSeparatorResetRegistered = [] {
    RegisterReset([] { SeparatorOverride().reset(); });
    return true;
}();

char SeparatorOf(const QLocale& locale) {
    bool lossless = false;
    std::string point = FromQString(locale.decimalPoint(), &lossless);
    return lossless && point.size() == 1 ? point[0] : '.';
}

}  // namespace

char SystemDecimalSeparator() {
    static const char separator = SeparatorOf(QLocale::system());
    return separator;
}

char DecimalSeparatorOfLocale(std::string_view localeName) {
    return SeparatorOf(QLocale(ToQString(localeName)));
}

char DecimalSeparator() {
    const auto& value = SeparatorOverride();
    return value ? *value : SystemDecimalSeparator();
}

void SetDecimalSeparator(char separator) {
    SeparatorOverride() = separator;
}

// ---------------------------------------------------------------------------------------------------------
// Integers

std::string IntToStr(long long value) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

namespace {

template <typename Int>
bool ParseInteger(std::string_view text, Int& value) {
    using Unsigned = std::make_unsigned_t<Int>;
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    const char* end = text.data() + text.size();
    Unsigned magnitude = 0;
    auto [ptr, ec] = std::from_chars(text.data() + i, end, magnitude, base);
    if (ec != std::errc() || ptr != end)
        return false;
    if (base == 10) {
        // The range is the type's own: one more on the negative side.
        const Unsigned limit = static_cast<Unsigned>(std::numeric_limits<Int>::max()) + (negative ? 1 : 0);
        if (magnitude > limit)
            return false;
    }
    // Hexadecimal digits fill the type's bits as they are, so "$FFFFFFFF" is -1 for a 32-bit integer.
    value = static_cast<Int>(negative ? static_cast<Unsigned>(0 - magnitude) : magnitude);
    return true;
}

[[noreturn]] void ThrowInvalidInteger(std::string_view text) {
    throw ConvertError("'" + std::string(text) + "' is not a valid integer value");
}

}  // namespace

bool TryStrToInt(std::string_view text, int& value) {
    return ParseInteger(text, value);
}
bool TryStrToInt64(std::string_view text, long long& value) {
    return ParseInteger(text, value);
}

int StrToInt(std::string_view text) {
    int value = 0;
    if (!ParseInteger(text, value))
        ThrowInvalidInteger(text);
    return value;
}

long long StrToInt64(std::string_view text) {
    long long value = 0;
    if (!ParseInteger(text, value))
        ThrowInvalidInteger(text);
    return value;
}

// ---------------------------------------------------------------------------------------------------------
// Floating point

namespace {

// The text in the form std::from_chars reads ("[-]digits[.digits][e[-]digits]"), or nothing when it breaks
// the classic grammar. `order` receives the decimal exponent of the first significant digit, saturated, so
// that a result out of range can be told as too small or too large.
std::optional<std::string> NormaliseFloatText(std::string_view text, char separator, long long& order) {
    size_t i = 0;
    size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    while (n > i && text[n - 1] == ' ')
        --n;
    std::string ascii;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            ascii += '-';
        ++i;
    }
    long long integerDigits = 0;  // after the leading zeros
    long long leadingFractionZeros = 0;
    bool significant = false;
    size_t digits = 0;
    while (i < n && IsDigit(text[i])) {
        if (text[i] != '0')
            significant = true;
        if (significant)
            ++integerDigits;
        ascii += text[i++];
        ++digits;
    }
    if (i < n && text[i] == separator) {
        ascii += '.';
        ++i;
        while (i < n && IsDigit(text[i])) {
            if (text[i] != '0')
                significant = true;
            if (!significant)
                ++leadingFractionZeros;
            ascii += text[i++];
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;
    long long exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ascii += 'e';
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            if (negativeExponent)
                ascii += '-';
            ++i;
        }
        size_t exponentDigits = 0;
        while (i < n && IsDigit(text[i])) {
            if (exponent < 1'000'000'000)
                exponent = exponent * 10 + (text[i] - '0');
            ascii += text[i++];
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return std::nullopt;
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != n)
        return std::nullopt;
    order = (integerDigits > 0 ? integerDigits - 1 : -leadingFractionZeros - 1) + exponent;
    return ascii;
}

template <typename Real>
bool ParseFloat(std::string_view text, Real& value) {
    long long order = 0;
    auto ascii = NormaliseFloatText(text, DecimalSeparator(), order);
    if (!ascii)
        return false;
    const char* begin = ascii->data();
    const char* end = begin + ascii->size();
    Real result = 0;
    auto [ptr, ec] = std::from_chars(begin, end, result);
    if (ec == std::errc::result_out_of_range && order < 0) {
        result = (*ascii)[0] == '-' ? -Real(0) : Real(0);  // too small: it underflows to zero
    } else if (ec != std::errc() || ptr != end) {
        return false;
    }
    value = result;
    return true;
}

[[noreturn]] void ThrowInvalidFloat(std::string_view text) {
    throw ConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

// to_chars into a buffer that grows as long as needed (a fixed-point long double may take thousands of digits).
std::string ToChars(long double value, std::chars_format format, int precision) {
    std::string buffer(64, '\0');
    // A value a double holds exactly is written by the double conversion, which gives the same digits (both are
    // exact) many times faster than the long double one.
    const double narrow = static_cast<double>(value);
    const bool exact = static_cast<long double>(narrow) == value;
    for (;;) {
        auto [ptr, ec] = exact ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), narrow, format, precision)
                               : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
        if (ec == std::errc()) {
            buffer.resize(static_cast<size_t>(ptr - buffer.data()));
            return buffer;
        }
        buffer.resize(buffer.size() * 4);
    }
}

}  // namespace

double StrToFloat(std::string_view text) {
    double value = 0;
    if (!ParseFloat(text, value))
        ThrowInvalidFloat(text);
    return value;
}

bool TryStrToFloat(std::string_view text, double& value) {
    return ParseFloat(text, value);
}
bool TryStrToFloat(std::string_view text, float& value) {
    return ParseFloat(text, value);
}

double GivenDecimal(double value) {
    if (!std::isfinite(value) || std::fabs(value) > 3.4e38 || static_cast<double>(static_cast<float>(value)) != value)
        return value;
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value));
    double decimal = value;
    std::from_chars(buffer, written.ptr, decimal);
    return decimal;
}

bool ShowsMinus(bool negative, std::string_view shownDigits) {
    return negative && shownDigits.find_first_of("123456789") != std::string_view::npos;
}

std::string FloatToStr(long double value) {
    constexpr int kPrecision = 15;
    constexpr int kWorkingDigits = 18;
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0)
        return "0";

    // "d.ddddddddddddddddde[+-]x": 18 significant digits and the exponent of the first.
    std::string text = ToChars(std::fabs(value), std::chars_format::scientific, kWorkingDigits - 1);
    const size_t e = text.find('e');
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);

    // Round half up to the precision.
    const bool roundUp = digits[kPrecision] >= '5';
    digits.resize(kPrecision);
    if (roundUp) {
        int k = kPrecision - 1;
        while (k >= 0 && digits[k] == '9')
            digits[k--] = '0';
        if (k >= 0) {
            ++digits[k];
        } else {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        }
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    const char separator = DecimalSeparator();
    std::string result = value < 0 ? "-" : "";
    const int classicExponent = exponent + 1;  // the value as 0.d1d2... x 10^classicExponent
    if (classicExponent > kPrecision || classicExponent < -3) {
        result += digits[0];
        if (digits.size() > 1) {
            result += separator;
            result.append(digits, 1);
        }
        result += 'E';
        result += IntToStr(exponent);
    } else if (classicExponent <= 0) {
        result += '0';
        result += separator;
        result.append(static_cast<size_t>(-classicExponent), '0');
        result += digits;
    } else {
        const size_t integerDigits = static_cast<size_t>(classicExponent);
        if (digits.size() <= integerDigits) {
            result += digits;
            result.append(integerDigits - digits.size(), '0');
        } else {
            result.append(digits, 0, integerDigits);
            result += separator;
            result.append(digits, integerDigits);
        }
    }
    return result;
}

// ---------------------------------------------------------------------------------------------------------
// Classic string helpers

std::string Copy(std::string_view text, int index, int count) {
    if (index < 1)
        index = 1;
    const size_t start = static_cast<size_t>(index) - 1;
    if (count <= 0 || start >= text.size())
        return {};
    return std::string(text.substr(start, static_cast<size_t>(count)));
}

int Pos(std::string_view sub, std::string_view text) {
    if (sub.empty())
        return 0;
    const size_t at = text.find(sub);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

// ---------------------------------------------------------------------------------------------------------
// Sprintf

long long FormatArg::SignedValue() const {
    if (size_ >= 8)
        return static_cast<long long>(bits_);
    const int shift = 64 - 8 * size_;
    return static_cast<long long>(bits_ << shift) >> shift;
}

unsigned long long FormatArg::UnsignedValue() const {
    if (size_ >= 8)
        return bits_;
    return bits_ & ((std::uint64_t{1} << (8 * size_)) - 1);
}

namespace {

struct Directive {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool zero = false;
    bool alternate = false;
    int width = 0;
    int precision = -1;  // none
    char conversion = 0;
};

[[noreturn]] void ThrowBadFormat(std::string_view format) {
    throw ConvertError("Format '" + std::string(format) + "' invalid or incompatible with argument");
}

// Sign or prefix, then the digits, padded to the width: zeros go between the two, blanks outside.
void Pad(std::string& out, const Directive& directive, std::string_view prefix, std::string_view body, bool zeroPad) {
    const size_t length = prefix.size() + body.size();
    const size_t fill =
        directive.width > 0 && static_cast<size_t>(directive.width) > length ? directive.width - length : 0;
    if (directive.left) {
        out.append(prefix).append(body).append(fill, ' ');
    } else if (zeroPad) {
        out.append(prefix).append(fill, '0').append(body);
    } else {
        out.append(fill, ' ').append(prefix).append(body);
    }
}

std::string_view SignPrefix(bool negative, const Directive& directive) {
    if (negative)
        return "-";
    if (directive.plus)
        return "+";
    if (directive.space)
        return " ";
    return "";
}

void FormatInteger(std::string& out, const Directive& directive, const FormatArg& arg, std::string_view format) {
    if (arg.kind() != FormatArg::Kind::Integer ||
        (directive.alternate && directive.conversion != 'x' && directive.conversion != 'X')) {
        ThrowBadFormat(format);
    }
    if (directive.conversion == 'c') {
        Pad(out, directive, "", std::string(1, static_cast<char>(arg.UnsignedValue() & 0xFF)), false);
        return;
    }
    bool negative = false;
    unsigned long long magnitude = 0;
    int base = 10;
    if (directive.conversion == 'd' || directive.conversion == 'i') {
        const long long v = arg.SignedValue();
        negative = v < 0;
        magnitude = negative ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    } else {
        magnitude = arg.UnsignedValue();
        if (directive.conversion != 'u')
            base = 16;
    }
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, base);
    std::string digits(buffer, result.ptr);
    if (directive.conversion == 'X')
        digits = UpperCase(digits);
    if (directive.precision == 0 && magnitude == 0)
        digits.clear();
    if (directive.precision > 0 && digits.size() < static_cast<size_t>(directive.precision)) {
        digits.insert(0, static_cast<size_t>(directive.precision) - digits.size(), '0');
    }
    // As in C, "+" and " " sign only the signed conversions; an unsigned number has no sign.
    std::string_view prefix = directive.conversion == 'd' || directive.conversion == 'i'
                                  ? SignPrefix(negative, directive)
                                  : std::string_view();
    if (directive.alternate && magnitude != 0)
        prefix = directive.conversion == 'X' ? "0X" : "0x";
    Pad(out, directive, prefix, digits, directive.zero && !directive.left && directive.precision < 0);
}

void FormatFloat(std::string& out, const Directive& directive, const FormatArg& arg, std::string_view format) {
    if (arg.kind() != FormatArg::Kind::Float || directive.alternate)
        ThrowBadFormat(format);
    const long double value = arg.FloatValue();
    const bool upper = directive.conversion == 'F' || directive.conversion == 'E' || directive.conversion == 'G';
    if (!std::isfinite(value)) {
        const char* word = std::isnan(value) ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf");
        Pad(out, directive, SignPrefix(std::signbit(value), directive), word, false);
        return;
    }
    const int precision = directive.precision < 0 ? 6 : directive.precision;
    std::string body;
    switch (directive.conversion) {
        case 'f':
        case 'F':
            body = ToChars(std::fabs(value), std::chars_format::fixed, precision);
            break;
        case 'e':
        case 'E':
            body = ToChars(std::fabs(value), std::chars_format::scientific, precision);
            break;
        default:
            body = ToChars(std::fabs(value), std::chars_format::general, precision == 0 ? 1 : precision);
            break;
    }
    if (upper)
        body = UpperCase(body);
    // Unlike C's printf, a value that rounds to zero shows no minus ("%5.2f" of -0.001 is " 0.00").
    const std::string_view prefix = SignPrefix(ShowsMinus(std::signbit(value), body), directive);
    Pad(out, directive, prefix, body, directive.zero && !directive.left);
}

void FormatText(std::string& out, const Directive& directive, const FormatArg& arg, std::string_view format) {
    if (arg.kind() != FormatArg::Kind::Text || directive.alternate || directive.zero)
        ThrowBadFormat(format);
    std::string_view text = arg.Text();
    if (directive.precision >= 0 && text.size() > static_cast<size_t>(directive.precision))
        text = text.substr(0, directive.precision);
    Pad(out, directive, "", text, false);
}

int ReadNumber(std::string_view format, size_t& i) {
    int number = 0;
    while (i < format.size() && IsDigit(format[i])) {
        if (number < 100000)
            number = number * 10 + (format[i] - '0');
        ++i;
    }
    return number;
}

}  // namespace

std::string SprintfArgs(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    size_t next = 0;
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i++];
        if (c != '%') {
            out += c;
            continue;
        }
        if (i < format.size() && format[i] == '%') {
            out += '%';
            ++i;
            continue;
        }
        Directive directive;
        for (bool flag = true; flag && i < format.size();) {
            switch (format[i]) {
                case '-':
                    directive.left = true;
                    break;
                case '+':
                    directive.plus = true;
                    break;
                case ' ':
                    directive.space = true;
                    break;
                case '0':
                    directive.zero = true;
                    break;
                case '#':
                    directive.alternate = true;
                    break;
                default:
                    flag = false;
                    continue;
            }
            ++i;
        }
        directive.width = ReadNumber(format, i);
        if (i < format.size() && format[i] == '.') {
            ++i;
            directive.precision = ReadNumber(format, i);
        }
        while (i < format.size() && (format[i] == 'h' || format[i] == 'l' || format[i] == 'L'))
            ++i;
        if (i >= format.size() || next >= args.size())
            ThrowBadFormat(format);
        directive.conversion = format[i++];
        const FormatArg& arg = args[next++];
        switch (directive.conversion) {
            case 'd':
            case 'i':
            case 'u':
            case 'x':
            case 'X':
            case 'c':
                FormatInteger(out, directive, arg, format);
                break;
            case 'f':
            case 'F':
            case 'e':
            case 'E':
            case 'g':
            case 'G':
                FormatFloat(out, directive, arg, format);
                break;
            case 's':
                FormatText(out, directive, arg, format);
                break;
            default:
                ThrowBadFormat(format);
        }
    }
    return out;
}

}  // namespace vcl
