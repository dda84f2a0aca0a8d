#include "common/DateCheck.h"

#include <cmath>

#include "common/DateTexts.h"
#include "common/NumberConversion.h"
#include "common/SharedState.h"
#include "common/Validators.h"
#include "vcl/DateUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/Modal.h"
#include "vcl/SysUtils.h"

namespace common {

std::function<void(const std::string& key, bool closeAtOnce)> ShowDateTimePicker;

namespace {

const bool kResetRegistered = [] {
    vcl::RegisterReset([] { ShowDateTimePicker = nullptr; });
    return true;
}();

// Fields are kept in range as texts, compared byte by byte: "19" is below "1901", "99" above "2100".
void Clamp(std::string& field, const char* low, const char* high) {
    if (field < low)
        field = low;
    else if (field > high)
        field = high;
}

// The month is already in range; a day past the month's last becomes its last.
void ClampDay(std::string& day, const std::string& month, const std::string& year) {
    if (day < "01")
        day = "01";
    // February follows the Gregorian leap rule here (29-02-2100 becomes 28-02-2100), so that a date brought
    // into range always encodes.
    const int y = TextToInt(year, "");
    const int m = TextToInt(month, "");
    const int days = m == 2 ? (vcl::IsLeapYear(y) ? 29 : 28) : DaysInMonth(y, m);
    const std::string last = vcl::IntToStr(days);
    if (day > last)
        day = last;
}

std::string NormaliseDateTimeText(const std::string& dateTime, const char* key, bool closePickerAtOnce) {
    const std::string date =
        vcl::Copy(dateTime, 9, 2) + "-" + vcl::Copy(dateTime, 6, 2) + "-" + vcl::Copy(dateTime, 1, 4);
    // The picker is closed again at once (by the main timer's next tick), so it keeps the moment it opened on.
    const CheckedDateTime out = NormaliseDateText(key, date, vcl::Copy(dateTime, 12, 8), true, closePickerAtOnce);
    if (out.Date.empty())
        return std::string();
    return vcl::Copy(out.Date, 7, 4) + "-" + vcl::Copy(out.Date, 4, 2) + "-" + vcl::Copy(out.Date, 1, 2) + " " +
           out.Time;
}

}  // namespace

CheckedDateTime NormaliseDateText(const std::string& key, std::string date, std::string time, bool showPicker,
                                  bool closePickerAtOnce) {
    shared::NewDiveDateTime& chosen = shared::State().NewDiveDateTime;
    if (date.empty())
        date = "00-00-0000";
    if (time.empty())
        time = "00-00-00";
    // The validators show their own messages. A refusal gives empty outputs, so that no caller takes an
    // earlier call's date for this one's.
    if (!ValidateDateChars(date) || !ValidateHourChars(time))
        return {};

    std::string year = vcl::Copy(date, 7, 4);
    std::string month = vcl::Copy(date, 4, 2);
    std::string day = vcl::Copy(date, 1, 2);
    Clamp(year, "1901", "2100");
    Clamp(month, "01", "12");
    ClampDay(day, month, year);
    vcl::TDateTime encodedDate;
    if (!vcl::TryEncodeDate(TextToInt(year, ""), TextToInt(month, ""), TextToInt(day, ""), encodedDate)) {
        vcl::ShowMessage("Invalid day, month, or year.");
        return {};
    }
    chosen.ChosenStartDate = encodedDate;

    std::string hour = vcl::Copy(time, 1, 2);
    std::string minute = vcl::Copy(time, 4, 2);
    std::string second = vcl::Copy(time, 7, 2);
    Clamp(hour, "00", "23");
    Clamp(minute, "00", "59");
    Clamp(second, "00", "59");
    vcl::TDateTime encodedTime;
    if (!vcl::TryEncodeTime(TextToInt(hour, ""), TextToInt(minute, ""), TextToInt(second, ""), 0, encodedTime)) {
        vcl::ShowMessage("Invalid day, month, or year.");
        return {};
    }
    chosen.ChosenStartTime = encodedTime;

    // No end of a dive or an exposure given: nothing is chosen, and the picker opens on the current moment.
    if (date == "00-00-0000" && (key == "DataDiFineImmersione" || key == "DataDiFineEsposizione")) {
        chosen.ChosenStartDate = chosen.DefaultStartDate;
        chosen.ChosenStartTime = chosen.DefaultStartTime;
    }
    if (showPicker && ShowDateTimePicker)
        ShowDateTimePicker(key, closePickerAtOnce);
    return {vcl::FormatDateTime("dd-mm-yyyy", chosen.ChosenStartDate),
            vcl::FormatDateTime("hh-nn-ss", chosen.ChosenStartTime)};
}

std::string NormaliseBirthDate(const std::string& date, bool showPicker) {
    return NormaliseDateText("DataDiNascita", date, std::string(), showPicker).Date;
}

std::string NormaliseDiveStartDateTime(const std::string& dateTime) {
    return NormaliseDateTimeText(dateTime, "DataDiInizioImmersione", true);
}

std::string NormaliseNextDiveStartDateTime(const std::string& dateTime) {
    return NormaliseDateTimeText(dateTime, "DataDiInizioImmersioneSuccessiva", false);
}

PickerMoment PickerOpeningMoment(const shared::NewDiveDateTime& chosen, vcl::TDateTime now) {
    PickerMoment moment{std::trunc(now), now - std::trunc(now)};
    if (chosen.ChosenStartDate != chosen.DefaultStartDate)
        moment.Date = chosen.ChosenStartDate;
    if (chosen.ChosenStartTime != chosen.DefaultStartTime)
        moment.Time = chosen.ChosenStartTime;
    return moment;
}

}  // namespace common
