#pragma once
// The file forms of the diver record: its record line (values in double quotes joined by TAB, scrambled) and
// its data block (70 slots joined by TAB, plain), and the open session as the record sees it.
#include <string>
#include <vector>

#include "research/Subacqueo.h"

namespace research {

// The scrambled form of a record line, or the line itself when it cannot be scrambled.
std::string ScrambleDiverLine(const std::string& line);
// The plain line of a scrambled one; a text that is no scrambled line comes back unchanged.
std::string UnscrambleDiverLine(const std::string& text);
// A joined record text cut at every TAB; a value of two double quotes is empty, any other loses its first and
// last characters. At most 127 values.
std::vector<std::string> CutQuotedValues(const std::string& text);
// The slots of the first line of a data-block file, cut at every TAB and kept as they stand. At most 70.
std::vector<std::string> ReadDataBlockLine(const std::string& path);
// TAB, CR, LF and NUL would cut a value or its line: each becomes a blank.
std::string BlankControlCharacters(std::string value);
// Writes the file whole as one line ended by CR LF; on failure reports it and gives false.
bool WriteOneLine(const std::string& path, const std::string& line);
// The open session's record.
DiverSessionFacts OpenSessionFacts();

}  // namespace research
