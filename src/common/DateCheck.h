#pragma once
// Checking of a typed or imported date and time: the characters are checked, each field is brought into the
// calendar's range, the result becomes the chosen start of a new dive (NewDiveDateTime) and, unless
// DatePickerSuppressed is set, the user confirms or changes it in the date-and-time picker.
#include <string>
#include "common/SharedState.h"

// Works on shared::State().DateCheckSlot: reads CheckKey, CheckDateIn (dd-mm-yyyy) and CheckTimeIn (hh-nn-ss),
// writes CheckDateOut and CheckTimeOut. A refused or unencodable date or time leaves both outputs empty.
void NormaliseDateText();

// A birth date dd-mm-yyyy, checked; empty when refused.
std::string NormaliseBirthDate(const std::string& date);
// A dive start yyyy-mm-dd hh-nn-ss, checked; the picker is closed again by the main timer's next tick.
std::string NormaliseDiveStartDateTime(const std::string& dateTime);
// As NormaliseDiveStartDateTime, but the user confirms or changes the moment in the picker.
std::string NormaliseNextDiveStartDateTime(const std::string& dateTime);
