#pragma once
// The tension and M-value companions of a profile ("_tf.csv", "_M.csv"), written by outside tools: one line per
// sample, 16 compartment values each followed by ";". Read here from the file's bytes alone (fuzzed alone).
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace profile {

inline constexpr int CompanionSampleCount = 361;
inline constexpr int CompanionCompartmentCount = 16;

// A field that could not be read: the line's number (from 0), the line and the field as written.
struct CompanionFieldProblem {
    int Line = 0;
    std::string LineText;
    std::string Field;
};

struct TensionCompanionValues {
    // False for a file without a byte: it counts as no companion at all.
    bool Present = false;
    // [sample][compartment]; an unreadable field stays 0.
    std::array<std::array<float, CompanionCompartmentCount>, CompanionSampleCount> Values{};
    // The first unreadable field and how many there were: a damaged file must not cost a copy of a line per field.
    std::optional<CompanionFieldProblem> FirstProblem;
    int ProblemCount = 0;
};

// Lines end in CR LF, LF or CR. Lines past the 361st and values past the 16th are ignored; a file of fewer lines
// stands for the remaining samples with its last line. A value may use "." or "," as its mark; a line with
// fewer values leaves the missing ones unreadable.
TensionCompanionValues ParseTensionCompanion(std::string_view bytes);

// The lines of a text, split as the program's line lists split them (a final line end adds no empty line).
std::vector<std::string_view> SplitTextLines(std::string_view bytes, std::size_t maxLines);

}  // namespace profile
