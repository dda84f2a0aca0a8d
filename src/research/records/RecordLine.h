#pragma once
// The in-memory layout every research record shares, and the file form of one record: one line of values joined
// by TAB, each in double quotes (quoted form) or bare and followed by a tail of entries (unquoted form), written
// whole with CR LF; the diver, dive-form and day-form lines pass the line scrambler.
#include <array>
#include <cstdint>
#include <string>

namespace research {

inline constexpr int kRecordFieldCount = 127;

using RecordValues = std::array<std::string, kRecordFieldCount>;

// The leading part of every record class: values, captions ("short|hint"), visibility and tab order of each
// field, and how many fields the record uses.
struct FieldTableRecord {
    RecordValues values{};
    RecordValues captions{};
    std::array<std::uint8_t, kRecordFieldCount> shown{};
    std::array<std::int16_t, kRecordFieldCount> tabPositions{};
    std::int32_t fieldCount = 0;
};

enum class RecordLineForm { Quoted, Unquoted };

// How a reader takes the file's text: its first line, or all its lines joined without separator.
enum class RecordTake { FirstLine, AllLines };

// A value as it goes into a line: TAB, CR, LF and NUL become blanks, since a TAB would shift every later field
// and a line break would cut the record.
std::string RecordSafeValue(const std::string& value);

// The line of values[0] .. values[fieldCount - 1]; the unquoted form is followed by `tailCount` tail entries
// (values[fieldCount] onward, each after one TAB).
std::string BuildRecordLine(const RecordValues& values, int fieldCount, RecordLineForm form, int tailCount = 0);

// Splits a line into values: a TAB starts the next value; values after the last read keep what they hold, and
// at most 127 are stored. The quoted form strips each value read of its outer characters ("" reads empty).
void SplitRecordLine(const std::string& text, RecordValues& values, RecordLineForm form);

// Writes one line ended by CR LF as the whole file, through a temporary file renamed over the old one.
// `ownerOnly` leaves the file readable by the user only.
bool WriteRecordFile(const std::string& path, const std::string& line, bool ownerOnly = false);

// The text of a record file as its reader takes it. False when the file is missing or unreadable (`text` is then
// empty); a file with no line gives an empty text.
bool ReadRecordText(const std::string& path, RecordTake take, std::string& text);

// Reads a plain record file into values: nothing happens for a missing file; a file with no line empties every
// value. True when the file was read.
bool LoadRecordFile(const std::string& path, RecordValues& values, RecordLineForm form, RecordTake take);

}  // namespace research
