/*
 * Cuts a gas text into typed pieces in a single pass, and reads an oxygen field by requiring that
 * it come out as exactly one number.
 */
#include "common/GasTexts.h"

#include <algorithm>
#include <charconv>

#include "vcl/Charset.h"

namespace common {

std::vector<GasToken> GasTokens(const std::string& text) {
    std::vector<GasToken> tokens;
    // True at the start, so the first piece never counts as glued.
    bool blank = true;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (vcl::IsBlank(c)) {
            blank = true;
            ++i;
            continue;
        }
        GasToken t;
        // In "O2" the 2 is a separate number, and this flag alone tells it from the one in "O 2".
        t.Glued = !blank;
        blank = false;
        size_t end = i + 1;
        if (vcl::IsLetter(c)) {
            while (end < text.size() && vcl::IsLetter(static_cast<unsigned char>(text[end])))
                ++end;
            t.Kind = GasToken::Word;
            t.Written = text.substr(i, end - i);
            t.Text = vcl::AnsiUpperCase(t.Written);
        } else if (vcl::IsDigit(c)) {
            while (end < text.size() && vcl::IsDigit(static_cast<unsigned char>(text[end])))
                ++end;
            const size_t digits = end - i;
            // A separator belongs to the number only when a digit follows: "32," gives 32 and a
            // mark, "1.2.3" gives 1.2, a mark and 3.
            if (end + 1 < text.size() && (text[end] == ',' || text[end] == '.') &&
                vcl::IsDigit(static_cast<unsigned char>(text[end + 1]))) {
                end += 2;
                while (end < text.size() && vcl::IsDigit(static_cast<unsigned char>(text[end])))
                    ++end;
            }
            t.Kind = GasToken::Number;
            t.Text = text.substr(i, end - i);
            std::string number = t.Text;
            // from_chars accepts only the point, whatever the locale; Text keeps the comma as
            // written. A number out of range leaves Value at 0.
            std::replace(number.begin(), number.end(), ',', '.');
            std::from_chars(number.data(), number.data() + number.size(), t.Value);
            t.Whole = digits <= 3;
        } else {
            t.Kind = c == '%' ? GasToken::Percent : c == '/' ? GasToken::Slash : GasToken::Mark;
            t.Text = text.substr(i, 1);
        }
        tokens.push_back(std::move(t));
        i = end;
    }
    return tokens;
}

float ReadOxygenPercentText(const std::string& text) {
    std::string field = vcl::Trim(text);
    if (field.ends_with('%'))
        field = vcl::Trim(field.substr(0, field.size() - 1));
    const std::vector<GasToken> tokens = GasTokens(field);
    // This refuses an empty field, "-5" (a mark and a number), "12 lt" and "0032", which has four
    // digits.
    if (tokens.size() != 1 || tokens[0].Kind != GasToken::Number || !tokens[0].Whole)
        return -1;
    double value = tokens[0].Value;
    // A share written as a fraction of one.
    if (value > 0 && value < 1)
        value *= 100;
    // "0.32" arrives here as 32, but "1" stays one percent. "0" and "0.005", which becomes 0.5,
    // give -1.
    return value >= 1 && value <= 100 ? static_cast<float>(value) : -1;
}

}  // namespace common
