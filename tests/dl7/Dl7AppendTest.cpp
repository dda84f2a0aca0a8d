/*
 * Appends the answers of a dive form to a recorded dive file and compares the resulting lines,
 * backup, write counts and findings. The fixture holds the inputs, and Append hands them over with
 * the staging area kept in the shared Dl7 state, which some tests fill beforehand. RecordedDive
 * supplies the starting file, and Lines and Ids cut the result up for comparison. One test passes
 * the written lines through the reader instead, and the last one makes the save fail in a child
 * process.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>

#include "Dl7Fixtures.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "dl7/Dl7Append.h"
#include "dl7/Dl7Codes.h"
#include "dl7/Dl7Header.h"
#include "dl7/Dl7State.h"
#include "support/fixture.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace common;
using namespace dl7;

namespace {

std::vector<std::string> Lines(const std::string& text) {
    vcl::TStringList lines;
    lines.SetText(text);
    return lines.Lines();
}

// Gives five lines: ZDH, the opening of the ZDP block, one sample, its end, and ZDT. The tests
// below count on this, since the first appended line, ZDD, is then the sixth, at index 5.
std::string RecordedDive(int number) {
    const std::string n = std::to_string(number);
    return "ZDH|" + n +
           "||I|Q20S|20160201100000||12.5|FO2||0.000|\r\nZDP{\r\n|  0.00|  0.00|1.21|0.21||||\r\nZDP}\r\n" + "ZDT|" +
           n + "|| 10.00|20160201103000| 18| 50|\r\n";
}

class Dl7AppendTest : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        shared::State().Language.LanguageIndex = 1;
        file = documentsDir + "/dive.zxl";
        header.InstallationIdentifier = "ABCDEF123";
        header.Moment = "20160202120000";
        header.GmtOffset = "+0100";
        header.ProgramVersion = "1.0.5.5M";
        form.Purpose = "Sightseing";
        form.DiverComments = "ok [()]";
    }
    // Three characters are enough to tell segments apart, but the opening and closing lines of the
    // profile both become "ZDP" and a sample becomes "|  ".
    std::vector<std::string> Ids(const std::string& path) {
        std::vector<std::string> ids;
        for (const std::string& line : Lines(ReadText(path)))
            ids.push_back(line.substr(0, 3));
        return ids;
    }
    // `doppler` is handed over to be changed: its rows come back emptied after a successful
    // append, so a test that appends again must fill them again.
    bool Append() { return dl7::AppendDiveToDl7File(file, form, doppler, header, Staging()); }
    static dl7::ImportStaging& Staging() { return dl7::State().ImportArea.Staging; }

    std::string file;
    dl7::Dl7HeaderInputs header;
    dl7::Dl7DiveFormValues form;
    dl7::DopplerRecordingsInput doppler;
};

// Each append writes the file once, the first dive's with its header in front.
TEST_F(Dl7AppendTest, AppendingTwiceGivesOneSetAndTheFirstDiveOneHeader) {
    struct Case {
        int dive;
        std::vector<std::string> ids;
    } cases[] = {
        {1, {"FSH", "ZRH", "ZPD", "ZPA", "ADA", "ZAR", "ZDH", "ZDP", "|  ", "ZDP", "ZDT", "ZDD", "ZSR", "ADD", "DP2"}},
        {12, {"ZDH", "ZDP", "|  ", "ZDP", "ZDT", "ZDD", "ZSR", "ADD", "DP2"}},
    };
    for (const Case& c : cases) {
        WriteText(file, RecordedDive(c.dive));
        // A backup left by the previous case would keep the first append from making its own, and
        // the write count and the backup comparison would then fail.
        std::filesystem::remove(vcl::NativePath(vcl::ChangeFileExt(file, ".bkp")));
        for (int round = 0; round < 2; ++round) {
            doppler.Rows[1] = {"rec2.wav", "", ""};
            // The second round differs from the first by this file name, so its LNK line shows
            // that the new answers have replaced the old ones.
            form.SurveysFile = round == 0 ? "" : "s.txt";
            vcl::WriteCounts() = vcl::FileWriteCounts();
            ASSERT_TRUE(Append()) << c.dive;
            // The first append copies the file to its backup, then writes it.
            EXPECT_EQ(vcl::WriteCounts().Written, round == 0 ? 2 : 1) << c.dive;
            EXPECT_EQ(doppler.Rows[1].FileName, "");
        }
        std::vector<std::string> ids = c.ids;
        // The expected list is that of one append plus LNK. Had the second append added to the
        // first, ZDD, ZSR, ADD and DP2 would each appear twice.
        ids.insert(std::find(ids.begin(), ids.end(), "DP2"), "LNK");  // the second round's link
        EXPECT_EQ(Ids(file), ids) << c.dive;
        const std::vector<std::string> lines = Lines(ReadText(file));
        EXPECT_EQ(*std::find_if(lines.begin(), lines.end(), [](auto& l) { return l.rfind("ZDD", 0) == 0; }),
                  "ZDD|" + std::to_string(c.dive) + "||1|8|8|9|4|0||6|6|7|0|^^|||");
        EXPECT_EQ(lines.back(), "DP2|||rec2.wav|||");
        // The backup holds the file as the recorder wrote it.
        EXPECT_EQ(ReadText(vcl::ChangeFileExt(file, ".bkp")), RecordedDive(c.dive));
    }
}

TEST_F(Dl7AppendTest, SegmentsFollowTheFormAnswers) {
    // 3600 seconds are 60 minutes; less one, they give the "   59.00" found in each ADD line
    // below.
    Staging().Dives[1].SurfaceIntervalSeconds = 3600;
    struct Case {
        const char* what;
        std::function<void(dl7::Dl7DiveFormValues&, dl7::DopplerRecordingsInput&)> set;
        std::vector<std::string> expected;  // the lines after ZDD
    } cases[] = {
        // Empty answers have codes of their own, so ZSR and ADD are written; the surface time is one minute
        // less than the staged interval.
        {"nothing but the purpose",
         [](auto&, auto&) {},
         {"ZSR|2||1|0|1|1|1|||0|6||", "ADD|2|||   59.00|||||||||||||||||0|1|ok [()]|||||"}},
        {"comments without [()] need a DOP line",
         [](auto& f, auto&) { f.DiverComments = "fine"; },
         {"ZSR|2||1|0|1|1|1|||0|6||", "ADD|2|||   59.00|||||||||||||||||0|1|fine|||||", "DOP|2|||"}},
        {"symptoms and decompression sickness from the comment",
         [](auto& f, auto& d) {
             // The comment is used in two places. ZSR takes "headache" out of its SYM mark but
             // keeps the DCS mark with its brackets, while DOP carries the whole comment
             // unchanged. The answer "No" is what differs where ZSR has 1 instead of 0 before the
             // 6.
             f.Symptoms = "No";
             d.ResearcherComment = "[SYM(headache)] [DCS(type 1)]";
         },
         {"ZSR|2||1|0|1|1|1|||1|6|headache [DCS(type 1)]|", "ADD|2|||   59.00|||||||||||||||||0|1|ok [()]|||||",
          "DOP|2||[SYM(headache)] [DCS(type 1)]|"}},
        {"decompression sickness alone",
         [](auto&, auto& d) { d.ResearcherComment = "[DCS(type 1)]"; },
         {"ZSR|2||1|0|1|1|1|||0|6|[DCS(type 1)]|", "ADD|2|||   59.00|||||||||||||||||0|1|ok [()]|||||",
          "DOP|2||[DCS(type 1)]|"}},
        {"south and west keep their sign; an altitude of 0 and a long distance",
         [](auto& f, auto&) {
             f.Latitude = "-33.5";
             f.Longitude = "-70,25";
             f.AltitudeMetres = "0";
             f.DistanceMiles = "12345";
             // "|" and "^" separate fields and their parts in this format, so they are written as
             // blanks; left in place, they would shift the fields after the town.
             f.Town = "A|B^C";
         },
         {"ZSR|2||1|0|1|1|1|||0|6||", "ADD|2|||   59.00|||||||||||||||||0|1|ok [()]|||||",
          "GPS|2|||||A B C||-33.500000|-70.250000|||1234.0||||"}},
    };
    for (const Case& c : cases) {
        WriteText(file, RecordedDive(2));
        // Form and recordings start afresh for each case, otherwise answers set by an earlier one
        // would add segments to this one.
        form = {};
        form.Purpose = "Sightseing";
        form.DiverComments = "ok [()]";
        doppler = {};
        c.set(form, doppler);
        CollectedFindings quiet;
        ASSERT_TRUE(Append()) << c.what;
        std::vector<std::string> lines = Lines(ReadText(file));
        // Removes the five recorded lines and ZDD, leaving just the segments that depend on the
        // answers.
        lines.erase(lines.begin(), lines.begin() + 6);
        EXPECT_EQ(lines, c.expected) << c.what;
    }
}

// A flag marked "x" is written as 1, while the other problem keeps its own text, "ears". The value
// of `Problems` goes to ZSR and not to ADP with the flags.
TEST_F(Dl7AppendTest, ProblemFlagsFollowTheirTexts) {
    dl7::DiveDetailsDl7Data& d = dl7::State().DiveDetailsDl7;
    d.FlagProbVertigo = "x";
    d.FlagProbOtherProblem = "ears";
    d.FlagMalfFins = "x";
    d.FlagMalfOther = "x";
    d.Problems = "2";
    WriteText(file, RecordedDive(3));
    ASSERT_TRUE(Append());
    const std::vector<std::string> lines = Lines(ReadText(file));
    EXPECT_EQ(lines[6], "ZSR|3||1|0|1|1|1|2||0|6||");
    EXPECT_EQ(lines[8], "ADP|3||||1|||||||||ears|||1|||||||||1||");
}

// What the dive form writes, the reader reads back into the members of the same names: one table places both.
TEST_F(Dl7AppendTest, WrittenSegmentsReadBackIntoTheirMembers) {
    form.Medication = "aspirin";
    form.Visibility = ">10 mt";
    form.Current = "Strong";
    form.SafetyStopM = "5";
    form.BoatName = "Boat";
    form.DiverHeightCm = "180";
    // Entries 0 and 13 are set to catch a shift in the order: they must come back as AntiAllergy
    // and AntiPainRelief.
    form.Medications[0] = "m1";
    form.Medications[13] = "m14";
    form.ComputerFile = "c.dan";
    form.SurveysFile = "s.txt";
    form.FurtherLink = "ID-7";
    form.Town = "Roma";
    form.Point = "P";
    form.DiveTimeZone = "+0100";
    doppler.ResearcherComment = "bubbles";
    doppler.Rows[1] = {"dp2.wav", "LBG", "2.5"};
    dl7::State().DiveDetailsDl7.FlagMalfFins = "x";
    // The program's own sender: the older senders' safety segment carries the medication too.
    std::string text =
        dl7test::Headers("MFWG", "C", "bar", "L", "PLGw01^ABCDEF^HD") + dl7test::Dive(dl7test::Sample("0.00", "0"));
    // The form's lines are joined to a prepared header and dive without going through a file, so
    // this checks the layout of the segments and not the saving.
    for (const std::string& line : dl7::DiveFormLines("1", form, doppler, Staging()))
        text += line + "\n";
    dl7test::Read r(text);
    const dl7::Dl7Dive& d = r.dive(0);
    EXPECT_EQ(d.DiveDetailsExportSequence, "1");
    EXPECT_EQ(d.Purpose, Dl7CodePurpose("Sightseing"));
    // The form's texts are stored as codes or numbers and come back in that shape: ">10 mt" as
    // 11.0, "Strong" as 2.5 and, below, the safety stop "5" as "  5.00".
    EXPECT_EQ(d.MedicationBeforeDive1 + "|" + d.MedicationBeforeDive2 + "|" + d.Visibility + "|" + d.Current,
              "aspirin||11.0|2.5");
    EXPECT_EQ(d.SafetyStopM, "  5.00");
    EXPECT_EQ(d.BoatName, "Boat");
    EXPECT_EQ(d.DiverComments, "ok [()]");
    EXPECT_EQ(d.DiverHeightCm, "180");
    // The "x" reads back as "1", and a flag that was not set reads back empty.
    EXPECT_EQ(d.FlagMalfFins, "1");
    EXPECT_EQ(d.FlagMalfFaceMask, "");
    EXPECT_EQ(d.AntiAllergy + "|" + d.AntiPainRelief, "m1|m14");
    EXPECT_EQ(d.ComputerFile + "|" + d.SurveysFile + "|" + d.DiveID, "c.dan|s.txt|ID-7");
    EXPECT_EQ(d.ResearcherComments, "bubbles");
    EXPECT_EQ(
        d.DopplerRows[1].DopplerFileName + "|" + d.DopplerRows[1].BubblesLevel + "|" + d.DopplerRows[1].NumericValue,
        "dp2.wav|LBG|2.5");
    EXPECT_EQ(d.Town + "|" + d.Point + "|" + d.DiveTimeZone, "Roma|P|+0100");
}

// A missing file counts as success: nothing is created or reported. A file that exists but holds
// no dive is a failure with one finding, and its bytes must stay as they were.
TEST_F(Dl7AppendTest, MissingFileAndFileWithoutDive) {
    CollectedFindings found;
    EXPECT_TRUE(Append());
    EXPECT_FALSE(vcl::FileExists(file));
    EXPECT_TRUE(found.Findings().empty());
    WriteText(file, "FSH|^~\\&{}|\r\n");
    EXPECT_FALSE(Append());
    ASSERT_EQ(found.Findings().size(), 1u);
    EXPECT_EQ(found.Findings()[0].Text.En,
              "It is not possible in order to add data in this file in KelDL7 level 3 format.");
    EXPECT_EQ(ReadText(file), "FSH|^~\\&{}|\r\n");
}

// In a child process: a file-size limit below the file, then an append. Exits 0 when the append failed with
// its message, wrote no header and left the file exactly as it was.
[[noreturn]] void AppendBeyondTheFileSizeLimit(const std::string& file, const std::string& original,
                                               dl7::Dl7DiveFormValues form, const dl7::Dl7HeaderInputs& header) {
    // Writing past the limit raises a signal that by default ends the process. With the signal
    // ignored, the write returns an error that the append can handle.
    vcl::IgnoreFileSizeSignal();
    // Four bytes above the original size leave room for the old content but not for the header and
    // segments to be added. The limit binds the whole process, which is why this runs in a child.
    rlimit limit{static_cast<rlim_t>(original.size() + 4), RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    CollectedFindings found;
    dl7::DopplerRecordingsInput doppler;
    const bool saved = dl7::AppendDiveToDl7File(file, form, doppler, header, dl7::State().ImportArea.Staging);
    std::string bytes;
    // Comparing the bytes also shows that no header was left in front of the dive.
    const bool untouched = vcl::ReadFileBytes(file, bytes) && bytes == original;
    const bool told =
        found.Findings().size() == 1 &&
        found.Findings()[0].Text.En == "It is not possible in order to add data in this file in KelDL7 level 3 format.";
    // Leaves at once, without running exit handlers or destructors; the parent learns the outcome
    // from the exit code alone.
    std::_Exit(!saved && untouched && told ? 0 : 1);
}

TEST_F(Dl7AppendTest, FailedSaveLeavesTheOriginalIntact) {
    // In this style the child starts the test program anew and runs this test up to the
    // EXPECT_EXIT, so the two files are written again there with the same content.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    WriteText(file, RecordedDive(1));
    // With a backup already present the append makes none, so the write that meets the limit is
    // that of the dive file itself.
    WriteText(vcl::ChangeFileExt(file, ".bkp"), "older");
    EXPECT_EXIT(AppendBeyondTheFileSizeLimit(file, RecordedDive(1), form, header), ::testing::ExitedWithCode(0), "");
}

}  // namespace
