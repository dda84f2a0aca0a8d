#include "import/computers/CsvExportList.h"

#include "common/NumberConversion.h"
#include "common/Reporter.h"
#include "vcl/Exceptions.h"

using namespace common;

namespace imports {

const Text3 CsvDiveWord{"Imm. ", "Dive ", "Plon "};

namespace {

// A segment's depth: a field of a number's characters that is still no number ("", "-", "1-2") is told as the float
// reader tells a refused one and reads 0, so that one damaged line never stops the dive.
float SegmentDepth(const std::string& text) {
    try {
        return TextToFloat(text);
    } catch (const vcl::ConvertError&) {
        Report(MakeFinding(FindingKind::RefusedInput, ">" + text + "< it is not a valid float number"));
        return 0;
    }
}

}  // namespace

std::vector<std::string> ListCsvExportEntries(std::string_view bytes, std::size_t fileSize) {
    std::vector<std::string> prefixes;
    IndexFileLines(bytes, fileSize, FileState(), &prefixes);
    const std::string word = Pick(CsvDiveWord);
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < prefixes.size(); ++i)
        entries.push_back(DiveListEntryText(prefixes[i], word, static_cast<int>(i) + 1));
    return entries;
}

bool ReadCsvExportDive(std::string_view profileBytes, std::size_t fileSize, int key, ProfileSampleArrays& samples) {
    ImportFileState& state = FileState();
    IndexFileLines(profileBytes, fileSize, state);
    const SegmentRange range = FindDiveSegments(profileBytes, state, key);
    ReadSegmentDepths(profileBytes, state, range, &SegmentDepth, samples);
    return range.Found;
}

}  // namespace imports
