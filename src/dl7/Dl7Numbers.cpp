#include <algorithm>
#include <charconv>
#include <cmath>

#include "dl7/Dl7RecordedDive.h"
#include "vcl/SysUtils.h"

namespace dl7 {

std::string Dl7NumberText(const std::string& numberText, unsigned width, unsigned decimals) {
    if (numberText.empty())
        return {};
    // The first mark of either kind becomes "."; decimals are cut or filled with "0"; a mark left last goes.
    std::string text = numberText;
    text.erase(0, std::min(text.size(), text.find_first_not_of(' ')));
    size_t mark = text.find_first_of(".,");
    if (mark == std::string::npos) {
        mark = text.size();
        text += '.';
    }
    text[mark] = '.';
    text.resize(mark + 1 + decimals, '0');
    if (decimals == 0)
        text.pop_back();
    // A number cut to zero is written without its minus ("-0.004" with two decimals is "0.00").
    if (text.starts_with('-') && !vcl::ShowsMinus(true, text))
        text.erase(0, 1);
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

std::string Dl7Number(double value, unsigned width, unsigned decimals) {
    // The decimals are cut from the value the number stands for: a depth kept in single precision as 27.81 is not
    // written 27.80.
    value = vcl::GivenDecimal(value);
    std::string text = vcl::FloatToStr(value);
    // The general form turns very small or large values into exponents; those are written plainly.
    if (text.find('E') != std::string::npos || text.find('N') != std::string::npos) {
        char plain[400];
        const auto [end, error] =
            std::to_chars(plain, plain + sizeof plain, std::isfinite(value) ? value : 0.0, std::chars_format::fixed);
        text = error == std::errc() ? std::string(plain, end) : std::string("0");
    }
    return Dl7NumberText(text, width, decimals);
}

double Dl7TextValue(const std::string& text) {
    std::string t = text;
    t.erase(0, std::min(t.size(), t.find_first_not_of(' ')));
    if (!t.empty() && t[0] == '+')
        t.erase(0, 1);
    for (char& c : t)
        if (c == ',')
            c = '.';
    double value = 0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    return error == std::errc() ? value : 0;
}

}  // namespace dl7
