#include "common/NumberTexts.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "common/Language.h"
#include "common/NumberConversion.h"
#include "vcl/SysUtils.h"

namespace common {

namespace {

// The texts of the plain number (the profile's labelled values have their own QuantityCaption).
struct NumberCaption {
    std::array<std::string, 3> Captions;  // each ends with a blank
    std::array<std::string, 3> Units;
    std::array<double, 3> Scales;      // the stored value is multiplied by this before it is shown
    std::array<std::string, 3> Codes;  // the short code of mode -3, where a quantity has one
};

// Both number captions have the same contents; each formatter reads its own. The accent is an escape: the fuzz
// build compiles this unit with clang, whose literals are UTF-8.
const NumberCaption kNumberCaption{{"numero ", "number ", "num\xE9ro "}, {"", "", ""}, {1.0, 1.0, 1.0}, {}};
const NumberCaption kNumberCaptionAlt{{"numero ", "number ", "num\xE9ro "}, {"", "", ""}, {1.0, 1.0, 1.0}, {}};

// A decimal number: sign, an integer of digits, and the power of ten it is multiplied by.
struct Decimal {
    bool negative = false;
    unsigned __int128 digits = 0;
    int exponent = 0;
};

// The decimal a number stands for (vcl::GivenDecimal) in its shortest digits: at most 17 of them.
Decimal MeantDecimal(double value) {
    char buffer[64];
    const char* end =
        std::to_chars(buffer, buffer + sizeof buffer, vcl::GivenDecimal(value), std::chars_format::scientific).ptr;
    Decimal d;
    const char* at = buffer;
    if (*at == '-') {
        d.negative = true;
        ++at;
    }
    int fractionDigits = 0;
    bool inFraction = false;
    for (; at < end && *at != 'e'; ++at) {
        if (*at == '.') {
            inFraction = true;
            continue;
        }
        d.digits = d.digits * 10 + static_cast<unsigned>(*at - '0');
        fractionDigits += inFraction;
    }
    int power = 0;
    if (at < end)
        std::from_chars(at + 1 + (at[1] == '+'), end, power);
    d.exponent = power - fractionDigits;
    return d;
}

// The digits of a 128-bit integer.
std::string IntegerDigits(unsigned __int128 n) {
    char buffer[48];
    char* at = buffer + sizeof buffer;
    do {
        *--at = static_cast<char>('0' + static_cast<int>(n % 10));
        n /= 10;
    } while (n != 0);
    return std::string(at, buffer + sizeof buffer);
}

// Steps shared by the fixed-point formatters. The value cut is the exact product of the decimals the value and
// the scale stand for, so that a float read as 8.8 (8.8000002) or 0.29 (0.28999999), or a double 0.29 (0.28999...)
// times 100, is cut as written rather than as its nearest binary fraction.
std::string FixedText(double value, double scale, unsigned width, unsigned decimals, char mark) {
    // The value as the design computes it decides the texts of values with no digits to show.
    long double power = 1;
    for (unsigned i = 0; i < decimals; ++i)
        power *= 10;
    const double x = static_cast<double>(static_cast<long double>(value) * scale * power);
    std::string text;
    if (!std::isfinite(x)) {
        // A value with no digits to show is written as the platform writes it.
        text = vcl::FloatToStr(x);
    } else {
        const Decimal v = MeantDecimal(value), s = MeantDecimal(scale);
        const unsigned __int128 product = v.digits * s.digits;
        const int exponent = v.exponent + s.exponent;
        std::string whole = IntegerDigits(product), fraction;
        if (exponent >= 0) {
            // Beyond the 32-bit range the integer part is written with all its digits, never wrapped.
            if (product != 0)
                whole.append(static_cast<std::size_t>(exponent), '0');
        } else {
            const auto places = static_cast<std::size_t>(-exponent);
            if (whole.size() <= places)
                whole.insert(0, places - whole.size() + 1, '0');
            fraction = whole.substr(whole.size() - places);
            whole.resize(whole.size() - places);
        }
        // Cut, never carried; missing decimals are zeros.
        fraction.resize(decimals, '0');
        // A negative value whose kept digits are all 0 shows none (-0.05 with one decimal is "0.0").
        if (vcl::ShowsMinus(product != 0 && v.negative != s.negative, whole + fraction))
            text = "-";
        text += whole;
        if (decimals > 0)
            text += mark + fraction;
    }
    if (text.size() < width)
        text.insert(0, width - text.size(), ' ');
    return text;
}

struct ClockParts {
    std::int64_t days = 0;
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;
};

// Days, hours, minutes and seconds of a positive number of seconds. Counts are 64-bit so that a count of
// seconds past 2^31 does not wrap.
ClockParts SplitSeconds(float s, std::int64_t minutesPerDay, std::int64_t hoursPerDay) {
    long double m = static_cast<long double>(s) * (1.0L / 60);
    // Held at 2^62 minutes (far beyond any duration) so that nothing overflows, infinity included.
    if (!(m < 0x1p62L))
        m = 0x1p62L;
    ClockParts c;
    std::int64_t minutes = static_cast<std::int64_t>(m);
    const float f = static_cast<float>((m - minutes) * 60 * 0.01L);
    // The 0.001 bias makes a fraction of 0.9 s or more a whole second.
    c.seconds = static_cast<std::int64_t>((static_cast<long double>(f) + 0.001L) * 100);
    c.days = minutes / minutesPerDay;
    c.hours = (minutes % minutesPerDay) / 60;
    c.minutes = minutes % 60;
    if (c.seconds == 60) {
        c.seconds = 0;
        ++c.minutes;
    }
    if (c.minutes == 60) {
        c.minutes = 0;
        ++c.hours;
    }
    if (c.hours == hoursPerDay) {
        c.hours = 0;
        ++c.days;
    }
    return c;
}

// "%0<places>d" of a count: zeros in front up to `places` digits (a negative count, which a split never gives,
// through the formatter).
void AppendCount(std::string& text, std::int64_t count, int places) {
    if (count < 0) {
        text += vcl::Sprintf(places == 1 ? "%01d" : "%02d", count);
        return;
    }
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, count).ptr;
    const auto length = static_cast<int>(end - digits);
    if (length < places)
        text.append(static_cast<std::size_t>(places - length), '0');
    text.append(digits, static_cast<std::size_t>(length));
}

std::string DurationText(const ClockParts& c) {
    std::string text;
    if (c.days != 0) {
        AppendCount(text, c.days, 1);
        text += ':';
    }
    if (c.days != 0 || c.hours != 0) {
        AppendCount(text, c.hours, 2);
        text += ':';
    }
    AppendCount(text, c.minutes, 2);
    text += ':';
    AppendCount(text, c.seconds, 2);
    return text;
}

std::string NumberValueText(const NumberCaption& caption, float value, unsigned width, unsigned decimals, int mode,
                            bool round, bool comma) {
    if (round && decimals > 0) {
        // 0.1 squared once per decimal: 0.01, 0.0001, 1e-8...
        float r = 0.1f;
        for (unsigned i = 0; i < decimals; ++i)
            r = r * r;
        value = value + r;
    }
    const size_t language = static_cast<size_t>(CurrentLanguage());
    const double scale = caption.Scales[language];
    const std::string valueText =
        comma ? FormatFixedComma(value, scale, width, decimals) : FormatFixed(value, scale, width, decimals);
    return LabelledValueText(caption.Captions[language], valueText, caption.Units[language], mode);
}

long double DmsValue(const std::string& degrees, const std::string& minutes, const std::string& seconds,
                     const std::string& hundredths, const std::string& hemisphere) {
    // One statement each, so that the messages of bad parts come in this order.
    const long double d = TextToInt(degrees, "");
    const long double m = TextToInt(minutes, "");
    const long double s = TextToInt(seconds, "");
    const long double h = TextToInt(hundredths, "");
    long double value = d + m / 60 + s / 3600 + h / 360000;
    if (hemisphere == "S" || hemisphere == "O")
        value = -std::fabs(value);
    return value;
}

}  // namespace

std::string LabelledValueText(const std::string& label, const std::string& valueText, const std::string& unit,
                              int mode) {
    switch (mode) {
        case -3:
        case -1:
            return label;
        case -2:
            return unit;
        case 0:
            return valueText;
        case 1:
            return valueText + " " + unit;
        default:
            return mode >= 2 ? label + valueText + " " + unit : valueText;
    }
}

double GivenDecimal(double value) {
    return vcl::GivenDecimal(value);
}

std::string FormatFixed(float value, double scale, unsigned width, unsigned decimals) {
    return FixedText(value, scale, width, decimals, '.');
}

std::string FormatFixedComma(float value, double scale, unsigned width, unsigned decimals) {
    return FixedText(value, scale, width, decimals, ',');
}

std::string FormatFixedCommaD(double value, double scale, unsigned width, unsigned decimals) {
    return FixedText(value, scale, width, decimals, ',');
}

std::string FormatDuration(float seconds) {
    if (!(seconds > 0))
        return "00";
    return DurationText(SplitSeconds(seconds, 1440, 24));
}

std::int64_t DurationMinutes(float seconds) {
    if (!(seconds > 0))
        return 0;
    const ClockParts c = SplitSeconds(seconds, 1440, 24);
    return (c.days * 24 + c.hours) * 60 + c.minutes;
}

std::string FormatDuration48h(float seconds) {
    if (!(seconds > 0))
        return "00";
    return DurationText(SplitSeconds(seconds, 2880, 48));
}

std::string FormatTimeOfDay(float seconds) {
    if (!(seconds > 0))
        return "";
    const ClockParts c = SplitSeconds(seconds, 1440, 24);
    return vcl::Sprintf("%02d:%02d:%02d", c.hours, c.minutes, c.seconds);
}

std::string FormatNumberValue(float value, unsigned width, unsigned decimals, int mode, bool round) {
    return NumberValueText(kNumberCaption, value, width, decimals, mode, round, false);
}

std::string FormatNumberValueAlt(float value, unsigned width, unsigned decimals, int mode, bool round) {
    return NumberValueText(kNumberCaptionAlt, value, width, decimals, mode, round, true);
}

std::string FormatNumberText(const std::string& numberText, unsigned width, unsigned decimals,
                             const std::string& decimalMark) {
    const char systemSeparator = HalfTextSeparator();
    if (systemSeparator == 0)
        return "";
    const std::string system(1, systemSeparator);
    std::string ownMark;
    if (numberText.find(',') != std::string::npos)
        ownMark = ",";
    else if (numberText.find('.') != std::string::npos)
        ownMark = ".";
    const std::string separator = decimalMark.empty() ? system : decimalMark;

    std::string text = numberText;
    size_t end = 0;  // the length the decimals reach
    if (!ownMark.empty()) {
        text.replace(text.find(ownMark), ownMark.size(), separator);
        end = decimals + text.find(separator) + 1;
        if (end < text.size())
            text.resize(end);
    } else {
        text += separator;
        end = decimals + text.size();
    }
    if (text.size() < end)
        text.append(end - text.size(), '0');
    // A number cut to zero shows no minus ("-0.004" with two decimals is "0.00").
    if (const size_t minus = text.find('-'); minus != std::string::npos && !vcl::ShowsMinus(true, text))
        text.erase(minus, 1);
    if (text.size() < width)
        text.insert(0, width - text.size(), ' ');
    // Zero decimals: the separator goes, after the blanks were counted with it.
    if (text.ends_with(separator))
        text.erase(text.size() - separator.size());
    if (text.size() > width)
        text.erase(0, text.size() - width);
    return text;
}

float DmsToDegreesSingle(const std::string& degrees, const std::string& minutes, const std::string& seconds,
                         const std::string& hundredths, const std::string& hemisphere) {
    return static_cast<float>(DmsValue(degrees, minutes, seconds, hundredths, hemisphere));
}

double DmsToDegrees(const std::string& degrees, const std::string& minutes, const std::string& seconds,
                    const std::string& hundredths, const std::string& hemisphere) {
    return static_cast<double>(DmsValue(degrees, minutes, seconds, hundredths, hemisphere));
}

}  // namespace common
