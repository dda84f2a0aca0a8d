#pragma once
// Dates and times as the classic toolkit keeps them. A TDateTime counts days since 30-12-1899 (so 1 January
// 2024 is 45292); its fraction is the time of day. The calendar is the Gregorian one, years 1 to 9999.
// The program's own day numbers (a calendar with a leap year every fourth year) are a different count and
// are not made here.
#include <string>
#include <string_view>

namespace vcl {

using TDateTime = double;

bool IsLeapYear(int year);  // Gregorian: every 4th year, but not every 100th, yet every 400th

// Refuse a date outside 1-1-1 to 31-12-9999 or a day the month does not have (29-02-2100 is refused,
// 29-02-2000 accepted). EncodeDate raises ConvertError "Invalid argument to date encode".
bool TryEncodeDate(int year, int month, int day, TDateTime& date);
TDateTime EncodeDate(int year, int month, int day);
// Hours 0-23, minutes and seconds 0-59, milliseconds 0-999 (24:00 is refused). EncodeTime raises
// ConvertError "Invalid argument to time encode".
bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& time);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);

// As the classic routines: the moment is first rounded to the nearest millisecond (so 23:59:59.9996 is the
// next day's midnight); before 30-12-1899 the date counts toward zero and the time is the fraction's absolute
// value. A moment before 1-1-1 (or not a number) decodes as year, month and day 0.
void DecodeDate(TDateTime dateTime, int& year, int& month, int& day);
void DecodeTime(TDateTime dateTime, int& hour, int& minute, int& second, int& millisecond);

// The local date and time of the system clock, or the moment a test fixed with SetClockForTests (until the
// global state is reset). Date is the day of Now at midnight, Time its time of day.
TDateTime Now();
TDateTime Date();
TDateTime Time();
void SetClockForTests(TDateTime moment);

// The classic FormatDateTime for the number patterns the program uses, letters in either case:
//   d dd      day, at least 1 or 2 digits           m mm   month, at least 1 or 2 digits
//   yy        year mod 100, 2 digits (also y)       yyyy   year, 4 digits (also yyy and more)
//   h hh      hour 0-23, 1 or 2 digits              n nn   minute
//   s ss      second                                z zzz  millisecond, at least 1 (zz: 2) or 3 digits
//   "..." '...'  copied as they are (an unclosed quote runs to the end)
// An m or mm whose last letter before it was an h means minutes, as in the classic routine ("hh-mm-ss");
// any other letter in between (yyyy, d, a literal x) breaks that link. Other characters, "/" and ":"
// included, are copied as they are. The name and locale patterns (ddd, dddd, mmm, mmmm, c, t, am/pm, and an
// empty pattern, which means c) are not supported and raise ConvertError.
std::string FormatDateTime(std::string_view format, TDateTime dateTime);

}  // namespace vcl
