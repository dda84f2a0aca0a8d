#pragma once
// The user's decompression model: a pointer file whose first line names the model file, and the model file's
// lines (comments "#", an identifier line found inside the model file's own name, then up to 16 data lines of
// half-time in minutes, a in bar and b separated by TAB). Read here from the files' bytes alone (fuzzed alone).
#include <array>
#include <string>
#include <string_view>

namespace profile {

inline constexpr int DecoModelRowCapacity = 16;

// The model file's name from the pointer file's first line; empty when the pointer names none. `refused` is
// set for a name with a folder part (a separator or a drive) or "." / "..": the model must lie beside the
// pointer.
std::string DecoModelFileName(std::string_view pointerBytes, bool& refused);

enum class DecoModelProblem {
    None,
    NoIdentifier,  // no line of the file occurs inside its name
    BadData,       // a data line that is not three numbers, a half-time or b not above 0, or no data line at all
};

struct DecoModelValues {
    DecoModelProblem Problem = DecoModelProblem::None;
    int Count = 0;
    // Per compartment: half-time (min), k = ln 2 / (T x 60) (1/s), M0 = a in kg/cm2 + 1.033 x DM, DM = 1 / b.
    std::array<float, DecoModelRowCapacity> HalfTime{}, K{}, M0{}, DM{};
};

// Blank lines after the identifier are skipped; "DATA_END" is ignored and does not end the data; data lines
// past the 16th and fields past the third are ignored.
DecoModelValues ParseDecoModel(std::string_view modelBytes, std::string_view modelFileName);

}  // namespace profile
