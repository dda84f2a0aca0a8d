#include "dl7/Dl7Syntax.h"

#include "vcl/SysUtils.h"

namespace dl7 {

void Dl7Tokens::SplitFields(const std::string& line) {
    SeparatorCount = 0;
    // Only the fields the last line filled need emptying: the buffers are reused for every line.
    for (int f = 0; f <= usedFields_; ++f)
        Fields[f].clear();
    int index = 0;
    size_t start = 0;
    while (true) {
        const size_t bar = line.find('|', start);
        const size_t end = bar == std::string::npos ? line.size() : bar;
        if (index < kMaxFields)
            Fields[index].assign(line, start, end - start);
        if (bar == std::string::npos)
            break;
        ++SeparatorCount;
        ++index;
        start = bar + 1;
    }
    usedFields_ = index < kMaxFields ? index : kMaxFields - 1;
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

std::string FormatFixedNumber(const std::string& value, int width, int decimals, const std::string& mark) {
    if (value.empty())
        return value;
    // The system's mark as its float text of one half shows it: only "." and "," are known.
    const char separator = vcl::DecimalSeparator();
    if (separator != '.' && separator != ',')
        return "";
    const char system = separator;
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
