#include "profile/files/DecimalField.h"

#include <charconv>
#include <cmath>
#include <string>

namespace profile {

bool ReadDecimalField(std::string_view field, float& value) {
    while (!field.empty() && field.front() == ' ')
        field.remove_prefix(1);
    while (!field.empty() && field.back() == ' ')
        field.remove_suffix(1);
    // A leading "+" is allowed by the classic conversion; from_chars takes none.
    bool negative = false;
    if (!field.empty() && (field.front() == '+' || field.front() == '-')) {
        negative = field.front() == '-';
        field.remove_prefix(1);
    }
    // from_chars alone would also take "inf", "nan" and hexadecimal forms: only digits, one mark and an
    // exponent make a number here.
    if (field.empty() || field.front() == '+' || field.front() == '-')
        return false;
    std::string text(field);
    bool mark = false;
    for (char& c : text) {
        if (c == ',' || c == '.') {
            if (mark)
                return false;
            mark = true;
            c = '.';
        } else if (!((c >= '0' && c <= '9') || c == 'e' || c == 'E' || c == '+' || c == '-')) {
            return false;
        }
    }
    float read = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(read))
        return false;
    value = negative ? -read : read;
    return true;
}

}  // namespace profile
