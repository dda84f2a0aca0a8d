#pragma once
// The texts of the dive page's numeric fields. Those fields are read-only edits driven by up-down steppers whose
// position is the value in a fixed unit (minutes, tenths of a metre, hundredths of a degree, bar, litres); these
// functions turn a position into the edit's text, read a stored text back into a position and hold the rules
// between related values, so the page's handlers only move texts and positions.
#include <optional>
#include <string>
#include <vector>

namespace research {

// "hh:mm" of a minute count; whole days (24 hours, or 48 for the surface interval) are dropped.
std::string StepperTimeText(int minutes, bool fortyEightHourDay = false);
// Tenths of a metre as " 25,0" (one decimal, comma, right-aligned to 5).
std::string StepperTenthsText(int tenths);
// Hundredths as "18,50", " 5,00", "-4,50" (two decimals, comma, right-aligned to 5).
std::string StepperHundredthsText(int hundredths);
// Bar right-aligned to 3 characters, litres to 2.
std::string StepperPressureText(int bar);
std::string StepperVolumeText(int litres);

// The exit time from a stepper's position (start or total time) and the other time edit's text: nothing when
// that text is not five characters long.
std::optional<std::string> ExitTimeText(int position, const std::string& otherTimeText);
// The bottom time is never after the total time: the texts compare character by character ("hh:mm").
bool BottomTimeExceedsTotal(const std::string& bottom, const std::string& total);
// The final pressure is never above the initial one (both right-aligned to 3 characters).
bool FinalPressureExceedsInitial(const std::string& finalPressure, const std::string& initialPressure);

// The deep-stop choices for a maximum depth edit: n - 0.5, n - 1, ..., 0.5, 0 for its whole metres n, in the
// shortest decimal text with `separator`. Nothing for an empty edit (the list stays as it is).
std::optional<std::vector<std::string>> DeepStopChoices(const std::string& maxDepthText, char separator);

// A stored value of a stepper's field (dive fields 4, 5, 7, 9 to 16) read as a stepper position, when its text
// has the field's form; field 15 (tank volume) is taken as it is.
std::optional<int> StepperPositionOf(int field, const std::string& value);
// The text that replaces an unreadable stored value of such a field ("00:00", "000,0", "00,00", "000").
std::string StepperZeroText(int field);
// The change handlers' rule: an edit is shown again from its stepper when it holds the position as a plain
// number, is not five characters long, or lacks its mark at `markPosition` (1-based).
bool NeedsReshow(const std::string& text, int position, int markPosition, char mark);
// The air temperature's edit shows a zero ("00,00", " 0,00") as an empty field.
bool IsZeroTemperatureText(const std::string& text);

// The coefficient letters: "", "A" to "O", "Z", then "" again; any other text gives "".
std::string NextCoefficientLetter(const std::string& letter);
// The ppO2 steps 1.2 to 2.2 by 0.2 and back to 1.2, keeping the text's decimal mark; other texts unchanged.
std::string NextPpo2Value(const std::string& value);

// The atmospheric pressure in millibar at an altitude in metres (1013 at sea level, 889 at 1000 m).
int AltitudePressureMbar(int metres);
// A typed latitude or longitude is kept only inside the open range below 89.999998 (179.999998) either way.
bool LatitudeAccepted(double degrees);
bool LongitudeAccepted(double degrees);
// The dive's place is composed in the location chooser first when it is empty, begins with "ITALIA", "CROATIA",
// "EGYPT", "ESPANA" or "FRANCE", or names as its nation (the text before its first "-") one of `nations`, the
// chooser's own list: a place the chooser wrote can be corrected in it again.
bool LocationOpensChooser(const std::string& location, const std::vector<std::string>& nations);

// The tank volume of the dive page (" 9", "15") as the new-profile parameters' tank sizes write it ("9.00",
// "15.0"), for the mixture window opened on a trimix bottom mix.
std::string TrimixTankVolumeText(const std::string& volume);

// The comment holds at most 255 characters; its line breaks are not counted (the stored comment has none).
bool CommentTooLong(const std::string& memoText);

}  // namespace research
