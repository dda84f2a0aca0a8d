#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "Dl7ZxlFixture.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "dl7/Dl7Header.h"
#include "dl7/Dl7Rewrite.h"
#include "dl7/Dl7State.h"
#include "dl7/KelDL7forPlg.h"
#include "support/fixture.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace dl7test;
using namespace common;

namespace {

std::vector<std::string> Lines(const std::string& text) {
    vcl::TStringList lines;
    lines.SetText(text);
    return lines.Lines();
}

class Dl7RewriteTest : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        shared::State().Language.LanguageIndex = 1;
        file = documentsDir + "/2016-02-01 10-00-00.zxl";
        // One line ends with a bare LF: the lines the rewrite does not touch keep their bytes, ends included.
        original = ZxlTwoDives();
        original.replace(original.find("|0.17|5|") - 2, 2, "\n");
        Restage();
    }
    void Restage() {
        WriteText(file, original);
        std::filesystem::remove(vcl::NativePath(vcl::ChangeFileExt(file, ".bkp")));
        vcl::TStringList lines;
        lines.LoadFromFile(file);
        CollectedFindings quiet;
        dl7::KelDL7forPlg read(file, lines);
    }
    static dl7::ImportStaging& Staging() { return dl7::State().ImportArea.Staging; }

    std::string file, original;
};

TEST_F(Dl7RewriteTest, OnlyTheEditedDivesDopplerLinesChange) {
    struct Case {
        int dive;
        int at;  // where the new lines go among the file's lines once the old ones are out; -1: at the end
        std::vector<std::string> removed, added;
    } cases[] = {
        // The old DOP, DP1 and DP2 lines of the first dive are replaced where they stood, before its site.
        {0,
         15,
         {"DOP|1|1|first comment|", "DP1|1|1|rec1.wav|LBG|3|", "DP2|1|1|rec2.wav|0|1|"},
         {"DOP|1|1|new  comment|", "DP1|1|1|C:\\rec\\a.wav|LBG|2|", "DP3|1|1|c.wav|HBG+|5|"}},
        // The second dive had none and no site: they follow its last segment.
        {1, -1, {}, {"DOP|2|2|new  comment|", "DP1|2|2|C:\\rec\\a.wav|LBG|2|", "DP3|2|2|c.wav|HBG+|5|"}},
    };
    for (const Case& c : cases) {
        Restage();
        dl7::StagedDive& dive = Staging().Dives[c.dive];
        // The Doppler window fills what the file's DOP line held; the sequence numbers come from the trailer.
        dive.DiveDopplerInternalDiveSequence = dive.DiveTrailerInternalDiveSequence;
        dive.ResearcherComments = "new|^comment";
        dive.DopplerRows[0] = {"", "", "C:\\rec\\a.wav", "LBG", "2"};
        dive.DopplerRows[1] = {};
        dive.DopplerRows[2] = {"9", "9", "c.wav", "HBG+", "5"};
        CollectedFindings found;
        ASSERT_TRUE(dl7::RewriteDl7Export(file, c.dive, Staging()));
        EXPECT_TRUE(found.Findings().empty());
        EXPECT_EQ(dive.DiveDopplerExportSequence, dive.DiveTrailerExportSequence);
        EXPECT_TRUE(dl7::State().ImportArea.Dl7FileBeingRewritten.empty());
        EXPECT_EQ(ReadText(vcl::ChangeFileExt(file, ".bkp")), original);

        std::vector<std::string> expected = Lines(original);
        for (const std::string& old : c.removed)
            expected.erase(std::find(expected.begin(), expected.end(), old));
        expected.insert(c.at < 0 ? expected.end() : expected.begin() + c.at, c.added.begin(), c.added.end());
        const std::string written = ReadText(file);
        EXPECT_EQ(Lines(written), expected) << c.dive;
        // The bare LF of the first dive's samples is still there.
        EXPECT_NE(written.find("12|\n|0.17|5|"), std::string::npos);
    }
}

TEST(Dl7Rewrite, DopplerLinesFollowTheCommentsAndTheFilledRows) {
    struct Case {
        std::string diverComments, researcherComments;
        bool rowFilled;
        std::vector<std::string> lines;
    } cases[] = {
        {"no survey [()]", "", false, {}},    {"no survey [()]", "seen", false, {"DOP|4|1|seen|"}},
        {"", "", false, {"DOP|4|1||"}},       {"tired", "", true, {"DOP|4|1||", "DP2|4|1||0||"}},
        {"[()]", "", true, {"DP2|4|1||0||"}},
    };
    for (const Case& c : cases) {
        dl7::StagedDive dive;
        dive.DiveTrailerExportSequence = "4";
        dive.DiveDopplerExportSequence = "7";
        dive.DiveDopplerInternalDiveSequence = "1";
        dive.DiverComments = c.diverComments;
        dive.ResearcherComments = c.researcherComments;
        if (c.rowFilled)
            dive.DopplerRows[1].BubblesLevel = "0";
        EXPECT_EQ(dl7::DopplerLines(dive), c.lines) << c.diverComments << "/" << c.researcherComments;
    }
}

TEST(Dl7Rewrite, FieldTextLosesEveryDelimiter) {
    EXPECT_EQ(dl7::Dl7FieldText("a|b^c~d&e\r\nf\\g"), "a b c d e  f\\g");
}

TEST_F(Dl7RewriteTest, RefusedRewritesLeaveTheFileAsItWas) {
    const std::string moreDives = "The file holds more dives than were read: the file was not changed.";
    const std::string blocksLost =
        "The sample blocks of the file no longer match the dives read: the file was not changed.";
    struct Case {
        std::string what;
        std::function<std::string(std::string)> change;
        std::string message;
    } cases[] = {
        {"a third dive",
         [](std::string t) {
             return t +
                    "ZDH|3|3|I|Q10S|20160201150000||12|||\r\nZDP{\r\n|0.00|0|\r\nZDP}\r\nZDT|3|3|1|20160201153000|18|1|"
                    "\r\n";
         },
         moreDives},
        {"a line in front", [](std::string t) { return "ZZZ|\r\n" + t; }, blocksLost},
        {"an unclosed block", [](std::string t) { return t.erase(t.rfind("ZDP}"), 6); }, blocksLost},
        {"a lost block", [](std::string t) { return t.erase(t.find("ZDP{"), 6); }, blocksLost},
    };
    for (const Case& c : cases) {
        Restage();
        const std::string changed = c.change(original);
        WriteText(file, changed);
        std::vector<std::string> markDuringReport;
        std::vector<std::string> messages;
        ScopedReporter reporter([&](const Finding& f) {
            messages.push_back(f.Text.En);
            markDuringReport.push_back(dl7::State().ImportArea.Dl7FileBeingRewritten);
        });
        Staging().Dives[0].ResearcherComments = "edited";
        EXPECT_FALSE(dl7::RewriteDl7Export(file, 0, Staging())) << c.what;
        EXPECT_EQ(messages, std::vector<std::string>{c.message + "\n\n" + file}) << c.what;
        EXPECT_EQ(markDuringReport, std::vector<std::string>{file}) << c.what;
        EXPECT_TRUE(dl7::State().ImportArea.Dl7FileBeingRewritten.empty());
        EXPECT_EQ(ReadText(file), changed) << c.what;
        EXPECT_FALSE(vcl::FileExists(vcl::ChangeFileExt(file, ".bkp"))) << c.what;
    }

    // A missing file is passed over in silence; a dive index beyond the staged ones is refused.
    CollectedFindings found;
    EXPECT_FALSE(dl7::RewriteDl7Export(documentsDir + "/missing.zxl", 0, Staging()));
    EXPECT_TRUE(found.Findings().empty());
    Restage();
    EXPECT_FALSE(dl7::RewriteDl7Export(file, 2, Staging()));
    ASSERT_EQ(found.Findings().size(), 1u);
    EXPECT_EQ(found.Findings()[0].Text.En, blocksLost + "\n\n" + file);
}

TEST_F(Dl7RewriteTest, NoBackupMeansNoChangeAndAnOlderBackupIsKept) {
    // A folder in the backup's place: the copy fails, so the file is not touched.
    std::filesystem::create_directory(vcl::NativePath(vcl::ChangeFileExt(file, ".bkp")));
    Staging().Dives[0].ResearcherComments = "edited";
    {
        CollectedFindings found;
        EXPECT_FALSE(dl7::RewriteDl7Export(file, 0, Staging()));
        ASSERT_FALSE(found.Findings().empty());
        EXPECT_EQ(found.Findings().back().Text.En,
                  "The backup copy (.bkp) could not be made: the file was not changed.\n\n" + file);
        EXPECT_EQ(ReadText(file), original);
    }
    // A second rewrite leaves the first backup as it was: it keeps the oldest content.
    std::filesystem::remove(vcl::NativePath(vcl::ChangeFileExt(file, ".bkp")));
    Staging().Dives[0].DopplerRows = {};
    ASSERT_TRUE(dl7::RewriteDl7Export(file, 0, Staging()));
    const std::string afterFirst = ReadText(file);
    Staging().Dives[0].ResearcherComments = "edited again";
    ASSERT_TRUE(dl7::RewriteDl7Export(file, 0, Staging()));
    EXPECT_EQ(ReadText(vcl::ChangeFileExt(file, ".bkp")), original);
    EXPECT_NE(ReadText(file), afterFirst);
    // The first rewrite took two lines out of the first dive: the second dive's samples are still found.
    EXPECT_EQ(Staging().Dives[1].FirstSampleLine, 19);
    Staging().Dives[1].ResearcherComments = "second dive";
    EXPECT_TRUE(dl7::RewriteDl7Export(file, 1, Staging()));
}

TEST_F(Dl7RewriteTest, ScrambledLinesAreFoundByTheirPlainFormAndKept) {
    dl7::Dl7LineScrambler() = [](const std::string& line) { return "#" + line; };
    dl7::Dl7LineUnscrambler() = [](const std::string& line) { return line.rfind('#', 0) == 0 ? line.substr(1) : line; };
    std::string scrambled;
    for (const std::string& line : Lines(original))
        scrambled += "#" + line + "\r\n";
    WriteText(file, scrambled);
    Staging().Dives[0].DiveDopplerInternalDiveSequence = "1";
    Staging().Dives[0].ResearcherComments = "edited";
    Staging().Dives[0].DopplerRows = {};
    ASSERT_TRUE(dl7::RewriteDl7Export(file, 0, Staging()));
    std::vector<std::string> expected = Lines(scrambled);
    expected.erase(expected.begin() + 15, expected.begin() + 18);  // the old, scrambled DOP, DP1 and DP2
    expected.insert(expected.begin() + 15, "DOP|1|1|edited|");
    EXPECT_EQ(Lines(ReadText(file)), expected);
}

// In a child process: a file-size limit far below the file, then a rewrite. Exits 0 when the rewrite failed
// with its message and the file is exactly as it was.
[[noreturn]] void RewriteBeyondTheFileSizeLimit(const std::string& file, const std::string& original) {
    vcl::IgnoreFileSizeSignal();
    rlimit limit{16, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    dl7::State().ImportArea.Staging.Dives[0].ResearcherComments = "edited";
    CollectedFindings found;
    const bool saved = dl7::RewriteDl7Export(file, 0, dl7::State().ImportArea.Staging);
    std::string bytes;
    const bool untouched = vcl::ReadFileBytes(file, bytes) && bytes == original;
    const bool told =
        found.Findings().size() == 1 && found.Findings()[0].Text.En == "The DL7 file could not be saved.\n\n" + file;
    std::_Exit(!saved && untouched && told ? 0 : 1);
}

TEST_F(Dl7RewriteTest, FailedSaveLeavesTheOriginalIntact) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    WriteText(vcl::ChangeFileExt(file, ".bkp"), "older");
    EXPECT_EXIT(RewriteBeyondTheFileSizeLimit(file, original), ::testing::ExitedWithCode(0), "");
}

}  // namespace
