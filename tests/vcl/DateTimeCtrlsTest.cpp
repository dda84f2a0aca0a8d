// The date-and-time picker: the moment kept in C++ split into its date and time parts, shown by the widget, and
// changed by the user (firing OnChange) or by the program (firing nothing).
#include "vcl/DateTimeCtrls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <string>

#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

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

namespace {

// The long date a user reads, written out from the names of each language (0 Italian, 1 English, 2 French), the
// weekday worked out by Sakamoto's rule rather than by the widget.
std::string LongDate(int language, int y, int m, int d) {
    static const char* const weekdays[3][7] = {
        {"domenica", "lunedì", "martedì", "mercoledì", "giovedì", "venerdì", "sabato"},
        {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
        {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"}};
    static const char* const months[3][12] = {
        {"gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno", "luglio", "agosto", "settembre", "ottobre",
         "novembre", "dicembre"},
        {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
         "November", "December"},
        {"janvier", "février", "mars", "avril", "mai", "juin", "juillet", "août", "septembre", "octobre", "novembre",
         "décembre"}};
    static const int offsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    const int yy = m < 3 ? y - 1 : y;
    const int weekday = (yy + yy / 4 - yy / 100 + yy / 400 + offsets[m - 1] + d) % 7;
    return std::string(weekdays[language][weekday]) + " " + std::to_string(d) + " " + months[language][m - 1] + " " +
           std::to_string(y);
}

std::string ShortDate(int y, int m, int d) {
    const auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    return two(d) + "/" + two(m) + "/" + std::to_string(y);
}

void Key(TDateTimePicker& picker, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(picker.Edit(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(picker.Edit(), &release);
}

}  // namespace

// Up and Down on the day number, or on the weekday name, move the date by one day on every day of the week (the
// locale's first weekday included: Sunday in English, Monday in Italian and French) and across the ends of months
// and years, in each language's long date and in the short one; the weekday name follows the date.
TEST_F(DateTimePickerControl, UpAndDownMoveTheDateByADayOnEveryWeekdayAndAcrossMonthsAndYears) {
    struct Day {
        int y, m, d;
    };
    struct Case {
        Day from, down, up;
    };
    const Case cases[] = {
        {{2026, 12, 21}, {2026, 12, 20}, {2026, 12, 22}},  // Monday
        {{2026, 12, 22}, {2026, 12, 21}, {2026, 12, 23}},  // Tuesday
        {{2026, 12, 23}, {2026, 12, 22}, {2026, 12, 24}},
        {{2026, 12, 24}, {2026, 12, 23}, {2026, 12, 25}},
        {{2026, 12, 25}, {2026, 12, 24}, {2026, 12, 26}},
        {{2026, 12, 26}, {2026, 12, 25}, {2026, 12, 27}},
        {{2026, 12, 27}, {2026, 12, 26}, {2026, 12, 28}},  // Sunday
        {{2026, 1, 31}, {2026, 1, 30}, {2026, 2, 1}},
        {{2026, 3, 1}, {2026, 2, 28}, {2026, 3, 2}},
        {{2028, 2, 29}, {2028, 2, 28}, {2028, 3, 1}},  // a leap year's February
        {{2028, 3, 1}, {2028, 2, 29}, {2028, 3, 2}},
        {{2026, 4, 30}, {2026, 4, 29}, {2026, 5, 1}},
        {{2026, 12, 31}, {2026, 12, 30}, {2027, 1, 1}},
        {{2027, 1, 1}, {2026, 12, 31}, {2027, 1, 2}},
    };
    TForm form;
    TDateTimePicker picker(&form);
    int changes = 0;
    picker.OnChange = [&changes](TObject*) { ++changes; };
    picker.SetDateTime(EncodeDate(2026, 1, 1) + EncodeTime(23, 50, 0, 0));
    for (int language : {0, 1, 2}) {
        picker.SetNamesLanguage(language);
        for (TDTDateFormat format : {dfLong, dfShort}) {
            picker.SetDateFormat(format);
            const auto shown = [&](const Day& day) {
                return ToQString(format == dfLong ? LongDate(language, day.y, day.m, day.d)
                                                  : ShortDate(day.y, day.m, day.d));
            };
            // On the weekday name too, the long date's first section: it steps the date, not the day within its week.
            const int day = format == dfLong ? 1 : 0;
            for (int section : {day, 0}) {
                if (format == dfShort && section == 1)
                    continue;
                for (const Case& c : cases) {
                    for (const auto& [key, to] : {std::pair{Qt::Key_Down, c.down}, std::pair{Qt::Key_Up, c.up}}) {
                        const std::string what = LongDate(1, c.from.y, c.from.m, c.from.d) +
                                                 (key == Qt::Key_Down ? " Down" : " Up") + ", language " +
                                                 std::to_string(language) + (format == dfLong ? ", long" : ", short") +
                                                 (section == day ? ", day" : ", weekday");
                        picker.SetDate(EncodeDate(c.from.y, c.from.m, c.from.d));
                        ASSERT_EQ(picker.Edit()->text(), shown(c.from)) << what;
                        picker.SelectDaySection();
                        EXPECT_EQ(picker.Edit()->currentSectionIndex(), day) << what;
                        // Typing replaces the day number: it is what is selected.
                        const QString number = QString::number(c.from.d);
                        EXPECT_EQ(picker.Edit()->findChild<QLineEdit*>()->selectedText(),
                                  format == dfLong ? number : number.rightJustified(2, u'0'))
                            << what;
                        picker.Edit()->setCurrentSectionIndex(section);
                        const int before = changes;
                        Key(picker, key);
                        EXPECT_EQ(picker.Date(), EncodeDate(to.y, to.m, to.d)) << what;
                        EXPECT_EQ(picker.Edit()->text(), shown(to)) << what;
                        EXPECT_NEAR(picker.Time(), EncodeTime(23, 50, 0, 0), 1e-9) << what;
                        EXPECT_EQ(changes, before + 1) << what;
                        // The same section stays selected, so the next key steps on.
                        EXPECT_EQ(picker.Edit()->currentSectionIndex(), section) << what;
                    }
                }
            }
        }
    }
}

// Held down through a week and a month's end, the key keeps stepping day after day; at the first date the widget
// holds, Down changes nothing; the month still steps as Qt steps it; a Tab comes in on the day number.
TEST_F(DateTimePickerControl, StepsFollowOneAnotherAndStopAtTheFirstDate) {
    TForm form;
    TDateTimePicker picker(&form);
    picker.SetNamesLanguage(0);
    picker.SetDateFormat(dfLong);
    picker.SetDate(EncodeDate(2026, 3, 3));
    picker.SelectDaySection();
    for (int i = 0; i < 9; ++i)
        Key(picker, Qt::Key_Down);
    EXPECT_EQ(picker.Date(), EncodeDate(2026, 2, 22));
    EXPECT_EQ(picker.Edit()->text(), ToQString("domenica 22 febbraio 2026"));
    Key(picker, Qt::Key_PageUp);  // ten days at once
    EXPECT_EQ(picker.Date(), EncodeDate(2026, 3, 4));

    picker.Edit()->setCurrentSectionIndex(2);  // the month
    Key(picker, Qt::Key_Up);
    EXPECT_EQ(picker.Date(), EncodeDate(2026, 4, 4));

    // Qt's first date (14 September 1752).
    ASSERT_EQ(picker.Edit()->minimumDate(), QDate(1752, 9, 14));
    picker.SetDate(EncodeDate(1752, 9, 14));
    picker.SelectDaySection();
    int changes = 0;
    picker.OnChange = [&changes](TObject*) { ++changes; };
    Key(picker, Qt::Key_Down);
    EXPECT_EQ(picker.Date(), EncodeDate(1752, 9, 14));
    EXPECT_EQ(changes, 0);
    Key(picker, Qt::Key_Up);
    EXPECT_EQ(picker.Date(), EncodeDate(1752, 9, 15));

    // Tabbed into, the long date takes the keyboard on its day number, not on the weekday name before it.
    picker.SetDate(EncodeDate(2026, 12, 28));
    TEdit before(&form);
    form.Show();
    QApplication::setActiveWindow(form.Window());
    before.SetFocus();
    picker.Edit()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(picker.Edit()->hasFocus());
    EXPECT_EQ(picker.Edit()->currentSectionIndex(), 1);
    Key(picker, Qt::Key_Down);
    EXPECT_EQ(picker.Edit()->text(), ToQString("domenica 27 dicembre 2026"));

    // A time has no day: the keyboard starts on its hours.
    TDateTimePicker time(&form);
    time.SetKind(dtkTime);
    time.SetTime(EncodeTime(9, 7, 3, 0));
    time.SelectDaySection();
    EXPECT_EQ(time.Edit()->currentSection(), QDateTimeEdit::HourSection);
}
