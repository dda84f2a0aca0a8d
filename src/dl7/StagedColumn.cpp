/*
 * Cuts a fixed-width text into rows and joins them back without losing a character. StageColumn
 * slices the text and asks ReadPlain about each slice; a plain one becomes a scaled integer, any
 * other keeps its text in Irregular under its row number, marked by Decimals -1. PlainEntryText is
 * the inverse of ReadPlain, so ReadPlain may accept only what PlainEntryText writes back
 * identically. A change to one needs the matching change to the other.
 */
#include "dl7/StagedColumn.h"

#include <array>
#include <string_view>

namespace dl7 {

namespace {

// Exact powers of ten: an exact integer divided by one is the correctly rounded value of its decimal text.
constexpr std::array<double, 7> kPowersOfTen{1, 10, 100, 1000, 10000, 100000, 1000000};
constexpr std::size_t kMostDecimals = 6;
constexpr std::size_t kMostDigits = 9;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The plain number of a full-width entry: blanks, an optional "-", the integer digits (no leading zero but a lone
// "0"), and optionally "," and one or more decimals; exactly the entries PlainEntryText writes ("007", "-0,00",
// ",5" and "1," are not plain and keep their text, as does one of more than nine digits).
bool ReadPlain(std::string_view text, StagedEntry& entry) {
    std::size_t at = 0;
    const std::size_t size = text.size();
    while (at < size && text[at] == ' ')
        ++at;
    const bool negative = at < size && text[at] == '-';
    if (negative)
        ++at;
    const std::size_t integerStart = at;
    std::int32_t scaled = 0;
    // Nine digits reach at most 999999999, which fits an int32. A tenth digit stays unread, so the
    // end-of-text test below refuses the entry.
    while (at < size && IsDigit(text[at]) && at - integerStart < kMostDigits)
        scaled = scaled * 10 + (text[at++] - '0');
    const std::size_t integerDigits = at - integerStart;
    if (integerDigits == 0 || (integerDigits > 1 && text[integerStart] == '0'))
        return false;
    std::size_t decimals = 0;
    if (at < size && text[at] == ',') {
        ++at;
        while (at < size && IsDigit(text[at]) && integerDigits + decimals < kMostDigits) {
            scaled = scaled * 10 + (text[at++] - '0');
            ++decimals;
        }
        if (decimals == 0)
            return false;
    }
    // More than six decimals would index past kPowersOfTen in Value. A negative zero is refused
    // because the integer 0 cannot keep its sign.
    if (at != size || decimals > kMostDecimals || (negative && scaled == 0))
        return false;
    entry.Scaled = negative ? -scaled : scaled;
    entry.Decimals = static_cast<std::int8_t>(decimals);
    return true;
}

}  // namespace

std::string PlainEntryText(std::int64_t scaled, int decimals, int width) {
    const bool negative = scaled < 0;
    std::string digits = std::to_string(negative ? -scaled : scaled);
    if (decimals > 0) {
        // Pads so that one digit stands before the comma: 5 with two decimals becomes "005", then
        // "0,05".
        if (digits.size() <= static_cast<std::size_t>(decimals))
            digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
        digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, ',');
    }
    if (negative)
        digits.insert(0, 1, '-');
    if (digits.size() > static_cast<std::size_t>(width))
        return {};
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), ' ');
    return digits;
}

double StagedColumn::Value(std::size_t row) const {
    const StagedEntry& e = Entries[row];
    // For "  12,34" this is 1234 / 100. An irregular row's -1 would turn into a huge index here,
    // so callers must rule it out first.
    return static_cast<double>(e.Scaled) / kPowersOfTen[static_cast<std::size_t>(e.Decimals)];
}

std::string StagedColumn::EntryText(std::size_t row) const {
    const StagedEntry& e = Entries[row];
    if (e.Decimals < 0)
        return Irregular.at(row);
    return PlainEntryText(e.Scaled, e.Decimals, Width);
}

void StagedColumn::Append(const StagedColumn& from, std::size_t row) {
    const StagedEntry& e = from.Entries[row];
    // Runs before push_back, while Entries.size() is still the number of the row being added.
    if (e.Decimals < 0)
        Irregular.emplace(Entries.size(), from.Irregular.at(row));
    Entries.push_back(e);
}

StagedColumn StageColumn(const std::string& text, int width) {
    StagedColumn column;
    column.Width = width;
    // Returns before the division by the width below; the text is not kept.
    if (width <= 0)
        return column;
    const std::size_t w = static_cast<std::size_t>(width);
    column.Entries.reserve(text.size() / w);
    std::size_t at = 0;
    // Takes whole entries only: 16 characters at width 7 give rows at 0 and 7, and the last two
    // characters go to Tail.
    for (; at + w <= text.size(); at += w) {
        const std::string_view entry(text.data() + at, w);
        StagedEntry read;
        if (!ReadPlain(entry, read)) {
            read = {0, -1};
            column.Irregular.emplace(column.Entries.size(), std::string(entry));
        }
        column.Entries.push_back(read);
    }
    column.Tail = text.substr(at);
    return column;
}

std::string ColumnText(const StagedColumn& column) {
    std::string text;
    text.reserve(column.Entries.size() * static_cast<std::size_t>(column.Width) + column.Tail.size());
    for (std::size_t row = 0; row < column.Entries.size(); ++row)
        text += column.EntryText(row);
    return text + column.Tail;
}

}  // namespace dl7
