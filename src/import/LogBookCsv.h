#pragma once
// The CSV logbook reader as the dive-log import uses it: the lines it loaded into its line buffer, read with
// the program's own conversions; each dive without a usable profile is told to the user, and a rejected file
// leaves the three language slots empty.
#include <string>
#include <vector>

#include "import/LogBookCsvReader.h"

namespace imports {

// Stands in for the DL7 reader's timestamp conversion until that reader is built: the text (yyyymmddhhnnss,
// padded on the right with "0") as seconds from the program's day numbers; a part that is no number raises
// the conversion error. Logs "Dl7TimestampToSeconds <text>".
double Dl7TimestampToSeconds(const std::string& timestamp, int languageIndex);

// FormatNumberText, the stand-in above, the strict StrToFloat and the general float text.
LogBookCsvConversions ProgramConversions();

class LogBookcsv {
public:
    // Reads the whole logbook; the staging values are in Result.
    LogBookcsv(const std::string& fileName, const std::vector<std::string>& lines);
    LogBookCsvResult Result;
};

}  // namespace imports
