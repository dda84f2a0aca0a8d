/*
 * Checks the conversions between calendar dates, times of day and the single TDateTime number,
 * whose whole part counts days and whose fraction is the part of a day. The cases first pin
 * encoding to known numbers and refusals, then decode encoded values back, so the later cases lean
 * on the encoder tested earlier. Formatting is compared as text against one fixed moment. The
 * clock is global state shared by the program, so the fixture resets it around each test.
 */
#include "vcl/DateUtils.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <cmath>
#include <tuple>

#include "vcl/Exceptions.h"
#include "vcl/GlobalState.h"
#include "vcl/SysUtils.h"

using namespace vcl;

namespace {

class DateUtils : public ::testing::Test {
protected:
    // Resetting on both sides keeps a clock fixed by one test from reaching the next, even when a
    // failed ASSERT leaves the body early.
    void SetUp() override { ResetGlobalState(); }
    void TearDown() override { ResetGlobalState(); }
};

}  // namespace

TEST_F(DateUtils, EncodeDateCountsDaysFromTheEndOf1899) {
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
    EXPECT_EQ(EncodeDate(2024, 1, 1), 45292);
    EXPECT_EQ(EncodeDate(1, 1, 1), -693593);
    EXPECT_EQ(EncodeDate(9999, 12, 31), 2958465);
    // 2024 has a 29 February between the two dates, hence 2; 2100 divides by 100 but not by 400,
    // so its 1 March follows at once.
    EXPECT_EQ(EncodeDate(2024, 3, 1) - EncodeDate(2024, 2, 28), 2);
    EXPECT_EQ(EncodeDate(2100, 3, 1) - EncodeDate(2100, 2, 28), 1);
}

TEST_F(DateUtils, EncodeDateAndTimeRefuseWhatTheCalendarHasNot) {
    struct DateCase {
        int y, m, d;
        bool ok;
    };
    const DateCase dates[] = {
        {2000, 2, 29, true},  {2024, 2, 29, true},  {2100, 2, 29, false}, {1900, 2, 29, false},
        {2023, 2, 29, false}, {2024, 4, 31, false}, {2024, 4, 30, true},  {2024, 12, 31, true},
        {2024, 13, 1, false}, {2024, 0, 1, false},  {2024, 1, 0, false},  {2024, 1, 32, false},
        {0, 1, 1, false},     {10000, 1, 1, false}, {-1, 1, 1, false},    {2024, -1, 1, false},
    };
    for (const DateCase& c : dates) {
        SCOPED_TRACE(Sprintf("%d-%d-%d", c.y, c.m, c.d));
        TDateTime date = -1;
        EXPECT_EQ(TryEncodeDate(c.y, c.m, c.d, date), c.ok);
        // The throwing form must refuse the same input as the Try form, which reports failure by
        // its result alone.
        if (!c.ok) {
            EXPECT_THROW(EncodeDate(c.y, c.m, c.d), ConvertError);
        }
    }
    struct TimeCase {
        int h, n, s, ms;
        bool ok;
    };
    const TimeCase times[] = {
        {0, 0, 0, 0, true},   {23, 59, 59, 999, true}, {24, 0, 0, 0, false}, {0, 60, 0, 0, false},
        {0, 0, 60, 0, false}, {0, 0, 0, 1000, false},  {-1, 0, 0, 0, false}, {0, -1, 0, 0, false},
    };
    for (const TimeCase& c : times) {
        SCOPED_TRACE(Sprintf("%d:%d:%d.%d", c.h, c.n, c.s, c.ms));
        TDateTime time = -1;
        EXPECT_EQ(TryEncodeTime(c.h, c.n, c.s, c.ms, time), c.ok);
        if (!c.ok) {
            EXPECT_THROW(EncodeTime(c.h, c.n, c.s, c.ms), ConvertError);
        }
    }
    // A half and a quarter are exact in binary, so plain equality holds here.
    EXPECT_EQ(EncodeTime(12, 0, 0, 0), 0.5);
    EXPECT_EQ(EncodeTime(6, 0, 0, 0), 0.25);
    try {
        EncodeDate(2100, 2, 29);
        // Reached only if nothing was thrown; FAIL then leaves the whole test, so the time message
        // below goes unchecked.
        FAIL();
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "Invalid argument to date encode");
    }
    try {
        EncodeTime(24, 0, 0, 0);
        FAIL();
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "Invalid argument to time encode");
    }
}

TEST_F(DateUtils, DecodeDateGivesBackEveryEncodedDate) {
    for (int y = 1; y <= 9999; ++y) {
        for (int m = 1; m <= 12; ++m) {
            const int last = m == 2 ? (IsLeapYear(y) ? 29 : 28) : (m == 4 || m == 6 || m == 9 || m == 11 ? 30 : 31);
            for (int d : {1, last}) {
                int yy = 0, mm = 0, dd = 0;
                // Before 30-12-1899 a time of day is subtracted: the date part counts toward zero.
                const TDateTime date = EncodeDate(y, m, d);
                // The time must move the value away from zero. 29-12-1899 is -1: -1.75 still cuts
                // to -1, while -0.25 would cut to 0, the next day.
                DecodeDate(date < 0 ? date - 0.75 : date + 0.75, yy, mm, dd);
                ASSERT_EQ(std::make_tuple(yy, mm, dd), std::make_tuple(y, m, d));
            }
        }
    }
    // Starting from 1 shows that the call itself writes the zeros given for a day before 1-1-1.
    int y = 1, m = 1, d = 1;
    DecodeDate(EncodeDate(1, 1, 1) - 1, y, m, d);
    EXPECT_EQ(y + m + d, 0);
    DecodeDate(NAN, y, m, d);
    EXPECT_EQ(y + m + d, 0);
}

TEST_F(DateUtils, DecodeTimeRoundsToTheMillisecond) {
    int h, n, s, ms;
    DecodeTime(EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 5), h, n, s, ms);
    // The milliseconds print without padding, so 9.5 means 9 seconds and 5 ms, not nine and a
    // half.
    EXPECT_EQ(Sprintf("%d:%d:%d.%d", h, n, s, ms), "14:7:9.5");
    // 0.4 ms before midnight is midnight of the next day, date included.
    const TDateTime almost = EncodeDate(2024, 1, 1) + (86'400'000 - 0.4) / 86'400'000.0;
    // 86,399,999.6 ms rounds to 86,400,000, a full day, so the time wraps to zero and the date
    // must carry to 2 January.
    DecodeTime(almost, h, n, s, ms);
    EXPECT_EQ(h + n + s + ms, 0);
    int y, m, d;
    DecodeDate(almost, y, m, d);
    EXPECT_EQ(d, 2);
    // Before 30-12-1899 the date counts toward zero and the time is the fraction's absolute value.
    DecodeDate(-1.25, y, m, d);
    // -1.25 splits into day -1, which is 29 December, and 0.25 of a day, which is 6:00.
    DecodeTime(-1.25, h, n, s, ms);
    EXPECT_EQ(Sprintf("%d-%d-%d %d:%d", y, m, d, h, n), "1899-12-29 6:0");
}

TEST_F(DateUtils, FormatDateTimePatterns) {
    // Single-digit parts make padding visible, and month 3 against minute 7 shows which meaning mm
    // took.
    const TDateTime moment = EncodeDate(2024, 3, 5) + EncodeTime(4, 7, 9, 5);
    struct Case {
        const char* format;
        const char* text;
    };
    // A run longer than the widest form is capped, not repeated: hhh gives 04 and zzzz gives 005.
    const Case cases[] = {
        {"dd-mm-yyyy", "05-03-2024"},
        {"hh-nn-ss", "04-07-09"},
        {"yyyy-mm-dd hh-nn-ss", "2024-03-05 04-07-09"},
        {"yyyymmdd", "20240305"},
        {"yyyymmddhhnnss", "20240305040709"},
        {"d/m/yy h:n:s", "5/3/24 4:7:9"},
        {"DD-MM-YYYY HH-NN-SS", "05-03-2024 04-07-09"},
        {"y yyy", "24 2024"},
        {"hhh nnn sss", "04 07 09"},
        {"z zz zzz zzzz", "5 05 005 005"},
        {"hh-mm-ss", "04-07-09"},  // minutes after an hour
        {"hh:mm dd-mm", "04:07 05-03"},
        {"hh yyyy mm", "04 2024 03"},  // another letter breaks the link
        {"hh x mm", "04 x 03"},
        {"mm-hh", "03-04"},
        {"'dd' \"mm\" dd", "dd mm 05"},
        {"dd 'mm-yy", "05 mm-yy"},  // an unclosed quote runs to the end
        {"dd.mm.yyyy, hh", "05.03.2024, 04"},
        {"Ore \xE8 hh", "Ore \xE8 04"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateTime(c.format, moment), c.text) << c.format;
    // Zero is an ordinary moment, midnight of day zero, and is written out in full.
    EXPECT_EQ(FormatDateTime("dd-mm-yyyy hh-nn-ss", 0), "30-12-1899 00-00-00");
    EXPECT_EQ(FormatDateTime("dd-mm-yyyy", EncodeDate(9, 1, 2)), "02-01-0009");
    // One unsupported code is enough to refuse the whole pattern, even beside valid ones as in
    // "dddd dd".
    for (const char* unsupported : {"", "ddd", "dddd dd", "mmm", "mmmm", "c", "t", "hh:nn am/pm", "h a/p", "ampm"}) {
        EXPECT_THROW(FormatDateTime(unsupported, moment), ConvertError) << unsupported;
    }
}

TEST_F(DateUtils, TheClockCanBeFixedByATest) {
    const TDateTime fixed = EncodeDate(2024, 1, 1) + EncodeTime(18, 0, 0, 0);
    SetClockForTests(fixed);
    EXPECT_EQ(Now(), fixed);
    // The fixed moment is 45292.75: Date gives the whole days and Time the fraction, 18/24.
    EXPECT_EQ(Date(), 45292);
    EXPECT_EQ(Time(), 0.75);
    ResetGlobalState();
    const QDateTime system = QDateTime::currentDateTime();
    const TDateTime expected = EncodeDate(system.date().year(), system.date().month(), system.date().day()) +
                               EncodeTime(system.time().hour(), system.time().minute(), system.time().second(), 0);
    // The expected value drops the milliseconds and is read before Now, so the two differ
    // slightly; a minute's tolerance absorbs that.
    EXPECT_NEAR(Now(), expected, 60.0 / 86400);
}
