#pragma once
// The memory log of one family of dive computers (".log"): a binary copy of the computer's dive memory,
// little-endian. Bytes 6-7 hold the number of dives recorded; the two bytes at offset 12 are the dive marker,
// and a dive record starts wherever that byte pair occurs, up to the file's last two bytes, which belong to no
// dive. Each record starts with the marker, the dive's day and its start time in minutes.
// The scan is pure (bytes in, tables and dives out) so that it can be fuzzed; the list texts are built apart.
#include <cstdint>
#include <string_view>
#include <vector>

#include "import/roads/ImportFileState.h"

namespace imports {

inline constexpr std::size_t LogCountOffset = 6;
inline constexpr std::size_t LogMarkerOffset = 12;
inline constexpr std::size_t LogHeaderSize = 14;  // up to and with the first dive's marker
inline constexpr int LogShortestUsableDive = 10;
inline constexpr int LogDayNumberBase = 715476;  // day number of a DiveDate of 0
inline constexpr int LogLastMinuteOfDay = 1439;

// The first eight bytes of a dive record.
struct LogDiveHead {
    std::int16_t FileHeader = 0;
    std::int16_t DiveDate = 0;  // days after LogDayNumberBase
    std::int16_t UnoShort = 0;
    std::int16_t DiveTime = 0;  // minutes after midnight
};

// A dive the scan found usable, in list order.
struct LoggedDive {
    int Number = 0;  // dive number in the file, from 1
    LogDiveHead Head;
};

struct MemoryLogScan {
    std::vector<LoggedDive> Listed;
    // False when the file records more dives than are usable (the file is defective).
    bool Accepted = false;
};

// Checks dive k of the tables against the bytes: true when it is unusable (shorter than 10 bytes, a day
// after `today` or an impossible day, a start time outside 0 to 1,439). Sets the decoder's reading state of
// `state` (offset 0, length with extras, cursor after the bytes read) and gives the head it read in `head`.
// A dive whose bytes lie outside `bytes` counts as unusable.
bool CheckLogDiveRecord(std::string_view bytes, int k, int todayDayNumber, ImportFileState& state, LogDiveHead& head);

// Scans the file's bytes: sets the extension key "log", the recorded dive count, the per-dive tables, the
// count of records found (SelectedDiveNumber) and of usable dives (ListedDiveCount). A file shorter than its
// 14-byte header holds no dive; marker pairs past dive 65,535 count as data of the last dive.
MemoryLogScan ScanMemoryLog(std::string_view bytes, int todayDayNumber, ImportFileState& state);

}  // namespace imports
