#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MemoryLogRecord.h"
#include "common/DateTexts.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "import/computers/MemoryLogFile.h"
#include "import/computers/MemoryLogList.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportState.h"
#include "support/fixture.h"
#include "vcl/DateUtils.h"

using namespace common;
using namespace imports;

namespace {

// The fixtures are written byte by byte: a 12-byte header (dive count at 6-7), dive records that start with
// the marker A5 5A, and two trailing bytes that belong to no dive.
const char M0 = '\xA5', M1 = '\x5A';
const int LogToday = 740000;  // a day number well after every date below

std::string LogHeader(int recorded) {
    return std::string(6, '\0') + logtest::Word(recorded) + std::string(4, '\0');
}

// marker, day, an unread word, start minute, then `padding` zero bytes of profile.
std::string LogDive(int day, int minute, int padding = 4) {
    return std::string{M0, M1} + logtest::Word(day) + logtest::Word(7) + logtest::Word(minute) +
           std::string(padding, '\0');
}

const std::string LogTail(2, '\0');

class MemoryLogTest : public PelagorTest {};

}  // namespace

TEST_F(MemoryLogTest, ThreeUsableDivesAreListedInFileOrder) {
    const std::string bytes = LogHeader(3) + LogDive(100, 600) + LogDive(200, 601, 6) + LogDive(300, 602) + LogTail;
    ImportFileState s;
    const MemoryLogScan scan = ScanMemoryLog(bytes, LogToday, s);
    ASSERT_EQ(scan.Listed.size(), 3u);
    EXPECT_TRUE(scan.Accepted);
    EXPECT_EQ(s.ImportExtensionKey, "log");
    EXPECT_EQ(s.ImportDiveCount, 3);
    EXPECT_EQ(s.SelectedDiveNumber, 3);
    EXPECT_EQ(s.ListedDiveCount, 3);
    const int offsets[] = {12, 24, 38}, lengths[] = {12, 14, 12};
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(s.Tables.ListToDiveMap[k], k);
        EXPECT_EQ(s.Tables.DiveStartOffsets[k], offsets[k - 1]) << k;
        EXPECT_EQ(s.Tables.DiveLengths[k], lengths[k - 1]) << k;
        EXPECT_EQ(s.Tables.DiveLengthExtras[k], 0);
    }
    EXPECT_EQ(scan.Listed[1].Head.DiveDate, 200);
    EXPECT_EQ(scan.Listed[1].Head.DiveTime, 601);
}

TEST_F(MemoryLogTest, AnUnusableDiveIsLeftOutCreditedToTheDiveBeforeAndMakesTheFileDefective) {
    const std::string bytes = LogHeader(3) + LogDive(100, 600) + LogDive(200, 1440) + LogDive(300, 602) + LogTail;
    ImportFileState s;
    const MemoryLogScan scan = ScanMemoryLog(bytes, LogToday, s);
    ASSERT_EQ(scan.Listed.size(), 2u);
    EXPECT_EQ(scan.Listed[0].Number, 1);
    EXPECT_EQ(scan.Listed[1].Number, 3);
    EXPECT_EQ(s.Tables.ListToDiveMap[1], 1);
    EXPECT_EQ(s.Tables.ListToDiveMap[2], 3);
    EXPECT_EQ(s.Tables.ListToDiveMap[3], 3);  // above the listed count: its own index
    EXPECT_EQ(s.Tables.DiveLengthExtras[1], 12);
    EXPECT_FALSE(scan.Accepted);
    s.ImportExtensionKey = "LOG";  // the upper-case key maps alike
    EXPECT_EQ(DiveNumberOfListPosition(s, 2), 3);
    s.ImportExtensionKey = "CSV";
    EXPECT_EQ(DiveNumberOfListPosition(s, 2), 2);
    EXPECT_EQ(DiveNumberOfListPosition(s, DiveTableSize), 0);

    // An unusable first dive is credited to no dive.
    ImportFileState t;
    ScanMemoryLog(LogHeader(1) + LogDive(100, -1) + LogDive(100, 5) + LogTail, LogToday, t);
    EXPECT_EQ(t.Tables.DiveLengthExtras[0], 0);
    EXPECT_EQ(t.Tables.ListToDiveMap[1], 2);
}

TEST_F(MemoryLogTest, CheckRefusesShortRecordsAndImpossibleOrFutureDaysAndTimes) {
    struct Case {
        int day, minute, padding, today;
        bool unusable;
    } cases[] = {
        {100, 600, 4, LogToday, false},
        {-1, 600, 4, LogToday, true},
        {32767, 600, 4, LogToday, true},
        {32766, 600, 4, LogDayNumberBase + 32766, false},  // that day is today
        {32766, 600, 4, LogDayNumberBase + 32765, true},   // tomorrow
        {100, 0, 4, LogToday, false},
        {100, 1439, 4, LogToday, false},
        {100, 1440, 4, LogToday, true},
        {100, -1, 4, LogToday, true},
        {100, 600, 2, LogToday, false},  // a record of 10 bytes is checked
        {100, 600, 1, LogToday, true},   // 9 bytes
    };
    for (const Case& c : cases) {
        ImportFileState s;
        const MemoryLogScan scan =
            ScanMemoryLog(LogHeader(1) + LogDive(c.day, c.minute, c.padding) + LogTail, c.today, s);
        EXPECT_EQ(scan.Listed.empty(), c.unusable) << c.day << " " << c.minute << " " << c.padding;
        // The decoder's reading state is left at the dive's start, past the eight bytes read.
        EXPECT_EQ(s.CurrentDiveOffset, 0);
        EXPECT_EQ(s.CurrentDiveLength, 8 + c.padding);
        EXPECT_EQ(s.DecoderCursor, 8 + c.padding < 10 ? 0 : 8);
    }
}

TEST_F(MemoryLogTest, RecordBoundariesAtTheHeaderAndTheEndOfTheFile) {
    // The marker pair formed by the last two bytes starts a dive of length 0, which is unusable.
    ImportFileState s;
    MemoryLogScan scan = ScanMemoryLog(LogHeader(1) + LogDive(100, 600) + std::string{M0, M1}, LogToday, s);
    EXPECT_EQ(s.SelectedDiveNumber, 2);
    EXPECT_EQ(s.Tables.DiveLengths[2], 0);
    EXPECT_EQ(scan.Listed.size(), 1u);
    EXPECT_EQ(s.Tables.DiveLengthExtras[1], 0);

    // The marker also at bytes 2-3 of the header: the first dive starts there.
    std::string early = LogHeader(0);
    early[2] = M0;
    early[3] = M1;
    ScanMemoryLog(early + LogDive(100, 600) + LogTail, LogToday, s);
    EXPECT_EQ(s.Tables.DiveStartOffsets[1], 2);
    EXPECT_EQ(s.Tables.DiveStartOffsets[2], 12);

    // A file that records 0 or fewer dives is never defective; one shorter than its header holds no dive.
    struct Case {
        std::string bytes;
        int recorded, found;
        bool accepted;
    } cases[] = {
        {LogHeader(0) + LogDive(100, 2000) + LogTail, 0, 1, true},
        {LogHeader(-2) + std::string{M0, M1} + LogTail, -2, 1, true},
        {LogHeader(2) + std::string{M0}, 2, 0, false},
        {std::string(7, '\0'), 0, 0, true},
        {"", 0, 0, true},
    };
    for (const Case& c : cases) {
        ImportFileState t;
        scan = ScanMemoryLog(c.bytes, LogToday, t);
        EXPECT_EQ(t.ImportDiveCount, c.recorded) << c.bytes.size();
        EXPECT_EQ(t.SelectedDiveNumber, c.found) << c.bytes.size();
        EXPECT_TRUE(scan.Listed.empty());
        EXPECT_EQ(scan.Accepted, c.accepted) << c.bytes.size();
    }
}

TEST_F(MemoryLogTest, ListLinesShowDateStartTimeAndPositionAndTheFilesAcceptanceIsSet) {
    vcl::SetClockForTests(vcl::EncodeDate(2020, 6, 1));
    const int day = DateTextToDayNumber("2016-01-31") - LogDayNumberBase;
    const std::string bytes =
        LogHeader(3) + LogDive(day, 630) + LogDive(day, 45) + LogDive(day, 0) + LogDive(day + 5000, 0) + LogTail;
    shared::State().Language.LanguageIndex = 1;
    const MemoryLogListing listing = ListMemoryLog(bytes, LogListerPrefix);
    ASSERT_EQ(listing.Lines.size(), 3u);  // the last dive is in 2029: after today
    EXPECT_EQ(listing.Lines[0], "31/01/2016 10:30  Dive 1");
    EXPECT_EQ(listing.Lines[1], "31/01/2016 45:00  Dive 2");
    EXPECT_EQ(listing.Lines[2], "31/01/2016 00  Dive 3");
    EXPECT_TRUE(State().ImportFileAccepted);
    EXPECT_EQ(FileState().ListedDiveCount, 3);
    shared::State().Language.LanguageIndex = 2;
    EXPECT_EQ(ListMemoryLog(bytes, LogListerPrefix).Lines[0], "31/01/2016 10:30  Plon.1");
    EXPECT_EQ(ListMemoryLog(bytes, LogFileOpenPrefix).Lines[0], "31/01/2016 10:30  Plon 1");
    EXPECT_FALSE(ListMemoryLog(LogHeader(4) + LogDive(day, 630) + LogTail, LogListerPrefix).Accepted);
    EXPECT_FALSE(State().ImportFileAccepted);
}

TEST_F(MemoryLogTest, ExtensionKeysAndTheProgramsOneFileState) {
    struct Case {
        const char* name;
        const char* key;
    } cases[] = {
        {"/d/a.log", "log"}, {"/d/A.LOG", "LOG"}, {"x.CSV", "CSV"}, {"x.jpeg", "jpe"},
        {"/d.x/noext", ""},  {"trail.", ""},      {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtensionKey(c.name), c.key) << c.name;
    FileState().Tables.ListToDiveMap[7] = 7;
    FileState().ProfileReadyMark = 1;
    FileState().Tables.ClearListMap();
    EXPECT_EQ(FileState().Tables.ListToDiveMap[7], 0);
    EXPECT_EQ(&FileState(), &FileState());
}

TEST_F(MemoryLogTest, MarkerPairsPastTheTablesCountAsDataOfTheLastDive) {
    std::string bytes = LogHeader(0);
    for (int k = 0; k < DiveTableSize + 3; ++k)
        bytes += std::string{M0, M1};
    bytes += LogTail;
    auto s = std::make_unique<ImportFileState>();
    ScanMemoryLog(bytes, LogToday, *s);
    EXPECT_EQ(s->SelectedDiveNumber, DiveTableSize - 1);
    const int last = DiveTableSize - 1;
    EXPECT_EQ(s->Tables.DiveStartOffsets[last], 12 + 2 * (last - 1));
    EXPECT_EQ(s->Tables.DiveLengths[last], static_cast<int>(bytes.size()) - 2 - s->Tables.DiveStartOffsets[last]);
}
