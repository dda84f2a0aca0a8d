#pragma once
// A line of a stored-profiles list: a display part (depth, bottom time, tanks, date and start, 37 characters in
// the usual layout), a blank, and the 31 summary values of the dive, each in double quotes, joined by TABs. The
// list is a file of the data folder that other copies of the program may have written.
#include <array>
#include <string>
#include <string_view>

namespace profile {

inline constexpr int StoredValueCount = 31;
inline constexpr std::size_t StoredDisplayWidth = 38;  // the display part and its blank

// The 31 values of a line once its display part is dropped, and the line rebuilt from them; the two differ when
// the line was not written in the usual layout.
struct StoredLine {
    std::string Line;     // the line without its display part
    std::string Rebuilt;  // the values quoted and joined again
    std::array<std::string, StoredValueCount> Values{};
};
// At most 31 values are split off: what follows a 31st TAB stays in the last value.
StoredLine SplitStoredLine(std::string_view line);

}  // namespace profile
