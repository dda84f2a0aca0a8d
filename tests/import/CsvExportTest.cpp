#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "import/computers/CsvExportFile.h"
#include "import/computers/CsvExportList.h"
#include "import/computers/CsvExportProfile.h"
#include "support/fixture.h"

using namespace common;
using namespace imports;

namespace {

float ReadPlain(const std::string& text) {
    return text.empty() ? -1.0f : std::stof(text);
}

// A dive list of two dives with the export's quoting, and its profile file: dive 11 in three segments, dive 12
// in two, then dive 11 again in a later run of two.
const std::string DiveList =
    "11,\"Dive 7\",\"2016-01-31\",\"10:30:00\",1,7,2400\r\n"
    "12,\"Dive 8\",\"2016-02-01\",\"09:05:00\",1,8,1800\r\n";
const std::string ProfileFile =
    "11,1,3.5,0,0,0,0,0,0,0,0,0,0,0,x\r\n"
    "11,2,12.25,0\r\n"
    "11,3,7,0\r\n"
    "12,1,4,0\r\n"
    "12,2,bad,0\r\n"
    "11,1,20,0\r\n"
    "11,2,0,0\r\n";

class CsvExportTest : public PelagorTest {
protected:
    std::unique_ptr<ImportFileState> state = std::make_unique<ImportFileState>();
};

}  // namespace

TEST_F(CsvExportTest, LinesEndedByCrLfAreIndexedAndTheRestIsNoLine) {
    struct Case {
        std::string bytes;
        int count;
        std::vector<int> starts, lengths;
    } cases[] = {
        {"", 0, {}, {}},
        {"no line end at all", 0, {}, {}},
        {"a\r\nbb\r\nccc", 2, {0, 3}, {1, 2}},
        {"a\r\nbb\r\n", 2, {0, 3}, {1, 2}},
        {"\r\n\r\n", 2, {0, 2}, {0, 0}},
        {"a\rb\nc\r\n", 1, {0}, {5}},
    };
    for (const Case& c : cases) {
        IndexFileLines(c.bytes, c.bytes.size(), *state);
        EXPECT_EQ(state->ImportDiveCount, c.count) << c.bytes;
        for (int n = 1; n <= c.count; ++n) {
            EXPECT_EQ(state->Tables.DiveStartOffsets[n], c.starts[n - 1]) << c.bytes << " " << n;
            EXPECT_EQ(state->Tables.DiveLengths[n], c.lengths[n - 1]) << c.bytes << " " << n;
        }
    }
}

TEST_F(CsvExportTest, ListEntriesShowTheQuotedFieldsOfEachLinesFirst32Bytes) {
    shared::State().Language.LanguageIndex = 1;
    std::vector<std::string> entries = ListCsvExportEntries(DiveList, DiveList.size());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], "Dive 7 2016-  Dive 1");
    EXPECT_EQ(entries[1], "Dive 8 2016-  Dive 2");
    EXPECT_EQ(FileState().ImportDiveCount, 2);

    struct Case {
        std::string prefix, entry;
    } cases[] = {
        {"plain,text", "plain,text Plon 4"},
        {"1,\"only one quote", "only one quote Plon 4"},
        {"1,\"a\",\"bc\"", "a bc\"  Plon 4"},
    };
    shared::State().Language.LanguageIndex = 2;
    for (const Case& c : cases)
        EXPECT_EQ(DiveListEntryText(c.prefix, Pick(CsvDiveWord), 4), c.entry);

    // A short line shows the start of the next; a NUL adds nothing; later lines take their prefix only before
    // the file's last 8 bytes.
    const std::string bytes = std::string("1,a\0b\r\n", 7) + "2,abcdefghij\r\n";
    std::vector<std::string> prefixes;
    IndexFileLines(bytes, bytes.size(), *state, &prefixes);
    ASSERT_EQ(prefixes.size(), 2u);
    EXPECT_EQ(prefixes[0], "1,ab\r\n2,abcdefghij\r\n");
    EXPECT_EQ(prefixes[1], "2,abcd");
}

TEST_F(CsvExportTest, SegmentsOfADiveAreItsLastRunOfLinesCarryingItsKey) {
    IndexFileLines(ProfileFile, ProfileFile.size(), *state);
    struct Case {
        std::string bytes;
        int key;
        bool found;
        int first, last;
    } cases[] = {
        {ProfileFile, 12, true, 4, 5},
        {ProfileFile, 11, true, 6, 7},  // the later run, up to the last line
        {ProfileFile, 13, false, 0, 0},
        {"1,0\r\n123,1\r\n", 123, true, 2, 2},  // a single line that is the last one
        {"0123,1\r\n123 ,1\r\n123\r\n", 123, true, 3, 3},
        {"123,1", 123, false, 0, 0},  // no line end: no line
    };
    for (const Case& c : cases) {
        IndexFileLines(c.bytes, c.bytes.size(), *state);
        const SegmentRange r = FindDiveSegments(c.bytes, *state, c.key);
        EXPECT_EQ(r.Found, c.found) << c.bytes << " " << c.key;
        if (c.found) {
            EXPECT_EQ(r.First, c.first) << c.bytes << " " << c.key;
            EXPECT_EQ(r.Last, c.last) << c.bytes << " " << c.key;
        }
    }
}

TEST_F(CsvExportTest, TheThirdFieldOfEachSegmentIsADepthSample) {
    const std::string bytes =
        "5,1,3.5,x\r\n"
        "5,2,12.25,0\r\n"
        "5,2\r\n"      // fewer than three commas
        "5,2,9.5\r\n"  // the text after the last comma is not used
        "5,2,,0\r\n"   // an empty depth goes to the reader as it is
        "5,2,3,\r\n";  // a line's last byte, here its third comma, is never examined
    IndexFileLines(bytes, bytes.size(), *state);
    ProfileSampleArrays samples;
    ReadSegmentDepths(bytes, *state, FindDiveSegments(bytes, *state, 5), &ReadPlain, samples);
    EXPECT_EQ(samples.SampleCount, 6);
    const float expected[] = {3.5f, 12.25f, 0, 0, -1, 0};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(samples.SampleDepths[k], expected[k]) << k;
    EXPECT_EQ(samples.MaxDepth, 12.25f);

    // At most 648 samples; a range that was not found reads nothing.
    std::string many;
    for (int k = 0; k < 700; ++k)
        many += "5,1," + std::to_string(k % 50) + ",0\r\n";
    IndexFileLines(many, many.size(), *state);
    ReadSegmentDepths(many, *state, FindDiveSegments(many, *state, 5), &ReadPlain, samples);
    EXPECT_EQ(samples.SampleCount, 648);
    EXPECT_EQ(samples.MaxDepth, 49);
    ReadSegmentDepths(many, *state, SegmentRange{}, &ReadPlain, samples);
    EXPECT_EQ(samples.SampleCount, 0);
}

TEST_F(CsvExportTest, TheChosenDivesDepthsComeFromTheProfileFileAndABadDepthIsReported) {
    ProfileSampleArrays samples;
    CollectedFindings found;
    EXPECT_TRUE(ReadCsvExportDive(ProfileFile, ProfileFile.size(), 12, samples));
    EXPECT_EQ(samples.SampleCount, 2);
    EXPECT_EQ(samples.SampleDepths[0], 4.0f);
    EXPECT_EQ(found.Findings().size(), 1u);  // "bad"
    EXPECT_EQ(FileState().ImportDiveCount, 7);
    EXPECT_FALSE(ReadCsvExportDive(ProfileFile, ProfileFile.size(), 99, samples));
    EXPECT_EQ(samples.SampleCount, 0);

    // A depth of a number's characters that is still none (empty, a lone minus, two numbers) raised the platform's
    // conversion error out of the import: each is told and reads 0, and the dive's other depths stand.
    const std::string damaged = "7,1,,0\r\n7,2,-,0\r\n7,3,1-2,0\r\n7,4,12.5 ,0\r\n7,5,6,0\r\n8,1,1,0\r\n";
    CollectedFindings told;
    ASSERT_NO_THROW(EXPECT_TRUE(ReadCsvExportDive(damaged, damaged.size(), 7, samples)));
    ASSERT_EQ(samples.SampleCount, 5);
    const float depths[] = {0, 0, 0, 12.5f, 6};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(samples.SampleDepths[k], depths[k]) << k;
    EXPECT_EQ(samples.MaxDepth, 12.5f);
    ASSERT_EQ(told.Findings().size(), 3u);
    EXPECT_EQ(told.Findings()[2].Text.It, ">1-2< it is not a valid float number");
}

TEST_F(CsvExportTest, TheProfileFileIsTheDiveListsNameWithItsFinalCsvReplaced) {
    struct Case {
        const char* list;
        const char* partner;
    } cases[] = {
        {"D:/Log/Export.CSV", "D:/Log/Export$PRO.CSV"},
        {"A.CSV.CSV", "A.CSV$PRO.CSV"},
        {"/Data.CSV/Export.CSV", "/Data.CSV/Export$PRO.CSV"},
        {"Export.csv", ""},
        {"Export", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProfilePartnerName(c.list), c.partner) << c.list;
    EXPECT_TRUE(IsDiveListName("Export.CSV"));
    EXPECT_TRUE(IsDiveListName("Export.CSV$"));
    EXPECT_FALSE(IsDiveListName("Export$PRO.CSV"));
}

TEST_F(CsvExportTest, LineEndsPastTheTablesArePartOfTheLastLine) {
    std::string bytes;
    for (int k = 0; k < DiveTableSize + 2; ++k)
        bytes += "\r\n";
    IndexFileLines(bytes, bytes.size(), *state);
    EXPECT_EQ(state->ImportDiveCount, DiveTableSize - 2);
    EXPECT_EQ(state->SelectedDiveNumber, DiveTableSize - 1);
    EXPECT_EQ(state->Tables.DiveStartOffsets[DiveTableSize - 1], 2 * (DiveTableSize - 2));
}
