#include "import/divelog/DiveLogText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/DiveFileLimit.h"
#include "common/Gases.h"
#include "dl7/Dl7Header.h"
#include "import/divelog/StagedThinning.h"
#include "profile/computation/FinalAscent.h"
#include "vcl/DateUtils.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace imports {

namespace {

// Asked of every line for each segment name: a view, and the first byte before the rest (most lines are samples).
bool StartsWith(std::string_view text, std::string_view head) {
    return head.empty() || (!text.empty() && text[0] == head[0] && text.starts_with(head));
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Characters `pos` (1-based) onwards, `len` of them, padded with blanks where the line is shorter, so that the
// fixed-width columns stay aligned whatever the line holds.
std::string Field(const std::string& line, size_t pos, size_t len) {
    std::string out = pos - 1 < line.size() ? line.substr(pos - 1, len) : std::string();
    out.resize(len, ' ');
    return out;
}

// A letter in lower case: ASCII, and the accented capitals of Windows-1252 but the multiplication sign.
constexpr unsigned char Fold(unsigned char u) {
    return (u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7) ? static_cast<unsigned char>(u + 0x20) : u;
}

std::string AsciiLower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(Fold(static_cast<unsigned char>(c)));
    return text;
}

// The first byte from `at` on that folds to a first letter of the breath-hold marks ("a", "s", "f"), or the
// line's end. Sixteen bytes at a time where the processor allows: most lines hold none (a sample line is digits
// and separators).
size_t NextMarkStart(std::string_view line, size_t at) {
#if defined(__SSE2__)
    const __m128i caseBit = _mm_set1_epi8(0x20), a = _mm_set1_epi8('a'), s = _mm_set1_epi8('s'), f = _mm_set1_epi8('f');
    for (; at + 16 <= line.size(); at += 16) {
        const __m128i chunk =
            _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + at)), caseBit);
        const int hits = _mm_movemask_epi8(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, a), _mm_cmpeq_epi8(chunk, s)), _mm_cmpeq_epi8(chunk, f)));
        if (hits != 0)
            return at + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(hits)));
    }
#endif
    for (; at < line.size(); ++at) {
        const unsigned char c = static_cast<unsigned char>(line[at]) | 0x20;
        if (c == 'a' || c == 's' || c == 'f')
            return at;
    }
    return line.size();
}

// Whether the line names a breath-hold dive, in any letter case. Asked of every line of a file: the line is read
// in place, its letters folded as they are compared, instead of being copied in lower case first.
bool NamesBreathHold(std::string_view line) {
    static constexpr std::string_view kMarks[] = {"apnea", "snorkeling", "snorkelling", "free diving",
                                                  "apn\xE9"
                                                  "e"};
    for (size_t at = NextMarkStart(line, 0); at < line.size(); at = NextMarkStart(line, at + 1)) {
        const unsigned char c = Fold(static_cast<unsigned char>(line[at]));
        for (const std::string_view mark : kMarks) {
            if (static_cast<unsigned char>(mark[0]) != c || line.size() - at < mark.size())
                continue;
            size_t k = 1;
            while (k < mark.size() &&
                   Fold(static_cast<unsigned char>(line[at + k])) == static_cast<unsigned char>(mark[k]))
                ++k;
            if (k == mark.size())
                return true;
        }
    }
    return false;
}

bool AllDigits(std::string_view text) {
    if (text.empty())
        return false;
    for (unsigned char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

int DigitsValue(std::string_view text) {
    int value = 0;
    for (unsigned char c : text)
        value = c >= '0' && c <= '9' ? value * 10 + (c - '0') : value * 10;
    return value;
}

// A sample's number without the blanks around it and its "+" sign; empty for a text of blanks.
std::string_view BareNumber(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (text[0] == '+')
        text.remove_prefix(1);
    return text;
}

// A sample's depth with either decimal mark, blanks around it allowed.
bool ReadDepth(std::string_view text, double& value) {
    text = BareNumber(text);
    if (text.empty())
        return false;
    // Read from a copy with "." for ",": on the stack for any depth a sample holds.
    char shortCopy[32];
    std::string longCopy;
    char* t = shortCopy;
    if (text.size() > sizeof shortCopy) {
        longCopy.assign(text);
        t = longCopy.data();
    } else {
        std::copy(text.begin(), text.end(), shortCopy);
    }
    std::replace(t, t + text.size(), ',', '.');
    const auto [end, ec] = std::from_chars(t, t + text.size(), value);
    return ec == std::errc() && end == t + text.size() && std::isfinite(value);
}

// Whether a sample's depth is a number ReadDepth reads, of one or more: blanks around it, an optional "+", a
// first digit other than zero, digits, and optionally a decimal mark and digits. Any other text is left to
// ReadDepth.
bool AtLeastOne(std::string_view text) {
    text = BareNumber(text);
    if (text.empty())
        return false;
    if (text.empty() || text.size() > 16 || text[0] < '1' || text[0] > '9')
        return false;
    size_t at = 1;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        ++at;
    if (at == text.size())
        return true;
    if (text[at] != '.' && text[at] != ',')
        return false;
    const size_t decimals = ++at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        ++at;
    return at == text.size() && at > decimals;
}

// The 14-digit time after the n-th "|" of a ZDH or ZDT line; a time with minutes only gets "00" seconds.
std::string TimeAfterSeparator(const std::string& line, int n) {
    size_t p = std::string::npos;
    for (int k = 0; k < n; ++k) {
        p = line.find('|', p == std::string::npos ? 0 : p + 1);
        if (p == std::string::npos)
            return {};
    }
    std::string t = line.substr(p + 1, 14);
    if (Contains(t, "|"))
        t = t.substr(0, 12) + "00";
    return t;
}

std::string SlashPath(std::string path) {
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

const char* const kSmartTrakHeaders[] = {
    "Tempo d'immersione,m",
    "Tempo d'immersione,m,\xB0"
    "C",
    "Dive Time,     m,    \xB0"
    "C",
    "Tempo d'immersione,m,\xB0"
    "C,   bar, RBT",
    "Dive Time,     m,    \xB0"
    "C,   bar, RBT",
};

namespace {

// The depths of the sample lines, row 0 first; false when one does not read.
bool RowDepths(const std::vector<std::string>& lines, std::vector<double>& depths) {
    depths.assign(lines.size() > 1 ? lines.size() - 1 : 0, 0.0);
    for (size_t n = 1; n < lines.size(); ++n)
        if (!ReadDepth(Field(lines[n], 10, 7), depths[n - 1]))
            return false;
    return true;
}

}  // namespace

// The row (line 1 is row 0) from which the text's final ascent starts, as the profile computation finds it:
// where the last rise from below the stop depths begins, else the last row from which the depth only decreases
// to the surface rows that end the text. -1 when the text does not end at the surface or a depth on the way does
// not read.
int FinalAscentRow(const std::vector<std::string>& lines) {
    const auto depthOf = [&lines](size_t n, double& depth) { return ReadDepth(Field(lines[n], 10, 7), depth); };
    size_t last = lines.size();
    double depth = 0;
    while (last > 1 && depthOf(last - 1, depth) && depth <= 0)
        --last;
    if (last == lines.size() || last <= 1 || !depthOf(last - 1, depth))
        return -1;
    std::vector<double> depths;
    if (!RowDepths(lines, depths))
        return -1;
    // Lines 1 to last-1 are under water; line n is row n-1.
    const int rise =
        profile::LastRiseStart([&depths](int n) { return static_cast<float>(depths[static_cast<size_t>(n) - 1]); }, 1,
                               static_cast<int>(last) - 1, false);
    if (rise >= 1)
        return rise - 1;
    size_t a = last - 1;
    while (a > 1) {
        double before = 0;
        if (!depthOf(a - 1, before))
            return -1;
        if (!(before > depth))
            break;
        --a;
        depth = before;
    }
    return static_cast<int>(a) - 1;
}

}  // namespace

DiveFileRead ReadDiveLogFile(const std::string& fileName, std::vector<std::string>& lines) {
    lines.clear();
    DiveFileRead read = DiveFileRead::Unreadable;
    {
        std::string bytes;
        read = ReadDiveFile(fileName, bytes);
        if (read != DiveFileRead::Read)
            return read;
        std::string_view text = bytes;
        if (text.starts_with("\xEF\xBB\xBF"))
            text.remove_prefix(3);
        // Split straight into the caller's list; the bytes go as soon as they are split.
        lines = vcl::SplitLines(text);
    }
    const auto& unscramble = dl7::Dl7LineUnscrambler();
    if (unscramble)
        for (std::string& line : lines)
            if (dl7::Dl7LineMayBeScrambled(line))
                line = unscramble(line);
    return read;
}

bool ReadDiveLogLines(const std::string& fileName, std::vector<std::string>& lines) {
    return ReadDiveLogFile(fileName, lines) == DiveFileRead::Read;
}

std::string JoinDiveLogLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

bool IsSmartTrakHeader(const std::string& line) {
    for (const char* header : kSmartTrakHeaders)
        if (line == header)
            return true;
    return false;
}

DiveLogKind DetectDiveLogKind(const std::vector<std::string>& lines, const std::string& fileName) {
    if (lines.empty())
        return {};
    const std::string& first = lines[0];
    const std::string extension = AsciiLower(vcl::ExtractFileExt(fileName));
    auto holdsPressureCode = [&lines](size_t n) {
        return n < lines.size() && Contains(lines[n], "Pressure") && Contains(lines[n], "Code");
    };
    if (IsSmartTrakHeader(first))
        return {"SmartTrakTxt", "SmartTrakItaliano"};
    if (extension == ".csv" && (StartsWith(first, "Product,") || StartsWith(first, "Dive No.,")))
        return {"LogBookcsv", "PCLogBook"};
    if (extension == ".zxl" && (StartsWith(first, "FSH") || StartsWith(first, "ZDH")))
        return {"KelDL7Txt", "KelDl7Zxl"};
    if (extension == ".zxu" && StartsWith(first, "FSH"))
        return {"KelDL7Txt", "KelDl7Zxu"};
    if (extension == ".csv" && StartsWith(first, "Id;") && holdsPressureCode(34))
        return {"LogBookcsvAsulab", "csvAsulab23"};
    if (extension == ".csv" && StartsWith(first, "Id;") && holdsPressureCode(40))
        return {"LogBookcsvAsulab", "csvAsulab30"};
    return {};
}

namespace {

// The depth `t` seconds into a text of lines `lineSeconds` apart, on the straight line between the two lines
// around it (the last line's past the end).
double DepthAtSeconds(const std::vector<double>& depths, long long t, int lineSeconds) {
    const size_t r0 = static_cast<size_t>(t / lineSeconds);
    if (r0 + 1 >= depths.size())
        return depths.empty() ? 0 : depths.back();
    const double f = static_cast<double>(t - static_cast<long long>(r0) * lineSeconds) / lineSeconds;
    return depths[r0] + (depths[r0 + 1] - depths[r0]) * f;
}

// A depth as a SmartTrak line writes it: 7 characters, 2 decimals, "," as the decimal mark.
std::string DepthField(double depth) {
    char text[32];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, std::round(depth * 100) / 100, std::chars_format::fixed, 2);
    std::string field = error == std::errc() ? std::string(text, end) : std::string("0.00");
    if (field.starts_with('-') && !vcl::ShowsMinus(true, field))
        field.erase(0, 1);  // a depth that rounds to zero is "0,00", never "-0,00"
    std::replace(field.begin(), field.end(), '.', ',');
    if (field.size() < 7)
        field.insert(0, 7 - field.size(), ' ');
    return field;
}

}  // namespace

int SurfacingRow(const std::vector<std::string>& lines) {
    std::vector<double> depths;
    if (!RowDepths(lines, depths) || depths.empty() || depths.back() > 0)
        return -1;
    int row = static_cast<int>(depths.size()) - 1;
    while (row > 0 && depths[static_cast<size_t>(row) - 1] <= 0)
        --row;
    return row;
}

int SmartTrakEvenSeconds(const std::vector<std::string>& lines, int lineSeconds, int step) {
    if (step <= 1 || lineSeconds <= 0)
        return 0;
    const int ascent = FinalAscentRow(lines);
    const int surfacing = SurfacingRow(lines);
    std::vector<double> depths;
    if (ascent <= 0 || surfacing <= 0 || !RowDepths(lines, depths))
        return 0;
    const double deepest = *std::max_element(depths.begin(), depths.end());
    // The samples run up to the surfacing, which the record's closing sample then stands for.
    const long long end = static_cast<long long>(surfacing) * lineSeconds;
    const long long first =
        std::max<long long>(1, (end + ProfileDiveRowLimit - 1) / static_cast<long long>(ProfileDiveRowLimit));
    // The first interval that surfaces the soonest after the text does (on it, when one can), of those the
    // start of the ascent falls on that keep the deepest depth.
    long long best = 0, bestLate = 0;
    for (long long seconds = first; seconds <= 2LL * step * lineSeconds; ++seconds) {
        if ((static_cast<long long>(ascent) * lineSeconds) % seconds != 0)
            continue;
        const long long late = (end + seconds - 1) / seconds * seconds - end;
        if (best > 0 && late >= bestLate)
            continue;
        double most = 0;
        for (long long t = 0; t < end; t += seconds)
            most = std::max(most, DepthAtSeconds(depths, t, lineSeconds));
        // To the centimetre the lines hold.
        if (most >= deepest - 0.005) {
            best = seconds;
            bestLate = late;
        }
    }
    return static_cast<int>(best);
}

void CutSmartTrakColumnsEvery(const std::vector<std::string>& lines, int seconds, int lineSeconds,
                              std::string& gasDescription, const std::function<std::string(const std::string&)>& toCode,
                              SmartTrakColumnTexts& columns, const std::function<void()>& onSample) {
    std::vector<double> depths;
    const int surfacing = SurfacingRow(lines);
    if (seconds <= 0 || lineSeconds <= 0 || surfacing <= 0 || !RowDepths(lines, depths))
        return;
    const long long end = static_cast<long long>(surfacing) * lineSeconds;
    size_t read = 0;  // the lines whose gas has been read
    for (long long t = 0; t < end; t += seconds) {
        if (onSample)
            onSample();
        const size_t row = static_cast<size_t>(t / lineSeconds);
        // A gas named on any line up to this moment is the one breathed.
        for (; read <= row; ++read)
            if (lines[read + 1].size() >= 33)
                gasDescription = lines[read + 1].substr(31);
        const std::string& line = lines[row + 1];
        columns.Depth += DepthField(DepthAtSeconds(depths, t, lineSeconds));
        columns.Temperature += line.size() >= 19 ? Field(line, 18, 6) : std::string("  0,01");
        columns.Gas += toCode(gasDescription);
    }
}

int SmartTrakSampleStep(int lineCount) {
    return static_cast<int>(std::trunc(static_cast<double>(lineCount - 1) / 361.0)) + 1;
}

int SmartTrakKeptStep(const std::vector<std::string>& lines, int step) {
    if (step <= 1)
        return 1;
    const int ascent = FinalAscentRow(lines);
    if (ascent <= 0)
        return step;
    for (int s = step; s <= 2 * step; ++s)
        if (ascent % s == 0)
            return s;
    return step;
}

void CutSmartTrakColumns(const std::vector<std::string>& lines, int step, std::string& gasDescription,
                         const std::function<std::string(const std::string&)>& toCode, SmartTrakColumnTexts& columns,
                         const std::function<void()>& onSample) {
    if (step < 1)
        step = 1;
    const size_t every = static_cast<size_t>(step);
    std::vector<size_t> kept;
    for (size_t n = 1; n < lines.size(); n += every)
        kept.push_back(n);
    // The deepest line is never thinned away: it takes the place of the kept line nearest to it (the earlier of
    // two as near).
    size_t deepest = 0;
    double most = 0;
    for (size_t n = 1; n < lines.size(); ++n) {
        double depth = 0;
        if (ReadDepth(Field(lines[n], 10, 7), depth) && (deepest == 0 || depth > most)) {
            deepest = n;
            most = depth;
        }
    }
    if (deepest != 0 && (deepest - 1) % every != 0) {
        // Rows counted from line 1, the first kept one.
        const int rows = static_cast<int>(lines.size()) - 1;
        kept[static_cast<size_t>(NearestKeptRow(static_cast<int>(deepest) - 1, step, rows) / step)] = deepest;
    }
    // The start of the final ascent, where the tables read the bottom time, between two kept lines: the bottom
    // is held to the kept line after it, so that the stored dive is never shorter at its bottom than the text.
    const int ascent = FinalAscentRow(lines);
    if (ascent > 0 && ascent % step != 0) {
        const size_t slot = static_cast<size_t>(ascent / step + 1);
        if (slot < kept.size() && kept[slot] != deepest)
            kept[slot] = static_cast<size_t>(ascent) + 1;
    }
    for (const size_t n : kept) {
        if (onSample)
            onSample();
        const std::string& line = lines[n];
        columns.Depth += Field(line, 10, 7);
        columns.Temperature += line.size() >= 19 ? Field(line, 18, 6) : std::string("  0,01");
        if (line.size() >= 33)
            gasDescription = line.substr(31);
        columns.Gas += toCode(gasDescription);
    }
}

std::string SmartTrakNameStartDigits(const std::string& fileName) {
    const size_t at = fileName.find("SmartTrak");
    if (at == std::string::npos)
        return {};
    const std::string part = fileName.substr(at + 9, 20);
    if (part.size() < 20)
        return {};
    const std::string s = part.substr(1);
    const std::string digits =
        s.substr(0, 4) + s.substr(5, 2) + s.substr(8, 2) + s.substr(11, 2) + s.substr(14, 2) + s.substr(17, 2);
    if (!AllDigits(digits))
        return {};
    vcl::TDateTime date, time;
    const bool real = vcl::TryEncodeDate(DigitsValue(digits.substr(0, 4)), DigitsValue(digits.substr(4, 2)),
                                         DigitsValue(digits.substr(6, 2)), date) &&
                      vcl::TryEncodeTime(DigitsValue(digits.substr(8, 2)), DigitsValue(digits.substr(10, 2)),
                                         DigitsValue(digits.substr(12, 2)), 0, time);
    return real ? digits : std::string();
}

namespace {

// The DL7 code of a gas read: a heliox keeps its oxygen and helium in thousandths, as its code carries them.
std::string Dl7GasCode(const FileGas& gas) {
    if (gas.GasNumber != MixtureHeliox)
        return GasNumberToCode(gas.GasNumber, gas.Fractions[GasOxygen], gas.Fractions[GasNitrogen]);
    const auto thousandths = [](float fraction) {
        const std::string digits = std::to_string(std::lround(fraction * 1000.0L));
        return std::string(3 - std::min<size_t>(3, digits.size()), '0') + digits.substr(0, 3);
    };
    return "3." + thousandths(gas.Fractions[GasOxygen]) + thousandths(gas.Fractions[GasHelium]);
}

}  // namespace

std::vector<std::string> SmartTrakDl7TwinLines(const std::vector<std::string>& lines, const std::string& startDigits,
                                               const std::string& creation, const std::string& zone,
                                               std::string& gasDescription) {
    std::vector<std::string> out = {
        "FSH|^~\\&{}|PLGw02^xxxxxx^B|ZXU|" + creation + zone + "|",
        "ZRH|^~\\&{}|Dive computer||MFWG|ThM|C|bar|L|",
        "ZAR{Dive digitally compiled DL7 (level 1) export file containing 1 dives}",
        "ZDH|1|1|I|Q4S|" + startDigits + "|",
        "ZDP{",
    };
    std::string maxDepth = "   0,00";
    std::string code, lastWritten, gasField, lastAdded;
    bool added = false;
    for (size_t n = 1; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        const int seconds = DigitsValue(Field(line, 7, 2));
        std::string fraction = std::to_string(static_cast<int>(std::trunc(seconds * 10000.0 / 60.0 + 0.1)));
        if (fraction.size() < 4)
            fraction.insert(0, 4 - fraction.size(), '0');
        const std::string depth = Field(line, 10, 7);
        if (depth > maxDepth)
            maxDepth = depth;
        if (line.size() >= 33) {
            gasDescription = line.substr(31);
            // The line's gas as the import reads it; a line naming none keeps the gas before it.
            const FileGas gas = ReadGasText(gasDescription);
            if (gas.Read)
                code = Dl7GasCode(gas);
            if (code != lastWritten) {
                gasField = code;
                lastWritten = code;
            } else {
                gasField.clear();
            }
        }
        std::string sample = "|" + Field(line, 3, 3) + "." + fraction + "|" + depth.substr(1, 3) + "." +
                             depth.substr(5, 2) + "|" + gasField + "|";
        if (n == 1)
            sample += "||||14|";
        if (!added || sample > lastAdded) {
            out.push_back(sample);
            lastAdded = sample;
            added = true;
        }
    }
    out.push_back("ZDP}");
    out.push_back("ZDT|1|1|" + maxDepth.substr(1, 3) + "." + maxDepth.substr(5, 2) + "|");
    return out;
}

bool InHeliumLogbookFolder(const std::string& path) {
    const std::string p = SlashPath(path);
    return Contains(p, "/My Logbooks He for KEL/") && !Contains(p, " He.zx");
}

Dl7PassResult RunDl7Passes(std::vector<std::string>& lines, const Dl7PassOptions& options) {
    Dl7PassResult result;
    result.BreathHoldConfirmed = options.BreathHoldConfirmed;
    bool helicopter = options.HelicopterAlreadySet;
    const std::string first = lines.empty() ? std::string() : lines[0];
    const bool ownFile = Contains(first, "|PLGw01^");
    const bool askBreathHold =
        !ownFile || Contains(first, "^MARw22^") || Contains(first, "^DVSw01^") || Contains(first, "^PLGw03^");

    // First pass: the line count of every profile, and the two questions.
    std::vector<int> profileLines;
    int lineCount = 0;
    for (const std::string& line : lines) {
        if (StartsWith(line, "ZDP{")) {
            if (result.TooManyProfiles || profileLines.size() >= 999)
                result.TooManyProfiles = true;
            else
                profileLines.push_back(0);
            lineCount = 0;
        }
        if (StartsWith(line, "ZDP}") && !profileLines.empty() && !result.TooManyProfiles)
            profileLines.back() = lineCount;
        if (!result.BreathHoldConfirmed && askBreathHold && options.AskBreathHold && NamesBreathHold(line))
            result.BreathHoldConfirmed = options.AskBreathHold();
        if (!helicopter && ownFile && options.AskHelicopter && Contains(line, "HELICOPTER")) {
            helicopter = options.AskHelicopter();
            result.HelicopterConfirmed = helicopter;
        }
        ++lineCount;
    }
    if (result.TooManyProfiles)
        return result;

    // Second pass: surfacings and trimix codes, and in diagnostic mode the dives that end when the next begins.
    const double threshold = result.BreathHoldConfirmed ? 0.999 : 0.90;
    const bool heliumFolder = options.ApplyHelium && InHeliumLogbookFolder(options.FilePath);
    std::string depthDigits = "01", mark = ".";
    int sampleCounter = -1, diveNumber = 0;
    bool inProfile = false;
    std::string endTime, lastTrailer, lastSampleTime;
    for (std::string& line : lines) {
        if (StartsWith(line, "ZRH|")) {
            if (Contains(line, "|MFWA|") || Contains(line, "|MFWG|") || Contains(line, "|MSWG|"))
                depthDigits = "01";
            else if (Contains(line, "|FFWG|") || Contains(line, "|FSWG|"))
                depthDigits = "03";
        }
        if (StartsWith(line, "ZDH|")) {
            sampleCounter = -1;
            if (options.DiagnosticMode && line.size() >= 27) {
                const std::string startTime = TimeAfterSeparator(line, 5);
                if (!endTime.empty() && startTime == endTime) {
                    double minutes = 0;
                    if (!ReadDepth(lastSampleTime, minutes))
                        minutes = 0;
                    result.TimeClashes.push_back(
                        {diveNumber, static_cast<long long>(std::trunc(minutes * 60)), lastTrailer, line});
                }
            }
        }
        if (StartsWith(line, "ZDP{")) {
            inProfile = true;
            mark = ".";
            ++diveNumber;
        }
        if (StartsWith(line, "ZDP}"))
            inProfile = false;
        if (StartsWith(line, "ZDT|") && options.DiagnosticMode && line.size() >= 23) {
            endTime = TimeAfterSeparator(line, 4);
            lastTrailer = line;
        }
        if (!inProfile)
            continue;
        ++sampleCounter;
        const size_t bar = line.size() >= 3 ? line.find('|', 1) : std::string::npos;
        if (bar == std::string::npos)
            continue;
        // The pieces are views of the line as read; a rewrite is made apart and replaces the line at the end.
        const std::string_view whole = line;
        const std::string_view head = whole.substr(0, bar + 1);
        lastSampleTime.assign(whole.substr(1, bar - 1));
        const std::string_view after = whole.substr(bar + 1);
        if (after.size() < 2)
            continue;
        const size_t depthEnd = after.find('|');
        const std::string_view depth = after.substr(0, depthEnd);
        const std::string_view rest = depthEnd == std::string_view::npos ? std::string_view() : after.substr(depthEnd);
        std::string rewritten;

        if (heliumFolder && rest.size() >= 2 && !rest.starts_with("||")) {
            const size_t gasEnd = rest.find('|', 1);
            const std::string_view gas = gasEnd == std::string_view::npos ? std::string_view() : rest.substr(0, gasEnd);
            const size_t dot = gas.find('.');
            if (gas.size() >= 9 && dot != std::string_view::npos &&
                (gas.substr(0, dot + 1) == "|6." || gas.substr(0, dot + 1) == "| 6.") && dot + 7 <= gas.size() &&
                AllDigits(gas.substr(dot + 1, 6))) {
                const int oxygen = DigitsValue(gas.substr(dot + 1, 3));
                const int nitrogen = DigitsValue(gas.substr(dot + 4, 3));
                if (oxygen + nitrogen > 1000) {
                    result.RefusedTrimixCodes.emplace_back(gas.substr(1));
                } else {
                    std::string helium = std::to_string(1000 - oxygen - nitrogen);
                    helium.insert(0, 3 - helium.size(), '0');
                    rewritten.append(head)
                        .append(depth)
                        .append(gas.substr(0, dot + 4))
                        .append(helium)
                        .append(rest.substr(gasEnd));
                    result.HeliumRewritten = true;
                }
            }
        }
        if (depth.find(',') != std::string_view::npos && mark == ".")
            mark = ",";
        if (options.ApplySurfacing && sampleCounter >= 2) {
            const int count = diveNumber >= 1 && static_cast<size_t>(diveNumber) <= profileLines.size()
                                  ? profileLines[static_cast<size_t>(diveNumber - 1)]
                                  : 0;
            double value = 0;
            // A depth of one metre or more (most samples) reads without the library's number reading.
            if (AtLeastOne(depth))
                value = 1;
            else if (!ReadDepth(depth, value)) {
                if (!rewritten.empty())
                    line = std::move(rewritten);
                result.Failed = true;
                return result;
            }
            // A profile without its closing line has no count: its samples are left alone. The surfacing's
            // rewrite starts again from the line as read.
            if (value < 0.001 && count > 0 && static_cast<double>(sampleCounter) / count < threshold) {
                rewritten.clear();
                rewritten.append(head).append("0").append(mark).append(depthDigits).append(rest);
                result.SurfacingRewritten = true;
            }
        }
        if (!rewritten.empty())
            line = std::move(rewritten);
    }
    return result;
}

}  // namespace imports
