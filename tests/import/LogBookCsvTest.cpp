/*
 * Checks that the rows of a dive-computer CSV export become staged dives, or a rejection that
 * names the dives at fault. Most tests take the two-dive table from Logbook(), replace or append
 * rows and hand the lines to LogBookcsv, whose constructor does the reading, so Result can be
 * examined at once. Messages are collected by a CollectedFindings created before the reader. The
 * last test instead flattens a whole result into one string with ReadingText and compares its
 * Checksum with recorded values, which also pins down fields the other tests leave unexamined.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "common/DateTexts.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "import/divelog/LogBookCsv.h"
#include "support/fixture.h"
#include "vcl/Exceptions.h"
#include "vcl/FileIO.h"
#include "vcl/StringList.h"

using namespace common;
using namespace imports;

namespace {

// Two dives side by side: the second has no sample on the second profile row, and its gas comes from the
// second oxygen row. An unknown row of any length is skipped.
std::vector<std::string> Logbook() {
    // Tests replace rows by position: 2 is the date, 3 the altitude rank, 5 the temperature, 6 the
    // entry, 7 the surface interval, 8 the sampling and 12 to 14 the profile. Inserting or moving
    // a row here makes them edit the wrong one.
    return {
        "Product,DC1,DC1",
        "Dive No.,7,8",
        "Date,03/15/2010,03/16/2010",
        "Altitude Rank,3,",
        "Max. Depth(m),12.5,20",
        "Temparature(C),14,15.5",
        "Entry,09:05,10:30",
        "Surface Interval,01:30,00:45",
        "Sampling,20,30",
        "FO2(%),21,",
        "FO2Mix1(%),,32",
        "Remarks,a,b,c,d",
        "Profile 1,1.5,2.0",
        "Profile 2,3.0,-",
        "Profile 3,2.5,4.0",
    };
}

class LogBookCsvTest : public PelagorTest {};

}  // namespace

TEST_F(LogBookCsvTest, TwoDivesBecomeTheirStagedHeadersAndSampleColumns) {
    const LogBookcsv reader("/logs/Export.csv", Logbook());
    const LogBookCsvResult& r = reader.Result;
    ASSERT_TRUE(r.Valid);
    EXPECT_FALSE(r.ManyDives);
    EXPECT_EQ(r.DiveCount, 2);
    EXPECT_EQ(r.FileName, "/logs/Export.csv");
    EXPECT_EQ(r.FileExtension, ".csv");
    ASSERT_EQ(r.Dives.size(), 2u);

    const LogBookCsvDive& a = r.Dives[0];
    EXPECT_EQ(a.DiveHeaderExportSequence, "2");
    EXPECT_EQ(a.DiveHeaderInternalDiveSequence, "7");
    EXPECT_EQ(a.DiveTrailerExportSequence, "0");
    EXPECT_EQ(a.RecordingInterval, "Q20S");
    // The month-first 03/15/2010 is turned to year, month, day; the entry 09:05 follows, and 00
    // fills the seconds.
    EXPECT_EQ(a.LeaveSurface, "20100315090500");
    EXPECT_EQ(a.O2Mode, "FO2");
    EXPECT_EQ(a.AltitudeOfTheDiveSite, "2.400");
    EXPECT_EQ(a.MaximumDepth, "  12.50");
    EXPECT_EQ(a.MinWaterTemperature, "  14.00");
    EXPECT_EQ(a.SampleCount, 3);
    EXPECT_EQ(a.SampleInterval, 20.0f);
    const double start = DateTextToDayNumber("2010-03-15") * 86400.0 + 9 * 3600 + 5 * 60;
    EXPECT_EQ(a.StartSeconds, start);
    // Three samples of 20 s make 60 s: the duration is the count times the interval, not the 40 s
    // between the first and last sample.
    EXPECT_EQ(a.DurationSeconds, 60);
    EXPECT_EQ(a.EndSeconds, start + 60);
    EXPECT_EQ(a.SurfaceIntervalSeconds, 5400);
    // The k-th row's time is sampling x k: the first sample is at a third of a minute, not at 0.
    EXPECT_EQ(a.TimeColumn, "     0,33     0,66     1,00");
    EXPECT_EQ(a.DepthColumn, "   1,50   3,00   2,50");
    // A gas code is the mix number plus the oxygen fraction: 21 in the FO2(%) row gives 1 + 0.21,
    // while the second dive's 32 in FO2Mix1(%) gives 2 + 0.32. The codes use a point although the
    // time and depth columns use a comma.
    EXPECT_EQ(a.GasColumn, " 1.210000 1.210000 1.210000");
    EXPECT_EQ(a.FirstGasCode, " 1.210000");
    EXPECT_EQ(a.LastGasCode, " 1.210000");

    // A gap keeps the later samples' times and is counted.
    const LogBookCsvDive& b = r.Dives[1];
    EXPECT_EQ(b.DiveTrailerExportSequence, "1");
    EXPECT_EQ(b.AltitudeOfTheDiveSite, "0");
    EXPECT_EQ(b.SampleCount, 3);
    // The empty second row still counts, 3 x 30 s = 90 s; only its entry at 1,00 is absent from
    // the two columns.
    EXPECT_EQ(b.DurationSeconds, 90);
    EXPECT_EQ(b.TimeColumn, "     0,50     1,50");
    EXPECT_EQ(b.DepthColumn, "   2,00   4,00");
    EXPECT_EQ(b.FirstGasCode, " 2.320000");
    EXPECT_EQ(b.LastGasCode, " 2.320000");
    EXPECT_EQ(b.SurfaceIntervalSeconds, 2700);
}

TEST_F(LogBookCsvTest, FieldsAreCutAtEveryCommaAndCleaned) {
    std::array<std::string, LogBookFieldCount> f;
    // The result is the number of commas, that is, of values after the row's name: eight here,
    // filling f[1] to f[8].
    EXPECT_EQ(SplitCsvLine("Row,-, ,- ,- 5,12'30,'x,,", f), 8);
    // A lone dash, with or without a blank after it, is an empty value, but a dash followed by
    // something stays. An apostrophe ends the value, so 12'30 leaves 12 and 'x leaves nothing.
    const char* expected[] = {"Row", "", "", "", "- 5", "12", "", "", ""};
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(f[k], expected[k]) << k;
    EXPECT_EQ(SplitCsvLine(std::string(60, ','), f), 60);  // values past the fiftieth are dropped
    EXPECT_EQ(f[50], "");
}

TEST_F(LogBookCsvTest, InconsistentFilesAreRejectedNamingEachDiveWithoutAProfile) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        // The dive numbers expected in the messages, in order. An empty string is a dive whose
        // number is missing; an empty list means a rejection without a message.
        std::vector<std::string> messagesFor;
    } cases[] = {
        {"a trailing comma on every line: a third dive without values", Logbook(), {""}},
        {"a row with one value too many", Logbook(), {}},
        {"a profile value 0.0", Logbook(), {"8"}},
        {"no Dive No. row", Logbook(), {"", ""}},
    };
    // The extra comma gives the Product row a third column, hence a third dive whose number and
    // profile are empty.
    for (std::string& l : cases[0].lines)
        l += ",";
    // Three temperatures for two dives: the mismatch rejects the file as a whole, without naming a
    // dive.
    cases[1].lines[5] += ",3";
    // One 0.0 is enough to have dive 8 reported, although its first profile row holds 2.0.
    cases[2].lines[14] = "Profile 3,2.5,0.0";
    // Erasing the row moves the later ones up by one, which is why Profile 1 is at 11 below and
    // not at 12.
    cases[3].lines.erase(cases[3].lines.begin() + 1);
    cases[3].lines[11] = "Profile 1,0.0,0.0";

    shared::State().Language.LanguageIndex = 1;
    for (const Case& c : cases) {
        CollectedFindings found;
        // The slots are shared and outlive a reader, so they are filled anew for each case;
        // otherwise the empty slot checked below might be left over from the case before.
        shared::State().Language.LanguageSlots = {"x", "y", "z"};
        const LogBookcsv reader("a.csv", c.lines);
        EXPECT_TRUE(reader.Result.Written) << c.what;
        EXPECT_FALSE(reader.Result.Valid) << c.what;
        EXPECT_EQ(shared::State().Language.LanguageSlots[1], "") << c.what;
        ASSERT_EQ(found.Findings().size(), c.messagesFor.size()) << c.what;
        for (std::size_t i = 0; i < c.messagesFor.size(); ++i)
            EXPECT_EQ(found.Findings()[i].Text.En, "Inconsistent data in this dive " + c.messagesFor[i] +
                                                       ".\n\nIt you can export only the dives with consistent data.")
                << c.what;
    }
    CollectedFindings found;
    EXPECT_FALSE(LogBookcsv("a.csv", {}).Result.Written);
    EXPECT_TRUE(found.Findings().empty());
}

TEST_F(LogBookCsvTest, ADiveWhoseSamplingNoRecordMayHoldIsRefusedByName) {
    shared::State().Language.LanguageIndex = 1;
    // One refused dive makes the whole result invalid, although dive 7 keeps its valid 20 s.
    for (const char* sampling : {"0", "-5", "3601", "86400"}) {
        std::vector<std::string> lines = Logbook();
        lines[8] = std::string("Sampling,20,") + sampling;
        CollectedFindings found;
        const LogBookcsv reader("a.csv", lines);
        EXPECT_FALSE(reader.Result.Valid) << sampling;
        ASSERT_EQ(found.Findings().size(), 1u) << sampling;
        EXPECT_EQ(found.Findings()[0].Text.En, "The dive 8 has a sampling interval of " + std::string(sampling) +
                                                   " seconds, allowed 0.01 to 3600 seconds: the dive is not imported.")
            << sampling;
    }
    std::vector<std::string> lines = Logbook();
    lines[8] = "Sampling,20,3600";
    CollectedFindings found;
    EXPECT_TRUE(LogBookcsv("a.csv", lines).Result.Valid);
    EXPECT_TRUE(found.Findings().empty());
}

TEST_F(LogBookCsvTest, AltitudeRanksAndTheManyDivesFlag) {
    struct Case {
        const char* rank;
        const char* altitude;
    } cases[] = {{"3", "2.400"}, {"2", "1.600"}, {"1", "0.800"}, {"0", "0"}, {"4", "0"}, {"", "0"}, {"-", "0"}};
    // Ranks 1 to 3 are multiplied by 0.8, so 2 gives 1.600. The other ranks tried, including empty
    // and a dash, give a bare 0 and not 0.000.
    for (const Case& c : cases) {
        std::vector<std::string> lines = Logbook();
        lines[3] = std::string("Altitude Rank,") + c.rank + ",1";
        EXPECT_EQ(LogBookcsv("a.csv", lines).Result.Dives.at(0).AltitudeOfTheDiveSite, c.altitude) << c.rank;
    }

    // 60 dives: the first 50 are staged and the flag tells the caller some were left out.
    for (int dives : {49, 50, 60}) {
        std::vector<std::string> lines = {"Product", "Sampling", "Surface Interval", "Profile 1"};
        for (int k = 0; k < dives; ++k) {
            lines[0] += ",DC";
            lines[1] += ",20";
            lines[2] += ",00:10";
            lines[3] += ",5";
        }
        const LogBookCsvResult r = LogBookcsv("a.csv", lines).Result;
        EXPECT_TRUE(r.Valid) << dives;
        EXPECT_EQ(r.DiveCount, std::min(dives, 50)) << dives;
        // The flag is already set at exactly 50, where all the dives are still staged; at 49 it is
        // off.
        EXPECT_EQ(r.ManyDives, dives >= 50) << dives;
    }
}

TEST_F(LogBookCsvTest, ABadNumberMetAtAProfileRowLeavesTheReader) {
    std::vector<std::string> lines = Logbook();
    // A dash counts as empty. For the surface interval that is no number and the error leaves the
    // constructor, whereas an empty altitude rank merely gives 0.
    lines[7] = "Surface Interval,01:30,-";
    EXPECT_THROW(LogBookcsv("a.csv", lines), vcl::ConvertError);
    lines = Logbook();
    lines[8] = "Sampling,20,";
    EXPECT_THROW(LogBookcsv("a.csv", lines), vcl::ConvertError);
    lines = Logbook();
    lines[6] = "Entry,9h,10:30";
    EXPECT_THROW(LogBookcsv("a.csv", lines), vcl::ConvertError);
    // Empty date and entry values only shorten the timestamp, which is padded.
    lines = Logbook();
    lines[2] = "Date,,03/16/2010";
    lines[6] = "Entry,,10:30";
    EXPECT_EQ(LogBookcsv("a.csv", lines).Result.Dives.at(0).LeaveSurface, "00");
}

namespace {

// Every value a reading gives, laid end to end with a separator no value holds, or the message of the
// conversion error that left the reader.
std::string ReadingText(const std::vector<std::string>& lines) {
    LogBookCsvResult r;
    try {
        // The name passed is fixed and is not the path the lines came from, so equal contents give
        // equal checksums wherever they were read.
        r = ReadLogBookCsv(lines, "/logs/Export.csv", ProgramConversions());
    } catch (const vcl::ConvertError& e) {
        // An error replaces the whole text, so no staged value is compared. The word in front
        // keeps it apart from a normal reading, which begins with the three flags as 0 or 1.
        return std::string("raised\x1f") + e.what();
    }
    std::string t;
    auto put = [&t](const std::string& v) { t += v + '\x1f'; };
    // A number by its bits: exact, and the same under any locale.
    auto bits = [](double v) { return std::to_string(std::bit_cast<std::uint64_t>(v)); };
    put(std::to_string(r.Written) + std::to_string(r.Valid) + std::to_string(r.ManyDives));
    put(std::to_string(r.DiveCount));
    put(r.FileName);
    put(r.FileExtension);
    for (const std::string& dive : r.InconsistentDives)
        put(dive);
    for (const auto& [dive, seconds] : r.IntervalDives)
        put(dive + "/" + bits(seconds));
    for (const LogBookCsvDive& d : r.Dives) {
        // The order of this list is part of the checksum: moving, adding or dropping a field
        // changes the recorded value of each case that stages a dive.
        for (const std::string* v :
             {&d.DiveHeaderExportSequence, &d.DiveHeaderInternalDiveSequence, &d.RecordingInterval, &d.LeaveSurface,
              &d.O2Mode, &d.AltitudeOfTheDiveSite, &d.DiveTrailerExportSequence, &d.MaximumDepth,
              &d.MinWaterTemperature, &d.FirstGasCode, &d.LastGasCode, &d.TimeColumn, &d.DepthColumn, &d.GasColumn})
            put(*v);
        put(std::to_string(d.SampleCount) + "/" + bits(d.SampleInterval));
        for (double seconds : {d.StartSeconds, d.EndSeconds, d.SurfaceIntervalSeconds, d.DurationSeconds})
            put(bits(seconds));
    }
    return t;
}

// FNV-1a, 64 bits, in hex.
std::string Checksum(const std::string& bytes) {
    std::uint64_t h = 14695981039346656037ull;
    // Unsigned, because a signed char above 0x7F would spread its sign into the upper bits of h
    // and make the result depend on the platform.
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    static const char* const hex = "0123456789abcdef";
    std::string text;
    for (int shift = 60; shift >= 0; shift -= 4)
        text += hex[(h >> shift) & 15];
    return text;
}

// An unreadable file is recorded as a failure but the function still returns. skip is limited to
// the size because substr throws when it starts past the end.
std::vector<std::string> FileLines(const std::string& path, std::size_t skip = 0) {
    std::string bytes;
    EXPECT_TRUE(vcl::ReadFileBytes(path, bytes)) << path;
    vcl::TStringList lines;
    lines.SetText(bytes.substr(std::min(skip, bytes.size())));
    return lines.Lines();
}

}  // namespace

// The reader gives the same dives, byte for byte, as it gave when it worked out each dive's start, sampling and
// surface interval again at every profile row: the checksums were taken from that reader. Rows that change those
// values between profile rows, and bad values met late, are among the cases.
TEST_F(LogBookCsvTest, EachFileGivesTheSameDivesAsItAlwaysGave) {
    const std::string data = PELAGOR_TEST_DATA_DIR;
    const std::string fuzz = std::string(PELAGOR_SOURCE_DIR) + "/../fuzz/corpus";
    const std::string seed = std::string(PELAGOR_BUILD_DIR) + "/fuzz/replay/large-seeds/logbookcsv/logbook-50-dives";
    auto edited = [](std::vector<std::pair<std::size_t, std::string>> rows, std::vector<std::string> added = {}) {
        std::vector<std::string> lines = Logbook();
        for (const auto& [at, line] : rows)
            lines.at(at) = line;
        lines.insert(lines.end(), added.begin(), added.end());
        return lines;
    };
    // The fixture, the harness's seed without its first byte, and Logbook() share one checksum
    // because they yield identical values. In the changed-sampling case row 13 is overwritten, so
    // Profile 1 is met under 20 and 30 s and Profile 3 onward under 10 and 15 s.
    const struct {
        const char* what;
        std::vector<std::string> lines;
        const char* checksum;
    } cases[] = {
        {"the import's fixture", FileLines(data + "/import/divelog/logbook.csv"), "d75098a6433781b8"},
        {"the fuzzer's seed", FileLines(fuzz + "/logbookcsv/two-dives"), "c0670c12e135a833"},
        {"the import harness's seed", FileLines(fuzz + "/divelogimport/logbook.csv", 1), "d75098a6433781b8"},
        {"50 dives of 900 samples", FileLines(seed), "42567e326ce594ed"},
        {"two dives", Logbook(), "d75098a6433781b8"},
        {"the sampling changed after a profile row",
         edited({{13, "Sampling,10,15"}}, {"Profile 4,2.0,3.0", "Profile 5,1.0,1.5"}), "58a1aa804ff03a15"},
        {"the date, entry and surface interval changed after the profile",
         edited({}, {"Date,04/20/2011,12/31/2010", "Entry,23:59,00:01", "Surface Interval,10:00,02:30",
                     "Profile 4,2.0,3.0"}),
         "7e091b7cc72995dd"},
        {"the oxygen changed after a profile row", edited({{13, "FO2(%),32,"}}, {"FO2Mix1(%),,36", "Profile 4,1,2"}),
         "2621a6f739df8835"},
        {"a sampling row of the wrong count after the profile", edited({}, {"Sampling,x,y,z", "Profile 4,1,2"}),
         "e2cf2cc3fc6d46d2"},
        {"a bad sampling met after the first profile rows", edited({}, {"Sampling,20,x", "Profile 4,1,2"}),
         "f981e5d573f8aba7"},
        {"a bad surface interval of a dive with no sample yet",
         edited({{7, "Surface Interval,01:30,1h"}, {12, "Profile 1,1.5,"}}), "f039d665d1af4d9a"},
        {"bad values of both dives", edited({{7, "Surface Interval,01:30,1h"}, {8, "Sampling,2x,30"}}),
         "157be68789fa2d57"},
        {"profile rows before the sampling",
         {"Product,DC1", "Profile 1,1.5", "Sampling,20", "Profile 2,3"},
         "0c7b266c53a9455d"},
        {"a dive that starts late", edited({{12, "Profile 1,1.5,-"}, {13, "Profile 2,3.0,-"}}), "28f06c089856c65f"},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(c.lines.empty()) << c.what;
        EXPECT_EQ(Checksum(ReadingText(c.lines)), c.checksum) << c.what;
    }
    // Figures of the large seed worked out from how it is made: each dive 900 samples of 20 s, its entry and day.
    const LogBookCsvResult big = ReadLogBookCsv(FileLines(seed), "seed.csv", ProgramConversions());
    ASSERT_TRUE(big.Valid);
    ASSERT_EQ(big.DiveCount, 50);
    for (int i : {0, 13, 49}) {
        const LogBookCsvDive& d = big.Dives[static_cast<std::size_t>(i)];
        EXPECT_EQ(d.SampleCount, 900) << i;
        EXPECT_EQ(d.SampleInterval, 20.0f) << i;
        EXPECT_EQ(d.DurationSeconds, 18000.0) << i;
        EXPECT_EQ(d.EndSeconds - d.StartSeconds, 18000.0) << i;
        EXPECT_EQ(d.SurfaceIntervalSeconds, 3600.0 + 60 * i) << i;
        // Dive 49 has month 3 + 1, day 1 + 21, hour 8 + 9 and minute 637 % 60 = 37, thus
        // 20100422173700. The remainder by 28 keeps the day valid in whichever month.
        const int month = 3 + i / 28, day = 1 + i % 28, hour = 8 + i % 10, minute = (i * 13) % 60;
        auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
        EXPECT_EQ(d.LeaveSurface, "2010" + two(month) + two(day) + two(hour) + two(minute) + "00") << i;
    }
}
