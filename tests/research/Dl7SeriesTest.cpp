// A diver's single-dive DL7 files joined into series of repetitive dives at the session export.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/Reporter.h"
#include "dl7/KelDL7.h"
#include "research/closing/Dl7Series.h"
#include "research/records/LineScrambler.h"
#include "support/fixture.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace research;

namespace {

// Fixture that writes small plain-text DL7 files to scratch paths, lets the planner and the merge
// work on them, then reads the unscrambled result back line by line. A test first turns surface
// gaps in seconds into a plan with one position per file, then hands that plan to the merge along
// with the files in the same order, because the two are matched by index.
class Dl7Series : public PelagorTest {
protected:
    // A single-dive file as the import leaves it: six header lines, then dive 1 starting at `hour`.
    std::string SingleDive(const std::string& name, int hour) {
        // The hour is padded to two digits so the time stamps keep their fixed width: 9 gives
        // 20160201090000 in ZDH, and the dive ends at 20160201094000 in ZDT.
        const std::string h = (hour < 10 ? "0" : "") + std::to_string(hour);
        // ZAR has no number before "dives" here, so a count found there later was put in by the
        // merge. ZDH, ZDT, ZDD and GPS carry the dive number 1 that the merge has to change.
        const std::string text =
            "FSH|^~\\&{}|PLGw01^ABCDEF^HD|ZXL|20160201123000+0100|\r\n"
            "ZRH|^~\\&{}|Computer|SN9|MFWG|ThM|C|bar|L|\r\n"
            "ZPD|" +
            std::string(10, '|') + "\r\n" + "ZPA|" + std::string(6, '|') + "\r\n" + "ADA|" + std::string(37, '|') +
            "\r\n" +
            "ZAR{Quorvatek Pelagor version 1.0.5.5M DL7 (level 3) export file containing dives}\r\n"
            "ZDH|1||I|Q20S|20160201" +
            h +
            "0000||12.5|FO2||0.000|\r\n"
            "ZDP{\r\n|  0.00|  0.00|1.21|0.21||||\r\n|  0.33| 10.00|1.21|0.21||||\r\n|  0.67|  0.00|1.21|0.21||||\r\n"
            "ZDP}\r\n"
            "ZDT|1|| 10.00|20160201" +
            h +
            "4000| 18| 50|\r\n"
            "ZDD|1||1|1|1|3|3|0|2|1|1|1|0|^^|7.0|0.0|\r\n"
            "DP1|||rec.wav|0||\r\n"
            "GPS|1||ITALIA|||||0|0|0|||||\r\n";
        return WriteText(Scratch(name), text);
    }
    // Unscrambles line by line, so it suits files the merge has written; SingleDive's own output
    // is still plain text.
    static std::vector<std::string> Plain(const std::string& path) {
        vcl::TStringList l;
        l.LoadFromFile(path);
        std::vector<std::string> lines;
        for (int i = 0; i < l.Count(); ++i)
            lines.push_back(DeCriptoLinea(l[i]));
        return lines;
    }
};

}  // namespace

// A gap above zero and below 48 hours continues the series. Zero, a negative gap or exactly 48
// hours starts again at position 1, and so does the first file whatever its gap, as {3600, 3600}
// giving {1, 2} shows.
TEST_F(Dl7Series, SeriesRuleTable) {
    const struct {
        std::vector<long long> gaps;
        std::vector<int> position;
    } cases[] = {
        {{0, 5400, 2700}, {1, 2, 3}},       {{0, 47 * 3600 + 59 * 60}, {1, 2}}, {{0, 48 * 3600}, {1, 1}},
        {{0, 3600, 0, 3600}, {1, 2, 1, 2}}, {{0, -60, 60}, {1, 1, 2}},          {{3600, 3600}, {1, 2}},
    };
    for (const auto& c : cases) {
        const SeriesPlan plan = PlanDl7Series(c.gaps);
        EXPECT_EQ(plan.Position, c.position);
    }
    // The closing 0 splits four files into a series of three and a series of one; Count is read at
    // the index of each series' first file.
    const SeriesPlan plan = PlanDl7Series({0, 5400, 2700, 0});
    EXPECT_EQ(plan.Count[0], 3);
    EXPECT_EQ(plan.Count[3], 1);
    // The interval is the hh:mm at the end of the text, with no separator after the date and time:
    // 01:30 is 3600 + 1800 = 5400.
    EXPECT_EQ(SurfaceGapSeconds("2016-02-01 10-25-0001:30"), 5400);
    EXPECT_EQ(SurfaceGapSeconds("x00:00"), 0);
    EXPECT_EQ(SurfaceGapSeconds("x48:00"), 172800);
}

TEST_F(Dl7Series, GapsComeFromTheFormTheFileNamesNotFromTheLineNumber) {
    // The first form has no DL7 file: by line number the second file would take its 00:00 and break the series.
    const std::vector<std::string> intervals = {"2016-02-01 08-00-0000:00", "2016-02-01 10-00-0001:00",
                                                "2016-02-01 12-00-0001:30"};
    const std::vector<std::string> files = {"/d/a 2016-02-01 10-00-00.zxl", "/d/a 2016-02-01 12-00-00.zxl",
                                            "/d/unknown.zxl"};
    // The date and time in the file name pick the interval: 10-00-00 finds 01:00, so 3600. A name
    // that matches no form gets 0 and therefore starts its own series.
    EXPECT_EQ(Dl7FileGaps(files, intervals), (std::vector<long long>{3600, 5400, 0}));
    EXPECT_EQ(PlanDl7Series(Dl7FileGaps(files, intervals)).Position, (std::vector<int>{1, 2, 1}));
}

TEST_F(Dl7Series, ThreeFilesMergeIntoTheFirstAndReadBackWithThreeDives) {
    const std::vector<std::string> files = {SingleDive("a.zxl", 10), SingleDive("b.zxl", 12), SingleDive("c.zxl", 14)};
    const Dl7SeriesOutcome outcome = MergeDl7Series(files, PlanDl7Series({0, 5400, 2700}));
    EXPECT_EQ(outcome.Written, std::vector<std::string>{files[0]});
    EXPECT_EQ(outcome.Deleted, (std::vector<std::string>{files[1], files[2]}));
    EXPECT_FALSE(vcl::FileExists(files[1]));
    EXPECT_FALSE(vcl::FileExists(files[2]));
    const std::vector<std::string> lines = Plain(files[0]);
    // Stops the test here if the file came back short, since index 5 is read next.
    ASSERT_GT(lines.size(), 6U);
    EXPECT_EQ(lines[5], "ZAR{Quorvatek Pelagor version 1.0.5.5M DL7 (level 3) export file containing 3 dives}");
    // Scrambled on disk.
    EXPECT_NE(ReadText(files[0]).substr(0, 4), "FSH|");
    // rfind with position 0 tests whether the line starts with the prefix. Dive 2 must appear once
    // each in ZDH, ZDT and GPS, which makes 3, and a single FSH shows that the joined files'
    // header lines were dropped.
    int second = 0, third = 0, headers = 0;
    for (const std::string& line : lines) {
        second += line.rfind("ZDH|2|", 0) == 0 || line.rfind("ZDT|2|", 0) == 0 || line.rfind("GPS|2|", 0) == 0;
        third += line.rfind("ZDD|3|", 0) == 0;
        headers += line.rfind("FSH|", 0) == 0;
    }
    EXPECT_EQ(second, 3);
    EXPECT_EQ(third, 1);
    EXPECT_EQ(headers, 1);
    // A line that names no dive keeps its text.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "DP1|||rec.wav|0||"), 3);

    vcl::TStringList plain;
    for (const std::string& line : lines)
        plain.Add(line);
    // The reader gets the unscrambled lines, so its count of three confirms that the joined text
    // parses as separate dives.
    const auto reader = std::make_unique<dl7::KelDL7>(files[0], plain);
    EXPECT_EQ(reader->DiveCount, 3);
}

TEST_F(Dl7Series, OneDiveSeriesIsRewrittenWithCountOne) {
    const std::string file = SingleDive("one.zxl", 10);
    MergeDl7Series({file}, PlanDl7Series({0}));
    EXPECT_EQ(Plain(file)[5], "ZAR{Quorvatek Pelagor version 1.0.5.5M DL7 (level 3) export file containing 1 dives}");
    // A ZDP line stays as it is even with a 1 in the second field. In the ADD line the dive number
    // grows from 1 to 12 while the 11 after it is untouched.
    EXPECT_EQ(RenumberDl7Line("ZDP|1|x", 2), "ZDP|1|x");
    EXPECT_EQ(RenumberDl7Line("ADD|1|11|A", 12), "ADD|12|11|A");
}

TEST_F(Dl7Series, AMissingSeriesHeadAndAFailedWriteKeepEveryDive) {
    // The head is missing: the two continuing dives make a series of their own in the first one's file.
    const std::vector<std::string> files = {Scratch("gone.zxl"), SingleDive("b.zxl", 12), SingleDive("c.zxl", 14)};
    // The missing file is told in the outcome: its dive is in no series.
    EXPECT_EQ(MergeDl7Series(files, PlanDl7Series({0, 3600, 3600})).Missing, std::vector<std::string>{files[0]});
    // The plan put this file at position 2, yet with the head gone it becomes dive 1 and takes in
    // the third file as dive 2.
    ASSERT_TRUE(vcl::FileExists(files[1]));
    EXPECT_FALSE(vcl::FileExists(files[2]));
    const std::vector<std::string> lines = Plain(files[1]);
    EXPECT_EQ(lines[5], "ZAR{Quorvatek Pelagor version 1.0.5.5M DL7 (level 3) export file containing 2 dives}");
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("ZDH|2|", 0) == 0; }),
              1);

    // The series file cannot be written: nothing is deleted and the failure is told.
    const std::string head = SingleDive("head.zxl", 10);
    const std::string next = SingleDive("next.zxl", 12);
    const std::string before = ReadText(head);
    // Declared ahead of the merge so that it collects the failure reported during the call.
    common::CollectedFindings found;
    // The last argument replaces the writer with one that returns false, which brings about the
    // failure without touching the disk.
    const Dl7SeriesOutcome outcome = MergeDl7Series({head, next}, PlanDl7Series({0, 3600}),
                                                    [](const std::string&, const std::string&) { return false; });
    EXPECT_EQ(outcome.Failed, std::vector<std::string>{head});
    EXPECT_TRUE(outcome.Deleted.empty());
    EXPECT_TRUE(vcl::FileExists(next));
    // The head must keep its exact earlier bytes, because a failed write may not leave a partly
    // joined file behind.
    EXPECT_EQ(ReadText(head), before);
    ASSERT_EQ(found.Findings().size(), 1U);
    EXPECT_EQ(found.Findings()[0].Text.En, "The dive series of the file " + head + " was not written.");
}
