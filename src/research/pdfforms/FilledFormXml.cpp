/*
 * Reads the XML of a filled form as plain lines, without an XML parser, and converts the number
 * and time texts found in it. ReadFilledFormLines loads a file, splits it and, for certain
 * layouts, breaks it again before each ">", so that a value and its closing tag share a line.
 * FilledFormElement relies on that layout to cut a value out, and ReadFilledFormIdentity uses it
 * to build the diver's key and compare the declared start with the recorded one. The number
 * helpers share ReadHundredths and answer text they cannot read with an empty string.
 */
#include "research/pdfforms/FilledFormXml.h"

#include <cmath>
#include <cstdlib>

#include "common/DateTexts.h"
#include "common/StationFileLimit.h"
#include "vcl/Charset.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"

using namespace common;

namespace research {

namespace {

constexpr std::size_t kShortFirstLine = 21;
// Lacks the closing "?>" ending's last character, as the declaration looks when its ">" stands on
// the next line.
constexpr const char* kReflowedDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?";

// Bytes from 0x80 up belong to multi-byte UTF-8 letters and count as part of a name. The parameter
// is unsigned because a plain char may be negative there.
bool IsNameChar(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.' || c >= 0x80;
}

std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string::npos)
            end = bytes.size();
        lines.push_back(bytes.substr(pos, end - pos));
        // "\r\n" counts as one line end, a lone "\r" or "\n" too. A line end at the very end of
        // the text adds no empty line.
        pos = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// yyyy-mm-dd.
bool IsDateText(const std::string& t) {
    // Checks the shape only: "2024-99-99" passes.
    if (t.size() != 10 || t[4] != '-' || t[7] != '-')
        return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!IsDigit(t[i]))
            return false;
    return true;
}

// hh, one separator, mm (and optionally a separator and ss).
bool IsTimeText(const std::string& t) {
    // The separators are not checked, so "14:30", "14-30" and "14.30.00" all pass.
    if (t.size() != 5 && t.size() != 8)
        return false;
    for (std::size_t i : {0, 1, 3, 4})
        if (!IsDigit(t[i]))
            return false;
    return t.size() == 5 || (IsDigit(t[6]) && IsDigit(t[7]));
}

std::string TwoDigits(const std::string& text) {
    return text.size() < 2 ? "0" + text : text;
}

// A number of digits with a sign and one "," or "." as hundredths, or false.
bool ReadHundredths(const std::string& text, long long& hundredths) {
    std::size_t i = 0;
    bool negative = false;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long whole = 0, fraction = 0;
    int digits = 0, fractionDigits = 0;
    bool mark = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            if (mark) {
                if (fractionDigits < 2)
                    fraction = fraction * 10 + (c - '0');
                ++fractionDigits;
            } else if (whole < 1000000) {
                whole = whole * 10 + (c - '0');
            }
            ++digits;
        } else if ((c == ',' || c == '.') && !mark) {
            mark = true;
        } else {
            return false;
        }
    }
    if (digits == 0)
        return false;
    // A single decimal means tenths: the 5 of "3,5" is 50 hundredths.
    if (fractionDigits == 1)
        fraction *= 10;
    hundredths = (whole * 100 + fraction) * (negative ? -1 : 1);
    return true;
}

}  // namespace

std::vector<std::string> ReflowFilledFormText(const std::vector<std::string>& lines, bool& reflowed) {
    reflowed = false;
    bool hasKind = false;
    for (const std::string& l : lines)
        hasKind = hasKind || l.find("TipoModulo") != std::string::npos;
    // One sign is enough: "TipoModulo" in some line, the broken declaration, or a very short first
    // line. Otherwise the lines go back unchanged.
    if (lines.empty() || !(hasKind || lines[0] == kReflowedDeclaration || lines[0].size() < kShortFirstLine))
        return lines;
    reflowed = true;
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += "\r\n";
        // "<Nome>Mario</Nome>" becomes "<Nome", ">Mario</Nome" and ">".
        for (char c : lines[i]) {
            if (c == '>')
                text += "\r\n";
            text += c;
        }
    }
    return SplitLines(text);
}

std::vector<std::string> FilledFormLines(const std::string& bytes, bool& reflowed) {
    return ReflowFilledFormText(SplitLines(bytes), reflowed);
}

bool ReadFilledFormLines(const std::string& path, std::vector<std::string>& lines, bool& reflowed) {
    std::string bytes;
    reflowed = false;
    // Cleared first, so a failed read leaves the caller no lines from before.
    lines.clear();
    if (!vcl::FileExists(path) || common::ReadStationFile(path, bytes) != common::StationFileRead::Read)
        return false;
    lines = FilledFormLines(bytes, reflowed);
    return true;
}

// From ">Mario</Nome" the name "Nome" gives "Mario". On false, value keeps what it held.
bool FilledFormElement(const std::string& line, const std::string& name, std::string& value) {
    const std::string close = "</" + name;
    for (std::size_t at = line.find(close); at != std::string::npos; at = line.find(close, at + 1)) {
        const std::size_t after = at + close.size();
        // A longer name that merely starts the same, such as "</DataFine" when "Data" is wanted,
        // is skipped and the search goes on.
        if (after < line.size() && IsNameChar(static_cast<unsigned char>(line[after])))
            continue;
        // A value line starts with the ">" of its opening tag; a line that starts with the closing tag holds no
        // value of its own (the value, if any, was on the line before).
        if (at == 0)
            return false;
        value = line.substr(1, at - 1);
        return true;
    }
    return false;
}

// The key is put together in file order: surname, name, year, month and day must come before
// "Data", and "Data" before "Ora", or the key and the difference are built from incomplete parts.
FilledFormIdentity ReadFilledFormIdentity(const std::vector<std::string>& lines, const std::string& recordedStart) {
    FilledFormIdentity id;
    const std::int64_t recorded = DateTimeTextToSeconds(recordedStart);
    std::string v;
    for (const std::string& line : lines) {
        if (FilledFormElement(line, "Cognome", v))
            id.Identity += vcl::AnsiUpperCase(v);
        if (FilledFormElement(line, "Nome", v))
            id.Identity += " " + vcl::AnsiUpperCase(v);
        if (FilledFormElement(line, "AnnoNascita", v))
            id.Identity += " " + v;
        if (FilledFormElement(line, "MeseNascita", v))
            id.Identity += "-" + TwoDigits(v);
        if (FilledFormElement(line, "GiornoNascita", v))
            id.Identity += "-" + TwoDigits(v);
        if (FilledFormElement(line, "Data", v)) {
            // The form writes day-month-year; the dive names are year-month-day.
            if (v.size() == 10 && v[2] == '-' && v[5] == '-')
                v = v.substr(6, 4) + "-" + v.substr(3, 2) + "-" + v.substr(0, 2);
            id.Date = v;
            id.FormKey = id.Identity + " " + v;
        }
        if (line.find("OraFine") == std::string::npos && FilledFormElement(line, "Ora", v)) {
            id.DeclaredTime = v;
            // A date or time that cannot be read names no start of this dive: the candidate is passed over
            // without a message for each unreadable part.
            if (IsDateText(id.Date) && IsTimeText(v))
                id.Difference = std::llabs(DateTimeTextToSeconds(id.Date + " " + v) - recorded);
            else
                id.Difference = kFilledFormStartTolerance;
        }
    }
    return id;
}

std::string MinutesToHoursMinutes(const std::string& minutes) {
    long long hundredths = 0;
    // Fractions of a minute and negative values are refused; "75,00" still counts as 75.
    if (!ReadHundredths(minutes, hundredths) || hundredths < 0 || hundredths % 100 != 0)
        return std::string();
    const long long total = hundredths / 100;
    // From 6000 minutes the hours would need three digits; 5999 gives "99:59".
    if (total >= 100 * 60)
        return std::string();
    return TwoDigits(std::to_string(total / 60)) + ":" + TwoDigits(std::to_string(total % 60));
}

std::string FixedCommaForm(const std::string& number, int decimals) {
    long long hundredths = 0;
    if (!ReadHundredths(number, hundredths))
        return std::string();
    // The sign is set aside because whole-number division would lose it: -50 / 100 is 0, yet the
    // result must be "-0,50".
    const bool negative = hundredths < 0;
    const long long a = negative ? -hundredths : hundredths;
    std::string text = std::to_string(a / 100) + ",";
    const std::string cents = TwoDigits(std::to_string(a % 100));
    // One decimal is cut, not rounded: "21,58" gives "21,5" before padding.
    text += decimals == 1 ? cents.substr(0, 1) : cents;
    if (negative)
        text = "-" + text;
    if (text.size() < 5)
        text.insert(0, 5 - text.size(), ' ');
    return text;
}

// The cast drops the fraction: 0 m gives 1013 and 1000 m gives 889, from about 889.7.
int PressureAtAltitude(int metres) {
    // 1.03323 kg/cm2 times g gives 1013.25 mbar at sea level.
    return static_cast<int>(std::exp(metres * 0.001 * -0.13) * 1.03323 * 980.6625823872708);
}

}  // namespace research
