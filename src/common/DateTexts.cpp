/*
 * Turns date-time texts into day numbers, seconds and minutes, and day numbers back into dates and
 * display texts in the current language. Reading goes by fixed character positions into
 * DateTextToDayNumber, on which the second and minute counts build. The way back runs through
 * DayNumberToDateParts, whose result DayNumberToDateText dresses with weekday and month names.
 * Both directions take their month lengths from DaysInMonth and count cycles of 1461 days, so the
 * leap rule has to stay the same in all of them.
 */
#include "common/DateTexts.h"

#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/NumberTexts.h"
#include "common/SharedState.h"
#include "vcl/DateUtils.h"
#include "vcl/SysUtils.h"

namespace common {

namespace {

// Indexed by language, then by day number modulo 7, which is why the rows start on Thursday: 1
// January 2024 is day 739267, remainder 4, a Monday.
const char* const kWeekdays[3][7] = {
    {"gioved\xEC", "venerd\xEC", "sabato", "domenica", "luned\xEC", "marted\xEC", "mercoled\xEC"},
    {"thursday", "friday", "saturday", "sunday", "monday", "tuesday", "wednesday"},
    {"jeudi", "vendredi", "samedi", "dimanche", "lundi", "mardi", "mercredi"},
};

// The two month tables differ only in the French September.
const char* const kDateMonths[3][12] = {
    {"Gennaio", "Febbraio", "Marzo", "Aprile", "Maggio", "Giugno", "Luglio", "Agosto", "Settembre", "Ottobre",
     "Novembre", "Dicembre"},
    {"January", "February", "March", "April", "May", "June", "Juli", "August", "September", "October", "November",
     "December"},
    {"Janvier", "Fevrier", "Mars", "Avril", "Mai", "Juin", "Juillet", "Aout", "Settembre", "Octobre", "Novembre",
     "Decembre"},
};
// The thirteenth name of a row is the one FormatDateTimeLong takes for a month outside 1 to 12.
const char* const kLongMonths[3][13] = {
    {"Gennaio", "Febbraio", "Marzo", "Aprile", "Maggio", "Giugno", "Luglio", "Agosto", "Settembre", "Ottobre",
     "Novembre", "Dicembre", "Mese Sconosciuto"},
    {"January", "February", "March", "April", "May", "June", "Juli", "August", "September", "October", "November",
     "December", "Mont Unknown"},
    {"Janvier", "Fevrier", "Mars", "Avril", "Mai", "Juin", "Juillet", "Aout", "Settemmbre", "Octobre", "Novembre",
     "Decembre", "Mois Inconnu"},
};

const int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

std::string PadZeros(std::string text, size_t width) {
    if (text.size() < width)
        text.insert(0, width - text.size(), '0');
    return text;
}

}  // namespace

int DaysInMonth(int year, int month) {
    if (month < 1 || month > 12)
        return 0;
    // Century years are no exception: February 2100 has 29 days here, as the 1461-day cycles of
    // the day numbers require.
    return month == 2 && year % 4 == 0 ? 29 : kMonthLengths[month - 1];
}

void NowTexts() {
    // One reading of the clock, so that date and time belong to the same moment even at midnight.
    vcl::TDateTime now = vcl::Now();
    int year, month, day, hour, minute, second, millisecond;
    vcl::DecodeDate(now, year, month, day);
    vcl::DecodeTime(now, hour, minute, second, millisecond);
    // A reference, so the assignments below change the shared texts in place.
    shared::DateTimeTexts& texts = shared::State().DateTimeTexts;
    texts.FileNameStamp = DateStampText(year, month, day, hour, minute, second);
    texts.IsoBasicStamp = vcl::Sprintf("%4d%02d%02dT%02d%02d%02d", year, month, day, hour, minute, second);
    texts.DigitStamp = vcl::Sprintf("%4d%02d%02d%02d%02d%02d", year, month, day, hour, minute, second);
    texts.TodayYear = year;
    texts.TodayMonth = month;
    texts.TodayDay = day;
}

int DateTextToDayNumber(const std::string& text) {
    const int year = TextToInt(vcl::Copy(text, 1, 4), "");
    const int month = TextToInt(vcl::Copy(text, 6, 2), "");
    const int day = TextToInt(vcl::Copy(text, 9, 2), "");
    // Whole four-year cycles come first: for 2024-01-01 that is 506 * 1461 = 739266, and the day
    // of the month makes it 739267.
    int days = (year / 4) * 1461;
    // The first year of a cycle is the leap one, so any later year has its extra day behind it:
    // 2023 adds 3 * 365 + 1 = 1096 days to its 505 cycles.
    if (year % 4 != 0)
        days += 365 * (year % 4) + 1;
    for (int m = 1; m < month && m <= 12; ++m)
        days += DaysInMonth(year, m);
    return days + day;
}

int DateTimeTextToSecondOfDay(const std::string& text) {
    const int hour = TextToInt(vcl::Copy(text, 12, 2), "");
    const int minute = TextToInt(vcl::Copy(text, 15, 2), "");
    const int second = TextToInt(vcl::Copy(text, 18, 2), "");
    return hour * 3600 + minute * 60 + second;
}

std::int64_t DateTimeTextToSeconds(const std::string& text) {
    // Widened before the multiplication, because day 739267 alone gives 63,872,668,800 seconds,
    // beyond 32 bits.
    return std::int64_t{DateTextToDayNumber(text)} * 86400 + DateTimeTextToSecondOfDay(text);
}

std::int64_t DateTimeTextToMinutes(const std::string& text) {
    // The seconds are cut off, not rounded: 14:07:59 and 14:08:00 count as one minute apart.
    return std::int64_t{DateTextToDayNumber(text)} * 1440 + DateTimeTextToSecondOfDay(text) / 60;
}

DateParts DayNumberToDateParts(std::uint32_t dayNumber) {
    // Four-year cycles of 1461 days; a remainder of 0 is the last day of the previous cycle.
    long long cycle = dayNumber / 1461;
    long long dayOfCycle = dayNumber % 1461;
    // Day 739266 divides into 506 cycles with remainder 0; it becomes day 1461 of cycle 505, then
    // day 365 of 2023, which is 31 December. Day 0 takes the cycle to -1, so the variable must be
    // signed.
    if (dayOfCycle == 0) {
        --cycle;
        dayOfCycle = 1461;
    }
    long long year = 4 * cycle;
    // The limits are the days before the fourth, third and second year of the cycle: 366 + 365 +
    // 365, 366 + 365, and 366.
    if (dayOfCycle > 1096) {
        year += 3;
        dayOfCycle -= 1096;
    } else if (dayOfCycle > 731) {
        year += 2;
        dayOfCycle -= 731;
    } else if (dayOfCycle > 366) {
        year += 1;
        dayOfCycle -= 366;
    }
    // Only the first year of a cycle is a leap year, so dayOfCycle is now the day of the year.
    int month = 1;
    int day = static_cast<int>(dayOfCycle);
    // Runs before the year is moved on by 100, but that shift is a multiple of four and leaves the
    // leap years where they were.
    while (month < 12 && day > DaysInMonth(static_cast<int>(year), month))
        day -= DaysInMonth(static_cast<int>(year), month++);
    // A date before 1958 is taken for a two-digit year of this century and shown 100 years later.
    if (year < 1958)
        year += 100;

    DateParts parts;
    parts.PartYear = static_cast<int>(year);
    parts.PartMonth = month;
    parts.PartDay = day;
    const std::string yearText = vcl::IntToStr(year);
    const std::string mm = PadZeros(vcl::IntToStr(month), 2);
    const std::string dd = PadZeros(vcl::IntToStr(day), 2);
    parts.PartIsoDate = yearText + "-" + mm + "-" + dd;
    parts.PartSlashDate = dd + "/" + mm + "/" + yearText;
    parts.PartCompactDate = yearText + mm + dd;
    return parts;
}

std::string DayNumberToDateText(std::uint32_t dayNumber, int style) {
    const DateParts parts = DayNumberToDateParts(dayNumber);
    const int weekday = static_cast<int>(dayNumber % 7);
    const std::string yearText = vcl::IntToStr(parts.PartYear);
    const std::string weekdayName = kWeekdays[CurrentLanguage()][weekday];
    const std::string numeric = vcl::IntToStr(parts.PartDay) + "/" + vcl::IntToStr(parts.PartMonth) + "/" + yearText;
    switch (style) {
        case 0:
            return numeric;
        case 1:
            return weekdayName + " " + numeric;
        case 2:
            return weekdayName + " " + vcl::IntToStr(parts.PartDay) + " " +
                   kDateMonths[CurrentLanguage()][parts.PartMonth - 1] + " " + yearText;
        case 3:
            return weekdayName;
        default:
            return std::string();
    }
}

TimeParts HundredthsToTimeParts(std::int64_t hundredths, int second) {
    std::int64_t minutes = hundredths / 100 / 60;
    // Drops whole days: 9,005,025 hundredths are 1500 minutes, less 1440 leaves 60, so the time is
    // 1:00 with 25 hundredths.
    minutes -= (minutes / 1440) * 1440;
    TimeParts parts;
    parts.PartHour = static_cast<int>(minutes / 60);
    parts.PartMinute = static_cast<int>(minutes - 60 * parts.PartHour);
    parts.PartHundredths = static_cast<int>(hundredths % 100);
    std::string compact = PadZeros(vcl::IntToStr(second), 2);
    // Built from the right and padded after each part, so that every field keeps two digits: hour
    // 1, minute 0 and second 50 grow from "50" through "0050" to "010050".
    compact = PadZeros(vcl::IntToStr(parts.PartMinute) + compact, 4);
    parts.PartCompactTime = PadZeros(vcl::IntToStr(parts.PartHour) + compact, 6);
    return parts;
}

std::string HundredthsToTimeText(std::int64_t hundredths) {
    // The hundredths are cut off first; a float then holds every whole second exactly up to
    // 16,777,216.
    return FormatDuration(static_cast<float>(hundredths / 100));
}

std::string FormatDateTimeLong(int year, int month, int day, int hour, int minute, int second) {
    const char* monthName = kLongMonths[CurrentLanguage()][month >= 1 && month <= 12 ? month - 1 : 12];
    // The seconds and a closing quote are formatted and then cut off together.
    std::string text = vcl::Sprintf("%2d %s %4d %02d:%02d:%02d\"", day, monthName, year, hour, minute, second);
    // Four characters go, the colon, two second digits and the quote, so `second` must not print
    // wider than two digits.
    return text.substr(0, text.size() - 4);
}

std::string DateTimeTextPlusSeconds(const std::string& text, std::int64_t seconds) {
    int dayNumber = DateTextToDayNumber(text);
    std::int64_t second = DateTimeTextToSecondOfDay(text) + seconds;
    // 23:50:00 plus 1200 seconds is 85800 + 1200 = 87000, which becomes second 600 of the next
    // day.
    if (second > 86400) {
        ++dayNumber;
        second -= 86400;
    }
    // Stored after the carry, so it is the day of the moved moment, not that of `text`.
    shared::State().StartDayNumber = dayNumber;
    return DayNumberToDateText(static_cast<std::uint32_t>(dayNumber), 2) + " " + HundredthsToTimeText(second * 100) +
           "\"";
}

std::string NormaliseShortDate(const std::string& text, bool yearsIn2000s) {
    std::string date = text;
    if (date.size() == 8 && vcl::Copy(date, 7, 2) != "19")
        date = vcl::Copy(date, 1, 6) + (yearsIn2000s ? "20" : "19") + vcl::Copy(date, 7, 2);
    // Tested before the length, so that a date left blank raises no message.
    if (date.empty())
        return "00-00-0000";
    if (date.size() != 10) {
        // The French literal is split after \xE9 because the "e" that follows would be read as one
        // more hex digit.
        ShowInformation(Slots("La data non \xE8 stata digitata nel formato gg-mm-aaaa (es. 01-01-2003).",
                              "The date has not been inserted in the format dd-mm-yyyy (es. 01-01-2003).",
                              "La date n'a pas \xE9t\xE9 ins\xE9r\xE9"
                              "e au format jj-mm-aaaa (es. 01-01-2003)."));
        return "00-00-0000";
    }
    return date;
}

}  // namespace common
