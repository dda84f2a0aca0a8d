#pragma once
// The answers of the diver record and the dive form that hold a number, and the test of a stored value: letters
// typed into such a field are refused where they are typed, and a stored one is named by the validation and the
// completeness check, so that it never reaches the data centre's files.
#include <string>
#include <vector>

#include "common/Language.h"

namespace research {

// Empty (not answered), or a number: blanks around it, an optional sign, digits with at most one decimal mark
// ("," or "."), and after a blank an optional unit the forms write ("75 kg", "0 mt", "1013 mbar", "20 °C").
bool HoldsNumber(const std::string& value);

// Height, weight, year of the first certification and hours at altitude of the diver record.
const std::vector<int>& DiverNumberFields();
// Depth, temperatures, tank pressures and volume, ventilation, coordinates, distance, altitude, atmospheric
// pressure, stops and weight belt of the dive form.
const std::vector<int>& DiveFormNumberFields();

// The message for `value`, which is no number, in the field of `caption` (the caption part, before any "|").
common::Text3 NotANumberText(const common::Text3& caption, const std::string& value);
// The caption part of a "caption|hint" text.
std::string CaptionPart(const std::string& captionAndHint);

}  // namespace research
