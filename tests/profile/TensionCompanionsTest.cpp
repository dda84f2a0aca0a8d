/*
 * Checks the two CSV files that can accompany a dive profile, one of tensions and one of M-values,
 * from their parsing to the reports written next to the profile. Parsed text gives values by
 * sample and compartment, which the loader puts into slot 8 of cubes held in the shared profile
 * state. The ratio cubes of that same state feed two per-sample reports and a summary line, and
 * are zeroed once written. The last test runs the steps in their working order: load the
 * companions, build the dive, write the reports.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GfsFixtures.h"
#include "common/Reporter.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/ProfileState.h"
#include "profile/files/GfsFile.h"
#include "profile/methods/DecoMethods.h"
#include "profile/methods/TensionCompanionText.h"
#include "profile/methods/TensionCompanions.h"
#include "support/fixture.h"
#include "vcl/FileUtils.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;

namespace {

// A companion line: value(c) for compartments 0 to 15, each followed by ";".
template <typename F>
std::string Line(F value) {
    std::string line;
    for (int c = 0; c < 16; ++c)
        line += value(c) + ";";
    return line;
}

// Each copy ends in CR LF, so the count is also the number of samples the text covers.
std::string RepeatedLines(int count, const std::string& line) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += line + "\r\n";
    return text;
}

// Keeps the English wording alone, so the tests compare whole messages in one language.
std::vector<std::string> Texts(const CollectedFindings& found) {
    std::vector<std::string> texts;
    for (const Finding& f : found.Findings())
        texts.push_back(f.Text.En);
    return texts;
}

// The profile is just a path in the scratch folder: companion and report names are derived from
// it, and most tests never create the profile itself.
class TensionCompanions : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        profile = Scratch("dive.gfs");
    }
    ProfileMainMembers& Main() { return profile::State().Main; }
    std::string profile;
};

}  // namespace

TEST(TensionCompanionText, LinesAreSamplesAndAShortFileRepeatsItsLastLine) {
    // Both decimal marks, blanks, a missing final ";", and values past the 16th.
    std::string text = Line([](int c) { return c % 2 ? " 1," + std::to_string(c) : "0.5"; }) + "\n";
    // Eighteen values, of which the first 16 count, so compartment 15 gets 16. The three lines end
    // in LF, a lone CR and CR LF, and each ending has to separate samples.
    text += "1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18\r";
    text += "2e-1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;-16\r\n";
    const TensionCompanionValues v = ParseTensionCompanion(text);
    ASSERT_TRUE(v.Present);
    EXPECT_EQ(v.ProblemCount, 0);
    EXPECT_FLOAT_EQ(v.Values[0][0], 0.5f);
    EXPECT_FLOAT_EQ(v.Values[0][3], 1.3f);
    EXPECT_FLOAT_EQ(v.Values[0][15], 1.15f);
    EXPECT_FLOAT_EQ(v.Values[1][15], 16);
    EXPECT_FLOAT_EQ(v.Values[2][0], 0.2f);
    EXPECT_FLOAT_EQ(v.Values[2][15], -16);
    // Three lines fill samples 0 to 2; from sample 3 on, each equals sample 2.
    for (int s = 3; s < CompanionSampleCount; ++s)
        ASSERT_EQ(v.Values[s], v.Values[2]) << s;

    // Lines past the 361st are not read.
    const TensionCompanionValues many =
        ParseTensionCompanion(RepeatedLines(361, Line([](int) { return std::string("1"); })) + "x;y\r\n");
    // The 362nd line, "x;y", would add problems if it were read, so a count of 0 shows that
    // reading stopped before it.
    EXPECT_EQ(many.ProblemCount, 0);
    EXPECT_EQ(many.Values[360][15], 1);

    // No byte: no companion.
    EXPECT_FALSE(ParseTensionCompanion("").Present);
}

TEST(TensionCompanionText, AnUnreadableValueStaysZeroAndTheFirstIsKept) {
    const std::string bad = "1;2;abc;4;5;6;7;8;9;10;11;12;13;14;15;16;";
    const TensionCompanionValues v =
        ParseTensionCompanion("1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;\r\n" + bad + "\r\n1;inf;1,2,3;\r\n");
    ASSERT_TRUE(v.FirstProblem);
    // Lines count from 0, so the second line is reported as 1.
    EXPECT_EQ(v.FirstProblem->Line, 1);
    EXPECT_EQ(v.FirstProblem->LineText, bad);
    EXPECT_EQ(v.FirstProblem->Field, "abc");
    EXPECT_EQ(v.Values[1][2], 0);
    EXPECT_EQ(v.Values[1][3], 4);
    // The third line: "inf", "1,2,3" and 13 missing values.
    EXPECT_EQ(v.ProblemCount, 1 + 2 + 13);
    // A bad field costs only its own value: the 1 before "inf" is kept, while "inf" itself becomes
    // 0.
    EXPECT_EQ(v.Values[2][0], 1);
    EXPECT_EQ(v.Values[2][1], 0);
}

TEST_F(TensionCompanions, BothCompanionsFillSlot8AndAShortOneRepeatsItsLastLine) {
    // A ratio left from an earlier profile; loading has to clear it, as the last check of this
    // test shows.
    Main().LoadedTensionRatio.at(8, 3, 7) = 5;
    // 99 lines of 1,5 fill samples 0 to 98. The hundredth, 0.25 to 15.25 by compartment, is sample
    // 99 and repeats up to sample 360.
    WriteText(vcl::ChangeFileExt(profile, "_tf.csv"), RepeatedLines(99, Line([](int) { return std::string("1,5"); })) +
                                                          Line([](int c) { return vcl::IntToStr(c) + ".25"; }) +
                                                          "\r\n");
    WriteText(vcl::ChangeFileExt(profile, "_M.csv"), RepeatedLines(361, Line([](int) { return std::string("3.1"); })));
    CollectedFindings found;
    LoadTensionCompanions(profile);
    EXPECT_TRUE(found.Findings().empty());
    // The cubes are indexed by slot, compartment, sample, whereas the parsed values go by sample,
    // then compartment.
    EXPECT_FLOAT_EQ(Main().LoadedTension.at(8, 0, 0), 1.5f);
    EXPECT_FLOAT_EQ(Main().LoadedTension.at(8, 15, 98), 1.5f);
    for (int s : {99, 100, 360}) {
        EXPECT_FLOAT_EQ(Main().LoadedTension.at(8, 0, s), 0.25f);
        EXPECT_FLOAT_EQ(Main().LoadedTension.at(8, 15, s), 15.25f);
    }
    EXPECT_FLOAT_EQ(Main().LoadedMValue.at(8, 7, 360), 3.1f);
    // The neighbouring slot keeps its zero: companions go to slot 8 alone.
    EXPECT_EQ(Main().LoadedTension.at(7, 0, 0), 0);
    EXPECT_EQ(Main().LoadedTensionRatio.at(8, 3, 7), 0);
}

// The two companions count only as a pair. When one is absent or has no bytes, the other is not
// loaded either, and slot 8 is zeroed.
TEST_F(TensionCompanions, AMissingOrEmptyCompanionLoadsNothing) {
    const std::string tf = vcl::ChangeFileExt(profile, "_tf.csv");
    const std::string m = vcl::ChangeFileExt(profile, "_M.csv");
    struct Case {
        const char* name;
        const char* tension;  // nullptr: no file
        const char* mValue;
    };
    const Case cases[] = {
        {"no M-value companion", "1;", nullptr},
        {"no tension companion", nullptr, "1;"},
        {"an empty M-value companion", "1;", ""},
        {"an empty tension companion", "", "1;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Files of the previous case would otherwise complete the pair.
        vcl::DeleteFile(tf);
        vcl::DeleteFile(m);
        if (c.tension)
            WriteText(tf, c.tension);
        if (c.mValue)
            WriteText(m, c.mValue);
        // Neither 0 nor the 1 in the companion, so the zeros below prove both that old values were
        // cleared and that the lone file was not used.
        Main().LoadedTension.at(8, 0, 0) = 7;
        Main().LoadedMValue.at(8, 0, 0) = 7;
        LoadTensionCompanions(profile);
        EXPECT_EQ(Main().LoadedTension.at(8, 0, 0), 0);
        EXPECT_EQ(Main().LoadedMValue.at(8, 0, 0), 0);
    }
    // An empty name touches nothing.
    Main().LoadedTension.at(8, 0, 0) = 7;
    // Unlike a missing companion, an empty name leaves even the old values in place.
    LoadTensionCompanions("");
    EXPECT_EQ(Main().LoadedTension.at(8, 0, 0), 7);
}

TEST_F(TensionCompanions, TheFirstUnreadableValueOfEachFileIsReportedAndTheRestIsRead) {
    WriteText(vcl::ChangeFileExt(profile, "_tf.csv"), "1;2;\r\n1;x;3;4;5;6;7;8;9;10;11;12;13;14;15;16;\r\n");
    WriteText(vcl::ChangeFileExt(profile, "_M.csv"), Line([](int) { return std::string("2"); }) + "\r\n");
    CollectedFindings found;
    LoadTensionCompanions(profile);
    EXPECT_EQ(Texts(found), std::vector<std::string>{"Error 0\n1;2;\n"});
    EXPECT_EQ(Main().LoadedTension.at(8, 1, 0), 2);
    EXPECT_EQ(Main().LoadedTension.at(8, 1, 1), 0);
    // The second line is the last one, so its 16 holds for sample 200 too.
    EXPECT_EQ(Main().LoadedTension.at(8, 15, 200), 16);
    EXPECT_EQ(Main().LoadedMValue.at(8, 15, 200), 2);
}

TEST_F(TensionCompanions, ReportsListTheNonZeroSamplesAndTheSummaryTheirExtremes) {
    // The reports write their numbers with this separator, hence 1,25 below.
    vcl::SetDecimalSeparator(',');
    TensionCube& t = Main().LoadedTensionRatio;
    TensionCube& mv = Main().LoadedMValueRatio;
    t.at(8, 0, 1) = 1.25f;
    t.at(8, 4, 1) = 0.5f;
    t.at(8, 15, 200) = 1.5f;
    t.at(8, 2, 300) = -1;  // the line adds up to 0: left out
    t.at(8, 3, 300) = 1;
    mv.at(8, 9, 360) = 0.75f;
    WriteTensionReports(nullptr, profile);

    EXPECT_EQ(ReadText(Scratch("dive_tf_%.csv")),
              "1,25;0;0;0;0,5;0;0;0;0;0;0;0;0;0;0;0;\r\n"
              "0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;1,5;\r\n");
    EXPECT_EQ(ReadText(Scratch("dive_M_%.csv")), "0;0;0;0;0;0;0;0;0;0,75;0;0;0;0;0;0;\r\n");
    // Sample 300 is missing from the tension report, yet its -1 is still the minimum here. Zeros
    // don't count as a minimum: the single M-value ratio, 0,75 at sample 360 in compartment 9, is
    // both maximum and minimum.
    EXPECT_EQ(ReadText(Scratch("report.csv")),
              "Time;Ten% Max;Interval;Tissue;Ten% Min;Interval;Tissue;Mvl% Max;Interval;Tissue;Mvl% Min;Interval;"
              "Tissue\r\n"
              "dive;1,5;200;15;-1;300;2;0,75;360;9;0,75;360;9\r\n");
    // Writing the reports zeroes the ratios, so the next profile starts without them.
    EXPECT_EQ(t.at(8, 0, 1), 0);
    EXPECT_EQ(mv.at(8, 9, 360), 0);

    // A second run with no tension ratios: an empty report, the start texts, one more line and no header.
    mv.at(8, 0, 0) = 1;
    mv.at(8, 1, 0) = 0;
    WriteTensionReports(nullptr, Scratch("other.gfs"));
    EXPECT_EQ(ReadText(Scratch("other_tf_%.csv")), "");
    const std::string summary = ReadText(Scratch("report.csv"));
    EXPECT_TRUE(
        summary.ends_with("\r\ndive;1,5;200;15;-1;300;2;0,75;360;9;0,75;360;9\r\n"
                          "other;0,0;0;0;9,0;0;0;1;0;0;1;0;0\r\n"))
        << summary;
    // The search starts at 1 to pass over the header at the very start; a hit further on would be
    // a second header.
    EXPECT_EQ(summary.find("Time;", 1), std::string::npos);
}

TEST_F(TensionCompanions, AReportThatCannotBeWrittenIsReported) {
    // A folder that already bears the report's name makes the writing fail.
    vcl::CreateDir(Scratch("dive_tf_%.csv"));
    CollectedFindings found;
    WriteTensionReports(nullptr, profile);
    EXPECT_EQ(Texts(found), std::vector<std::string>{"Not possible to carry out the writing of file " +
                                                     Scratch("dive_tf_%.csv") + "."});
    // One failed report does not stop the summary from being written.
    EXPECT_TRUE(vcl::FileExists(Scratch("report.csv")));
}

// The whole road: companions read with a profile, the computation's ratios, the reports.
TEST_F(TensionCompanions, AProfileWithCompanionsLeavesRatiosForTheReports) {
    for (int m = 0; m < MethodCapacity; ++m)
        ConvertMValuesToAB(m);
    // Slot 8 is the one the companions fill; it is enabled before the dive is built.
    DecoMethodTable.MethodEnabled[8] = 1;
    ASSERT_TRUE(WriteGfsFile(gfsfixtures::AirSquareDive(), profile));
    WriteText(vcl::ChangeFileExt(profile, "_tf.csv"), Line([](int) { return std::string("1.2"); }) + "\r\n");
    WriteText(vcl::ChangeFileExt(profile, "_M.csv"), Line([](int) { return std::string("1.5"); }) + "\r\n");
    LoadTensionCompanions(profile);
    auto doc = std::make_unique<Immersione>(profile);
    ASSERT_TRUE(Main().TensionReportsRequested);
    EXPECT_EQ(Main().TensionReportsProfile, profile);
    WriteTensionReports(nullptr, Main().TensionReportsProfile);
    const std::string report = ReadText(Scratch("dive_tf_%.csv"));
    // One report line per sample, less one, since samples whose ratios add up to 0 are left out.
    EXPECT_GE(std::count(report.begin(), report.end(), '\n'), doc->Record.Number_of_samplings - 1);
    const std::string summary = ReadText(Scratch("report.csv"));
    EXPECT_NE(summary.find("\r\ndive;"), std::string::npos);
    EXPECT_EQ(Main().LoadedTensionRatio.at(8, 0, 1), 0);
}
