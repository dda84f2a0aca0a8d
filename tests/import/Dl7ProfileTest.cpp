/*
 * Checks the way of a DL7 dive from text lines to the chart model and back. The helpers compose a
 * small file in memory; ReadDl7Profile turns its header and sample lines into a model, and
 * RewriteDl7ProfileLines puts flagged samples back into the lines. The SampleModified flags link
 * the two directions: the reader sets one when it fills in a tank volume, a caller sets them for
 * its own changes, and the rewrite follows them. The line splitting and the interval reading are
 * also tested alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "import/dl7/Dl7Profile.h"
#include "import/windows/DL7Form.h"
#include "support/fixture.h"
#include "vcl/SysUtils.h"

using namespace imports;

namespace {

struct Sample {
    std::string time, depth, gas, tank;
};

// A sample line as the program's DL7 writer lays it out, with fields 4 to 14 named after their place and one
// field after the tank volume.
std::string SampleLine(const Sample& s) {
    // The leading bar makes field 0 empty, so time, depth and gas are fields 1 to 3, and the tank
    // volume after the loop is field 15.
    std::string line = "|" + s.time + "|" + s.depth + "|" + s.gas + "|";
    for (int f = 4; f <= 14; ++f)
        line += "f" + std::to_string(f) + "|";
    return line + s.tank + "|extra|";
}

std::vector<std::string> ProfileLines(const std::string& interval, const std::string& tank,
                                      const std::vector<Sample>& samples) {
    // Two lines stand before the samples and two after them, so sample i is line i + 2 and a file
    // without samples has exactly four lines.
    std::vector<std::string> lines{"ZDH|1|1|M|" + interval + "|20260102103000|21|" + tank + "|FO2||0|", "ZDP{"};
    for (const Sample& s : samples)
        lines.push_back(SampleLine(s));
    lines.push_back("ZDP}");
    lines.push_back("ZDT|1|1|25.30|20260102111500|14|");
    return lines;
}

class Dl7ProfileTest : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        vcl::SetDecimalSeparator('.');
        conversions = ProgramDl7Conversions();
    }
    Dl7ProfileConversions conversions;
};

}  // namespace

TEST_F(Dl7ProfileTest, LinesSplitAtEverySeparatorIntoFortyFields) {
    const Dl7LineFields f = SplitDl7LineFields("|0.33|  3.10||");
    EXPECT_EQ(f[0], "");
    EXPECT_EQ(f[1], "0.33");
    EXPECT_EQ(f[2], "  3.10");
    for (int i = 3; i < Dl7LineFieldCount; ++i)
        EXPECT_EQ(f[static_cast<std::size_t>(i)], "") << i;
    EXPECT_EQ(SplitDl7LineFields("ZDH|a")[0], "ZDH");
    // Text beyond the 40th field goes nowhere.
    std::string many;
    for (int i = 0; i < 45; ++i)
        many += std::to_string(i) + "|";
    // Of the 45 texts, numbers 40 to 44 must be dropped without wrapping round onto the first
    // fields.
    const Dl7LineFields g = SplitDl7LineFields(many);
    EXPECT_EQ(g[39], "39");
    EXPECT_EQ(g[0], "0");
}

TEST_F(Dl7ProfileTest, TheRecordingIntervalIsReadOnlyFromAQField) {
    // The 7 passed in is the interval already in force. It is kept when the field has no Q or no
    // unit letter, while a known letter after something that is no number gives 0. 1e40 is beyond
    // the range of a float and gives 0 too, not infinity.
    const struct {
        const char* field;
        float seconds;
    } cases[] = {{"Q2S", 2},
                 {"Q0.5M", 30},
                 {"Q1H", 3600},
                 {"Q1D", 86400},
                 {"Q1W", 604800},
                 {"X10S", 7},
                 {"Q10", 7},
                 {"", 7},
                 {"QS", 0},
                 {"Qx1S", 0},
                 {"Q1M30S", 60},  // the later letter of the table
                                  // wins; "1M30" before the S is no
                                  // number
                 {"Q1e40W", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Dl7RecordingIntervalSeconds(c.field, 7, conversions), c.seconds) << c.field;
}

TEST_F(Dl7ProfileTest, AProfileFileBecomesTheChartModel) {
    const std::vector<std::string> lines = ProfileLines("Q20S", "15",
                                                        {{"  0.00", "  0.00", "", ""},
                                                         {"  0.33", "  9.80", "2.32", "12.00"},
                                                         {"  0.67", "", "", ""},
                                                         {"  1.00", " 25.30", "", ""},
                                                         {"  1.33", " 18.00", "", ""}});
    const Dl7ProfileReading r = ReadDl7Profile(lines, 0, conversions);
    ASSERT_TRUE(r.Loaded);
    const Dl7ProfileModel& m = r.Model;
    EXPECT_EQ(m.SampleCount, 5);
    EXPECT_EQ(r.LineSampleCount, 5);
    EXPECT_EQ(r.IntervalSeconds, 20);
    EXPECT_EQ(r.DayNumber, 0);
    // These indexes do not count the record name: the interval is the fifth text of the line,
    // after ZDH, 1, 1 and M, yet has index 3.
    EXPECT_EQ(m.DiveHeaderFields[3], "Q20S");
    EXPECT_EQ(m.DiveHeaderFields[6], "15");
    EXPECT_EQ(m.SampleTimes[1], "  0.33");
    // An empty depth takes the one before; text order finds the greatest of equal-width depths.
    EXPECT_EQ(m.SampleDepths[2], "  9.80");
    EXPECT_EQ(m.MaxDepthText, " 25.30");
    EXPECT_EQ(m.DepthScale, 27);
    EXPECT_FLOAT_EQ(m.SampleDepthRatios[3], 25.3f / 27);
    // The rate is the number of samples, not of the gaps between them, over the last sample's
    // time: 5 / 1.33, about 3.76 a minute.
    EXPECT_FLOAT_EQ(m.SamplesPerMinute, 5 / 1.33f);
    EXPECT_EQ(m.SampleGases[1], "2.32");
    EXPECT_EQ(m.SampleTanks[1], "12.00");
    EXPECT_TRUE(m.HasMark(1));
    EXPECT_FALSE(m.IsSurveyMark(1));
    // The header's tank volume goes into the first sample, to be written at the next save.
    EXPECT_EQ(m.SampleTanks[0], "15.00");
    // The depth filled in at sample 2 sets no flag, so a rewrite leaves that line's depth empty.
    EXPECT_EQ(m.SampleModified, (std::vector<std::uint8_t>{1, 0, 0, 0, 0}));
    EXPECT_EQ(r.DepthTexts, (std::vector<std::string>{"  0.00", "  9.80", "  9.80", " 25.30", " 18.00"}));
}

TEST_F(Dl7ProfileTest, TheDepthScaleIsTheGreatestDepthRoundedUpToThreeMetres) {
    // A depth already on a multiple of three stays there, while 18.05 goes up to the next one, 21.
    const struct {
        const char* depth;
        float scale;
    } cases[] = {{"17.3", 18}, {"18.0", 18}, {"18.05", 21}, {"0.00", 0}, {"", 0}, {"2", 3}};
    for (const auto& c : cases) {
        const Dl7ProfileReading r = ReadDl7Profile(ProfileLines("Q1M", "", {{"1", c.depth, "", ""}}), 0, conversions);
        EXPECT_EQ(r.Model.DepthScale, c.scale) << c.depth;
        // A scale of 0 keeps the sample at the surface instead of dividing by it.
        EXPECT_TRUE(std::isfinite(r.Model.SampleDepthRatios[0])) << c.depth;
    }
}

TEST_F(Dl7ProfileTest, FilesOfFourLinesOrFewerAreNotLoadedAndLongOnesAreCut) {
    std::vector<std::string> lines = ProfileLines("Q1M", "", {});
    EXPECT_FALSE(ReadDl7Profile(lines, 5, conversions).Loaded);
    // The header says Q1M, 60 seconds, but a file that is not loaded hands back the interval
    // passed in.
    EXPECT_EQ(ReadDl7Profile(lines, 5, conversions).IntervalSeconds, 5);

    // One sample; its time of 0 gives no sampling rate rather than an infinite one.
    const Dl7ProfileReading one = ReadDl7Profile(ProfileLines("Q1M", "", {{"0", "3", "", ""}}), 0, conversions);
    ASSERT_TRUE(one.Loaded);
    EXPECT_EQ(one.Model.SampleCount, 1);
    EXPECT_EQ(one.Model.SamplesPerMinute, 0);

    std::vector<Sample> many(700, Sample{"1.00", "5.00", "", ""});
    const Dl7ProfileReading cut = ReadDl7Profile(ProfileLines("Q1M", "", many), 0, conversions);
    // The count of sample lines stays at the file's 700 while the model's columns stop at the
    // limit, so a caller can tell that samples were cut.
    EXPECT_EQ(cut.LineSampleCount, 700);
    EXPECT_EQ(cut.Model.SampleCount, Dl7ProfileMaxSamples);
    EXPECT_EQ(cut.Model.SampleDepths.size(), 632u);
    EXPECT_EQ(cut.DepthTexts.size(), 632u);
}

TEST_F(Dl7ProfileTest, ADayIntervalCarriesANumberBeforeItsLetter) {
    // The field needs a D, a number and one closing letter. D4 lacks the letter, D1b2f has a
    // second one inside and Q4m starts wrongly, so each gives 0.
    const struct {
        const char* field;
        double number;
    } cases[] = {{"D2.5b", 2.5}, {"D3m", 3}, {"D1b2f", 0}, {"D4", 0}, {"Q4m", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ReadDl7Profile(ProfileLines(c.field, "", {{"1", "1", "", ""}}), 0, conversions).DayNumber, c.number)
            << c.field;
}

TEST_F(Dl7ProfileTest, OnlyModifiedSamplesAreRewrittenFromTheirOwnColumns) {
    const std::vector<std::string> lines =
        ProfileLines("Q1M", "15", {{"  0.00", "  0.00", "", ""}, {"  1.00", "  6.00", "", ""}});
    // Sample 0 comes out of the reader already flagged, because the header's 15 was moved into it;
    // both sample lines will therefore be rewritten.
    Dl7ProfileModel m = ReadDl7Profile(lines, 0, conversions).Model;
    m.SampleGases[1] = "2.32";
    m.SampleTanks[1] = "11.00";
    // The columns are plain data, so whoever changes one must set the flag as well, or the rewrite
    // passes over the sample.
    m.SampleModified[1] = 1;
    bool changed = false;
    const std::vector<std::string> out = RewriteDl7ProfileLines(lines, m, changed);
    EXPECT_TRUE(changed);
    ASSERT_EQ(out.size(), lines.size());
    // The first sample took the header's tank; the fields after the 15th are dropped.
    EXPECT_EQ(out[2], "|  0.00|  0.00||f4|f5|f6|f7|f8|f9|f10|f11|f12|f13|f14|15.00|");
    // Time, depth, gas and tank volume come from the model, while fields 4 to 14 are carried over
    // from the old line.
    EXPECT_EQ(out[3], "|  1.00|  6.00|2.32|f4|f5|f6|f7|f8|f9|f10|f11|f12|f13|f14|11.00|");
    EXPECT_EQ(out[0], lines[0]);
    // Rewriting again gives the same text.
    EXPECT_EQ(RewriteDl7ProfileLines(out, m, changed), out);

    // With no flag set the lines come back as they were, and the call must also reset `changed`,
    // still true from before.
    m.SampleModified.assign(m.SampleModified.size(), 0);
    EXPECT_EQ(RewriteDl7ProfileLines(lines, m, changed), lines);
    EXPECT_FALSE(changed);
    // A file cut short since the load loses no line and gains none.
    m.SampleModified[1] = 1;
    // Three lines reach only as far as sample 0. The flagged sample 1 would be at index 3, past
    // the end, and has to be skipped.
    const std::vector<std::string> shortFile(lines.begin(), lines.begin() + 3);
    EXPECT_EQ(RewriteDl7ProfileLines(shortFile, m, changed).size(), 3u);
}
