#pragma once
// The records table "record.txt" of a session: one coded row for each day on which a diver dived (a further row
// for each further group of up to three dives of the same date), 225 columns joined by the byte 0xA7. A row is
// made from the day line, a TAB-separated text of quoted values whose positions are coded one by one: kept,
// replaced by a code (with companion columns), left out, or moved into the 36 Doppler columns at the row's end.
#include <array>
#include <string>
#include <vector>

namespace research {

inline constexpr int kRecordsTableColumns = 225;
inline constexpr char kRecordsTableSeparator = '\xA7';
inline constexpr int kDopplerColumnCount = 36;
// The dive-form values of one dive in the day line: dive-field numbers 1 to 87.
inline constexpr int kDiveFieldCount = 87;
// The positions of the diver and day values, before the first dive's fields.
inline constexpr int kDayPositionCount = 50;

using DopplerColumns = std::array<std::string, kDopplerColumnCount>;

// What a row takes of the diver record.
struct RecordsTableDiver {
    std::string DiverKey;
    std::string DisplayName;
    std::array<std::string, 4> Codes{};  // values 0 to 3: operator, diver, base code, dive computer
    std::string ComputerFilesText;       // the dive-computer file names, each followed by a blank
};

// The rule of one of the positions 1 to 50 (medication marks after the rearrangement included): the value with its
// quotes in, the replacement out; the empty text leaves the position out of the row.
std::string CodeDayPosition(int position, const std::string& value);
// Positions 19 to 48 (1-based in `positions`, entry 0 unused): the fifteen medication marks brought into the data
// centre's order on the odd positions, the names emptied.
void RearrangeMedications(std::vector<std::string>& positions);
// The rule of dive-field number `field` (1 to 87) of the row's dive `dive` (0 to 2). `bottomMix` is the dive's
// bottom-mix position as already coded (read by the partial pressure). A Doppler value goes into `doppler` and
// leaves the position out. Companions are joined to the code by TAB.
std::string CodeDivePosition(int field, int dive, const std::string& value, const std::string& bottomMix,
                             DopplerColumns& doppler);
// The Doppler column (0 to 35) of a Doppler dive-field number (70 to 81) of the row's dive.
int DopplerColumnOf(int field, int dive);

// One row as a list of columns, each still with the quotes of its value; and its date for reports.
struct RecordsTableRow {
    std::vector<std::string> Columns;
    std::string Date;  // dd/mm/yyyy
};
// The day line of a dive: the diver's values, the date, then the day-form line and the dive line from the end of
// their day key.
std::string StartDayLine(const std::string& dayFormLine, const std::string& diveLine, const RecordsTableDiver& diver);
// The coding of one day line with `dives` dives (1 to 3): positions split, rearranged, coded, padded, then the
// dive-computer files and the Doppler columns.
RecordsTableRow CodeDayLine(const std::string& dayLine, int dives, const RecordsTableDiver& diver);
// The rows of one diver: his dive lines grouped into days of up to three dives, each day with its day form.
std::vector<RecordsTableRow> BuildRecordsRows(const std::vector<std::string>& dayLines,
                                              const std::vector<std::string>& diveLines,
                                              const RecordsTableDiver& diver);
// The row's text before scrambling: a 0xA7 inside a value made a blank, the key of column 2 shown as the display
// name, quotes dropped and the columns joined by 0xA7.
std::string JoinRecordsRow(const RecordsTableRow& row, const RecordsTableDiver& diver);

}  // namespace research
