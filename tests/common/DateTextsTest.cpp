/*
 * Checks the conversions between date and time texts, day numbers, seconds and hundredths against
 * values written out by hand or counted up day by day. A text goes through DateTextToDayNumber to
 * a count in which every fourth year is leap, and DayNumberToDateText and DayNumberToDateParts
 * lead back. The wording follows LanguageIndex in the shared state, so it has to be set before the
 * call whose text is compared. DateTimeTextPlusSeconds and NowTexts also leave results in that
 * state. Where a message box is expected, its answer is given before the call and its record is
 * read afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "common/DateTexts.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "support/fixture.h"
#include "vcl/DateUtils.h"
#include "vcl/Exceptions.h"
#include "vcl/Modal.h"
#include "vcl/SysUtils.h"

using namespace vcl;
using namespace common;

class DateTexts : public PelagorTest {};

// Day 1 is 1 January of year 0, itself a leap year. 2024-01-01 is 2024 * 365 = 738760, plus 506
// leap days for the years 0 to 2020, plus 1, which makes 739267. Empty and all-zero texts give 0,
// a number that no date from 0000-01-01 onwards has.
TEST_F(DateTexts, DayNumbersOfDates) {
    struct Case {
        std::string text;
        int day;
    } cases[] = {
        {"0000-01-01", 1},
        {"2024-01-01", 739267},
        {"2023-12-31", 739266},
        {"2000-03-01", 730561},
        {"0000-00-00", 0},
        {"", 0},
        {"2024-00-05", 739271},           // month 0 adds no month
        {"2023-13-01", 739267},           // month 13 adds the whole year
        {"2024/01/01T23:59:59", 739267},  // separators and what follows the date are not read
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateTextToDayNumber(c.text), c.day) << c.text;
}

TEST_F(DateTexts, FieldsThatAreNotNumbers) {
    // A month typed without its zero leaves "1-" at characters 6 and 7: the conversion error.
    EXPECT_THROW(DateTextToDayNumber("2024-1-01"), ConvertError);
    // A refused character is named by the number reader and its field counts as 0: here the month.
    modal::Answer(mrOk);
    EXPECT_EQ(DateTextToDayNumber("2024-0a-05"), DateTextToDayNumber("2024-00-05"));
    EXPECT_EQ(modal::Records().back().text, "La stringa 0a non rappresenta un numero intero valido(>a<).\n");
    modal::Answer(mrOk);
    // The minutes "3x" count as 0 and the fields around them are still read: 43200 + 15 = 43215.
    EXPECT_EQ(DateTimeTextToSecondOfDay("2024-01-01 12-3x-15"), 12 * 3600 + 15);
    EXPECT_EQ(modal::Records().back().text, "La stringa 3x non rappresenta un numero intero valido(>x<).\n");
}

// The first day of 2024 is day 739267, a Monday; every day from 1958 to 2100 comes back as the date it was
// made from, and where the calendars agree (until 28 February 2100) it is the Gregorian day and weekday.
TEST_F(DateTexts, CalendarRoundTripFrom1958To2100) {
    shared::State().Language.LanguageIndex = 1;
    EXPECT_EQ(DayNumberToDateText(739267, 3), "monday");
    const int firstDay = DateTextToDayNumber("1958-01-01");
    // The two counts start from different days, so only their distance is compared. TDateTime
    // holds 45292 for this date, which makes the offset 693975.
    const int gregorianOffset = 739267 - static_cast<int>(EncodeDate(2024, 1, 1));
    // The list starts at thursday to suit the index (n + 2) % 7 used below: for 45292 that is
    // 45294 % 7 = 4, monday.
    const char* english[7] = {"thursday", "friday", "saturday", "sunday", "monday", "tuesday", "wednesday"};
    int expected = firstDay;
    for (int year = 1958; year <= 2100; ++year) {
        for (int month = 1; month <= 12; ++month) {
            // Leap years follow the plain four-year rule, without the Gregorian exception for
            // centuries, so 2100 gets a 29 February here.
            const int lengths[12] = {31, year % 4 == 0 ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
            for (int day = 1; day <= lengths[month - 1]; ++day) {
                const std::string iso = Sprintf("%04d-%02d-%02d", year, month, day);
                const int dayNumber = DateTextToDayNumber(iso);
                // ASSERT ends the test at the first wrong day; with EXPECT, one slip in the count
                // would be reported again for each later day.
                ASSERT_EQ(dayNumber, expected) << iso;
                ++expected;
                ASSERT_EQ(DayNumberToDateText(dayNumber, 0), Sprintf("%d/%d/%d", day, month, year)) << iso;
                const DateParts parts = DayNumberToDateParts(static_cast<std::uint32_t>(dayNumber));
                ASSERT_EQ(parts.PartIsoDate, iso);
                ASSERT_EQ((std::array{parts.PartYear, parts.PartMonth, parts.PartDay}), (std::array{year, month, day}));
                // After 28 February 2100 the day count has a 29th that EncodeDate does not know,
                // so from there on the offset and the weekday would be one day out.
                if (year < 2100 || month == 1 || (month == 2 && day <= 28)) {
                    TDateTime gregorian = EncodeDate(year, month, day);
                    ASSERT_EQ(dayNumber - static_cast<int>(gregorian), gregorianOffset) << iso;
                    ASSERT_EQ(DayNumberToDateText(dayNumber, 3), english[(static_cast<int>(gregorian) + 2) % 7]) << iso;
                }
            }
        }
    }
    // The counter already stands one past the last day of the loop, hence the - 1.
    EXPECT_EQ(DateTextToDayNumber("2100-12-31"), expected - 1);
}

// Style 0 is the numeric date, 1 puts the weekday before it, 2 writes weekday and month name, and
// 3 is the weekday alone; 4 and -1 give an empty text. Languages 0, 1 and 2 are Italian, English
// and French.
TEST_F(DateTexts, DateTextStylesAndLanguages) {
    // 60 days after 1 January, because 2024 has a 29 February: 739267 + 60 = 739327.
    const int march1st2024 = DateTextToDayNumber("2024-03-01");
    const int september9th2024 = DateTextToDayNumber("2024-09-09");
    struct Case {
        std::uint32_t day;
        int style;
        int language;
        std::string text;
    } cases[] = {
        {739267, 2, 1, "monday 1 January 2024"},
        {739266, 0, 0, "31/12/2023"},
        {739266, 3, 0, "domenica"},
        {static_cast<std::uint32_t>(march1st2024), 1, 0, "venerdì 1/3/2024"},
        {static_cast<std::uint32_t>(march1st2024), 2, 0, "venerdì 1 Marzo 2024"},
        {static_cast<std::uint32_t>(march1st2024), 2, 2, "vendredi 1 Mars 2024"},
        {static_cast<std::uint32_t>(september9th2024), 2, 2, "lundi 9 Settembre 2024"},
        {static_cast<std::uint32_t>(september9th2024), 2, 0, "lunedì 9 Settembre 2024"},
        {739267, 4, 1, ""},
        {739267, -1, 1, ""},
    };
    for (const auto& c : cases) {
        // Set anew for each row, since DayNumberToDateText takes no language argument and reads it
        // from the shared state.
        shared::State().Language.LanguageIndex = c.language;
        EXPECT_EQ(DayNumberToDateText(c.day, c.style), c.text) << c.day << " style " << c.style;
    }
}

TEST_F(DateTexts, DatePartsOfADayNumber) {
    const DateParts parts = DayNumberToDateParts(739267);
    EXPECT_EQ(parts.PartYear, 2024);
    EXPECT_EQ(parts.PartMonth, 1);
    EXPECT_EQ(parts.PartDay, 1);
    EXPECT_EQ(parts.PartIsoDate, "2024-01-01");
    EXPECT_EQ(parts.PartSlashDate, "01/01/2024");
    EXPECT_EQ(parts.PartCompactDate, "20240101");
}

// Day numbers below that of 1958-01-01 (715161) come back with 100 added to the year, so text to
// number to text is not a round trip for them. The number itself is unchanged, which is why the
// weekday still fits the original year.
TEST_F(DateTexts, YearsBefore1958AreShownACenturyLater) {
    shared::State().Language.LanguageIndex = 1;
    const int lastOf1957 = DateTextToDayNumber("1957-12-31");
    EXPECT_EQ(DayNumberToDateText(lastOf1957, 0), "31/12/2057");
    EXPECT_EQ(DayNumberToDateParts(lastOf1957).PartIsoDate, "2057-12-31");
    // The weekday stays that of 1957 (a Tuesday), not of 2057.
    EXPECT_EQ(DayNumberToDateText(lastOf1957, 3), "tuesday");
    // The very next day number is the first one shown with its own year.
    EXPECT_EQ(DayNumberToDateText(lastOf1957 + 1, 0), "1/1/1958");
}

TEST_F(DateTexts, HundredthsToTimeTextAndParts) {
    // 9000012 hundredths are 90000 seconds and 12 hundredths. 90000 is 86400 + 3600, so the text
    // shows one day and one hour; the hundredths are left out.
    EXPECT_EQ(HundredthsToTimeText(9000012), "1:01:00:00");
    // The seconds are not worked out from the hundredths: the second argument goes into the
    // compact time as it is, so the caller must supply them.
    TimeParts parts = HundredthsToTimeParts(9000012, 7);
    EXPECT_EQ(parts.PartHour, 1);  // the whole day is dropped
    EXPECT_EQ(parts.PartMinute, 0);
    EXPECT_EQ(parts.PartHundredths, 12);
    EXPECT_EQ(parts.PartCompactTime, "010007");  // the caller's seconds

    // 45300 seconds are 12 hours (43200) and 35 minutes (2100). The 99 hundredths do not round the
    // seconds up.
    EXPECT_EQ(HundredthsToTimeText(4530099), "12:35:00");
    parts = HundredthsToTimeParts(4530099, 5);
    EXPECT_EQ(parts.PartCompactTime, "123505");
    EXPECT_EQ(parts.PartHundredths, 99);
}

// The day is padded with a space to two characters, so 5 March starts with a blank. A month
// outside 1 to 12, negative ones included, gets the language's words for an unknown month instead
// of failing.
TEST_F(DateTexts, LongDateTimeDropsTheSeconds) {
    struct Case {
        int language, month, day;
        std::string text;
    } cases[] = {
        {0, 3, 5, " 5 Marzo 2024 14:07"},         {0, 13, 5, " 5 Mese Sconosciuto 2024 14:07"},
        {1, 0, 15, "15 Mont Unknown 2024 14:07"}, {1, 7, 15, "15 Juli 2024 14:07"},
        {2, 9, 15, "15 Settemmbre 2024 14:07"},   {2, -4, 15, "15 Mois Inconnu 2024 14:07"},
    };
    for (const auto& c : cases) {
        shared::State().Language.LanguageIndex = c.language;
        // The final 9 is the seconds and appears in none of the expected texts.
        EXPECT_EQ(FormatDateTimeLong(2024, c.month, c.day, 14, 7, 9), c.text);
    }
}

TEST_F(DateTexts, AddingSecondsCarriesOneDayOnlyPastMidnight) {
    shared::State().Language.LanguageIndex = 1;
    // 23:00 is second 82800, and 82800 + 3601 = 86401. That is more than 86400, so the day goes up
    // by one and one second is left, written 00:01.
    EXPECT_EQ(DateTimeTextPlusSeconds("2024-01-01 23-00-00", 3601), "tuesday 2 January 2024 00:01\"");
    // The call also stores the resulting day number in the shared state, overwriting what the
    // previous call left there.
    EXPECT_EQ(shared::State().StartDayNumber, 739268);
    // Exactly 86400 stays on the same day.
    EXPECT_EQ(DateTimeTextPlusSeconds("2024-01-01 23-00-00", 3600), "monday 1 January 2024 1:00:00:00\"");
    EXPECT_EQ(shared::State().StartDayNumber, 739267);
}

TEST_F(DateTexts, SecondAndMinuteCountsNeverWrap) {
    EXPECT_EQ(DateTimeTextToSecondOfDay("2024-01-01T12:30:15"), 45015);
    // Fields are weighted and added without a range check: 90000 + 4200 + 99 = 94299, more than a
    // day holds.
    EXPECT_EQ(DateTimeTextToSecondOfDay("2024-01-01 25-70-99"), 25 * 3600 + 70 * 60 + 99);
    // The product is formed in 64 bits, because 739267 * 86400 is about 63.9 thousand million, far
    // beyond a 32-bit int.
    EXPECT_EQ(DateTimeTextToSeconds("2024-01-01 00-00-01"), std::int64_t{739267} * 86400 + 1);
    // Whole minutes only: 12 * 60 + 34 = 754, and the 56 seconds are dropped.
    EXPECT_EQ(DateTimeTextToMinutes("2024-01-01 12-34-56"), std::int64_t{739267} * 1440 + 754);
    // Around 27 June 2041 a 32-bit count of seconds would wrap.
    const std::int64_t before = DateTimeTextToSeconds("2041-06-27 23-30-00");
    const std::int64_t after = DateTimeTextToSeconds("2041-06-28 00-30-00");
    EXPECT_EQ(after - before, 3600);
    // The count passes a multiple of 2^32 between these two dates, so cut to 32 unsigned bits the
    // later date would compare as the smaller one.
    EXPECT_GT(DateTimeTextToSeconds("2042-01-01 00-00-00"), DateTimeTextToSeconds("2040-06-01 00-00-00"));
    // 3652500 days * 1440 + 1439 = 5259601439 minutes, more than twice INT32_MAX.
    EXPECT_GT(DateTimeTextToMinutes("9999-12-31 23-59-00"), std::int64_t{INT32_MAX});
    // The first 23 characters hold the date and the space after it; the time of day is left out of
    // the comparison. No language is set here, so the Italian wording relies on the index starting
    // at 0.
    EXPECT_EQ(DateTimeTextPlusSeconds("2041-06-27 23-30-00", 3600).substr(0, 23), "venerdì 28 Giugno 2041 ");
}

TEST_F(DateTexts, StampsOfTheCurrentMoment) {
    // The 600 milliseconds show that the stamps cut the fraction off: second 9 stays 09 and is not
    // rounded to 10.
    SetClockForTests(EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 600));
    // The texts are filled in by this call and do not follow the clock by themselves, so it has to
    // come after the clock is set and before they are read.
    NowTexts();
    const shared::DateTimeTexts& texts = shared::State().DateTimeTexts;
    EXPECT_EQ(texts.FileNameStamp, "2024-03-05 14-07-09");
    EXPECT_EQ(texts.IsoBasicStamp, "20240305T140709");
    EXPECT_EQ(texts.DigitStamp, "20240305140709");
    EXPECT_EQ((std::array{texts.TodayYear, texts.TodayMonth, texts.TodayDay}), (std::array{2024, 3, 5}));
}

// The length decides, not the separators. Ten characters pass unchanged, and eight get 19 or 20
// put in before the last two, so "5-3-1999" turns into "5-3-19" + "19" + "99". Eight characters
// ending in 19 are refused, as are the lengths 6 and 11. An empty text gives the zero date without
// a message.
TEST_F(DateTexts, ShortDatesAreCompletedOrRefused) {
    struct Case {
        std::string in;
        bool in2000s;
        std::string out;
        bool message;
    } cases[] = {
        {"05-03-99", false, "05-03-1999", false},  {"05-03-99", true, "05-03-2099", false},
        {"05-03-2024", true, "05-03-2024", false}, {"5-3-1999", false, "5-3-191999", false},
        {"", false, "00-00-0000", false},          {"05-03-19", false, "00-00-0000", true},
        {"5-3-99", false, "00-00-0000", true},     {"05-03-20245", false, "00-00-0000", true},
    };
    for (const auto& c : cases) {
        // Records pile up from case to case; clearing them lets the count below speak for this row
        // alone.
        modal::ClearRecords();
        if (c.message)
            modal::Answer(mrOk);
        EXPECT_EQ(NormaliseShortDate(c.in, c.in2000s), c.out) << c.in;
        EXPECT_EQ(modal::Records().size(), c.message ? 1u : 0u) << c.in;
    }
}

TEST_F(DateTexts, ShortDateMessageInEachLanguage) {
    // Both arrays are in LanguageIndex order: Italian, English, French.
    const char* texts[3] = {"La data non è stata digitata nel formato gg-mm-aaaa (es. 01-01-2003).",
                            "The date has not been inserted in the format dd-mm-yyyy (es. 01-01-2003).",
                            "La date n'a pas été insérée au format jj-mm-aaaa (es. 01-01-2003)."};
    const char* titles[3] = {"Leggi questa informazione", "Information", "Information"};
    for (int language = 0; language < 3; ++language) {
        shared::State().Language.LanguageIndex = language;
        modal::Answer(mrOk);
        EXPECT_EQ(NormaliseShortDate("1-1-1"), "00-00-0000");
        EXPECT_EQ(modal::Records().back().text, texts[language]);
        EXPECT_EQ(modal::Records().back().title, titles[language]);
    }
}
