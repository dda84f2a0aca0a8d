#pragma once
// The pieces a gas text is read from, as a diver reads a tank label, and the oxygen percentage of a field that a
// file defines as one. The gas a text names is read by ReadGasText (common/Gases.h); these need no table.
#include <string>
#include <vector>

namespace common {

// One piece of a gas text: a word (letters), a number (digits with at most one decimal comma or point), "%",
// "/" or any other mark. Blanks only part them.
struct GasToken {
    enum Kinds { Word, Number, Percent, Slash, Mark } Kind = Mark;
    std::string Text;     // a word in capitals, a number as written
    std::string Written;  // a word as written
    double Value = 0;     // a number's value
    bool Whole = false;   // a number of one to three digits before its decimals
    bool Glued = false;   // no blank before it
};

// The pieces of a text, in order.
std::vector<GasToken> GasTokens(const std::string& text);

// A field a file defines as the oxygen percentage: " 32", "32 ", "32,5", "32%", or a share below 1 ("0.32");
// negative for an empty or unreadable field ("-") or a percentage outside 1 to 100.
float ReadOxygenPercentText(const std::string& text);

}  // namespace common
