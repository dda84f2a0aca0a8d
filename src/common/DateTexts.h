#pragma once
// Dates and times as the program keeps them: texts read by character position. A date-time text is laid out
// yyyy-mm-dd hh-nn-ss (the separators are never looked at); a typed date is dd-mm-yyyy.
//
// Day numbers count days in a calendar where every fourth year is a leap year, year 0 included: 1 January of
// year 0 is day 1, 1 January 2024 is day 739267. It agrees with the Gregorian calendar from 1 March 1900 to
// 28 February 2100. NowTexts and DateTimeTextPlusSeconds leave their results in app::State() (DateTimeTexts,
// StartDayNumber); the rest give theirs as values.
#include <cstdint>
#include <string>

#include "common/DateStamp.h"

namespace common {

// Days in a month of that calendar; 0 for a month outside 1 to 12.
int DaysInMonth(int year, int month);

// Renews DateTimeTexts from the clock (vcl::Now).
void NowTexts();


// The day number of the yyyy-mm-dd date at characters 1 to 10; 0 for an empty text or one of zeros.
int DateTextToDayNumber(const std::string& text);
// hour * 3600 + minute * 60 + second of a date-time text, with no range check.
int DateTimeTextToSecondOfDay(const std::string& text);
// day number * 86400 + second of the day; 64 bits, so that moments compare and subtract in every year.
std::int64_t DateTimeTextToSeconds(const std::string& text);
// day number * 1440 + second of the day div 60.
std::int64_t DateTimeTextToMinutes(const std::string& text);

// One date of a day number taken apart. Years below 1958 are taken 100 years later, as the texts show them.
struct DateParts {
    int PartYear = 0;
    int PartMonth = 0;
    int PartDay = 0;
    std::string PartIsoDate;      // yyyy-mm-dd
    std::string PartSlashDate;    // dd/mm/yyyy
    std::string PartCompactDate;  // yyyymmdd
};
DateParts DayNumberToDateParts(std::uint32_t dayNumber);
// Style 0 "1/3/2024", 1 "venerdì 1/3/2024", 2 "venerdì 1 Marzo 2024", 3 the weekday alone, any other an empty
// text. Years below 1958 are shown 100 years later.
std::string DayNumberToDateText(std::uint32_t dayNumber, int style);

// The time of day of a count of hundredths (whole days dropped).
struct TimeParts {
    int PartHour = 0;
    int PartMinute = 0;
    int PartHundredths = 0;
    std::string PartCompactTime;  // hhmmss
};
// The compact time shows `second`, the seconds the caller keeps of its own: they are not worked out from
// the hundredths.
TimeParts HundredthsToTimeParts(std::int64_t hundredths, int second);
// The duration text of the whole seconds.
std::string HundredthsToTimeText(std::int64_t hundredths);
// " 5 Marzo 2024 14:07": day, month name of the current language, year, hours and minutes.
std::string FormatDateTimeLong(int year, int month, int day, int hour, int minute, int second);
// The moment of a date-time text moved on by `seconds` (at most one day carried), as a style-2 date, a blank,
// the duration text of the second of the day and a closing double quote. Sets StartDayNumber.
std::string DateTimeTextPlusSeconds(const std::string& text, std::int64_t seconds);
// Completes a dd-mm-yy date with "19" or, with `yearsIn2000s`, "20"; a text that is then not 10 characters
// long is reported and becomes "00-00-0000" (an empty one silently).
std::string NormaliseShortDate(const std::string& text, bool yearsIn2000s = false);

}  // namespace common
