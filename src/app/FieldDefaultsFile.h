#pragma once
// The defaults file of the dive and day forms: one line per field, the field's number in three digits and then
// its default. Read back at every activation from the user's program folder, where anything may have written it.
#include <array>
#include <string>

#include "research/records/ResearchState.h"
#include "vcl/StringList.h"

namespace app {

using FieldDefaults = std::array<std::string, research::FieldDefaultCount>;

// The defaults file as written from the table: line n is n in three digits ("000" to "199") followed by entry n.
vcl::TStringList DefaultsFileLines(const FieldDefaults& table);
// Entry i is line i from its fourth character; a short or missing line gives an empty default.
void ReadFieldDefaults(const vcl::TStrings& lines, FieldDefaults& table);

}  // namespace app
