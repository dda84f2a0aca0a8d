#pragma once
// One line of a dive-computer CSV export's dive list decoded into the summary and the current dive's values;
// returns the dive's key (column 1).
#include <string>

namespace imports {

int DecodeCsvLogbookDive(const std::string& record);

}  // namespace imports
