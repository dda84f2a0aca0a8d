// The start date and time window driven offscreen: what it proposes on the chosen pair and the defaults, the
// texts and pickers of each moment it is asked for, and what its closing stores.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPixmap>
#include <functional>
#include <memory>
#include <string>

#include "common/DateCheck.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "profile/computation/ProfileState.h"
#include "profile/windows/DateTimePicker.h"
#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/DateUtils.h"
#include "vcl/Graphics.h"
#include "vcl/Modal.h"

using namespace vcl;
using namespace common;
using namespace profile;

namespace {

class DateTimePickerTest : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        SetClockForTests(EncodeDate(2016, 3, 5) + EncodeTime(9, 7, 3, 0));
        shared::NewDiveDateTime& chosen = Chosen();
        chosen.DefaultStartDate = EncodeDate(1, 1, 1);
        chosen.DefaultStartTime = EncodeTime(1, 1, 1, 1);
        chosen.ChosenStartDate = chosen.DefaultStartDate;
        chosen.ChosenStartTime = chosen.DefaultStartTime;
        form = std::make_unique<TDataTimePickerForm>();
        DataTimePickerForm = form.get();
    }
    void TearDown() override {
        DataTimePickerForm = nullptr;
        form.reset();
        PelagorTest::TearDown();
    }
    static shared::NewDiveDateTime& Chosen() { return shared::State().NewDiveDateTime; }
    static ProfileMainMembers& Main() { return profile::State().Main; }
    // Shows the window for `key`; `step` acts on it while it is open, then OK closes it.
    void Show(const std::string& key, const std::function<void(TDataTimePickerForm&)>& step) {
        form->CheckKey = key;
        modal::Script([&](ModalRequest& request) {
            EXPECT_EQ(request.kind, ModalKind::Form);
            EXPECT_EQ(request.subject, form.get());
            step(*form);
            form->OKbtn.Click();
            return mrNone;
        });
        form->ShowModal();
        EXPECT_FALSE(form->Visible());
    }
    std::unique_ptr<TDataTimePickerForm> form;
};

}  // namespace

TEST_F(DateTimePickerTest, TheDefaultsProposeTodayAndNowAndClosingStoresTheShownMoment) {
    Show("DataDiInizioImmersione", [this](TDataTimePickerForm& f) {
        EXPECT_EQ(f.DatePicker.Date(), EncodeDate(2016, 3, 5));
        EXPECT_NEAR(f.TimePicker.Time(), EncodeTime(9, 7, 3, 0), 1e-9);
        // The main window holds a valid start already while the window is open.
        EXPECT_EQ(Main().NewDiveFileNameBase, "2016-03-05 09-07-03");
        EXPECT_EQ(f.Caption(), "Data e ora di inizio dell'immersione");
        EXPECT_EQ(f.Hint(), "|In questa finestra vanno fornite la data e l'ora di inizio dell'immersione ...");
        EXPECT_EQ(GetLongHint(f.TimePicker.Hint()),
                  "Introdurre l'ora di inizio dell'immersione selezionando ore, minuti o secondi e premendo le "
                  "freccette ...");
        EXPECT_TRUE(f.TimePicker.Visible());
        EXPECT_EQ(f.ClientWidth(), 313);
        QApplication::processEvents();
        f.Window()->grab().save(ToQString(ArtifactDir() + "/date-time-picker.png"));
    });
    EXPECT_EQ(Chosen().ChosenStartDate, EncodeDate(2016, 3, 5));
    EXPECT_NEAR(Chosen().ChosenStartTime, EncodeTime(9, 7, 3, 0), 1e-9);
    EXPECT_EQ(Main().NewDiveFileNameBase, "2016-03-05 09-07-03");
    EXPECT_EQ(Main().DiveStartParts, (std::array<int, 6>{2016, 3, 5, 9, 7, 3}));

    // The user's change in the widgets is what the close box stores.
    form->CheckKey = "DataDiInizioImmersione";
    modal::Script([this](ModalRequest&) {
        form->DatePicker.Edit()->setDate(QDate(2017, 12, 24));
        form->TimePicker.Edit()->setTime(QTime(23, 5, 0));
        form->CloseByUser();
        return mrNone;
    });
    form->ShowModal();
    EXPECT_EQ(Chosen().ChosenStartDate, EncodeDate(2017, 12, 24));
    EXPECT_EQ(Main().NewDiveFileNameBase, "2017-12-24 23-05-00");
    EXPECT_EQ(Main().DiveStartParts[3], 23);
}

TEST_F(DateTimePickerTest, AChosenDateOrTimeIsProposedOnlyWhereItDiffersFromItsDefault) {
    struct Case {
        TDateTime date, time;
        TDateTime shownDate, shownTime;
        const char* base;
    };
    const TDateTime defaultDate = EncodeDate(1, 1, 1), defaultTime = EncodeTime(1, 1, 1, 1);
    const Case cases[] = {
        {EncodeDate(2016, 2, 1), EncodeTime(10, 30, 0, 0), EncodeDate(2016, 2, 1), EncodeTime(10, 30, 0, 0),
         "2016-02-01 10-30-00"},
        {defaultDate, EncodeTime(10, 30, 0, 0), EncodeDate(2016, 3, 5), EncodeTime(10, 30, 0, 0),
         "2016-03-05 10-30-00"},
        {EncodeDate(2016, 2, 1), defaultTime, EncodeDate(2016, 2, 1), EncodeTime(9, 7, 3, 0), "2016-02-01 09-07-03"},
    };
    for (const Case& c : cases) {
        Chosen().ChosenStartDate = c.date;
        Chosen().ChosenStartTime = c.time;
        Show("DataDiInizioImmersione", [&c](TDataTimePickerForm& f) {
            EXPECT_EQ(f.DatePicker.Date(), c.shownDate) << c.base;
            EXPECT_NEAR(f.TimePicker.Time(), c.shownTime, 1e-9) << c.base;
        });
        EXPECT_EQ(Main().NewDiveFileNameBase, c.base);
        EXPECT_EQ(Chosen().ChosenStartDate, c.shownDate);
    }
}

TEST_F(DateTimePickerTest, EachMomentHasItsCaptionAndOnlyTheBirthDateHidesTheTime) {
    struct Case {
        int language;
        const char* key;
        const char* caption;
        bool timeShown;
    };
    const Case cases[] = {
        {1, "DataDiNascita", "Verify the correctness of the birth date", false},
        {2, "DataDiFineImmersione", "Date et heure de la fin de la dernière plongée", true},
        {0, "DataDiFineEsposizione", "Data e ora di fine dell'ultima esposizione", true},
        {1, "DataDiInizioImmersioneSuccessiva", "Date and time of the repetitive dive start", true},
        // A key the window does not know leaves the caption and the pickers as the last showing left them.
        {0, "Sconosciuta", "Date and time of the repetitive dive start", true},
    };
    for (const Case& c : cases) {
        shared::State().Language.LanguageIndex = c.language;
        Show(c.key, [&c](TDataTimePickerForm& f) {
            EXPECT_EQ(f.Caption(), c.caption) << c.key;
            EXPECT_EQ(f.TimePicker.Visible(), c.timeShown) << c.key;
            EXPECT_EQ(f.GroupBox2.Visible(), c.timeShown) << c.key;
            EXPECT_TRUE(f.DatePicker.Visible());
        });
    }
    // Hidden, the time picker's value is still stored.
    Chosen().ChosenStartTime = EncodeTime(6, 45, 12, 0);
    Show("DataDiNascita", [](TDataTimePickerForm&) {});
    EXPECT_NEAR(Chosen().ChosenStartTime, EncodeTime(6, 45, 12, 0), 1e-9);
    EXPECT_EQ(Main().DiveStartParts[4], 45);
}

TEST_F(DateTimePickerTest, TheLongDateNamesTheDayAndMonthInTheProgramsLanguage) {
    SetClockForTests(EncodeDate(2024, 3, 1) + EncodeTime(10, 0, 0, 0));
    const char* const expected[3] = {"venerdì 1 marzo 2024", "Friday 1 March 2024", "vendredi 1 mars 2024"};
    for (int language : {0, 1, 2}) {
        shared::State().Language.LanguageIndex = language;
        Show("DataDiInizioImmersione", [&](TDataTimePickerForm& f) {
            EXPECT_EQ(f.DatePicker.Edit()->text(), ToQString(expected[language])) << language;
        });
    }
}

TEST_F(DateTimePickerTest, TheCalendarPageShowsTheDaysOfThePickedMonthWithItsDayMarked) {
    // March 2016 starts on a Tuesday: day 1 in the second column of weeks from Monday, the 5th in the sixth.
    TBitmap page;
    DrawCalendar(page, EncodeDate(2016, 3, 5));
    const auto cell = [](int index) { return std::pair{10 + (index % 7) * 17, 33 + (index / 7) * 14}; };
    const auto [markedLeft, markedTop] = cell(5);
    EXPECT_EQ(page.Canvas().Pixels(markedLeft + 2, markedTop + 2), clNavy);
    const auto [firstLeft, firstTop] = cell(1);
    EXPECT_EQ(page.Canvas().Pixels(firstLeft + 2, firstTop + 2), clWhite);
    EXPECT_NE(page.Canvas().Pixels(firstLeft, firstTop), clWhite) << "a day's cell has its frame";
    EXPECT_EQ(page.Canvas().Pixels(cell(0).first, cell(0).second), clWhite) << "no day before the 1st";
    int ink = 0;  // the number drawn in the 1st's cell
    for (int x = firstLeft + 1; x < firstLeft + 15; ++x)
        for (int y = firstTop + 1; y < firstTop + 12; ++y)
            ink += page.Canvas().Pixels(x, y) != clWhite;
    EXPECT_GT(ink, 3);

    // The window's page follows the date the user picks.
    Show("DataDiInizioImmersione", [](TDataTimePickerForm& f) {
        const QImage march = f.Image1.PictureImage();
        f.DatePicker.Edit()->setDate(QDate(2017, 12, 24));
        EXPECT_NE(f.Image1.PictureImage(), march);
        TBitmap december;
        DrawCalendar(december, EncodeDate(2017, 12, 24));
        EXPECT_EQ(f.Image1.PictureImage(), december.Image());
        QApplication::processEvents();
        f.Window()->grab().save(ToQString(ArtifactDir() + "/date-time-picker-december.png"));
    });
}

TEST_F(DateTimePickerTest, TheBirthDateIsTypedAsDigitsThroughTheInstalledHook) {
    InstallDateTimePicker();
    shared::State().Language.LanguageIndex = 1;
    struct Case {
        const char* key;
        TDTDateFormat format;
        const char* shown;
    };
    // The same window asked twice in a run: each moment gets its own format back.
    const Case cases[] = {{"DataDiNascita", dfShort, "05/03/2016"},
                          {"DataDiInizioImmersione", dfLong, "Saturday 5 March 2016"},
                          {"DataDiNascita", dfShort, "05/03/2016"}};
    for (const Case& c : cases) {
        modal::Script([&](ModalRequest&) {
            EXPECT_EQ(form->DatePicker.DateFormat(), c.format) << c.key;
            EXPECT_EQ(form->DatePicker.Edit()->text(), ToQString(c.shown)) << c.key;
            form->OKbtn.Click();
            return mrNone;
        });
        ShowDateTimePicker(c.key, false);
    }
}

// Shown again after the OK button had the keyboard, the birth date still takes typing at once, day first: the
// keys go to whatever the window gives the keyboard, as a user's do.
TEST_F(DateTimePickerTest, ShownAgainTheBirthDateTakesTheTypedDigitsDayFirst) {
    InstallDateTimePicker();
    const auto type = [this](const std::string& digits) {
        for (char c : digits) {
            QWidget* target = form->Window()->focusWidget();
            ASSERT_NE(target, nullptr);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (c - '0'), Qt::NoModifier,
                            QString(QChar(static_cast<char16_t>(c))));
            QApplication::sendEvent(target, &press);
        }
    };
    for (const std::string digits : {"12031980", "05071975"}) {
        modal::Script([&](ModalRequest&) {
            type(digits);
            // The user then clicks OK, which takes the keyboard.
            form->OKbtn.SetFocus();
            form->OKbtn.Click();
            return mrNone;
        });
        ShowDateTimePicker("DataDiNascita", false);
        const int day = std::stoi(digits.substr(0, 2)), month = std::stoi(digits.substr(2, 2));
        EXPECT_EQ(Chosen().ChosenStartDate, EncodeDate(std::stoi(digits.substr(4)), month, day)) << digits;
    }
}

// The start as the walks and a user meet it: opened through the installed hook on today's date, the keyboard is on
// the day number and Down proposes the day before, whatever the weekday (the locale's first included: Sunday in
// English, Monday in Italian and French) and across a year's end; the weekday name follows and OK stores the day.
TEST_F(DateTimePickerTest, DownOnTheOpenedStartGivesTheDayBeforeOnEveryWeekday) {
    InstallDateTimePicker();
    struct Case {
        int language;
        TDateTime today;
        const char* shown;
        const char* base;
    };
    const Case cases[] = {
        {1, EncodeDate(2026, 12, 27), "Saturday 26 December 2026", "2026-12-26 23-49-07"},
        {0, EncodeDate(2026, 12, 28), "domenica 27 dicembre 2026", "2026-12-27 23-49-07"},
        {2, EncodeDate(2026, 12, 28), "dimanche 27 décembre 2026", "2026-12-27 23-49-07"},
        {1, EncodeDate(2026, 12, 28), "Sunday 27 December 2026", "2026-12-27 23-49-07"},
        {0, EncodeDate(2027, 1, 1), "giovedì 31 dicembre 2026", "2026-12-31 23-49-07"},
        {2, EncodeDate(2026, 3, 1), "samedi 28 février 2026", "2026-02-28 23-49-07"},
    };
    for (const Case& c : cases) {
        shared::State().Language.LanguageIndex = c.language;
        SetClockForTests(c.today + EncodeTime(23, 49, 7, 0));
        modal::Script([&](ModalRequest&) {
            QWidget* target = form->Window()->focusWidget();
            EXPECT_EQ(target, form->DatePicker.Edit()) << c.base;
            if (target) {
                QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
                QApplication::sendEvent(target, &down);
            }
            EXPECT_EQ(form->DatePicker.Edit()->text(), ToQString(c.shown)) << c.base;
            form->OKbtn.Click();
            return mrNone;
        });
        ShowDateTimePicker("DataDiInizioImmersione", false);
        EXPECT_EQ(Main().NewDiveFileNameBase, c.base);
        EXPECT_EQ(Chosen().ChosenStartDate, c.today - 1) << c.base;
        // The next start is proposed on today again.
        Chosen().ChosenStartDate = Chosen().DefaultStartDate;
    }
}
