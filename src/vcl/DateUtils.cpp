/*
 * Converts between a day-count double and calendar or clock fields, and prints such a moment
 * through a pattern. Encoding checks the fields and adds them up to days or to a fraction of a
 * day; decoding goes back through ToTimeStamp, so the date and the time of one moment come from
 * the same rounding. FormatDateTime decodes first, then walks the pattern token by token. Now,
 * Date and Time read the system clock unless SetClockForTests has stored a moment in FixedClock.
 */
#include "vcl/DateUtils.h"

#include <QDateTime>
#include <cmath>
#include <optional>

#include "vcl/Charset.h"
#include "vcl/Exceptions.h"
#include "vcl/GlobalState.h"
#include "vcl/SysUtils.h"

namespace vcl {

namespace {

constexpr long long kMsPerDay = 86'400'000;
constexpr long long kDateDelta = 693'594;  // days from 1-1-1 (day 1) to 30-12-1899 (day 0 of TDateTime)
// Row 0 is a common year, row 1 a leap year. Entry month - 1 holds the days before that month and
// entry 12 the length of the year, so a month's start and end are both read without a special case
// for December.
constexpr int kDaysBeforeMonth[2][13] = {{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
                                         {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}};

int DaysIn(int year, int month) {
    const int leap = IsLeapYear(year) ? 1 : 0;
    return kDaysBeforeMonth[leap][month] - kDaysBeforeMonth[leap][month - 1];
}

// The classic time stamp: days counted from 1-1-1 as day 1, and milliseconds of the day.
struct TimeStamp {
    long long date = 0;
    long long time = 0;
};

// The division truncates toward zero and the time loses its sign: 1.25 becomes day 693595 and
// 21,600,000 ms (06:00), and -1.25 becomes day 693593 with the same 06:00.
TimeStamp ToTimeStamp(TDateTime dateTime) {
    const long double ms = static_cast<long double>(dateTime) * kMsPerDay;
    // Beyond this the date is past year 9999 by far; NaN and infinities land before 1-1-1 and decode as zeros.
    if (!std::isfinite(ms) || std::fabs(ms) > 1e18L)
        return {0, 0};
    const long long total = std::llrint(ms);  // to nearest, ties to even, as the FPU rounds
    return {total / kMsPerDay + kDateDelta, (total < 0 ? -total : total) % kMsPerDay};
}

std::optional<TDateTime>& FixedClock() {
    static std::optional<TDateTime> value;
    return value;
}

[[maybe_unused]] const bool kClockResetRegistered = [] {
    RegisterReset([] { FixedClock().reset(); });
    return true;
}();

[[noreturn]] void ThrowUnsupported(std::string_view format) {
    throw ConvertError("FormatDateTime: pattern '" + std::string(format) + "' is not supported");
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && AnsiSameText(text.substr(0, prefix.size()), prefix);
}

// Pads with zeros but never cuts: 7 in two digits gives 07, while 123 in two digits stays 123.
void AppendNumber(std::string& out, long long number, int digits) {
    std::string text = IntToStr(number);
    if (text.size() < static_cast<size_t>(digits))
        out.append(static_cast<size_t>(digits) - text.size(), '0');
    out += text;
}

}  // namespace

bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

bool TryEncodeDate(int year, int month, int day, TDateTime& date) {
    // The month is checked before DaysIn uses it as a table index; on refusal the caller's date is
    // left untouched.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysIn(year, month))
        return false;
    const long long y = year - 1;
    // For 1 January 2024, y is 2023: 738395 + 505 - 20 + 5 + 0 + 1 = 738886, and less 693594 that
    // is 45292.
    const long long days =
        y * 365 + y / 4 - y / 100 + y / 400 + kDaysBeforeMonth[IsLeapYear(year) ? 1 : 0][month - 1] + day;
    date = static_cast<TDateTime>(days - kDateDelta);
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime date = 0;
    if (!TryEncodeDate(year, month, day, date))
        throw ConvertError("Invalid argument to date encode");
    return date;
}

bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& time) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        return false;
    }
    const long long ms = ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
    time = static_cast<TDateTime>(ms) / kMsPerDay;
    return true;
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
    TDateTime time = 0;
    if (!TryEncodeTime(hour, minute, second, millisecond, time)) {
        throw ConvertError("Invalid argument to time encode");
    }
    return time;
}

void DecodeDate(TDateTime dateTime, int& year, int& month, int& day) {
    long long t = ToTimeStamp(dateTime).date;
    if (t <= 0) {
        year = month = day = 0;
        return;
    }
    // Whole cycles of 400, 100, 4 and 1 years from 1-1-1; the last year of a cycle takes the leap day.
    constexpr long long kD1 = 365, kD4 = kD1 * 4 + 1, kD100 = kD4 * 25 - 1, kD400 = kD100 * 4 + 1;
    --t;
    long long y = 1 + t / kD400 * 400;
    t %= kD400;
    long long i = t / kD100;
    t %= kD100;
    // Four centuries are one day short of the 400-year cycle, so its last day would open a fifth
    // one; it goes back into the fourth. For 31-12-2000 the offset in the cycle is 146096, which
    // splits into i = 4 and 0 and is corrected to 3 and 36524.
    if (i == 4) {
        --i;
        t += kD100;
    }
    y += i * 100;
    y += t / kD4 * 4;
    t %= kD4;
    i = t / kD1;
    t %= kD1;
    // The same for the last day of a four-year cycle: offset 1460 gives i = 4 and 0, corrected to
    // 3 and day offset 365.
    if (i == 4) {
        --i;
        t += kD1;
    }
    y += i;
    year = static_cast<int>(y);
    const int leap = IsLeapYear(year) ? 1 : 0;
    month = 1;
    // Stops at month 12 at the latest, since t is below the year's length: offset 365 of a leap
    // year gives month 12 and day 365 - 335 + 1 = 31.
    while (t >= kDaysBeforeMonth[leap][month])
        ++month;
    day = static_cast<int>(t - kDaysBeforeMonth[leap][month - 1]) + 1;
}

void DecodeTime(TDateTime dateTime, int& hour, int& minute, int& second, int& millisecond) {
    const long long ms = ToTimeStamp(dateTime).time;
    hour = static_cast<int>(ms / 3'600'000);
    minute = static_cast<int>(ms / 60'000 % 60);
    second = static_cast<int>(ms / 1000 % 60);
    millisecond = static_cast<int>(ms % 1000);
}

TDateTime Now() {
    if (const auto& fixed = FixedClock())
        return *fixed;
    // One reading serves both halves, so midnight cannot fall between the date and the time.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    return EncodeDate(date.year(), date.month(), date.day()) +
           EncodeTime(time.hour(), time.minute(), time.second(), time.msec());
}

TDateTime Date() {
    return std::trunc(Now());
}

TDateTime Time() {
    const TDateTime now = Now();
    return now - std::trunc(now);
}

void SetClockForTests(TDateTime moment) {
    FixedClock() = moment;
}

std::string FormatDateTime(std::string_view format, TDateTime dateTime) {
    if (format.empty())
        ThrowUnsupported(format);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
    DecodeDate(dateTime, year, month, day);
    DecodeTime(dateTime, hour, minute, second, ms);

    std::string out;
    // Holds the last letter only: the colon in hh:mm, or quoted text, does not break the link from
    // hour to minutes. The blank start makes a leading m a month.
    char lastToken = ' ';
    size_t i = 0;
    while (i < format.size()) {
        const char starter = format[i++];
        char token = static_cast<char>(UpperChar(static_cast<unsigned char>(starter)));
        if (IsAsciiLetter(static_cast<unsigned char>(starter))) {
            if (token == 'M' && lastToken == 'H')
                token = 'N';  // "hh-mm": minutes after an hour
            lastToken = token;
        } else {
            token = starter;
        }
        auto count = [&] {
            int n = 1;
            // Compares with the character as written, so Dd is two runs of one; token would not
            // do, as an m may have turned into N.
            while (i < format.size() && format[i] == starter) {
                ++i;
                ++n;
            }
            return n;
        };
        switch (token) {
            case 'Y':
                if (count() <= 2) {
                    AppendNumber(out, year % 100, 2);
                } else {
                    AppendNumber(out, year, 4);
                }
                break;
            case 'M':
            case 'D': {
                const int n = count();
                if (n > 2)
                    ThrowUnsupported(format);  // month and day names
                AppendNumber(out, token == 'M' ? month : day, n);
                break;
            }
            case 'H':
                // Longer runs are cut to two digits rather than refused, unlike those of the day
                // and month.
                AppendNumber(out, hour, std::min(count(), 2));
                break;
            case 'N':
                AppendNumber(out, minute, std::min(count(), 2));
                break;
            case 'S':
                AppendNumber(out, second, std::min(count(), 2));
                break;
            case 'Z':
                AppendNumber(out, ms, std::min(count(), 3));
                break;
            case 'C':
            case 'T':
                ThrowUnsupported(format);
            case 'A': {
                const std::string_view rest = format.substr(i - 1);
                if (StartsWithNoCase(rest, "am/pm") || StartsWithNoCase(rest, "a/p") ||
                    StartsWithNoCase(rest, "ampm")) {
                    ThrowUnsupported(format);
                }
                out += starter;
                break;
            }
            case '"':
            case '\'': {
                const size_t close = format.find(starter, i);
                const size_t end = close == std::string_view::npos ? format.size() : close;
                out.append(format.substr(i, end - i));
                i = close == std::string_view::npos ? end : close + 1;
                break;
            }
            default:
                out += starter;
                break;
        }
    }
    return out;
}

}  // namespace vcl
