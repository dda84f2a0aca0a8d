#include "profile/ProfileState.h"
#include "common/SharedState.h"
#include <gtest/gtest.h>

#include <algorithm>

#include "common/DateCheck.h"
#include "common/Language.h"
#include "common/Placeholders.h"
#include "profile/DateTimePicker.h"
#include "support/fixture.h"
#include "vcl/DateUtils.h"
#include "vcl/Modal.h"

using namespace vcl;

class DateCheck : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        // As at start-up: 1 January of year 1 and 01:01:01.001 stand for "nothing chosen".
        auto& chosen = profile::State().NewDiveDateTime;
        chosen.DefaultStartDate = EncodeDate(1, 1, 1);
        chosen.DefaultStartTime = EncodeTime(1, 1, 1, 1);
        chosen.ChosenStartDate = chosen.DefaultStartDate;
        chosen.ChosenStartTime = chosen.DefaultStartTime;
        SetClockForTests(EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0));
        // The picker is one of the windows the program creates at start.
        DataTimePickerForm = new TDataTimePickerForm;
    }
    void TearDown() override {
        Free(DataTimePickerForm);
        DataTimePickerForm = nullptr;
        PelagorTest::TearDown();
    }

    shared::DateCheckSlot& Slot() { return shared::State().DateCheckSlot; }
    profile::NewDiveDateTime& Chosen() { return profile::State().NewDiveDateTime; }

    void Check(const std::string& key, const std::string& date, const std::string& time) {
        Slot().CheckKey = key;
        Slot().CheckDateIn = date;
        Slot().CheckTimeIn = time;
        NormaliseDateText();
    }

    static int PickerShows() {
        const auto& calls = PlaceholderCalls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const std::string& call) {
            return call.rfind("TDataTimePickerForm.ShowModal", 0) == 0;
        }));
    }
};

TEST_F(DateCheck, FieldsAreBroughtIntoRange) {
    shared::State().DatePickerSuppressed = true;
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
        Check("DataDiNascita", c.dateIn, c.timeIn);
        EXPECT_EQ(Slot().CheckDateOut, c.dateOut) << c.dateIn;
        EXPECT_EQ(Slot().CheckTimeOut, c.timeOut) << c.timeIn;
    }
    EXPECT_EQ(Slot().CheckDateIn, "12-03-20");  // the input itself is not changed
    Check("DataDiNascita", "", "");
    EXPECT_EQ(Slot().CheckDateIn, "00-00-0000");
    EXPECT_EQ(Slot().CheckTimeIn, "00-00-00");
    EXPECT_EQ(Chosen().ChosenStartDate, EncodeDate(1901, 1, 1));
    EXPECT_EQ(Chosen().ChosenStartTime, 0.0);
    EXPECT_EQ(PickerShows(), 0);
}

// Whatever stops the check, the outputs are emptied: a caller never reads the previous call's date. The
// validators speak for themselves; after the range rules every date and time encodes.
TEST_F(DateCheck, StoppedCheckLeavesNoOutputs) {
    shared::State().DatePickerSuppressed = true;
    struct Case {
        std::string dateIn, timeIn, message, dateInAfter;
    } cases[] = {
        {"01-01-20x0", "12-00-00", "Il carattere \"x\" non è consentito nelle date.", ""},
        {"01-01-2020", "12-00-0x", "Il carattere \"x\" non è consentito nelle ore.", "01-01-2020"},
    };
    for (const auto& c : cases) {
        Check("DataDiNascita", "10-10-2010", "10-10-10");
        ASSERT_EQ(Slot().CheckDateOut, "10-10-2010");
        const TDateTime previousDate = Chosen().ChosenStartDate;
        const TDateTime previousTime = Chosen().ChosenStartTime;
        modal::Answer(mrOk);
        modal::ClearRecords();
        Check("DataDiNascita", c.dateIn, c.timeIn);
        ASSERT_EQ(modal::Records().size(), 1u) << c.dateIn;
        EXPECT_EQ(modal::Records()[0].text, c.message);
        EXPECT_EQ(Slot().CheckDateIn, c.dateInAfter);
        EXPECT_EQ(Slot().CheckDateOut, "") << c.dateIn;
        EXPECT_EQ(Slot().CheckTimeOut, "") << c.dateIn;
        EXPECT_EQ(Chosen().ChosenStartDate, previousDate) << c.dateIn;
        EXPECT_EQ(Chosen().ChosenStartTime, previousTime) << c.dateIn;
    }
}

TEST_F(DateCheck, PickerOpensOnTheChosenMomentAndWritesBack) {
    Check("DataDiInizioImmersione", "31-02-2024", "25-10-05");
    EXPECT_EQ(PlaceholderCalls().back(), "TDataTimePickerForm.ShowModal DataDiInizioImmersione");
    EXPECT_EQ(Slot().CheckDateOut, "29-02-2024");
    EXPECT_EQ(Slot().CheckTimeOut, "23-10-05");

    SetDataTimePickerChoiceForTests(EncodeDate(2024, 5, 6), EncodeTime(7, 8, 9, 0));
    Check("DataDiInizioImmersione", "31-02-2024", "25-10-05");
    EXPECT_EQ(Slot().CheckDateOut, "06-05-2024");
    EXPECT_EQ(Slot().CheckTimeOut, "07-08-09");
    EXPECT_EQ(PickerShows(), 2);
}

TEST_F(DateCheck, NoEndDateMeansNothingChosenAndThePickerOpensOnNow) {
    for (const char* key : {"DataDiFineImmersione", "DataDiFineEsposizione"}) {
        Check(key, "", "");
        EXPECT_EQ(Slot().CheckDateOut, "05-03-2024") << key;
        EXPECT_EQ(Slot().CheckTimeOut, "14-07-09") << key;
    }
    // Suppressed, the defaults themselves come out.
    shared::State().DatePickerSuppressed = true;
    Check("DataDiFineImmersione", "", "");
    EXPECT_EQ(Slot().CheckDateOut, "01-01-0001");
    EXPECT_EQ(Slot().CheckTimeOut, "01-01-01");
    // Other keys keep the smallest date in range.
    Check("DataDiNascita", "", "");
    EXPECT_EQ(Slot().CheckDateOut, "01-01-1901");
}

TEST_F(DateCheck, BirthDateWrapper) {
    shared::State().DatePickerSuppressed = true;
    EXPECT_EQ(NormaliseBirthDate("31-02-1980"), "29-02-1980");
    EXPECT_EQ(Slot().CheckKey, "DataDiNascita");
    EXPECT_EQ(Slot().CheckTimeIn, "00-00-00");
    modal::Answer(mrOk);
    EXPECT_EQ(NormaliseBirthDate("31-02-198O"), "");
    EXPECT_EQ(modal::Records().back().text, "Il carattere \"O\" non è consentito nelle date.");
}

TEST_F(DateCheck, DiveStartWrappersTurnTheDateAround) {
    EXPECT_EQ(NormaliseDiveStartDateTime("2024-02-31 25-10-05"), "2024-02-29 23-10-05");
    EXPECT_EQ(Slot().CheckKey, "DataDiInizioImmersione");
    EXPECT_EQ(Slot().CheckDateIn, "31-02-2024");
    EXPECT_EQ(Slot().CheckTimeIn, "25-10-05");
    EXPECT_TRUE(profile::State().Requests.CloseDatePickerRequested);

    // The next dive's start is confirmed by the user, with no request to close the picker.
    profile::State().Requests.CloseDatePickerRequested = false;
    SetDataTimePickerChoiceForTests(EncodeDate(2024, 3, 1), EncodeTime(9, 30, 0, 0));
    EXPECT_EQ(NormaliseNextDiveStartDateTime("2024-02-29 23-10-05"), "2024-03-01 09-30-00");
    EXPECT_EQ(Slot().CheckKey, "DataDiInizioImmersioneSuccessiva");
    EXPECT_FALSE(profile::State().Requests.CloseDatePickerRequested);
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
