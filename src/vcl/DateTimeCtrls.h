#pragma once
// Date-and-time picker: an edit that holds one moment, shown as a long date or as a time of day. The moment is
// kept in C++ as a TDateTime (whole days the date, the fraction the time); the widget mirrors it, and a change
// made by the user comes back into it and fires OnChange.
#include "vcl/Controls.h"
#include "vcl/DateUtils.h"

class QDateTimeEdit;

namespace vcl {

enum TDateTimeKind { dtkDate, dtkTime };
enum TDTDateFormat { dfShort, dfLong };

class TDateTimePicker : public TControl {
public:
    explicit TDateTimePicker(TControl* parent);

    QDateTimeEdit* Edit() const;
    TDateTimeKind Kind() const { return kind_; }
    void SetKind(TDateTimeKind kind);
    TDTDateFormat DateFormat() const { return dateFormat_; }
    void SetDateFormat(TDTDateFormat format);
    // The language the long date names its weekday and month in: 0 Italian, 1 English, 2 French (the system's
    // otherwise).
    void SetNamesLanguage(int language);

    TDateTime DateTime() const { return value_; }
    void SetDateTime(TDateTime value);
    // The date part (whole days) and the time part (the fraction of a day); setting one keeps the other.
    TDateTime Date() const;
    void SetDate(TDateTime date);
    TDateTime Time() const;
    void SetTime(TDateTime time);

    // Puts the cursor on the day number of a date (the first section of a time) and selects it, so that typing
    // replaces it. On the day number and on the weekday name, Up and Down move the date by a day, across weeks,
    // months and years; the weekday name follows the date.
    void SelectDaySection();

    TNotifyEvent OnChange;

private:
    void ShowValue();
    void ApplyFormat();
    void UserChanged();

    TDateTimeKind kind_ = dtkDate;
    TDTDateFormat dateFormat_ = dfShort;
    TDateTime value_ = 0;
};

}  // namespace vcl
