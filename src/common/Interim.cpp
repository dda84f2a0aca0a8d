/*
 * Reads whole and decimal numbers from text, lays number texts out in fixed columns, and stamps
 * the current moment. The two readers screen the characters first and answer a refusal with a
 * message and 0, then leave the order of the characters to the platform's conversions. Nothing is
 * kept between calls: the decimal mark is found anew each time it is needed.
 */
#include "common/Interim.h"

#include "common/Language.h"
#include "vcl/DateUtils.h"
#include "vcl/SysUtils.h"

namespace interim {

namespace {

// The system's separator as the default float-to-text conversion shows it; 0 when it shows neither mark.
char SystemSeparatorOf05(bool commaFirst) {
    // One half has a decimal part, so its text shows the mark in use: "0,5" a comma, "0.5" a
    // point. commaFirst matters only if both turn up.
    const std::string half = vcl::FloatToStr(0.5);
    const bool comma = half.find(',') != std::string::npos;
    const bool point = half.find('.') != std::string::npos;
    if (commaFirst)
        return comma ? ',' : point ? '.' : 0;
    return point ? '.' : comma ? ',' : 0;
}

}  // namespace

int TextToInt(const std::string& text, const std::string& context) {
    if (text.empty())
        return 0;
    // Only the kind of character is checked, not its place: "12a" stops at "a" with a message,
    // while "1-2" passes and is left to StrToInt.
    for (char c : text) {
        if (c == ' ' || c == '-' || (c >= '0' && c <= '9'))
            continue;
        const std::string refused(1, c);
        ShowInformation(Slots(
            "La stringa " + text + " non rappresenta un numero intero valido(>" + refused + "<).\n" + context,
            "The character string " + text + " does not represent entire number valid(>" + refused + "<).\n" + context,
            "La ligne " + text + " ne représente pas un entier valide(>" + refused + "<).\n" + context));
        return 0;
    }
    return vcl::StrToInt(text);
}

float TextToFloat(const std::string& input) {
    std::string text = input;
    while (text.size() > 1 && text.front() == ' ')
        text.erase(0, 1);
    const char system = SystemSeparatorOf05(false);
    if (system == 0) {
        ShowInformation("Unknown system separator");
        return 0;
    }
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        const char c = text[i];
        if ((c >= '0' && c <= '9') || c == '-' || c == ',' || c == '.')
            continue;
        ShowInformation(">" + text + "< it is not a valid float number");
        return 0;
    }
    size_t mark = text.find(',');
    if (mark == std::string::npos)
        mark = text.find('.');
    if (mark != std::string::npos)
        text[mark] = system;
    return static_cast<float>(vcl::StrToFloat(text));
}

// Decimals are cut, not rounded: "2,999" at width 6 with 2 decimals becomes "2,99" and gets two
// blanks in front. "32" has no mark, so one is added and zeros fill it to "32,00".
std::string FormatNumberText(const std::string& number, int width, int decimals, const std::string& mark) {
    const char system = SystemSeparatorOf05(true);
    if (system == 0)
        return std::string();
    std::string text = number;
    size_t own = text.find(',');
    if (own == std::string::npos)
        own = text.find('.');
    const std::string separator = mark.empty() ? std::string(1, system) : mark;
    size_t b;
    if (own != std::string::npos) {
        text.replace(own, 1, separator);
        b = static_cast<size_t>(decimals) + text.find(separator) + 1;
        if (b < text.size())
            text.resize(b);
    } else {
        text += separator;
        b = static_cast<size_t>(decimals) + text.size();
    }
    while (text.size() < b)
        text += '0';
    const size_t w = width < 0 ? 0 : static_cast<size_t>(width);
    if (text.size() < w)
        text.insert(0, w - text.size(), ' ');
    if (text.ends_with(separator))
        text.resize(text.size() - separator.size());
    // A text still too long loses its front: "12345,67" at width 5 leaves "45,67".
    if (text.size() > w)
        text.erase(0, text.size() - w);
    return text;
}

std::string FileNameStamp() {
    // Date and time come from one reading of the clock, so a stamp made at midnight cannot mix two
    // days.
    const vcl::TDateTime now = vcl::Now();
    int year, month, day, hour, minute, second, millisecond;
    vcl::DecodeDate(now, year, month, day);
    vcl::DecodeTime(now, hour, minute, second, millisecond);
    return vcl::Sprintf("%4d-%02d-%02d %02d-%02d-%02d", year, month, day, hour, minute, second);
}

}  // namespace interim
