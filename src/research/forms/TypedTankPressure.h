#pragma once
// In diagnostic mode the tank pressures of the dive page are typed instead of stepped. These rules keep a typed
// text a pressure the form can hold (1 to 300 bar, right-aligned to 3) and the final one below the initial one.
#include <string>

namespace research {

// What a typed pressure edit keeps of its text: at most 3 characters; blanks, a blank after the first character,
// or a value outside 1..300 leave it empty. A refused character is reported and also empties it; a text of
// allowed characters that cannot be read raises the platform's conversion error.
std::string TypedTankPressureText(const std::string& text);

struct TankPressureExit {
    std::string Initial;
    std::string Final;
    // The final pressure was not below the initial one: the edit being left took the other one's text.
    bool Inconsistent = false;
};
// Leaving one of the two edits: an empty initial pressure becomes 200 bar, an empty final one 50; the edit being
// left is written right-aligned to 3 characters.
TankPressureExit LeaveTypedTankPressure(const std::string& initial, const std::string& final, bool leavingInitial);

}  // namespace research
