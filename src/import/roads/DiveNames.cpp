/*
 * Turns text that should be a dive name into numbers, checks them as a calendar date and time, and
 * writes the name afresh from those numbers. The check of a pending-list line builds on this: it
 * first confines the path to the given folder, step by step, then accepts the file name only if
 * its first 19 characters rebuild to themselves. Both work on their arguments alone and signal
 * refusal by an empty string or false.
 */
#include "import/roads/DiveNames.h"

#include "vcl/FileUtils.h"

namespace imports {

namespace {

// Reads `count` digits at `at`; -1 when one is missing or no digit.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
    // Checked before the loop, so no index passes the end of the text.
    if (at + count > text.size())
        return -1;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// `month` must be 1 to 12, as it indexes the table. 2000 is a leap year by the 400 rule, 1900 is
// not.
int DaysInMonth(int year, int month) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// Fills from the right over zeros: 7 in width 2 gives "07". Digits beyond `width` would be
// dropped, so the caller passes values that fit.
void AppendDigits(std::string& text, int value, int width) {
    std::string digits(static_cast<std::size_t>(width), '0');
    for (int i = width - 1; i >= 0 && value > 0; --i, value /= 10)
        digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
    text += digits;
}

}  // namespace

std::string RebuildDiveName(std::string_view text) {
    // The length is tested first, which keeps the fixed positions after it in range.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != '-' || text[16] != '-')
        return {};
    const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    const int hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    // A field that failed to read is -1 and falls below its lower bound. The month is tested
    // before DaysInMonth uses it.
    if (year < 1900 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59)
        return {};
    std::string name;
    AppendDigits(name, year, 4);
    name += '-';
    AppendDigits(name, month, 2);
    name += '-';
    AppendDigits(name, day, 2);
    name += ' ';
    AppendDigits(name, hour, 2);
    name += '-';
    AppendDigits(name, minute, 2);
    name += '-';
    AppendDigits(name, second, 2);
    return name;
}

bool IsPendingImportEntry(std::string_view path, std::string_view folder) {
    if (folder.empty() || folder.back() != vcl::PathDelim || path.substr(0, folder.size()) != folder)
        return false;
    const std::string_view rest = path.substr(folder.size());
    for (std::size_t from = 0;;) {
        const std::size_t slash = rest.find(vcl::PathDelim, from);
        // The last part has no separator after it; npos as the length takes all that is left.
        const std::string_view part = rest.substr(from, slash == std::string_view::npos ? slash : slash - from);
        if (!vcl::IsSafeFileName(part))
            return false;
        if (slash == std::string_view::npos)
            break;
        from = slash + 1;
    }
    const std::string name = vcl::ExtractFileName(path);
    // 23 is the 19 characters of the name plus ".txt". A failed rebuild is empty and so cannot
    // equal the 19 characters.
    return name.size() == 23 && name.compare(19, 4, ".txt") == 0 &&
           RebuildDiveName(std::string_view(name).substr(0, 19)) == name.substr(0, 19);
}

}  // namespace imports
