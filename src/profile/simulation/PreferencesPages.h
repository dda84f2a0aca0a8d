#pragma once
// The texts and lists of the new-profile parameters dialog: the captions and hints of every control in three
// languages, the lists of the previous-dive group and the tank volume, the steppers' and sensor buttons' hints.
#include <string>
#include <vector>

#include "common/Language.h"
#include "profile/simulation/DiveParameters.h"

namespace profile {

// A caption or hint of a named control of the dialog ("" names the window itself).
struct ControlText {
    std::string Control;
    common::Text3 Text;
};
const std::vector<ControlText>& PreferencesCaptions();
const std::vector<ControlText>& PreferencesHints();

// The previous-dive list (its first item is replaced by the none word of the language) and the tank volumes.
const std::vector<std::string>& PreviousGroupItems();
const std::vector<std::string>& TankVolumeItems();
// "nessuno", "none" or "aucun".
std::string NoPreviousDiveText();

// A stepper's hint: its short text, "|" and the sentence saying which arrow raises the value.
std::string StepperHint(const std::string& stepper);
// A resolution button's hint on activation (`activation`) or after a press, ending in the number of intervals.
std::string SensorButtonHint(int channel, float intervals, bool activation);

}  // namespace profile
