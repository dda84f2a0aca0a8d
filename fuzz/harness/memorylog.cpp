// The memory-log scan: any bytes as a dive computer's ".log". Every dive record lies inside the file and the
// records follow each other; the list holds the usable dives in file order, each with a time of day and a day
// not after "today"; the list map points at them; the file is refused exactly when it records more dives than
// are usable; a dive read again with its credited bytes stays inside the file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "Check.h"
#include "import/computers/MemoryLogFile.h"

using namespace imports;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto state = std::make_unique<ImportFileState>();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const int today = LogDayNumberBase + 20000;
    const MemoryLogScan scan = ScanMemoryLog(bytes, today, *state);
    const DiveTables& t = state->Tables;
    const int records = state->SelectedDiveNumber;

    FUZZ_CHECK(records >= 0 && records < DiveTableSize);
    FUZZ_CHECK(state->ListedDiveCount == static_cast<int>(scan.Listed.size()));
    FUZZ_CHECK(state->ListedDiveCount <= records);
    FUZZ_CHECK(scan.Accepted == !(state->ImportDiveCount > state->ListedDiveCount));
    long long previousEnd = 0;
    for (int k = 1; k <= records; ++k) {
        FUZZ_CHECK(t.DiveStartOffsets[k] >= previousEnd);
        FUZZ_CHECK(t.DiveLengths[k] >= 0);
        previousEnd = static_cast<long long>(t.DiveStartOffsets[k]) + t.DiveLengths[k];
        FUZZ_CHECK(previousEnd + (k == records ? 2 : 0) <= static_cast<long long>(size));
        FUZZ_CHECK(t.ListToDiveMap[k] >= 1 && t.ListToDiveMap[k] <= records);
    }
    int previous = 0;
    for (std::size_t i = 0; i < scan.Listed.size(); ++i) {
        const LoggedDive& d = scan.Listed[i];
        FUZZ_CHECK(d.Number > previous && d.Number <= records);
        previous = d.Number;
        FUZZ_CHECK(t.ListToDiveMap[i + 1] == d.Number);
        FUZZ_CHECK(d.Head.DiveTime >= 0 && d.Head.DiveTime <= LogLastMinuteOfDay);
        FUZZ_CHECK(d.Head.DiveDate >= 0 && LogDayNumberBase + d.Head.DiveDate <= today);
        FUZZ_CHECK(t.DiveLengths[d.Number] >= LogShortestUsableDive);
    }
    for (int k = 1; k <= records; ++k) {
        LogDiveHead head;
        CheckLogDiveRecord(bytes, k, today, *state, head);
        FUZZ_CHECK(static_cast<long long>(t.DiveStartOffsets[k]) + state->CurrentDiveLength <=
                   static_cast<long long>(size));
        FUZZ_CHECK(state->DecoderCursor == 0 || state->DecoderCursor == 8);
    }
    return 0;
}
