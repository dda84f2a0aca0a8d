#pragma once
// The one table of the answers of the diver record, the dive form and the day form that hold a number, a date or
// a time, and the test of a value against its kind: a wrong value typed into such a field is refused where it is
// typed, with a message naming the field, and a stored one is named by the validation and the completeness check,
// so that it never reaches the data centre's files.
#include <optional>
#include <string>
#include <vector>

#include "common/Language.h"

namespace research {

// What a field holds: a measure ("75 kg", "-2,5"), digits only (hours, metres of altitude), a calendar date
// written day first (dd-mm-yyyy, the diver's pages) or year first (yyyy-mm-dd, the day form), or a time of day
// (hh-nn-ss as the 48-hours page shows it, hh:nn as the record stores it).
enum class FieldKind { Number, WholeNumber, DayFirstDate, YearFirstDate, Time };

struct TypedField {
    int Field;
    FieldKind Kind;
};

// The diver record's typed fields: birth date, height, weight, year of the first certification, the 48-hours
// page's dates, times, hours and altitudes, and the diving centres' maximum depth.
const std::vector<TypedField>& DiverTypedFields();
// The dive form's: depth, temperatures, tank pressures and volume, ventilation, oxygen partial pressure,
// coordinates, distance, altitude, atmospheric pressure, stops, weight belt and wave height.
const std::vector<TypedField>& DiveFormTypedFields();
// The day form's: its day.
const std::vector<TypedField>& DayFormTypedFields();
// The kind of `field` in `table`, or none when the field is free text.
std::optional<FieldKind> KindOf(const std::vector<TypedField>& table, int field);

// Empty (not answered), or a value of the kind.
bool HoldsKind(FieldKind kind, const std::string& value);
// Empty (not answered), or a number: blanks around it, an optional sign, digits with at most one decimal mark
// ("," or "."), and after a blank an optional unit the forms write ("75 kg", "0 mt", "1013 mbar", "20 °C").
bool HoldsNumber(const std::string& value);

// The refusal of `value`, which is not of the kind, typed into the field of `caption` (the caption part, before
// any "|").
common::Text3 RefusedValueText(FieldKind kind, const common::Text3& caption, const std::string& value);
// The same for a number field.
common::Text3 NotANumberText(const common::Text3& caption, const std::string& value);
// The check's tail after a field's name: ("value" is not a number), in the kind's words.
common::Text3 NotOfKindTail(FieldKind kind, const std::string& value);
// "un numero", "a number", "un nombre" and the other kinds' words.
common::Text3 KindNoun(FieldKind kind);
// The caption part of a "caption|hint" text.
std::string CaptionPart(const std::string& captionAndHint);

}  // namespace research
