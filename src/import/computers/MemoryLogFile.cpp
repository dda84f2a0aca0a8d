/*
 * Cuts a log's bytes into dive records and keeps those that can be listed. ScanMemoryLog opens a
 * table entry at each marker pair and passes the entry before it, now complete, to
 * CheckLogDiveRecord, which tests length, day and start time. Both work on the tables in
 * ImportFileState, so a dive's start and length must stand there before its check.
 */
#include "import/computers/MemoryLogFile.h"

namespace imports {

namespace {

// Does no bounds check: the caller must know that at + 1 lies inside the bytes. The bytes 0x34
// 0x12 give 4660, and 0xFF 0xFF give -1.
std::int16_t WordAt(std::string_view bytes, std::size_t at) {
    const auto low = static_cast<unsigned char>(bytes[at]);
    const auto high = static_cast<unsigned char>(bytes[at + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

}  // namespace

bool CheckLogDiveRecord(std::string_view bytes, int k, int todayDayNumber, ImportFileState& state, LogDiveHead& head) {
    head = {};
    if (k < 0 || k >= DiveTableSize)
        return true;
    DiveTables& t = state.Tables;
    const long long length = static_cast<long long>(t.DiveLengths[k]) + t.DiveLengthExtras[k];
    // Set before the length test, so a dive that is too short still leaves its length here, with
    // the cursor at 0.
    state.CurrentDiveOffset = 0;
    state.CurrentDiveLength = static_cast<std::int32_t>(length);
    state.DecoderCursor = 0;
    if (length < LogShortestUsableDive)
        return true;
    const long long start = t.DiveStartOffsets[k];
    if (start < 0 || start + 8 > static_cast<long long>(bytes.size()))
        return true;
    const auto at = static_cast<std::size_t>(start);
    head.FileHeader = WordAt(bytes, at);
    head.DiveDate = WordAt(bytes, at + 2);
    head.UnoShort = WordAt(bytes, at + 4);
    head.DiveTime = WordAt(bytes, at + 6);
    state.DecoderCursor = 8;
    // The day field is taken as unsigned: a negative value, and 32,767 itself, are no date.
    const bool badDay =
        static_cast<std::uint16_t>(head.DiveDate) >= 32767 || todayDayNumber < LogDayNumberBase + head.DiveDate;
    const bool badTime = head.DiveTime < 0 || head.DiveTime > LogLastMinuteOfDay;
    return badDay || badTime;
}

MemoryLogScan ScanMemoryLog(std::string_view bytes, int todayDayNumber, ImportFileState& state) {
    MemoryLogScan scan;
    DiveTables& t = state.Tables;
    state.ImportExtensionKey = "log";
    state.ImportDiveCount = bytes.size() >= LogCountOffset + 2 ? WordAt(bytes, LogCountOffset) : 0;
    state.SelectedDiveNumber = 0;
    state.ListedDiveCount = 0;
    t.ListToDiveMap[0] = 0;
    t.DiveStartOffsets[0] = 0;
    t.DiveLengths[0] = 0;
    t.DiveLengthExtras[0] = 0;

    auto check = [&](int d) {
        LogDiveHead head;
        if (!CheckLogDiveRecord(bytes, d, todayDayNumber, state, head)) {
            ++state.ListedDiveCount;
            t.ListToDiveMap[state.ListedDiveCount] = d;
            scan.Listed.push_back({d, head});
        } else if (state.ListedDiveCount != 0) {
            // The bytes of an unusable dive go with the dive before it, usable or not.
            t.DiveLengthExtras[d - 1] += t.DiveLengths[d];
        }
    };

    if (bytes.size() >= LogHeaderSize) {
        const char marker0 = bytes[LogMarkerOffset];
        const char marker1 = bytes[LogMarkerOffset + 1];
        int current = 0;
        // The last byte only ever completes a marker pair; the final two bytes are no dive's.
        for (std::size_t p = 0; p + 1 < bytes.size(); ++p) {
            // A marker's first byte is counted for the dive before it, yet the length comes out as
            // the distance between markers: with markers at 12 and 112, dive 1 counts bytes 13 to
            // 112, which is 100.
            ++t.DiveLengths[current];
            if (bytes[p] == marker0 && bytes[p + 1] == marker1 && current + 1 < DiveTableSize) {
                const int k = current + 1;
                state.SelectedDiveNumber = k;
                t.ListToDiveMap[k] = k;
                t.DiveStartOffsets[k] = static_cast<std::int32_t>(p);
                t.DiveLengths[k] = 0;
                t.DiveLengthExtras[k] = 0;
                // A dive's length is final only at the next marker, so the check runs one dive
                // behind. Entry 0 holds the bytes before the first marker and is no dive.
                if (k >= 2)
                    check(k - 1);
                current = k;
            }
        }
        if (current >= 1)
            check(current);
    }
    // Listing more dives than recorded is accepted; 20 recorded with 18 listed is not.
    scan.Accepted = !(state.ImportDiveCount > state.ListedDiveCount);
    return scan;
}

}  // namespace imports
