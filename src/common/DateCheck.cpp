#include "common/DateCheck.h"

#include "app/AppState.h"
#include "common/DateTexts.h"
#include "common/NumberConversion.h"
#include "common/Validators.h"
#include "profile/DateTimePicker.h"
#include "vcl/DateUtils.h"
#include "vcl/Modal.h"
#include "vcl/SysUtils.h"

namespace {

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

void ClearOutputs(app::DateCheckSlot& slot) {
    slot.CheckDateOut.clear();
    slot.CheckTimeOut.clear();
}

std::string NormaliseDateTimeText(const std::string& dateTime, const char* key, bool closePickerAtOnce) {
    app::ApplicationState& state = app::State();
    app::DateCheckSlot& slot = state.DateCheckSlot;
    slot.CheckKey = key;
    slot.CheckDateIn = vcl::Copy(dateTime, 9, 2) + "-" + vcl::Copy(dateTime, 6, 2) + "-" + vcl::Copy(dateTime, 1, 4);
    slot.CheckTimeIn = vcl::Copy(dateTime, 12, 8);
    // The main timer closes the picker on its next tick, so it keeps the moment it opened on.
    if (closePickerAtOnce)
        state.DeferredRequests.CloseDatePickerRequested = true;
    NormaliseDateText();
    if (slot.CheckDateOut.empty())
        return std::string();
    const std::string& out = slot.CheckDateOut;
    return vcl::Copy(out, 7, 4) + "-" + vcl::Copy(out, 4, 2) + "-" + vcl::Copy(out, 1, 2) + " " + slot.CheckTimeOut;
}

}  // namespace

void NormaliseDateText() {
    app::ApplicationState& state = app::State();
    app::DateCheckSlot& slot = state.DateCheckSlot;
    app::NewDiveDateTime& chosen = state.NewDiveDateTime;
    if (slot.CheckDateIn.empty())
        slot.CheckDateIn = "00-00-0000";
    if (slot.CheckTimeIn.empty())
        slot.CheckTimeIn = "00-00-00";
    // The validators show their own messages. A refusal empties the outputs, so that no caller reads the
    // previous call's date as this one's.
    if (!ValidateDateChars(slot.CheckDateIn)) {
        slot.CheckDateIn.clear();
        ClearOutputs(slot);
        return;
    }
    if (!ValidateHourChars(slot.CheckTimeIn)) {
        ClearOutputs(slot);
        return;
    }

    std::string year = vcl::Copy(slot.CheckDateIn, 7, 4);
    std::string month = vcl::Copy(slot.CheckDateIn, 4, 2);
    std::string day = vcl::Copy(slot.CheckDateIn, 1, 2);
    Clamp(year, "1901", "2100");
    Clamp(month, "01", "12");
    ClampDay(day, month, year);
    vcl::TDateTime date;
    if (!vcl::TryEncodeDate(TextToInt(year, ""), TextToInt(month, ""), TextToInt(day, ""), date)) {
        vcl::ShowMessage("Invalid day, month, or year.");
        ClearOutputs(slot);
        return;
    }
    chosen.ChosenStartDate = date;

    std::string hour = vcl::Copy(slot.CheckTimeIn, 1, 2);
    std::string minute = vcl::Copy(slot.CheckTimeIn, 4, 2);
    std::string second = vcl::Copy(slot.CheckTimeIn, 7, 2);
    Clamp(hour, "00", "23");
    Clamp(minute, "00", "59");
    Clamp(second, "00", "59");
    vcl::TDateTime time;
    if (!vcl::TryEncodeTime(TextToInt(hour, ""), TextToInt(minute, ""), TextToInt(second, ""), 0, time)) {
        vcl::ShowMessage("Invalid day, month, or year.");
        ClearOutputs(slot);
        return;
    }
    chosen.ChosenStartTime = time;

    // No end of a dive or an exposure given: nothing is chosen, and the picker opens on the current moment.
    if (slot.CheckDateIn == "00-00-0000" &&
        (slot.CheckKey == "DataDiFineImmersione" || slot.CheckKey == "DataDiFineEsposizione")) {
        chosen.ChosenStartDate = chosen.DefaultStartDate;
        chosen.ChosenStartTime = chosen.DefaultStartTime;
    }
    if (!state.DatePickerSuppressed)
        DataTimePickerForm->ShowModal();
    slot.CheckDateOut = vcl::FormatDateTime("dd-mm-yyyy", chosen.ChosenStartDate);
    slot.CheckTimeOut = vcl::FormatDateTime("hh-nn-ss", chosen.ChosenStartTime);
}

std::string NormaliseBirthDate(const std::string& date) {
    app::DateCheckSlot& slot = app::State().DateCheckSlot;
    slot.CheckKey = "DataDiNascita";
    slot.CheckDateIn = date;
    slot.CheckTimeIn.clear();
    NormaliseDateText();
    return slot.CheckDateOut;
}

std::string NormaliseDiveStartDateTime(const std::string& dateTime) {
    return NormaliseDateTimeText(dateTime, "DataDiInizioImmersione", true);
}

std::string NormaliseNextDiveStartDateTime(const std::string& dateTime) {
    return NormaliseDateTimeText(dateTime, "DataDiInizioImmersioneSuccessiva", false);
}
