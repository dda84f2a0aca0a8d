#pragma once
// A staged profile column: one entry a sample, each the number its fixed-width entry stands for. The reader
// writes fixed-width entries ("  12,34": a width, a decimal comma, fixed decimals); an entry of that plain form is
// kept as its decimal digits, an integer, so that the value it reads as and the text a window shows are both
// exact. An entry of any other form (a blank, a point, a letter, a short last entry) keeps its text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace dl7 {

// The widths of the reader's entries: depths, and temperatures, pressures and volumes.
inline constexpr int kStagedDepthWidth = 7, kStagedValueWidth = 6;

// Eight bytes an entry: the reader's entries hold at most seven characters, so nine digits always suffice.
struct StagedEntry {
    std::int32_t Scaled = 0;   // the value times 10 to the power Decimals
    std::int8_t Decimals = 0;  // -1: not a plain number, its text is kept
};
static_assert(sizeof(StagedEntry) == 8);

struct StagedColumn {
    int Width = 0;
    std::vector<StagedEntry> Entries;
    // The text of each entry that is not a plain number, by row.
    std::unordered_map<std::size_t, std::string> Irregular;
    // A last entry shorter than the width, as it stood.
    std::string Tail;

    std::size_t Rows() const { return Entries.size(); }
    bool Empty() const { return Entries.empty() && Tail.empty(); }
    // Whether every entry is a plain number.
    bool Plain() const { return Irregular.empty() && Tail.empty(); }
    // The value entry `row` stands for, as the double its text reads as; a plain entry only.
    double Value(std::size_t row) const;
    // The entry's text, exactly as the reader wrote it.
    std::string EntryText(std::size_t row) const;
    // Appends entry `row` of `from` (same width).
    void Append(const StagedColumn& from, std::size_t row);
};

// The column of fixed-width entries of `text`.
StagedColumn StageColumn(const std::string& text, int width);
// The text of the column, entry after entry, exactly as staged.
std::string ColumnText(const StagedColumn& column);
// The entry of `value` x 10^-`decimals`, right-aligned in `width` with a decimal comma; empty when it does not fit.
std::string PlainEntryText(std::int64_t scaled, int decimals, int width);

}  // namespace dl7
