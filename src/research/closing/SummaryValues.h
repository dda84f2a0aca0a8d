#pragma once
// The values of a closed session's plain summary lines, as the maintenance mode reads them back: the values of a
// line, the logbook names of a dive form's file list, and the diver key rebuilt from names and birth date.
#include <string>
#include <vector>

namespace research {

// A summary line's values: split at TABs, each without its enclosing double quotes.
std::vector<std::string> SummaryValues(const std::string& line);
// The logbook file names of a dive form's value 73 (names each followed by a blank), at most ten.
std::vector<std::string> LogbookNames(const std::string& value);
// The diver key of a summary's names and birth date ("dd-mm-yyyy" or "dd-mm-yy", read as 19yy); empty when the
// date is not such a date or the key would not be a plain file name.
std::string RebuiltDiverKey(const std::string& lastName, const std::string& firstName, const std::string& birthDate);

}  // namespace research
