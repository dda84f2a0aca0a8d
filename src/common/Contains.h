#pragma once
// The program's "is this part in the text" test, as its path and code checks use it.
#include <string_view>

namespace common {

// True when `part` occurs in `text`; an empty part is in no text (an unset folder never matches a path).
inline bool Contains(std::string_view text, std::string_view part) {
    return !part.empty() && text.find(part) != std::string_view::npos;
}

}  // namespace common
