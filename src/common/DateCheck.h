#pragma once
// Checking of a typed or imported date and time: the characters are checked, each field is brought into the
// calendar's range, the result becomes the chosen start of a new dive (NewDiveDateTime) and, when asked, the
// user confirms or changes it in the date-and-time picker.
#include <functional>
#include <string>

#include "common/SharedState.h"
#include "vcl/DateUtils.h"

namespace common {

// The checked date (dd-mm-yyyy) and time (hh-nn-ss); both empty when the check refused them.
struct CheckedDateTime {
    std::string Date;
    std::string Time;
};

// `key` names the field being checked; `date` is dd-mm-yyyy ("/" allowed), `time` hh-nn-ss; an empty one
// stands for zeros. With `showPicker`, the picker opens on the result before it is given back (and with
// `closePickerAtOnce` it is closed again at the main timer's next tick).
CheckedDateTime NormaliseDateText(const std::string& key, std::string date, std::string time, bool showPicker = true,
                                  bool closePickerAtOnce = false);

// A birth date dd-mm-yyyy, checked; empty when refused.
std::string NormaliseBirthDate(const std::string& date, bool showPicker = true);
// A dive start yyyy-mm-dd hh-nn-ss, checked; the picker is closed again by the main timer's next tick.
std::string NormaliseDiveStartDateTime(const std::string& dateTime);
// As NormaliseDiveStartDateTime, but the user confirms or changes the moment in the picker.
std::string NormaliseNextDiveStartDateTime(const std::string& dateTime);

// The date-and-time picker, a window of a higher layer: the application installs it when it creates its
// windows. It opens on NewDiveDateTime's chosen pair and writes the user's choice back into it. Unset, no
// picker opens and the checked moment stands.
extern std::function<void(const std::string& key, bool closeAtOnce)> ShowDateTimePicker;

// The moment the picker opens on: the chosen date and time where they differ from the defaults that stand for
// "nothing chosen", else `now`'s.
struct PickerMoment {
    vcl::TDateTime Date = 0;
    vcl::TDateTime Time = 0;
};
PickerMoment PickerOpeningMoment(const shared::NewDiveDateTime& chosen, vcl::TDateTime now);

}  // namespace common
