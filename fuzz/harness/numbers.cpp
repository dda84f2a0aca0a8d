// Number texts: the integer and float readers, FloatToStr and IntToStr, and Sprintf.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Check.h"
#include "vcl/Exceptions.h"
#include "vcl/SysUtils.h"

namespace {

// FloatToStr keeps 15 digits; the largest doubles round up past DBL_MAX ("1.79769313486232E308", which no
// double holds, as with the classic routine) and subnormals hold fewer digits than that, so the text reads
// back to the same text only between the two.
bool ReadsBackExactly(long double value) {
    const long double magnitude = std::fabs(value);
    return std::isfinite(value) && magnitude >= DBL_MIN && magnitude <= 1.79769313486231e308L;
}

// A formatted number reads back as a number that formats the same.
void CheckFloatText(long double value) {
    const std::string text = vcl::FloatToStr(value);
    if (value == 0) {
        FUZZ_CHECK(text == "0");
        return;
    }
    if (!ReadsBackExactly(value))
        return;
    double back = 0;
    FUZZ_CHECK(vcl::TryStrToFloat(text, back));
    FUZZ_CHECK(vcl::FloatToStr(back) == text);
}

void CheckIntegers(std::string_view text) {
    int value = 0;
    const bool ok = vcl::TryStrToInt(text, value);
    bool threw = false;
    try {
        FUZZ_CHECK(vcl::StrToInt(text) == value);
    } catch (const vcl::ConvertError&) {
        threw = true;
    }
    FUZZ_CHECK(threw != ok);
    long long wide = 0;
    const bool wideOk = vcl::TryStrToInt64(text, wide);
    if (ok) {
        FUZZ_CHECK(vcl::StrToInt(vcl::IntToStr(value)) == value);
        // Decimal digits mean the same number at either width; hexadecimal ones fill the type's bits.
        if (text.find_first_of("$xX") == std::string_view::npos)
            FUZZ_CHECK(wideOk && wide == value);
    }
    if (wideOk)
        FUZZ_CHECK(vcl::StrToInt64(vcl::IntToStr(wide)) == wide);
}

void CheckFloats(std::string_view text) {
    double value = 0;
    const bool ok = vcl::TryStrToFloat(text, value);
    bool threw = false;
    try {
        const double again = vcl::StrToFloat(text);
        FUZZ_CHECK(again == value || (std::isnan(again) && std::isnan(value)));
    } catch (const vcl::ConvertError&) {
        threw = true;
    }
    FUZZ_CHECK(threw != ok);
    if (ok) {
        FUZZ_CHECK(std::isfinite(value));
        CheckFloatText(value);
    }
    float single = 0;
    if (vcl::TryStrToFloat(text, single)) {
        FUZZ_CHECK(ok && std::isfinite(single));
        CheckFloatText(single);
    }
}

template <typename T>
std::string PrintedByC(const std::string& format, T argument) {
    const int size = std::snprintf(nullptr, 0, format.c_str(), argument);
    FUZZ_CHECK(size >= 0);
    std::vector<char> printed(static_cast<std::size_t>(size) + 1);
    std::snprintf(printed.data(), printed.size(), format.c_str(), argument);
    return std::string(printed.data(), static_cast<std::size_t>(size));
}

// The digits C shows of a number's magnitude under the one directive of `format`: its precision and
// conversion without the flags and width, which add no digit. Empty when the directive converts no float.
std::string MagnitudeDigits(const std::string& format, double magnitude) {
    std::size_t at = format.find('%') + 1;
    while (at < format.size() && std::string_view("-+ #0").find(format[at]) != std::string_view::npos)
        ++at;
    while (at < format.size() && format[at] >= '0' && format[at] <= '9')
        ++at;
    const std::size_t precision = at;
    if (at < format.size() && format[at] == '.')
        for (++at; at < format.size() && format[at] >= '0' && format[at] <= '9';)
            ++at;
    if (at >= format.size() || std::string_view("fFeEgG").find(format[at]) == std::string_view::npos)
        return {};
    return PrintedByC("%" + format.substr(precision, at + 1 - precision), magnitude);
}

// What the layer must print: C's text, except that a negative value C shows with no digit other than 0
// ("-0.000000", "-0e+00") shows no minus in the layer, and reads as C prints the value's magnitude.
template <typename T>
std::string Expected(const std::string& format, T argument) {
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isfinite(argument) && std::signbit(argument) &&
            MagnitudeDigits(format, -argument).find_first_of("123456789") == std::string::npos)
            return PrintedByC(format, -argument);
    }
    return PrintedByC(format, argument);
}

// One directive with one argument: the result must be what the C library prints (in the C locale this
// process keeps), but for the minus of a value shown as zero, unless the layer refuses the pair. Length letters
// are left out: the layer ignores them on purpose where C would convert the argument.
template <typename T>
void CompareWithC(const std::string& format, T argument) {
    std::string ours;
    try {
        ours = vcl::Sprintf(format, argument);
    } catch (const vcl::ConvertError&) {
        return;
    }
    const std::string theirs = Expected(format, argument);
    if (ours != theirs) {
        std::fprintf(stderr, "format \"%s\": layer \"%s\", C \"%s\"\n", format.c_str(), ours.c_str(), theirs.c_str());
        FUZZ_CHECK(!"Sprintf differs from the C library");
    }
}

bool OneSimpleDirective(std::string_view format) {
    if (format.find_first_of(std::string_view("hlLqjztn*$\0", 11)) != std::string_view::npos)
        return false;
    const std::size_t first = format.find('%');
    if (first == std::string_view::npos || format.find('%', first + 1) != std::string_view::npos)
        return false;
    // Width and precision above the layer's limit of six digits are read differently on purpose.
    std::size_t digits = 0;
    for (std::size_t i = first + 1; i < format.size(); ++i) {
        const bool digit = format[i] >= '0' && format[i] <= '9';
        digits = digit ? digits + 1 : 0;
        if (digits > 5)
            return false;
    }
    return true;
}

void CheckSprintf(std::string_view format, const std::uint8_t* bits, std::size_t size) {
    long long integer = 0;
    double real = 0;
    std::memcpy(&integer, bits, std::min<std::size_t>(size, sizeof integer));
    std::memcpy(&real, bits, std::min<std::size_t>(size, sizeof real));
    const std::string text(reinterpret_cast<const char*>(bits), std::min<std::size_t>(size, 12));
    try {
        const std::string out = vcl::Sprintf(format, static_cast<int>(integer), real, text, integer,
                                             static_cast<char>(integer), static_cast<float>(real),
                                             static_cast<unsigned short>(integer), static_cast<long double>(real));
        (void)out;
    } catch (const vcl::ConvertError&) {
    }
    if (OneSimpleDirective(format)) {
        const std::string f(format);
        CompareWithC(f, static_cast<int>(integer));
        CompareWithC(f, real);
        CompareWithC(f, text.c_str());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte picks the decimal separator, the rest is the text.
    vcl::SetDecimalSeparator((data[0] & 1) ? ',' : '.');
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    CheckIntegers(text);
    CheckFloats(text);

    // The same bytes as the numbers a program computes: every double and long double formats, and reads back.
    if (text.size() >= sizeof(double)) {
        double d = 0;
        std::memcpy(&d, text.data(), sizeof d);
        CheckFloatText(d);
        long long i = 0;
        std::memcpy(&i, text.data(), sizeof i);
        FUZZ_CHECK(vcl::StrToInt64(vcl::IntToStr(i)) == i);
    }
    if (text.size() >= 10) {
        // The x87 extended format's 80 bits, with the explicit integer bit as arithmetic would set it (the
        // unnormal encodings no computation produces are left out).
        std::uint64_t mantissa = 0;
        std::uint16_t signAndExponent = 0;
        std::memcpy(&mantissa, text.data(), sizeof mantissa);
        std::memcpy(&signAndExponent, text.data() + 8, sizeof signAndExponent);
        const std::uint64_t integerBit = std::uint64_t{1} << 63;
        mantissa = (signAndExponent & 0x7FFF) != 0 ? mantissa | integerBit : mantissa & ~integerBit;
        long double x = 0;
        std::memcpy(&x, &mantissa, sizeof mantissa);
        std::memcpy(reinterpret_cast<char*>(&x) + 8, &signAndExponent, sizeof signAndExponent);
        CheckFloatText(x);
    }

    CheckSprintf(text, data + 1, size - 1);
    return 0;
}
