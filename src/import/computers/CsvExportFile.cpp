/*
 * Cuts an export into numbered lines, makes the list entries from them and gathers the depths of
 * one dive. IndexFileLines writes the line starts, lengths and count into the file state.
 * FindDiveSegments and ReadSegmentDepths look lines up there, so they need the same bytes that
 * were indexed last. The range found by the first tells the second which lines to read.
 */
#include "import/computers/CsvExportFile.h"

#include <algorithm>

namespace imports {

namespace {

// The first 32 bytes from `start`, below `limit`; a NUL byte adds nothing.
std::string PrefixAt(std::string_view bytes, std::size_t start, std::size_t limit) {
    // A NUL still uses up one of the 32 places, so the prefix can come out shorter.
    std::string prefix;
    const std::size_t end = std::min({start + CsvEntryPrefixLength, limit, bytes.size()});
    for (std::size_t i = start; i < end; ++i)
        if (bytes[i] != '\0')
            prefix += bytes[i];
    return prefix;
}

// A line's bytes as the tables give them, kept inside the buffer whatever the tables hold.
std::string_view LineAt(std::string_view bytes, const ImportFileState& state, int line) {
    const long long start = state.Tables.DiveStartOffsets[line];
    const long long length = state.Tables.DiveLengths[line];
    if (start < 0 || length <= 0 || start >= static_cast<long long>(bytes.size()))
        return {};
    // A length that runs past the buffer is cut by substr; only a start beyond the end would
    // throw, and that is refused above.
    return bytes.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
}

}  // namespace

void IndexFileLines(std::string_view bytes, std::size_t fileSize, ImportFileState& state,
                    std::vector<std::string>* prefixes) {
    DiveTables& t = state.Tables;
    int line = 1;
    state.SelectedDiveNumber = line;
    t.DiveStartOffsets[1] = 0;
    t.DiveLengths[1] = 0;
    state.ImportDiveCount = 0;
    // A 100-byte file gives 92, so a line starting at 80 shows at most 12 bytes. The test keeps
    // the unsigned subtraction from wrapping in tiny files.
    const std::size_t laterLimit = fileSize > CsvEntryTailGuard ? fileSize - CsvEntryTailGuard : 0;
    std::string pending;
    if (prefixes) {
        prefixes->clear();
        pending = PrefixAt(bytes, 0, bytes.size());
    }
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        ++t.DiveLengths[line];
        if (bytes[i] == '\r' && bytes[i + 1] == '\n' && line + 1 < DiveTableSize) {
            state.ImportDiveCount = line;
            // The CR was counted at the top of the loop and is taken off again: "ab" before CR LF
            // reaches 3 and ends at 2.
            --t.DiveLengths[line];
            ++line;
            // Ends one past the last counted line, so a caller must save the chosen dive before
            // indexing another file.
            state.SelectedDiveNumber = line;
            t.DiveStartOffsets[line] = static_cast<std::int32_t>(i + 2);
            t.DiveLengths[line] = -1;  // the LF, counted at the next position, makes it 0
            if (prefixes) {
                prefixes->push_back(pending);
                pending = PrefixAt(bytes, i + 2, laterLimit);
            }
        }
    }
}

std::string DiveListEntryText(std::string prefix, const std::string& diveWord, int lineNumber) {
    const std::size_t quote = prefix.find('"');
    if (quote != std::string::npos)
        prefix = prefix.substr(quote + 1);
    const std::size_t group = prefix.find("\",\"");
    if (group != std::string::npos)
        prefix = prefix.substr(0, group) + " " + prefix.substr(group + 3, 5) + " ";
    return prefix + " " + diveWord + std::to_string(lineNumber);
}

std::string ProfilePartnerName(const std::string& diveListName) {
    static const std::string extension = ".CSV";
    // The size test comes first because the subtraction after it would wrap for a shorter name.
    if (diveListName.size() < extension.size() ||
        diveListName.compare(diveListName.size() - extension.size(), extension.size(), extension) != 0)
        return {};
    return diveListName.substr(0, diveListName.size() - extension.size()) + "$PRO.CSV";
}

bool IsDiveListName(const std::string& fileName) {
    // The first "$" decides, so "A$B$" is refused although it ends in one.
    const std::size_t dollar = fileName.find('$');
    return dollar == std::string::npos || dollar + 1 == fileName.size();
}

SegmentRange FindDiveSegments(std::string_view bytes, const ImportFileState& state, int key) {
    const std::string keyText = std::to_string(key);
    SegmentRange range;
    bool inRun = false;
    const int count = std::min(state.ImportDiveCount, DiveTableSize - 1);
    for (int j = 1; j <= count; ++j) {
        const std::string_view line = LineAt(bytes, state, j);
        const std::string_view first = line.substr(0, line.find(','));
        if (first == keyText) {
            if (!inRun) {
                inRun = true;
                range.Found = true;
                range.First = j;
            }
            range.Last = j;
        } else {
            inRun = false;
        }
    }
    return range;
}

void ReadSegmentDepths(std::string_view bytes, const ImportFileState& state, const SegmentRange& range,
                       DepthTextReader readDepth, ProfileSampleArrays& samples) {
    samples.MaxDepth = 0;
    samples.SampleCount = 0;
    if (!range.Found)
        return;
    // Capping the last line keeps the sample index, j - range.First, inside the array.
    const int last = std::min({range.Last, range.First + ImportedSampleCapacity - 1, DiveTableSize - 1});
    for (int j = range.First; j <= last; ++j) {
        float& depth = samples.SampleDepths[j - range.First];
        depth = 0;
        const std::string_view line = LineAt(bytes, state, j);
        std::string field;
        int fields = 0;
        // The line's last byte is never examined.
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            if (line[i] == ',') {
                // A field is complete at the comma that ends it: in 7,1,12.5,x the third comma
                // hands over 12.5.
                if (++fields == CsvDepthField)
                    depth = readDepth(field);
                field.clear();
            } else if (field.size() < CsvFieldLimit) {
                field += line[i];
            }
        }
        samples.MaxDepth = std::max(samples.MaxDepth, depth);
    }
    samples.SampleCount = static_cast<std::int16_t>(std::max(0, last - range.First + 1));
}

}  // namespace imports
