#include "dl7/Dl7Syntax.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "common/NumberConversion.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace dl7 {

void Dl7Tokens::SplitFields(const std::string& line) {
    SeparatorCount = 0;
    int index = 0;
    size_t start = 0;
    const char* text = line.data();
    const size_t size = line.size();
    for (size_t p = 0; p < size; ++p) {
        if (text[p] != '|')
            continue;
        if (index < kMaxFields)
            Fields[index].clear(), Fields[index].append(text + start, p - start);
        ++SeparatorCount;
        ++index;
        start = p + 1;
    }
    if (index < kMaxFields)
        Fields[index].clear(), Fields[index].append(text + start, size - start);
    // The buffers are reused for every line: only the fields the last line filled beyond this one's need emptying.
    const int used = index < kMaxFields ? index : kMaxFields - 1;
    for (int f = used + 1; f <= usedFields_; ++f)
        Fields[f].clear();
    usedFields_ = used;
    if (Fields[0] == "FSH" && SeparatorCount > 5)
        ExtendedFileHeader = true;
}

namespace {

// Splits `text` at every `separator` not preceded by a backslash into slots 1 to 19 of `parts`; returns the
// last part number filled (at most 19).
int SplitEscaped(const std::string& text, char separator, std::array<std::string, kMaxComponents + 1>& parts) {
    if (text.find(separator) == std::string::npos) {
        parts[1] = text;
        return 1;
    }
    int number = 1;
    for (size_t p = 0; p < text.size(); ++p) {
        const char c = text[p];
        if (c == separator && (p == 0 || text[p - 1] != '\\')) {
            ++number;
        } else if (number <= kMaxComponents) {
            parts[number] += c;
        }
    }
    return number < kMaxComponents ? number : kMaxComponents;
}

bool HasSeparator(const std::string& field) {
    for (const char c : field)
        if (c == '^' || c == '&')
            return true;
    return false;
}

// The steps for a mark of any length.
std::string FormatFixedNumberWithMarkText(const std::string& value, int width, int decimals, const std::string& mark) {
    const char system = vcl::DecimalSeparator();
    std::string out(1, system);
    std::string own;
    if (value.find(',') != std::string::npos)
        own = ",";
    else if (value.find('.') != std::string::npos)
        own = ".";
    if (!mark.empty())
        out = mark;

    std::string text = value;
    long long target;
    if (!own.empty()) {
        const size_t at = text.find(own);
        text.replace(at, own.size(), out);
        target = decimals + static_cast<long long>(text.find(out)) + 1;
        if (static_cast<long long>(text.size()) > target)
            text.resize(target > 0 ? static_cast<size_t>(target) : 0);
    } else {
        text += out;
        target = decimals + static_cast<long long>(text.size());
    }
    while (static_cast<long long>(text.size()) < target && text.size() < 255)
        text += '0';
    const size_t w = width > 0 ? static_cast<size_t>(width) : 0;
    const size_t padTo = w < 255 ? w : 255;
    if (text.size() < padTo)
        text.insert(0, padTo - text.size(), ' ');
    // With no decimals the mark is dropped after the padding, so the result is one narrower than the width.
    const size_t first = text.find(out);
    if (first != std::string::npos && first + out.size() == text.size())
        text.erase(first);
    if (text.size() > w)
        text.erase(0, text.size() - w);
    return text;
}

}  // namespace

void Dl7Tokens::SplitComponents(const std::string& field) {
    for (int j = 1; j <= usedComponents_; ++j) {
        Components[j].clear();
        for (int k = 1; k <= usedSubcomponents_[j]; ++k)
            Subcomponents[j][k].clear();
        usedSubcomponents_[j] = 0;
    }
    usedComponents_ = 0;
    // A field of two double quotes is the standard's explicit empty value.
    if (field.empty() || field == "\"\"")
        return;
    CurrentField = field;
    // Nearly every field is one plain value: it is its own component and subcomponent.
    if (!HasSeparator(field)) {
        Components[1] = field;
        CurrentComponent = field;
        Subcomponents[1][1] = field;
        usedComponents_ = 1;
        usedSubcomponents_[1] = 1;
        return;
    }
    usedComponents_ = SplitEscaped(field, '^', Components);
    for (int j = 1; j <= usedComponents_; ++j) {
        CurrentComponent = Components[j];
        usedSubcomponents_[j] = SplitEscaped(CurrentComponent, '&', Subcomponents[j]);
    }
}

const std::string& Dl7Tokens::First(int field) {
    SplitComponents(Fields[field]);
    return Components[1];
}

bool Dl7Tokens::IsPlain(int field) const {
    return !HasSeparator(Fields[field]);
}

const std::string& Dl7Tokens::FirstOfField(int field) {
    if (!IsPlain(field))
        return First(field);
    static const std::string kEmpty;
    return Fields[field] == "\"\"" ? kEmpty : Fields[field];
}

std::string FormatFixedNumber(const std::string& value, int width, int decimals, const std::string& mark) {
    // The mark is one character (every caller's); a longer one takes the step-by-step formatter.
    if (mark.size() > 1 && !value.empty()) {
        const char separator = vcl::DecimalSeparator();
        if (separator != '.' && separator != ',')
            return "";
        return FormatFixedNumberWithMarkText(value, width, decimals, mark);
    }
    std::string text;
    AppendFixedNumber(text, value, width, decimals, mark.empty() ? '\0' : mark[0]);
    return text;
}

namespace {

// The steps below for the texts of nearly every sample: digits with at most one "," or "." among them, some
// decimals, a width that needs no cap. They come to the digits before the mark, the mark, the decimals cut or
// filled with zeros, the whole right-aligned in the width and cut from the left. False for any other text.
bool AppendPlainFixedNumber(std::string& out, std::string_view value, int width, int decimals, char mark) {
    const size_t size = value.size();
    if (decimals <= 0 || decimals > 64 || width <= 0 || width > 128 || size > 64 || (mark != '.' && mark != ','))
        return false;
    // Most texts already hold the decimals wanted and fit the width: blanks in front, the mark replaced.
    const size_t w = static_cast<size_t>(width);
    const size_t wanted = static_cast<size_t>(decimals);
    if (size <= w && w <= 32 && size > wanted && (value[size - 1 - wanted] == '.' || value[size - 1 - wanted] == ',')) {
        const size_t at = size - 1 - wanted;
        bool digits = true;
        for (size_t p = 0; p < size; ++p)
            digits &= (value[p] >= '0' && value[p] <= '9') || p == at;
        if (digits) {
            char text[48];
            std::memset(text, ' ', 32);
            std::memcpy(text + (w - size), value.data(), size);
            text[w - 1 - wanted] = mark;
            out.append(text, w);
            return true;
        }
    }
    size_t own = size;
    for (size_t p = 0; p < size; ++p) {
        const char c = value[p];
        if (c >= '0' && c <= '9')
            continue;
        if ((c != ',' && c != '.') || own != size)
            return false;
        own = p;
    }
    // The text is built right-aligned in `text`: blanks, the digits before the mark, the mark, the decimals.
    const size_t length = own + 1 + wanted;
    const size_t blanks = length < w ? w - length : 0;
    char text[256];
    char* at = text;
    for (size_t p = 0; p < blanks; ++p)
        *at++ = ' ';
    for (size_t p = 0; p < own; ++p)
        *at++ = value[p];
    *at++ = mark;
    size_t given = own < size ? size - own - 1 : 0;
    if (given > wanted)
        given = wanted;
    for (size_t p = 0; p < given; ++p)
        *at++ = value[own + 1 + p];
    for (size_t p = given; p < wanted; ++p)
        *at++ = '0';
    const size_t total = blanks + length;
    const size_t cut = total > w ? total - w : 0;
    out.append(text + cut, total - cut);
    return true;
}

}  // namespace

void AppendFixedNumber(std::string& out, std::string_view value, int width, int decimals, char mark) {
    if (value.empty())
        return;
    AppendFixedNumber(out, value, width, decimals, mark, vcl::DecimalSeparator());
}

void AppendFixedNumber(std::string& out, std::string_view value, int width, int decimals, char mark, char separator) {
    if (value.empty())
        return;
    // The system's mark as its float text of one half shows it: only "." and "," are known.
    if (separator != '.' && separator != ',')
        return;
    const char mk = mark == '\0' ? separator : mark;
    if (AppendPlainFixedNumber(out, value, width, decimals, mk))
        return;
    if (value.size() > 255) {
        out += FormatFixedNumberWithMarkText(std::string(value), width, decimals, std::string(1, mk));
        return;
    }

    // The text is worked in `buffer` from position `start`, with room for 255 blanks before it and for it to
    // grow to 255 characters: every profile sample is formatted here.
    char buffer[512];
    size_t start = 256;
    size_t length = value.size();
    value.copy(buffer + start, length);
    auto firstOut = [&] {
        for (size_t p = 0; p < length; ++p)
            if (buffer[start + p] == mk)
                return p;
        return std::string::npos;
    };
    // The value's own mark: its first ",", else its first ".".
    size_t own = std::string::npos, dot = std::string::npos;
    for (size_t p = 0; p < length; ++p) {
        if (value[p] == ',') {
            own = p;
            break;
        }
        if (value[p] == '.' && dot == std::string::npos)
            dot = p;
    }
    if (own == std::string::npos)
        own = dot;
    long long target;
    if (own != std::string::npos) {
        buffer[start + own] = mk;
        target = decimals + static_cast<long long>(firstOut()) + 1;
        if (static_cast<long long>(length) > target)
            length = target > 0 ? static_cast<size_t>(target) : 0;
    } else {
        buffer[start + length++] = mk;
        target = decimals + static_cast<long long>(length);
    }
    const long long zerosTo = target < 255 ? target : 255;
    if (static_cast<long long>(length) < zerosTo) {
        std::fill(buffer + start + length, buffer + start + static_cast<size_t>(zerosTo), '0');
        length = static_cast<size_t>(zerosTo);
    }
    const size_t w = width > 0 ? static_cast<size_t>(width) : 0;
    const size_t padTo = w < 255 ? w : 255;
    if (length < padTo) {
        start -= padTo - length;
        std::fill(buffer + start, buffer + start + (padTo - length), ' ');
        length = padTo;
    }
    // With no decimals the mark is dropped after the padding, so the result is one narrower than the width.
    const size_t first = firstOut();
    if (first != std::string::npos && first + 1 == length)
        length = first;
    if (length > w) {
        start += length - w;
        length = w;
    }
    out.append(buffer + start, length);
}

namespace {

// The plain number texts of a sample ("12", "12.5", "  12,50": blanks in front, digits, at most one mark
// among `marks`, nothing else; not too long for the number types) copied with "." as the mark into `ascii`.
// These are read exactly as the general readers would read them, without their preparation and copies.
bool PlainNumberText(std::string_view text, const char* marks, char (&ascii)[40], size_t& length) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (text.size() - i > 30)
        return false;
    length = 0;
    size_t digits = 0;
    bool marked = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            ++digits;
            ascii[length++] = c;
        } else if (!marked && (c == marks[0] || c == marks[1])) {
            marked = true;
            ascii[length++] = '.';
        } else {
            return false;
        }
    }
    return digits > 0;
}

template <typename Real>
bool ReadAscii(const char (&ascii)[40], size_t length, Real& value) {
    // Digits and decimals few enough that the digits as an integer and the power of ten are both held exactly:
    // one division, rounded once, gives the correctly rounded number from_chars gives.
    constexpr size_t kMaxDigits = sizeof(Real) == sizeof(float) ? 7 : 15;
    constexpr size_t kMaxDecimals = sizeof(Real) == sizeof(float) ? 10 : 22;
    unsigned long long digits = 0;
    size_t count = 0, decimals = 0;
    bool fraction = false;
    for (size_t p = 0; p < length; ++p) {
        if (ascii[p] == '.') {
            fraction = true;
            continue;
        }
        digits = digits * 10 + static_cast<unsigned>(ascii[p] - '0');
        ++count;
        decimals += fraction;
    }
    if (count <= kMaxDigits && decimals <= kMaxDecimals) {
        Real power = 1;
        for (size_t k = 0; k < decimals; ++k)
            power *= 10;
        value = static_cast<Real>(digits) / power;
        return true;
    }
    const auto [end, error] = std::from_chars(ascii, ascii + length, value);
    return error == std::errc() && end == ascii + length;
}

template <typename Real>
constexpr Real PowerOfTen(size_t exponent) {
    Real power = 1;
    for (size_t k = 0; k < exponent; ++k)
        power *= 10;
    return power;
}

// The short plain number texts, nearly all of them, read in one pass: what PlainNumberText and ReadAscii give
// them. False for any other text.
template <typename Real>
bool ReadShortPlainNumber(std::string_view text, char mark1, char mark2, Real& value) {
    constexpr size_t kMaxDigits = sizeof(Real) == sizeof(float) ? 7 : 15;
    constexpr size_t kMaxDecimals = sizeof(Real) == sizeof(float) ? 10 : 22;
    static constexpr auto kPowers = [] {
        std::array<Real, kMaxDecimals + 1> powers{};
        for (size_t k = 0; k <= kMaxDecimals; ++k)
            powers[k] = PowerOfTen<Real>(k);
        return powers;
    }();
    const size_t size = text.size();
    size_t i = 0;
    while (i < size && text[i] == ' ')
        ++i;
    if (size - i > kMaxDigits + 1)
        return false;
    unsigned long long digits = 0;
    size_t count = 0, decimals = 0;
    bool marked = false;
    for (; i < size; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = digits * 10 + static_cast<unsigned>(c - '0');
            ++count;
            decimals += marked;
        } else if (!marked && (c == mark1 || c == mark2)) {
            marked = true;
        } else {
            return false;
        }
    }
    if (count == 0 || count > kMaxDigits || decimals > kMaxDecimals)
        return false;
    value = static_cast<Real>(digits) / kPowers[decimals];
    return true;
}

}  // namespace

float ReadFloat(std::string_view text) {
    return ReadFloat(text, vcl::DecimalSeparator());
}

float ReadFloat(std::string_view text, char separator) {
    char ascii[40];
    size_t length = 0;
    float value = 0;
    if (separator == '.' || separator == ',') {
        if (ReadShortPlainNumber(text, '.', ',', value))
            return value;
        if (PlainNumberText(text, ".,", ascii, length) && ReadAscii(ascii, length, value))
            return value;
    }
    return TextToFloat(std::string(text));
}

double ReadDouble(std::string_view text) {
    return ReadDouble(text, vcl::DecimalSeparator());
}

double ReadDouble(std::string_view text, char separator) {
    char ascii[40];
    size_t length = 0;
    const char marks[2] = {separator, separator};
    double value = 0;
    if (ReadShortPlainNumber(text, separator, separator, value))
        return value;
    if (PlainNumberText(text, marks, ascii, length) && ReadAscii(ascii, length, value))
        return value;
    return vcl::StrToFloat(std::string(text));
}

namespace {

// Copies `text` to `at` with `markOut` in place of its character at `mark`, gathering the other characters as
// the digits of one number; false when one of them is not a digit.
bool CopyAroundMark(std::string_view text, size_t mark, char markOut, char* at, unsigned long long& digits) {
    bool usual = true;
    for (size_t p = 0; p < text.size(); ++p) {
        if (p == mark) {
            at[p] = markOut;
            continue;
        }
        const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(text[p])) - '0';
        usual &= digit <= 9;
        digits = digits * 10 + digit;
        at[p] = text[p];
    }
    return usual;
}

}  // namespace

bool UsualTimeEntry(std::string_view time, char separator, std::string& entry, double& minutes) {
    size_t n = time.size();
    // Exports often write the minutes with three decimals: the entry keeps two, the third is cut.
    if (n >= 4 && n <= 10 && (time[n - 4] == '.' || time[n - 4] == ',')) {
        if (time[n - 1] < '0' || time[n - 1] > '9')
            return false;
        --n;
    }
    if (n < 3 || n > 9 || (separator != '.' && separator != ',') || (time[n - 3] != '.' && time[n - 3] != ','))
        return false;
    // Digits before the mark, then the two decimals: the digits of the minutes in hundredths.
    const char* t = time.data();
    unsigned long long digits = 0;
    for (size_t p = 0; p + 3 < n; ++p) {
        const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(t[p])) - '0';
        if (digit > 9)
            return false;
        digits = digits * 10 + digit;
    }
    const unsigned tenths = static_cast<unsigned>(static_cast<unsigned char>(t[n - 2])) - '0';
    const unsigned hundredths = static_cast<unsigned>(static_cast<unsigned char>(t[n - 1])) - '0';
    if (tenths > 9 || hundredths > 9)
        return false;
    digits = digits * 100 + tenths * 10 + hundredths;
    // Right-aligned in nine characters, the system's mark in the time's own mark's place.
    if (entry.size() != 9)
        entry.resize(9);
    char* const text = entry.data();
    std::memset(text, ' ', 9);
    std::memcpy(text + (9 - n), t, n);
    text[6] = separator;
    minutes = static_cast<double>(digits) / 100.0;
    return true;
}

bool IsFileHeaderSegment(std::string_view name) {
    for (const char* id : {"FSH", "ZRH", "ZPD", "ZPA", "ADA", "ZAR"})
        if (name == id)
            return true;
    return false;
}

bool UsualDepthEntry(std::string_view depth, char separator, std::string& entry, float& value) {
    const size_t n = depth.size();
    if (n < 2 || (separator != '.' && separator != ','))
        return false;
    const size_t decimals = depth[n - 2] == '.' || depth[n - 2] == ',' ? 1 : 2;
    const size_t mark = n - 1 - decimals;
    if (n < decimals + 1 || n + 2 - decimals > 7 || (depth[mark] != '.' && depth[mark] != ','))
        return false;
    char text[7];
    std::memset(text, ' ', sizeof text);
    char* const at = text + (7 - (n + 2 - decimals));
    unsigned long long digits = 0;
    if (!CopyAroundMark(depth, mark, ',', at, digits))
        return false;
    if (decimals == 1)
        at[n] = '0';
    entry.resize(sizeof text);
    std::memcpy(entry.data(), text, sizeof text);
    value = static_cast<float>(digits) / (decimals == 1 ? 10.0f : 100.0f);
    return true;
}

bool UsualDepthValue(std::string_view depth, char separator, float& value) {
    const size_t n = depth.size();
    if (n < 3 || n > 8 || (separator != '.' && separator != ','))
        return false;
    const size_t decimals = depth[n - 2] == '.' || depth[n - 2] == ',' ? 1 : 2;
    const size_t mark = n - 1 - decimals;
    if (mark == 0 || mark > 5 || (depth[mark] != '.' && depth[mark] != ','))
        return false;
    unsigned digits = 0;
    for (size_t p = 0; p < n; ++p) {
        if (p == mark)
            continue;
        const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(depth[p])) - '0';
        if (digit > 9)
            return false;
        digits = digits * 10 + digit;
    }
    value = static_cast<float>(digits) / (decimals == 1 ? 10.0f : 100.0f);
    return true;
}

bool UsualChannelEntry(std::string_view text, char separator, std::string& entry, float& value) {
    const size_t n = text.size();
    if (n == 0 || n > 32 || (separator != '.' && separator != ','))
        return false;
    size_t whole = 0;
    unsigned digits = 0;
    for (; whole < n && text[whole] >= '0' && text[whole] <= '9'; ++whole)
        digits = digits * 10 + static_cast<unsigned>(text[whole] - '0');
    if (whole == 0 || whole > 4)
        return false;
    unsigned tenths = 0;
    if (whole < n) {
        if (text[whole] != '.' && text[whole] != ',')
            return false;
        for (size_t p = whole + 1; p < n; ++p)
            if (text[p] < '0' || text[p] > '9')
                return false;
        if (whole + 1 < n)
            tenths = static_cast<unsigned>(text[whole + 1] - '0');
    }
    // Blanks, the digits before the mark, "," and the first decimal (or "0"), right-aligned in six characters.
    char out[6];
    std::memset(out, ' ', sizeof out);
    std::memcpy(out + (4 - whole), text.data(), whole);
    out[4] = ',';
    out[5] = static_cast<char>('0' + tenths);
    entry.resize(sizeof out);
    std::memcpy(entry.data(), out, sizeof out);
    value = static_cast<float>(digits * 10 + tenths) / 10.0f;
    return true;
}

bool ConvertedDepthEntry(double metres, char separator, std::string& entry) {
    if ((separator != '.' && separator != ',') || !(metres >= 0.001 && metres < 10000))
        return false;
    // metres = digits x 2^-shift exactly, digits of 53 bits; shift lies between 39 and 62 in this range.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &metres, sizeof bits);
    const std::uint64_t digits = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
    const int shift = 1075 - static_cast<int>(bits >> 52);
    // The hundredths cut from the exact value, and how far it lies below the next hundredth (in 2^-shift / 100).
    const std::uint64_t scaled = digits * 100;
    const std::uint64_t one = std::uint64_t{1} << shift;
    const std::uint64_t hundredths = scaled >> shift;
    const std::uint64_t below = one - (scaled & (one - 1));
    // The text rounds the value up by less than 10^-13 of it (18 digits correctly rounded, then 15 half up), and
    // never below a hundredth, which it writes exactly: farther than that below the next hundredth, the text cut
    // to two decimals gives the hundredths cut from the value.
    if (below <= scaled / 10'000'000'000'000ULL)
        return false;
    char text[7];
    std::memset(text, ' ', sizeof text);
    std::uint64_t whole = hundredths / 100;
    const auto cents = static_cast<unsigned>(hundredths % 100);
    text[6] = static_cast<char>('0' + cents % 10);
    text[5] = static_cast<char>('0' + cents / 10);
    text[4] = ',';
    int at = 3;
    do {
        text[at--] = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    entry.resize(sizeof text);
    std::memcpy(entry.data(), text, sizeof text);
    return true;
}

double Dl7TimestampToSeconds(const std::string& timestamp) {
    std::string t = timestamp;
    if (t.size() < 14)
        t.append(14 - t.size(), '0');
    const double year = vcl::StrToInt(t.substr(0, 4));
    const int month = vcl::StrToInt(t.substr(4, 2));
    const double day = vcl::StrToInt(t.substr(6, 2));
    const double hour = vcl::StrToInt(t.substr(8, 2));
    const double minute = vcl::StrToInt(t.substr(10, 2));
    const double second = vcl::StrToInt(t.substr(12, 2));

    const long long y = static_cast<long long>(year);
    const long long q = y / 4;
    const long long r = y - 4 * q;
    // Every fourth year is leap, with no century exception, counted from year 0.
    double days = r == 0 ? 1461.0 * q : 1461.0 * q + 365.0 * r + 1;
    static constexpr int kMonthDays[11] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30};
    for (int m = 1; m < month && m <= 11; ++m)
        days += (m == 2 && r == 0) ? 29 : kMonthDays[m - 1];
    days += day;
    return days * 86400 + hour * 3600 + minute * 60 + second;
}

}  // namespace dl7
