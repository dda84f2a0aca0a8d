#pragma once
// The logbook export of one family of dive computers: a dive list ".CSV" (one line per dive, the dive's key
// first) and beside it its profile file, the same name followed by "$PRO.CSV" (one line per profile segment,
// each repeating the dive's key; the third field is the segment's depth). Lines end with CR LF; fields are
// cut at every comma, quotes included. Lines are addressed through the tables of the file state, line n at
// entry n. Pure functions of the bytes, so that they can be fuzzed; the conversion of a depth text is given.
#include <string>
#include <string_view>
#include <vector>

#include "import/profiles/ImportedProfile.h"
#include "import/roads/ImportFileState.h"

namespace imports {

inline constexpr std::size_t CsvEntryPrefixLength = 32;
inline constexpr std::size_t CsvEntryTailGuard =
    8;  // later lines take their prefix only before the file's last 8 bytes
inline constexpr std::size_t CsvFieldLimit = 255;
inline constexpr int CsvDepthField = 3;

// Indexes the lines of `bytes` (the bytes read of a file of `fileSize` bytes): every line ended by CR LF gets
// its start and length (without CR LF) at its number, from 1, and ImportDiveCount is the last such line. The
// bytes after the last CR LF form no line. With `prefixes`, the first 32 bytes of each counted line as its list
// entry takes them (see DiveListEntryText). At most 65,535 lines; later line ends are part of the last.
void IndexFileLines(std::string_view bytes, std::size_t fileSize, ImportFileState& state,
                    std::vector<std::string>* prefixes = nullptr);

// The list entry of a dive line from its prefix: what follows a double quote, the first quoted field then the
// first 5 characters of the next, then a blank, the dive word ("Imm. ", "Dive ", "Plon ") and the line number.
std::string DiveListEntryText(std::string prefix, const std::string& diveWord, int lineNumber);

// The profile file beside a dive list: its final ".CSV" replaced by "$PRO.CSV". Empty for a name that does
// not end in ".CSV" (upper case).
std::string ProfilePartnerName(const std::string& diveListName);
// A dive list's name holds no "$" but perhaps as its last character (a profile file is no dive list).
bool IsDiveListName(const std::string& fileName);

struct SegmentRange {
    bool Found = false;
    int First = 0;  // line numbers, both included
    int Last = 0;
};
// The last run of consecutive indexed lines whose first field (up to the first comma) is exactly the key in
// decimal; every indexed line is examined.
SegmentRange FindDiveSegments(std::string_view bytes, const ImportFileState& state, int key);

using DepthTextReader = float (*)(const std::string& text);
// The depth of each line of the range (field 3, read with `readDepth`; 0 when the line has fewer than three
// commas) into the samples, their largest into the maximum depth and their number (at most 648) into the
// sample count. The text after a line's last comma is never used.
void ReadSegmentDepths(std::string_view bytes, const ImportFileState& state, const SegmentRange& range,
                       DepthTextReader readDepth, ProfileSampleArrays& samples);

}  // namespace imports
