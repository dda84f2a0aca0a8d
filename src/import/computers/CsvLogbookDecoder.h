#pragma once
// One line of a dive-computer CSV export's dive list decoded into the summary and the current dive's values;
// returns the dive's key (column 1).
#include <string>

namespace imports {

// Writes the shown columns as lines of the dive list's decoded text (when the list window exists), the current
// dive's texts, the dive's start and, in DecodedValues(), its times, sampling interval, tank and pressures, its
// start as "yyyy-mm-dd hh-nn-ss" (empty when the line gives no date: dd/mm/yyyy, dd/mm/yy or yyyy-mm-dd) and an
// empty mixture name. A line with no comma changes nothing and gives 0.
int DecodeCsvLogbookDive(const std::string& record);

}  // namespace imports
