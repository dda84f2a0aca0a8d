#pragma once
// The saturation-state file of chained repetitive dives and the list of an imported set's profiles
// ("DivesGfsSet.txt"): both come from outside (another session, another program), so they are read by pure
// functions that take the bytes and return the values or the problem, never touching the program's state.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace profile::satstate {

inline constexpr int kMethods = 16;
inline constexpr int kCompartments = 16;
// The set list holds one line per dive; the main window keeps at most this many.
inline constexpr std::size_t kMaxSetEntries = 51;

// Tensions are kg/cm² above the nitrogen breathed at the start of the saved profile, per method and compartment.
struct SaturationState {
    float SitePressure = 0;  // kg/cm²
    float WaterDensity = 0;  // kg/l
    std::array<std::array<float, kCompartments>, kMethods> Tensions{};
};

enum class StateProblem { None, TooShort, BadSitePressure, BadWaterDensity, BadTension };

struct StateParse {
    StateProblem Problem = StateProblem::None;
    int Line = 0;  // 1-based line of the problem
    SaturationState State;
};

// Lines 1 and 2: site pressure and water density (point or comma as the decimal mark, both above 0); lines 3
// to 18: one row per method of TAB-ended fields. Rows and fields past the 16 x 16 matrix are ignored, missing or
// empty ones are 0, and a value within 0.0009 of 0 is 0. A field that is no number, or one beyond a float,
// refuses the whole file (the state is then all zero).
StateParse ParseSaturationState(std::string_view bytes);

// The lines of a text read as a line list (CR LF, LF or a bare CR end a line; a last line may lack its end).
std::vector<std::string> SplitLines(std::string_view bytes);

struct DiveSetList {
    std::vector<std::string> Entries;  // at most kMaxSetEntries
    std::size_t LineCount = 0;         // the lines the file holds, kept ones or not
};
// The profile file names of an imported set, one a line; lines past kMaxSetEntries are dropped.
DiveSetList ParseDiveSetList(std::string_view bytes);

// A decimal number with "." or "," as its mark: blanks around, a sign, digits, a fraction and an exponent; no
// hexadecimal, infinity or NaN. False when the text is none or lies beyond a float.
bool ParseDecimal(std::string_view text, float& value);

}  // namespace profile::satstate
