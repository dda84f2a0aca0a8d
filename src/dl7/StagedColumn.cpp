#include "dl7/StagedColumn.h"

#include <array>

namespace dl7 {

namespace {

// Exact powers of ten: an exact integer divided by one is the correctly rounded value of its decimal text.
constexpr std::array<double, 7> kPowersOfTen{1, 10, 100, 1000, 10000, 100000, 1000000};
constexpr int kMostDecimals = 6;
constexpr int kMostDigits = 15;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The plain number of a full-width entry: blanks, an optional "-", digits, optionally "," and digits. Only an
// entry that PlainEntryText writes back unchanged is plain ("007", "-0,00" and "1," keep their text).
bool ReadPlain(const std::string& text, int width, StagedEntry& entry) {
    std::size_t at = text.find_first_not_of(' ');
    if (at == std::string::npos)
        return false;
    const bool negative = text[at] == '-';
    if (negative)
        ++at;
    std::int64_t scaled = 0;
    int digits = 0, decimals = -1;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == ',' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (!IsDigit(c) || ++digits > kMostDigits)
            return false;
        scaled = scaled * 10 + (c - '0');
        if (decimals >= 0 && ++decimals > kMostDecimals)
            return false;
    }
    if (decimals < 0)
        decimals = 0;
    entry.Scaled = negative ? -scaled : scaled;
    entry.Decimals = static_cast<std::int8_t>(decimals);
    return PlainEntryText(entry.Scaled, decimals, width) == text;
}

}  // namespace

std::string PlainEntryText(std::int64_t scaled, int decimals, int width) {
    const bool negative = scaled < 0;
    std::string digits = std::to_string(negative ? -scaled : scaled);
    if (decimals > 0) {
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
    if (e.Decimals < 0)
        Irregular.emplace(Entries.size(), from.Irregular.at(row));
    Entries.push_back(e);
}

StagedColumn StageColumn(const std::string& text, int width) {
    StagedColumn column;
    column.Width = width;
    if (width <= 0)
        return column;
    const std::size_t w = static_cast<std::size_t>(width);
    column.Entries.reserve(text.size() / w);
    std::size_t at = 0;
    for (; at + w <= text.size(); at += w) {
        const std::string entry = text.substr(at, w);
        StagedEntry read;
        if (!ReadPlain(entry, width, read)) {
            read = {0, -1};
            column.Irregular.emplace(column.Entries.size(), entry);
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
