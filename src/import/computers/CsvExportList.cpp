/*
 * Runs the line functions of the CSV export on the shared FileState(), once for the dive list and
 * once for the profile file. Each call overwrites the line tables of the one before.
 */
#include "import/computers/CsvExportList.h"

#include "common/NumberConversion.h"

using namespace common;

namespace imports {

const Text3 CsvDiveWord{"Imm. ", "Dive ", "Plon "};

std::vector<std::string> ListCsvExportEntries(std::string_view bytes, std::size_t fileSize) {
    std::vector<std::string> prefixes;
    IndexFileLines(bytes, fileSize, FileState(), &prefixes);
    const std::string word = Pick(CsvDiveWord);
    std::vector<std::string> entries;
    // Prefix i belongs to line i + 1, the number the entry shows.
    for (std::size_t i = 0; i < prefixes.size(); ++i)
        entries.push_back(DiveListEntryText(prefixes[i], word, static_cast<int>(i) + 1));
    return entries;
}

bool ReadCsvExportDive(std::string_view profileBytes, std::size_t fileSize, int key, ProfileSampleArrays& samples) {
    ImportFileState& state = FileState();
    IndexFileLines(profileBytes, fileSize, state);
    const SegmentRange range = FindDiveSegments(profileBytes, state, key);
    // A damaged line's depth reads 0, with a report: one line never stops the dive.
    ReadSegmentDepths(profileBytes, state, range, &StoredTextToFloat, samples);
    // Even without a match the sample count and maximum depth were reset, so no earlier dive's
    // depths remain counted.
    return range.Found;
}

}  // namespace imports
