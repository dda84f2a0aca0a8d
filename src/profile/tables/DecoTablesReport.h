#pragma once
// The text of the air decompression tables report: one air-table ascent method at a time, as tab-separated
// lines (Table 1 with the computed ascent columns, then Tables 2 and 3). Pure text building; the frame shows
// the lines in the text viewer.
#include <string>
#include <vector>

#include "common/Language.h"

namespace profile {

// A report holds at most this many lines; further lines overwrite the last one.
inline constexpr int kDecoTablesReportLineCapacity = 396;

// The three-language question asked before the reports are shown.
common::Text3 DecoTablesQuestion();
// The viewer's caption and the name its save command proposes, for the method's short name N, rate text R and
// save name S.
common::Text3 DecoTablesCaption(const std::string& shortName, const std::string& rateText);
common::Text3 DecoTablesSaveName(const std::string& saveName);

// The lines of the report of air-table method t (0..7) in `language` (0 Italian, 1 English, 2 French): line 0
// is the title, the last line is empty.
std::vector<std::string> DecoTablesReportLines(int t, int language, const std::string& shortName,
                                               const std::string& rateText);

}  // namespace profile
