#pragma once
// The two reads of a dive-computer CSV export the import roads run: the dive list's entries for the
// selection window, and the depths of the chosen dive from the profile file.
#include <string>
#include <string_view>
#include <vector>

#include "common/Language.h"
#include "import/computers/CsvExportFile.h"

namespace imports {

extern const common::Text3 CsvDiveWord;  // "Imm. " / "Dive " / "Plon "

// Indexes the dive list into FileState() and gives one entry per line, in the current language.
std::vector<std::string> ListCsvExportEntries(std::string_view bytes, std::size_t fileSize);

// Indexes the profile file into FileState() (the tables then describe it) and reads the depths of the dive
// with `key` into `samples`; a depth that is no number is reported and read as 0 (never an exception). False,
// with no sample, when no line carries the key.
bool ReadCsvExportDive(std::string_view profileBytes, std::size_t fileSize, int key, ProfileSampleArrays& samples);

}  // namespace imports
