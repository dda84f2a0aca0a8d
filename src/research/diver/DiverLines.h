#pragma once
// The diver record's data block (70 slots joined by TAB, plain), the writing of its two one-line files, and the
// open session as the record sees it. The record line itself is a quoted record line, scrambled.
#include <string>
#include <vector>

#include "research/diver/Subacqueo.h"

namespace research {

// The slots of the first line of a data-block file, cut at every TAB and kept as they stand. At most 70.
std::vector<std::string> ReadDataBlockLine(const std::string& path);
// Writes the file whole as one line ended by CR LF, readable by the user only (it holds personal data); on
// failure reports it and gives false.
bool WriteOneLine(const std::string& path, const std::string& line);
// The open session's record.
DiverSessionFacts OpenSessionFacts();

}  // namespace research
