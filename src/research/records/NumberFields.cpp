/*
 * Tests answers against the kind their field must hold and words the refusals in three languages.
 * The tables map field numbers to kinds; KindOf looks a field up, HoldsKind sends its value to the
 * matching test, and RefusedValueText or NotOfKindTail builds the message around KindNoun. The
 * tests read the text character by character and hand back no converted value, so an answer passes
 * or fails as written. The tables are static and built on first use, so the references returned
 * stay valid.
 */
#include "research/records/NumberFields.h"

#include <algorithm>

#include "vcl/Charset.h"
#include "vcl/DateUtils.h"

namespace research {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The units the forms and the lists put after a number; compared as written.
bool IsKnownUnit(const std::string& unit) {
    // The degree sign is one byte, 0xB0, and its "C" stands in a separate literal because the hex
    // escape would otherwise take the C as a further hex digit.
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

// Moves both ends inwards over the blanks, then reads sign, digits and unit from the left. " 75 kg
// " is narrowed to "75 kg": the digit loop stops at the inner blank and "kg" is looked up as the
// unit. Text of blanks alone counts as not answered and passes.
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
    // Only a blank ends the number, so "75kg" fails at the "k". The count of marks rises as a mark
    // is tested, so in "1.013,5" the comma is the second one and falls through to the refusal.
    while (at < end && !IsBlank(value[at])) {
        const char c = value[at++];
        if (vcl::IsDigit(static_cast<unsigned char>(c)))
            ++digits;
        else if ((c == ',' || c == '.') && ++marks <= 1)
            continue;
        else
            return false;
    }
    // Refuses a sign or a mark standing alone, such as "-" or ",".
    if (digits == 0)
        return false;
    while (at < end && IsBlank(value[at]))
        ++at;
    return at == end || IsKnownUnit(value.substr(at, end - at));
}

namespace {

bool IsDigitAt(const std::string& text, std::size_t at) {
    return at < text.size() && vcl::IsDigit(static_cast<unsigned char>(text[at]));
}

// The caller must have checked that both characters exist and are digits; nothing is tested here.
int TwoDigits(const std::string& text, std::size_t at) {
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

bool IsCalendarDay(int year, int month, int day) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1)
        return false;
    // February gets its extra day in leap years, so 29-02-2004 passes and 29-02-2003 does not.
    return day <= kDays[month - 1] + (month == 2 && vcl::IsLeapYear(year) ? 1 : 0);
}

// dd-mm-yyyy (or with "/"), or yyyy-mm-dd: ten characters naming a day of the calendar.
bool HoldsDate(const std::string& v, bool yearFirst) {
    if (v.size() != 10)
        return false;
    const std::size_t marks[2] = {yearFirst ? 4u : 2u, yearFirst ? 7u : 5u};
    // Checks all ten characters before any is converted, since TwoDigits relies on digits. Day
    // first, the marks stand at 2 and 5 and may be "-" or "/", even one of each; year first, they
    // stand at 4 and 7 and only "-" is taken.
    for (std::size_t i = 0; i < 10; ++i) {
        const bool mark = i == marks[0] || i == marks[1];
        if (mark ? !(v[i] == '-' || (!yearFirst && v[i] == '/')) : !IsDigitAt(v, i))
            return false;
    }
    // The year is put together from two pairs: 2003 is 20 * 100 + 3.
    const int year = yearFirst ? TwoDigits(v, 0) * 100 + TwoDigits(v, 2) : TwoDigits(v, 6) * 100 + TwoDigits(v, 8);
    const int month = TwoDigits(v, yearFirst ? 5 : 3);
    const int day = TwoDigits(v, yearFirst ? 8 : 0);
    return IsCalendarDay(year, month, day);
}

// hh:nn, hh-nn, hh-nn-ss or hh:nn:ss, a time of the day.
bool HoldsTime(const std::string& v) {
    // The length is settled first, so that the fixed positions read below exist: 5 characters for
    // hours and minutes, 8 with seconds.
    if (v.size() != 5 && v.size() != 8)
        return false;
    const char mark = v[2];
    if (mark != ':' && mark != '-')
        return false;
    if (!IsDigitAt(v, 0) || !IsDigitAt(v, 1) || !IsDigitAt(v, 3) || !IsDigitAt(v, 4))
        return false;
    if (TwoDigits(v, 0) > 23 || TwoDigits(v, 3) > 59)
        return false;
    if (v.size() == 5)
        return true;
    // The second mark has to repeat the first: "12-39-45" passes, "12-39:45" does not.
    return v[5] == mark && IsDigitAt(v, 6) && IsDigitAt(v, 7) && TwoDigits(v, 6) <= 59;
}

bool HoldsDigitsOnly(const std::string& v) {
    for (std::size_t i = 0; i < v.size(); ++i)
        if (!IsDigitAt(v, i))
            return false;
    return true;
}

}  // namespace

const std::vector<TypedField>& DiverTypedFields() {
    using K = FieldKind;
    static const std::vector<TypedField> fields{
        {14, K::DayFirstDate}, {16, K::Number},       {17, K::Number}, {19, K::Number},      {21, K::DayFirstDate},
        {22, K::Time},         {23, K::DayFirstDate}, {24, K::Time},   {25, K::WholeNumber}, {27, K::WholeNumber},
        {29, K::WholeNumber},  {31, K::WholeNumber},  {125, K::Number}};
    return fields;
}

const std::vector<TypedField>& DiveFormTypedFields() {
    static const std::vector<TypedField> fields = [] {
        std::vector<TypedField> f;
        for (int field : {9, 11, 12, 13, 14, 15, 16, 18, 21, 22, 23, 24, 25, 27, 28, 29, 31, 68})
            f.push_back({field, FieldKind::Number});
        return f;
    }();
    return fields;
}

const std::vector<TypedField>& DayFormTypedFields() {
    static const std::vector<TypedField> fields{{1, FieldKind::YearFirstDate}};
    return fields;
}

std::optional<FieldKind> KindOf(const std::vector<TypedField>& table, int field) {
    for (const TypedField& f : table)
        if (f.Field == field)
            return f.Kind;
    return std::nullopt;
}

bool HoldsKind(FieldKind kind, const std::string& value) {
    // Has to come before the kinds: the date and time tests would refuse an empty text for its
    // length.
    if (value.empty())
        return true;
    switch (kind) {
        case FieldKind::Number:
            return HoldsNumber(value);
        case FieldKind::WholeNumber:
            return HoldsDigitsOnly(value);
        case FieldKind::DayFirstDate:
            return HoldsDate(value, false);
        case FieldKind::YearFirstDate:
            return HoldsDate(value, true);
        case FieldKind::Time:
            return HoldsTime(value);
    }
    // Reached only by a kind outside the enumerators, which no text can satisfy.
    return false;
}

common::Text3 KindNoun(FieldKind kind) {
    switch (kind) {
        case FieldKind::Number:
            return {"un numero", "a number", "un nombre"};
        case FieldKind::WholeNumber:
            return {"un numero intero", "a whole number", "un nombre entier"};
        case FieldKind::DayFirstDate:
        case FieldKind::YearFirstDate:
            return {"una data", "a date", "une date"};
        case FieldKind::Time:
            return {"un'ora", "a time", "une heure"};
    }
    return {};
}

namespace {

// What the refusal asks to type instead.
common::Text3 WhatToType(FieldKind kind) {
    switch (kind) {
        case FieldKind::Number:
            return {"digita un numero", "type a number", "tapez un nombre"};
        case FieldKind::WholeNumber:
            return {"digita solo cifre", "type digits only", "tapez seulement des chiffres"};
        case FieldKind::DayFirstDate:
            return {"digita una data nel formato gg-mm-aaaa (es. 01-01-2003)",
                    "type a date in the format dd-mm-yyyy (ex. 01-01-2003)",
                    "tapez une date au format jj-mm-aaaa (ex. 01-01-2003)"};
        case FieldKind::YearFirstDate:
            return {"digita una data nel formato aaaa-mm-gg (es. 2003-01-01)",
                    "type a date in the format yyyy-mm-dd (ex. 2003-01-01)",
                    "tapez une date au format aaaa-mm-jj (ex. 2003-01-01)"};
        case FieldKind::Time:
            return {"digita un'ora nel formato hh-mm-ss (es. 12-39-45)",
                    "type a time in the format hh-mm-ss (ex. 12-39-45)",
                    "tapez une heure au format hh-mm-ss (ex. 12-39-45)"};
    }
    return {};
}

}  // namespace

common::Text3 RefusedValueText(FieldKind kind, const common::Text3& caption, const std::string& value) {
    const common::Text3 noun = KindNoun(kind), type = WhatToType(kind);
    return {
        "Il campo \"" + caption.It + "\" contiene \"" + value + "\", che non \xE8 " + noun.It + ": " + type.It + ".",
        "The field \"" + caption.En + "\" holds \"" + value + "\", which is not " + noun.En + ": " + type.En + ".",
        "Le champ \"" + caption.Fr + "\" contient \"" + value + "\", qui n'est pas " + noun.Fr + " : " + type.Fr + "."};
}

common::Text3 NotANumberText(const common::Text3& caption, const std::string& value) {
    return RefusedValueText(FieldKind::Number, caption, value);
}

common::Text3 NotOfKindTail(FieldKind kind, const std::string& value) {
    const common::Text3 noun = KindNoun(kind);
    return {" (\"" + value + "\" non \xE8 " + noun.It + ")", " (\"" + value + "\" is not " + noun.En + ")",
            " (\"" + value + "\" n'est pas " + noun.Fr + ")"};
}

std::string CaptionPart(const std::string& captionAndHint) {
    // Without a "|" find gives npos, and substr then takes the whole text.
    return captionAndHint.substr(0, captionAndHint.find('|'));
}

}  // namespace research
