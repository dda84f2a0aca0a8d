#pragma once
// What every labelled value shares: the constant texts of one displayable quantity and the mode that selects
// the text an operation returns. Each operation takes its indices, a width, a number of decimals and a mode,
// and returns one text in the current language; numbers are cut to the decimals asked for, never rounded.
#include <array>
#include <string>

namespace profile {

// The constant labels of one quantity, per language (Italian, English, French), Windows-1252 texts.
struct QuantityCaption {
    std::array<const char*, 3> LongLabel{"", "", ""};
    // nullptr: the quantity has none (the long label stands in); an empty text is a caption or code of its own.
    std::array<const char*, 3> Caption{nullptr, nullptr, nullptr};
    std::array<const char*, 3> ShortCode{nullptr, nullptr, nullptr};
    std::array<const char*, 3> Unit{"", "", ""};
    std::array<double, 3> Scale{1.0, 1.0, 1.0};
};

// The mode argument of a labelled value.
using LabelMode = int;
inline constexpr LabelMode ModeShortCode = -3;
inline constexpr LabelMode ModeUnit = -2;
inline constexpr LabelMode ModeCaption = -1;
inline constexpr LabelMode ModeValue = 0;
inline constexpr LabelMode ModeValueUnit = 1;
inline constexpr LabelMode ModeFull = 2;

}  // namespace profile
