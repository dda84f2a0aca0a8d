#pragma once
// The text of a diver's vCard 2.1 file: the lines written from a card and the dive list read back from a file.
// No window, no file access and no program text outside ASCII, so that the reader can be fuzzed alone.
#include <string>
#include <string_view>
#include <vector>

#include "research/diver/VCard.h"

namespace research {

// A quoted-printable CR LF followed by the quoted-printable soft line break: it ends every dive of the NOTE list
// but the last.
inline constexpr std::string_view kDiveListSeparator = "=0D=0A=";
inline constexpr std::string_view kDiveListProperty = "NOTE;ENCODING=QUOTED-PRINTABLE:";

// The lines of a text as a line buffer takes them: split at CR LF, LF or a lone CR; a final line end adds no
// empty line.
std::vector<std::string> SplitCardLines(std::string_view text);

// Reads the dive list of a card file's text into card.DiveLines and card.DiveCount (at most 254 dives; every
// property other than the list is ignored).
void ReadDiveList(std::string_view text, vCard& card);

// The card's lines in file order, without line ends. `revision` is the REV stamp, yyyymmddThhnnssZ. CR, LF and
// NUL inside a value are written as blanks: they would end the line and start a false property.
std::vector<std::string> CardLines(const vCard& card, const std::string& revision);

}  // namespace research
