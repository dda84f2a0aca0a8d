#pragma once
// The texts and lists of the new-profile parameters dialog and its summary file: the captions and hints of every
// control in three languages, the lists of the previous-dive group and the tank volume, the steppers' and sensor
// buttons' hints, and the reading of the 17 lines of "Dati Preliminari.rtf" back into the parameters.
#include <string>
#include <vector>

#include "common/Language.h"
#include "profile/DiveParameters.h"
#include "vcl/StringList.h"

// A caption or hint of a named control of the dialog ("" names the window itself).
struct ControlText {
    std::string Control;
    Text3 Text;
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

// What a summary file held, line by line. A line whose value is not a number, or one missing, keeps the
// current parameter; numbers are clamped into their ranges (the file is the user's, and may be edited).
struct SummaryLoad {
    int LinesRead = 0;  // 17 when every line was there
    std::string GroupText;
};
// One line's value: the text after the first "=" of the first line with that line's caption; false when the
// file has no line `index`.
bool SummaryValue(const vcl::TStrings& lines, int index, std::string& value);
SummaryLoad ApplySummary(const vcl::TStrings& lines, DiveParametersData& p);
