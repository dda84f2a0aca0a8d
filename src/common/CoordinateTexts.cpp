#include "common/CoordinateTexts.h"

#include <cmath>
#include <exception>
#include <limits>

#include "common/NumberConversion.h"
#include "common/Reporter.h"

namespace common {

namespace {

// The hundredths of a minute are taken with the x87 extended product, as the data centre's texts always were:
// a plain double product would round some whole values up instead of one hundredth lower.
static_assert(std::numeric_limits<long double>::digits == 64, "the minute hundredths need a 64-bit mantissa");

std::string Digits(long long value, int width) {
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width - static_cast<int>(text.size())), '0');
    // Degrees wider than the field keep only their last digits.
    return text.substr(text.size() - static_cast<std::size_t>(width));
}

std::string FormatCoordinate(const std::string& input, int width, long long wrapDegrees, char positive, char negative) {
    const std::string none = Digits(0, width) + " 00,00 " + positive;
    if (input.empty() || input == "0,000000")
        return none;
    double d = 0;
    try {
        d = TextToDouble(input);
    } catch (const std::exception& error) {
        // An unreadable position is told, and written as no position.
        Report(MakeFinding(FindingKind::RefusedInput, std::string(error.what())));
        return none;
    }
    // Beyond what a long long holds no degree text can be meant.
    if (!std::isfinite(d) || std::fabs(d) >= 1e15)
        return none;
    const char letter = d < 0 ? negative : positive;
    const double a = std::fabs(d);
    long long D = static_cast<long long>(a);
    const double f1 = a - static_cast<double>(D);
    const double m = f1 * 60.0;
    long long M = static_cast<long long>(m);
    const double f2 = m - static_cast<double>(M);
    long long J = 0;
    if (f2 > 0) {
        const double s = f2 * 60.0;
        long long S = static_cast<long long>(s);
        const double f3 = s - static_cast<double>(S);
        long long H = 0;
        if (f3 > 0.01) {
            const double h = f3 * 100.0;
            H = static_cast<long long>(h);
            if (H == 99 && h > 99.5) {
                H = 0;
                if (++S == 60) {
                    S = 0;
                    if (++M == 60) {
                        M = 0;
                        if (++D == wrapDegrees)
                            D = 0;
                    }
                }
            }
        }
        // S,HH as a double (the quotient of exact integers is the nearest double), times the double nearest
        // 1/60 held in extended precision.
        const double v = static_cast<double>(S * 100 + H) / 100.0;
        const long double k = static_cast<long double>(1.0 / 60.0);
        volatile long double product = static_cast<long double>(v) * k;
        volatile long double hundredths = product * 100.0L;
        J = static_cast<long long>(hundredths);
    }
    return Digits(D, width) + " " + Digits(M, 2) + "," + Digits(J, 2) + " " + letter;
}

}  // namespace

std::string FormatLatitude(const std::string& decimalDegrees) {
    return FormatCoordinate(decimalDegrees, 2, 90, 'N', 'S');
}

std::string FormatLongitude(const std::string& decimalDegrees) {
    return FormatCoordinate(decimalDegrees, 3, 180, 'E', 'O');
}

}  // namespace common
