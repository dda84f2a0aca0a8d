// The dive-computer CSV export: any bytes as a dive list or a profile file. Every indexed line lies inside the
// bytes and is followed by its CR LF, one list entry per line; the segments found for a key are a run of
// indexed lines whose first field is the key; their depths are at most 648, none above the maximum. The import's own
// reader of the depths never raises, whatever a depth field holds, and gives as many finite depths.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Check.h"
#include "LanguageStandIn.h"
#include "common/Reporter.h"
#include "import/computers/CsvExportFile.h"
#include "import/computers/CsvExportList.h"

using namespace imports;

namespace {

// Deterministic and locale-free: the depth stands for the length of its text.
float LengthAsDepth(const std::string& text) {
    return static_cast<float>(text.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto state = std::make_unique<ImportFileState>();
    if (size < 1)
        return 0;
    // The first byte: a short read (the file bigger than the bytes held) and the key looked for.
    const std::size_t fileSize = size - 1 + (data[0] & 0x0F);
    const int key = data[0] >> 4;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    std::vector<std::string> prefixes;
    IndexFileLines(bytes, fileSize, *state, &prefixes);
    const int count = state->ImportDiveCount;
    FUZZ_CHECK(count >= 0 && count < DiveTableSize);
    FUZZ_CHECK(static_cast<int>(prefixes.size()) == count);
    for (int n = 1; n <= count; ++n) {
        const long long end = static_cast<long long>(state->Tables.DiveStartOffsets[n]) + state->Tables.DiveLengths[n];
        FUZZ_CHECK(state->Tables.DiveLengths[n] >= 0);
        FUZZ_CHECK(end + 2 <= static_cast<long long>(bytes.size()));
        FUZZ_CHECK(bytes[end] == '\r' && bytes[end + 1] == '\n');
        FUZZ_CHECK(prefixes[n - 1].size() <= CsvEntryPrefixLength);
        const std::string entry = DiveListEntryText(prefixes[n - 1], "Dive ", n);
        FUZZ_CHECK(entry.size() >= 7);
    }

    const SegmentRange range = FindDiveSegments(bytes, *state, key);
    ProfileSampleArrays samples;
    ReadSegmentDepths(bytes, *state, range, &LengthAsDepth, samples);
    if (!range.Found) {
        FUZZ_CHECK(samples.SampleCount == 0);
        return 0;
    }
    FUZZ_CHECK(range.First >= 1 && range.First <= range.Last && range.Last <= count);
    const std::string keyText = std::to_string(key);
    for (int j = range.First; j <= range.Last; ++j) {
        const std::string_view line = bytes.substr(state->Tables.DiveStartOffsets[j], state->Tables.DiveLengths[j]);
        FUZZ_CHECK(line.substr(0, line.find(',')) == keyText);
    }
    FUZZ_CHECK(samples.SampleCount == std::min(range.Last - range.First + 1, ImportedSampleCapacity));
    for (int k = 0; k < samples.SampleCount; ++k)
        FUZZ_CHECK(samples.SampleDepths[k] >= 0 && samples.SampleDepths[k] <= samples.MaxDepth);

    common::CollectedFindings found;
    static ProfileSampleArrays read;
    FUZZ_CHECK(ReadCsvExportDive(bytes, fileSize, key, read));
    FUZZ_CHECK(read.SampleCount == samples.SampleCount);
    for (int k = 0; k < read.SampleCount; ++k)
        FUZZ_CHECK(std::isfinite(read.SampleDepths[k]) && read.SampleDepths[k] <= read.MaxDepth);
    return 0;
}
