// The date-and-time picker: the moment kept in C++ split into its date and time parts, shown by the widget, and
// changed by the user (firing OnChange) or by the program (firing nothing).
#include "vcl/DateTimeCtrls.h"

#include <gtest/gtest.h>

#include <QDateTimeEdit>

#include "support/fixture.h"
#include "vcl/Forms.h"

using namespace vcl;

namespace {
class DateTimePickerControl : public PelagorTest {};
}  // namespace

TEST_F(DateTimePickerControl, DateAndTimePartsAreSetApartAndOnlyTheUsersChangeFiresOnChange) {
    TForm form;
    TDateTimePicker picker(&form);
    int changes = 0;
    picker.OnChange = [&changes](TObject*) { ++changes; };
    picker.SetDateTime(EncodeDate(2016, 3, 5) + EncodeTime(9, 7, 3, 0));
    picker.SetDate(EncodeDate(2017, 12, 24) + EncodeTime(22, 0, 0, 0));  // the time part of the value is ignored
    EXPECT_EQ(picker.Date(), EncodeDate(2017, 12, 24));
    EXPECT_NEAR(picker.Time(), EncodeTime(9, 7, 3, 0), 1e-9);
    picker.SetTime(EncodeDate(2000, 1, 1) + EncodeTime(23, 59, 58, 0));
    EXPECT_EQ(picker.Date(), EncodeDate(2017, 12, 24));
    EXPECT_NEAR(picker.Time(), EncodeTime(23, 59, 58, 0), 1e-9);
    EXPECT_EQ(picker.Edit()->dateTime(), QDateTime(QDate(2017, 12, 24), QTime(23, 59, 58)));
    EXPECT_EQ(changes, 0);

    picker.Edit()->setDate(QDate(2018, 1, 2));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(picker.Date(), EncodeDate(2018, 1, 2));
    EXPECT_NEAR(picker.Time(), EncodeTime(23, 59, 58, 0), 1e-9);

    picker.SetKind(dtkTime);
    EXPECT_EQ(picker.Edit()->displayFormat().toStdString(), "HH:mm:ss");
    picker.SetKind(dtkDate);
    picker.SetDateFormat(dfLong);
    EXPECT_EQ(picker.Edit()->displayFormat().toStdString(), "dddd d MMMM yyyy");
}
