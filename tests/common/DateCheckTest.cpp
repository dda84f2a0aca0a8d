#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "common/DateCheck.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "support/fixture.h"
#include "vcl/DateUtils.h"
#include "vcl/Modal.h"

using namespace vcl;
using namespace common;

class DateCheck : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        // As at start-up: 1 January of year 1 and 01:01:01.001 stand for "nothing chosen".
        auto& chosen = shared::State().NewDiveDateTime;
        chosen.DefaultStartDate = EncodeDate(1, 1, 1);
        chosen.DefaultStartTime = EncodeTime(1, 1, 1, 1);
        chosen.ChosenStartDate = chosen.DefaultStartDate;
        chosen.ChosenStartTime = chosen.DefaultStartTime;
        SetClockForTests(EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0));
        // The picker is a window of the application, which installs it through the hook; this one behaves as
        // it does: it opens on the chosen moment (on now when nothing is chosen) and writes the choice back.
        ShowDateTimePicker = [this](const std::string& key, bool closeAtOnce) {
            shown.push_back({key, closeAtOnce});
            shared::NewDiveDateTime& c = Chosen();
            PickerMoment moment = PickerOpeningMoment(c, Now());
            if (choice)
                moment = {choice->first, choice->second};
            c.ChosenStartDate = moment.Date;
            c.ChosenStartTime = moment.Time;
        };
    }

    struct PickerShow {
        std::string key;
        bool closeAtOnce;
    };
    std::vector<PickerShow> shown;
    std::optional<std::pair<TDateTime, TDateTime>> choice;

    shared::NewDiveDateTime& Chosen() { return shared::State().NewDiveDateTime; }

    int PickerShows() const { return static_cast<int>(shown.size()); }
    std::string LastPickerKey() const { return shown.empty() ? std::string() : shown.back().key; }
};

TEST_F(DateCheck, FieldsAreBroughtIntoRange) {
    struct Case {
        std::string dateIn, timeIn, dateOut, timeOut;
    } cases[] = {
        {"31-02-2023", "12-00-00", "28-02-2023", "12-00-00"},
        {"31-02-2024", "12-00-00", "29-02-2024", "12-00-00"},
        {"29-02-2000", "12-00-00", "29-02-2000", "12-00-00"},
        {"29-02-2100", "12-00-00", "28-02-2100", "12-00-00"},  // Gregorian: 2100 has no 29 February
        {"00-00-0000", "12-00-00", "01-01-1901", "12-00-00"},
        {"", "", "01-01-1901", "00-00-00"},
        {"15-13-2030", "07-05-03", "15-12-2030", "07-05-03"},
        {"01-01-1850", "12-00-00", "01-01-1901", "12-00-00"},
        {"05-06-2150", "12-00-00", "05-06-2100", "12-00-00"},
        {"31-04-2024", "25-70-99", "30-04-2024", "23-59-59"},
        {"32-12-2024", "12-00-00", "31-12-2024", "12-00-00"},
        {"01/02/2003", "12-00-00", "01-02-2003", "12-00-00"},
        // Years are compared as texts: "20" lies between "1901" and "2100".
        {"12-03-20", "12-00-00", "12-03-0020", "12-00-00"},
    };
    for (const auto& c : cases) {
        const CheckedDateTime out = NormaliseDateText("DataDiNascita", c.dateIn, c.timeIn, false);
        EXPECT_EQ(out.Date, c.dateOut) << c.dateIn;
        EXPECT_EQ(out.Time, c.timeOut) << c.timeIn;
    }
    NormaliseDateText("DataDiNascita", "", "", false);
    EXPECT_EQ(Chosen().ChosenStartDate, EncodeDate(1901, 1, 1));
    EXPECT_EQ(Chosen().ChosenStartTime, 0.0);
    EXPECT_EQ(PickerShows(), 0);
}

// Whatever stops the check, the outputs are emptied: a caller never reads the previous call's date. The
// validators speak for themselves; after the range rules every date and time encodes.
TEST_F(DateCheck, StoppedCheckLeavesNoOutputs) {
    struct Case {
        std::string dateIn, timeIn, message;
    } cases[] = {
        {"01-01-20x0", "12-00-00", "Il carattere \"x\" non è consentito nelle date."},
        {"01-01-2020", "12-00-0x", "Il carattere \"x\" non è consentito nelle ore."},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(NormaliseDateText("DataDiNascita", "10-10-2010", "10-10-10", false).Date, "10-10-2010");
        const TDateTime previousDate = Chosen().ChosenStartDate;
        const TDateTime previousTime = Chosen().ChosenStartTime;
        modal::Answer(mrOk);
        modal::ClearRecords();
        const CheckedDateTime out = NormaliseDateText("DataDiNascita", c.dateIn, c.timeIn, false);
        ASSERT_EQ(modal::Records().size(), 1u) << c.dateIn;
        EXPECT_EQ(modal::Records()[0].text, c.message);
        EXPECT_EQ(out.Date, "") << c.dateIn;
        EXPECT_EQ(out.Time, "") << c.dateIn;
        EXPECT_EQ(Chosen().ChosenStartDate, previousDate) << c.dateIn;
        EXPECT_EQ(Chosen().ChosenStartTime, previousTime) << c.dateIn;
    }
}

TEST_F(DateCheck, PickerOpensOnTheChosenMomentAndWritesBack) {
    CheckedDateTime out = NormaliseDateText("DataDiInizioImmersione", "31-02-2024", "25-10-05");
    EXPECT_EQ(LastPickerKey(), "DataDiInizioImmersione");
    EXPECT_EQ(out.Date, "29-02-2024");
    EXPECT_EQ(out.Time, "23-10-05");

    choice = std::make_pair(EncodeDate(2024, 5, 6), EncodeTime(7, 8, 9, 0));
    out = NormaliseDateText("DataDiInizioImmersione", "31-02-2024", "25-10-05");
    EXPECT_EQ(out.Date, "06-05-2024");
    EXPECT_EQ(out.Time, "07-08-09");
    EXPECT_EQ(PickerShows(), 2);

    // Without the application's hook no picker opens and the checked moment stands.
    ShowDateTimePicker = nullptr;
    out = NormaliseDateText("DataDiInizioImmersione", "31-02-2024", "25-10-05");
    EXPECT_EQ(out.Date, "29-02-2024");
    EXPECT_EQ(PickerShows(), 2);
}

TEST_F(DateCheck, NoEndDateMeansNothingChosenAndThePickerOpensOnNow) {
    for (const char* key : {"DataDiFineImmersione", "DataDiFineEsposizione"}) {
        const CheckedDateTime out = NormaliseDateText(key, "", "");
        EXPECT_EQ(out.Date, "05-03-2024") << key;
        EXPECT_EQ(out.Time, "14-07-09") << key;
    }
    // Without the picker, the defaults themselves come out.
    CheckedDateTime out = NormaliseDateText("DataDiFineImmersione", "", "", false);
    EXPECT_EQ(out.Date, "01-01-0001");
    EXPECT_EQ(out.Time, "01-01-01");
    // Other keys keep the smallest date in range.
    EXPECT_EQ(NormaliseDateText("DataDiNascita", "", "", false).Date, "01-01-1901");
}

TEST_F(DateCheck, BirthDateWrapper) {
    EXPECT_EQ(NormaliseBirthDate("31-02-1980", false), "29-02-1980");
    EXPECT_EQ(PickerShows(), 0);
    EXPECT_EQ(NormaliseBirthDate("31-02-1980"), "29-02-1980");
    EXPECT_EQ(LastPickerKey(), "DataDiNascita");
    modal::Answer(mrOk);
    EXPECT_EQ(NormaliseBirthDate("31-02-198O", false), "");
    EXPECT_EQ(modal::Records().back().text, "Il carattere \"O\" non è consentito nelle date.");
}

TEST_F(DateCheck, DiveStartWrappersTurnTheDateAround) {
    EXPECT_EQ(NormaliseDiveStartDateTime("2024-02-31 25-10-05"), "2024-02-29 23-10-05");
    EXPECT_EQ(LastPickerKey(), "DataDiInizioImmersione");
    EXPECT_TRUE(shown.back().closeAtOnce);

    // The next dive's start is confirmed by the user: the picker stays open.
    choice = std::make_pair(EncodeDate(2024, 3, 1), EncodeTime(9, 30, 0, 0));
    EXPECT_EQ(NormaliseNextDiveStartDateTime("2024-02-29 23-10-05"), "2024-03-01 09-30-00");
    EXPECT_EQ(LastPickerKey(), "DataDiInizioImmersioneSuccessiva");
    EXPECT_FALSE(shown.back().closeAtOnce);
    EXPECT_EQ(PickerShows(), 2);

    // Colons in the time are refused one by one, then the layout of the hour.
    for (int i = 0; i < 3; ++i)
        modal::Answer(mrOk);
    modal::ClearRecords();
    EXPECT_EQ(NormaliseNextDiveStartDateTime("2024-02-29 23:10:05"), "");
    ASSERT_EQ(modal::Records().size(), 3u);
    EXPECT_EQ(modal::Records()[0].text, "Il carattere \":\" non è consentito nelle ore.");
    EXPECT_EQ(modal::Records()[2].text, "Il carattere \"-\" non è posizionato correttamente nell'ora.");
    EXPECT_EQ(PickerShows(), 2);
}
