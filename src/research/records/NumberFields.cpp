#include "research/records/NumberFields.h"

#include <algorithm>

#include "vcl/Charset.h"

namespace research {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The units the forms and the lists put after a number; compared as written.
bool IsKnownUnit(const std::string& unit) {
    static const char* const kUnits[] = {"kg",
                                         "mt",
                                         "m",
                                         "cm",
                                         "min",
                                         "bar",
                                         "mbar",
                                         "lt",
                                         "l",
                                         "\xB0"
                                         "C",
                                         "\xB0"};
    return std::any_of(std::begin(kUnits), std::end(kUnits), [&](const char* u) { return unit == u; });
}

}  // namespace

bool HoldsNumber(const std::string& value) {
    std::size_t at = 0, end = value.size();
    while (at < end && IsBlank(value[at]))
        ++at;
    while (end > at && IsBlank(value[end - 1]))
        --end;
    if (at == end)
        return true;
    if (value[at] == '-' || value[at] == '+')
        ++at;
    int digits = 0, marks = 0;
    while (at < end && !IsBlank(value[at])) {
        const char c = value[at++];
        if (vcl::IsDigit(static_cast<unsigned char>(c)))
            ++digits;
        else if ((c == ',' || c == '.') && ++marks <= 1)
            continue;
        else
            return false;
    }
    if (digits == 0)
        return false;
    while (at < end && IsBlank(value[at]))
        ++at;
    return at == end || IsKnownUnit(value.substr(at, end - at));
}

const std::vector<int>& DiverNumberFields() {
    static const std::vector<int> fields{16, 17, 19, 25};
    return fields;
}

const std::vector<int>& DiveFormNumberFields() {
    static const std::vector<int> fields{9, 11, 12, 13, 14, 15, 16, 21, 22, 23, 24, 25, 27, 28, 29, 31};
    return fields;
}

common::Text3 NotANumberText(const common::Text3& caption, const std::string& value) {
    return {"Il campo \"" + caption.It + "\" contiene \"" + value + "\", che non \xE8 un numero: digita un numero.",
            "The field \"" + caption.En + "\" holds \"" + value + "\", which is not a number: type a number.",
            "Le champ \"" + caption.Fr + "\" contient \"" + value + "\", qui n'est pas un nombre : tapez un nombre."};
}

std::string CaptionPart(const std::string& captionAndHint) {
    return captionAndHint.substr(0, captionAndHint.find('|'));
}

}  // namespace research
