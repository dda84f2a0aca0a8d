#pragma once
// Per-field default answers of the dive and day pages' choice boxes, kept in FieldDefaultTable and in the
// defaults file "Elenco dei defaults.txt": 200 lines, line n being n in three digits followed by its default.
#include <string>

#include "vcl/StringList.h"

namespace research {

// The defaults file's lines, completed with bare numbers up to 200 lines when it is shorter (or missing).
vcl::TStringList LoadDefaultsFileLines(const std::string& file);

// Offers to make `boxText` the default of `index` (the number in the box's name) or to remove the default; the
// file is written back in every case. Index 136 (the time zone) stores "GMT - 05:00" as "-0500".
void SetFieldDefault(int index, const std::string& boxText);

}  // namespace research
