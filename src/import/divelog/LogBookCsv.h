#pragma once
// The CSV logbook reader as the dive-log import uses it: the lines it loaded into its line buffer, read with
// the program's own conversions; each dive without a usable profile is told to the user, and a rejected file
// leaves the three language slots empty.
#include <string>
#include <vector>

#include "import/divelog/LogBookCsvReader.h"

namespace imports {

// FormatNumberText, the DL7 reader's timestamp conversion, the strict StrToFloat and the general float text.
LogBookCsvConversions ProgramConversions();

class LogBookcsv {
public:
    // Reads the whole logbook; the staging values are in Result.
    LogBookcsv(const std::string& fileName, const std::vector<std::string>& lines);
    LogBookCsvResult Result;
};

}  // namespace imports
