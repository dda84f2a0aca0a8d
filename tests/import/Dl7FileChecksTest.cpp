/*
 * Checks the repairs made to the text lines of a DL7 dive log before it is read, at two levels.
 * The first tests build lines in memory, pass them through RunDl7Passes and look at the changed
 * lines and the result flags. The fixture tests run ImportDiveLogFile on real files and follow the
 * message boxes, the repaired copy, the untouched original and the request to close the program.
 * Answers to boxes are queued before the call that opens them, so their order must match the order
 * of the questions. A return of 2 goes with a file that was read, 0 with a run that stopped for a
 * repair.
 */
#include <gtest/gtest.h>

#include "DiveLogFixture.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "dl7/Dl7State.h"
#include "import/divelog/DiveLogImport.h"
#include "import/divelog/DiveLogText.h"
#include "import/profiles/StoreImportedProfile.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportState.h"
#include "import/windows/SelectForm.h"
#include "vcl/FileUtils.h"

using namespace common;
using namespace imports;

namespace {

using imports::Dl7PassOptions;
using imports::RunDl7Passes;

// A profile of `depths` (one sample a line) between a header and a trailer.
std::vector<std::string> DiveLogLines(const std::vector<std::string>& depths, const std::string& gas = "",
                                      const std::string& zrh = "|MFWG|") {
    // The header argument is written with its leading bar, which substr(1) drops because the text
    // before it already ends in one: the default gives "Computer||MFWG|ThM|". These four lines put
    // sample 0 at index 4, which DepthOfSample relies on.
    std::vector<std::string> lines = {"FSH|^~\\&{}|DVSw01^B|ZXL|", "ZRH|^~\\&{}|Computer||" + zrh.substr(1) + "ThM|",
                                      "ZDH|1|1|I|Q10S|20160201100000|", "ZDP{"};
    // The gas goes into sample 1 alone, so with a gas of 6.210440 and a depth of 5 the line at
    // index 5 is "|1.00|5|6.210440|". The other samples keep an empty gas field.
    for (size_t k = 0; k < depths.size(); ++k)
        lines.push_back("|" + std::to_string(k) + ".00|" + depths[k] + "|" + (k == 1 ? gas : "") + "|");
    lines.push_back("ZDP}");
    lines.push_back("ZDT|1|1|6|20160201101000|");
    return lines;
}

std::string DepthOfSample(const std::vector<std::string>& lines, size_t k) {
    const std::string& line = lines[4 + k];
    const size_t a = line.find('|', 1), b = line.find('|', a + 1);
    return line.substr(a + 1, b - a - 1);
}

TEST(Dl7Passes, SurfacingsInsideAProfileBecomeASmallDepth) {
    // Ten samples: the profile counts 11 lines, so sample 9 (9/11) is the last below 90 %.
    const std::vector<std::string> ten = {"0", "5", "0", "6", "6", "0.0", "5", "4", "0", "0"};
    struct Case {
        std::string name;
        std::vector<std::string> lines;
        bool breathHold;
        std::vector<std::string> expected;
    } cases[] = {
        {"metres", DiveLogLines(ten), false, {"0", "5", "0.01", "6", "6", "0.01", "5", "4", "0.01", "0"}},
        {"feet", DiveLogLines(ten, "", "|FSWG|"), false, {"0", "5", "0.03", "6", "6", "0.03", "5", "4", "0.03", "0"}},
        {"comma",
         DiveLogLines({"0", "5,5", "0", "6", "6", "6", "6", "6", "6", "0,0"}),
         false,
         {"0", "5,5", "0,01", "6", "6", "6", "6", "6", "6", "0,0"}},
        {"breath-hold", DiveLogLines(ten), true, {"0", "5", "0.01", "6", "6", "0.01", "5", "4", "0.01", "0.01"}},
    };
    // The reference is not const because the passes rewrite the lines in place. In the ten-sample
    // case the zero at index 8 is sample 9, 9/11 or 82 %, and is changed; index 9 is sample 10,
    // 10/11 or 91 %, and stays unless breath-hold diving is confirmed. The first sample keeps its
    // 0 either way. The replacement follows the unit and the decimal sign of the file: 0.01, 0.03
    // for feet, or 0,01.
    for (Case& c : cases) {
        Dl7PassOptions options;
        options.BreathHoldConfirmed = c.breathHold;
        const imports::Dl7PassResult result = RunDl7Passes(c.lines, options);
        EXPECT_TRUE(result.SurfacingRewritten) << c.name;
        for (size_t k = 0; k < c.expected.size(); ++k)
            EXPECT_EQ(DepthOfSample(c.lines, k), c.expected[k]) << c.name << " sample " << k;
    }

    // A profile that is never closed has no count: its samples stay; an unreadable depth stops the pass.
    std::vector<std::string> open = DiveLogLines(ten);
    // The last two lines are ZDP} and ZDT, so this removes the closing brace and leaves the
    // trailer in place.
    open.erase(open.end() - 2);
    EXPECT_FALSE(RunDl7Passes(open, {}).SurfacingRewritten);
    // The third depth is empty and stands where a surfacing could be, so the pass has to judge it.
    // Failure is reported through the result, not by an exception.
    std::vector<std::string> blank = DiveLogLines({"0", "5", "", "x"});
    const imports::Dl7PassResult failed = RunDl7Passes(blank, {});
    EXPECT_TRUE(failed.Failed);
    EXPECT_FALSE(failed.SurfacingRewritten);
}

// The expected codes replace the last part by what the first two leave of 100: 21 and 44 give 35,
// 18 and 45 give 37, 50 and 45 give 5. With 60 and 50 nothing is left, so the code is refused and
// the line stays. The rewrite also depends on the path: the folder must be the helium one, with
// either kind of slash, and a file name already ending in " He" is left alone.
TEST(Dl7Passes, TrimixCodesInTheHeliumFolderGetTheirHeliumBack) {
    struct Case {
        std::string path, gas, expected;
        bool rewritten;
    } cases[] = {
        {"/d/My Logbooks He for KEL/dive.zxl", "6.210440", "6.210350", true},
        {"C:\\My Logbooks He for KEL\\dive.zxl", " 6.180450x", " 6.180370", true},
        {"/d/My Logbooks He for KEL/dive.zxl", "6.500450", "6.500050", true},
        {"/d/My Logbooks He for KEL/dive.zxl", "6.600500", "6.600500", false},
        {"/d/My Logbooks He for KEL/dive He.zxl", "6.210440", "6.210440", false},
        {"/d/Logbooks/dive.zxl", "6.210440", "6.210440", false},
        {"/d/My Logbooks He for KEL/dive.zxl", "2.320000", "2.320000", false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = DiveLogLines({"0", "5", "6", "6", "5", "0"}, c.gas);
        Dl7PassOptions options;
        options.FilePath = c.path;
        const imports::Dl7PassResult result = RunDl7Passes(lines, options);
        EXPECT_EQ(result.HeliumRewritten, c.rewritten) << c.path << " " << c.gas;
        // Index 5 is sample 1, the one that carries the gas. Comparing the whole line shows that
        // time and depth are kept, that a leading space survives and that the stray "x" after the
        // code goes.
        EXPECT_EQ(lines[5], "|1.00|5|" + c.expected + "|") << c.path;
    }
    std::vector<std::string> over = DiveLogLines({"0", "5", "6", "6", "5", "0"}, "6.600500");
    Dl7PassOptions options;
    options.FilePath = "/d/My Logbooks He for KEL/dive.zxl";
    // A refused code is handed back as text, besides leaving HeliumRewritten false.
    EXPECT_EQ(RunDl7Passes(over, options).RefusedTrimixCodes, std::vector<std::string>{"6.600500"});
}

TEST(Dl7Passes, TooManyProfilesAreNotExaminedAndTheQuestionsFollowTheSender) {
    // Each profile takes nine lines after the single FSH line, with one surfacing at 0.33 that a
    // pass would change.
    auto file = [](int profiles) {
        std::vector<std::string> lines = {"FSH|^~\\&{}|DVSw01^B|ZXL|"};
        for (int p = 0; p < profiles; ++p)
            for (const char* line : {"ZDH|1|1|I|Q10S|20160201100000|", "ZDP{", "|0.00|0|", "|0.17|5|", "|0.33|0|",
                                     "|0.50|5|", "|0.67|5|", "|0.83|5|", "ZDP}"})
                lines.push_back(line);
        return lines;
    };
    // The limit lies between these two counts: 999 profiles are still examined, 1000 are not.
    std::vector<std::string> many = file(999);
    EXPECT_FALSE(RunDl7Passes(many, {}).TooManyProfiles);
    EXPECT_EQ(DepthOfSample(many, 1), "0.01");
    std::vector<std::string> tooMany = file(1000);
    const imports::Dl7PassResult result = RunDl7Passes(tooMany, {});
    EXPECT_TRUE(result.TooManyProfiles);
    EXPECT_FALSE(result.SurfacingRewritten);

    struct Case {
        std::string fsh;
        int breathHoldQuestions, helicopterQuestions;
    } cases[] = {
        {"FSH|^~\\&{}|PLGw01^B|ZXL|", 0, 1},
        {"FSH|^~\\&{}|PLGw01^MARw22^B|ZXL|", 2, 1},
        {"FSH|^~\\&{}|DVSw01^B|ZXL|", 2, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = {c.fsh, "ZAR{Apnea}", "ZAR{Free diving HELICOPTER}", "ZAR{snorkeling}"};
        int breathHold = 0, helicopter = 0;
        Dl7PassOptions options;
        // The first breath-hold question is refused and the second confirmed, so a count of 2
        // shows that a refusal does not end the questions while a confirmation does. The
        // helicopter question is confirmed at once and therefore comes one time at most.
        options.AskBreathHold = [&] { return ++breathHold == 2; };
        options.AskHelicopter = [&] { return ++helicopter > 0; };
        const imports::Dl7PassResult asked = RunDl7Passes(lines, options);
        EXPECT_EQ(breathHold, c.breathHoldQuestions) << c.fsh;
        EXPECT_EQ(helicopter, c.helicopterQuestions) << c.fsh;
        EXPECT_EQ(asked.BreathHoldConfirmed, c.breathHoldQuestions == 2) << c.fsh;
    }
}

TEST(Dl7Passes, DiveEndingWhenTheNextBeginsIsFoundInDiagnosticModeOnly) {
    std::vector<std::string> lines = DiveLogLines({"0", "5", "6", "0"});
    // The dive now ends at 11:00:00, the very moment the header added below starts.
    lines.back() = "ZDT|1|1|6|20160201110000|";
    lines.push_back("ZDH|2|2|I|Q10S|20160201110000|");
    for (bool diagnostic : {false, true}) {
        Dl7PassOptions options;
        options.DiagnosticMode = diagnostic;
        std::vector<std::string> copy = lines;
        const imports::Dl7PassResult result = RunDl7Passes(copy, options);
        ASSERT_EQ(result.TimeClashes.size(), diagnostic ? 1u : 0u);
        if (diagnostic) {
            EXPECT_EQ(result.TimeClashes[0].DiveNumber, 1);
            // The duration comes from the samples, not from the start and end stamps: the last of
            // the four samples stands at 3.00 minutes, which is 180 seconds, although the stamps
            // lie an hour apart.
            EXPECT_EQ(result.TimeClashes[0].DurationSeconds, 180);
            EXPECT_EQ(result.TimeClashes[0].HeaderLine, lines.back());
        }
    }
}

class Dl7FileChecksTest : public DiveLogTest {
protected:
    // Being a member, this hides the State functions that the using directives would bring in, so
    // a bare State() in the tests means the import state.
    imports::ImportState& State() { return imports::State(); }
};

// The user's file stays whole: the repair is a new file in the program's logbooks folder (made when missing),
// which the closing notice names.
TEST_F(Dl7FileChecksTest, ConfirmedSurfacingRepairIsACopyInTheLogbooksAndEndsTheRun) {
    const std::string file = Fixture("level3.zxl");
    const std::string original = ReadText(file);
    const std::string logbooks = Scratch("Quorvatek/Logbooks");
    common::shared::State().ProgramPaths.LogbooksFolder = logbooks;
    // One answer confirms the repair, the other closes the notice that names the copy.
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_EQ(imports::ImportDiveLogFile(file, "FileTxt", 0), 0);
    const std::string copy = logbooks + "/level3.zxl";
    EXPECT_EQ(BoxTexts()[1], "The corrected file was saved as \"" + copy + "\"; the file \"" + file +
                                 "\" was not changed.\n\nOpen the corrected file at the next start.\n\nThe program "
                                 "will be closed.\n\nIt will be necessary restart it.");
    EXPECT_TRUE(State().Requests.CloseProgramRequested);
    EXPECT_EQ(State().Main.NoImportableProfile, 1);
    EXPECT_EQ(ReadText(file), original);
    EXPECT_FALSE(vcl::FileExists(vcl::ChangeFileExt(file, ".bkp")));
    const std::vector<std::string> repaired = Lines(copy);
    EXPECT_EQ(repaired[7], "|0.33|0.01|");
    EXPECT_EQ(repaired[15], "|1.67|0|");
    EXPECT_EQ(repaired[26], "|0.50|0.01|");
    EXPECT_EQ(repaired.size(), Lines(file).size());
    EXPECT_EQ(imports::ImportDiveLogFile(file, "FileTxt", 0), 0);  // nothing more until the program closes
}

TEST_F(Dl7FileChecksTest, RepairedFileIsToldNothingMoreAndIsReadAsTheKindItWas) {
    // The opening goes on after the repair's closing notice (list, decoding, storing) until the program's close
    // comes round: none of it may tell the public file it was as one of personal data.
    const std::string file = Fixture("level3.zxl");
    imports::FileState().ImportFileName = vcl::ExtractFileName(file);
    imports::State().PendingOpenFile = file;
    // Without a logbooks folder the copy stands beside the user's file, under a name of its own.
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    // The three calls follow the steps of one opening: index 0 lists the file, index 1 decodes a
    // dive, then the result is stored. Just two answers are queued, and the count of boxes below
    // shows that the later steps add none.
    EXPECT_EQ(imports::ImportDiveLogFile(file, "FileTxt", 0), 0);
    EXPECT_EQ(imports::ImportDiveLogFile(file, "FileTxt", 1), 0);
    imports::StoreImportedProfile();
    ASSERT_EQ(BoxTexts().size(), 2u);
    const std::string copy = vcl::ChangeFileExt(file, "") + " (2).zxl";
    EXPECT_EQ(BoxTexts()[1], "The corrected file was saved as \"" + copy + "\"; the file \"" + file +
                                 "\" was not changed.\n\nOpen the corrected file at the next start.\n\nThe program "
                                 "will be closed.\n\nIt will be necessary restart it.");
    EXPECT_TRUE(imports::State().PendingOpenFile.empty());

    // The next run reads the repaired copy as the DL7 file it was, with nothing left to repair.
    imports::State().Requests.CloseProgramRequested = false;
    vcl::modal::ClearRecords();
    // A repaired copy has no surfacing left to ask about, so it is read straight away without a
    // queued answer.
    EXPECT_EQ(imports::ImportDiveLogFile(copy, "FileTxt", 0), 2);
    EXPECT_EQ(imports::FileState().ImportReaderFamily, "KelDL7Txt");
    EXPECT_EQ(imports::State().Main.NoImportableProfile, 0);
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(Dl7FileChecksTest, DeclinedOrLateRepairLeavesTheFileAndReadsTheRightBuffer) {
    const std::string file = Fixture("level3.zxl");
    const std::string original = ReadText(file);
    vcl::modal::Answer(vcl::mrCancel);
    EXPECT_EQ(imports::ImportDiveLogFile(file, "FileTxt", 0), 2);
    EXPECT_EQ(ReadText(file), original);
    EXPECT_FALSE(vcl::FileExists(vcl::ChangeFileExt(file, ".bkp")));
    // The depth column holds seven characters a sample, so the third sample begins at 2 * 7 = 14.
    // Reading the staged column shows which lines the decoder was given, the original or the
    // corrected ones.
    auto thirdDepth = [] {
        return dl7::ColumnText(dl7::State().ImportArea.Staging.Dives[0].ProfileColumns.ProfileDepthColumn)
            .substr(14, 7);
    };
    EXPECT_EQ(thirdDepth(), "   0,00");

    // Once a dive list has been captioned, the surfacings are corrected in memory only, without a question.
    TSelectForm select;
    SelectForm = &select;
    select.SetCaption("2 dives");
    vcl::modal::ClearRecords();
    EXPECT_EQ(imports::ImportDiveLogFile(file, "FileTxt", 0), 2);
    // The global pointer is cleared because the form is a local of this test and ends with it.
    SelectForm = nullptr;
    EXPECT_TRUE(vcl::modal::Records().empty());
    EXPECT_EQ(thirdDepth(), "   0,01");
    EXPECT_EQ(ReadText(file), original);
}

TEST_F(Dl7FileChecksTest, ConfirmedHeliumRepairWritesOnlyTheHeliumFixToANewFile) {
    std::string text = ReadText(Fixture("level3.zxl"));
    // The text replaced is eight characters long and only its first occurrence changes, which
    // gives one sample a gas code and leaves the surfacing before it as it was.
    text.replace(text.find("|0.50|6|"), 8, "|0.50|6|6.210440|");
    const std::string folder = Scratch("My Logbooks He for KEL");
    std::filesystem::create_directories(folder);
    const std::string file = WriteText(folder + "/dive.zxl", text);
    vcl::modal::Answer(vcl::mrCancel);  // surfacings: not corrected
    vcl::modal::Answer(vcl::mrOk);      // helium
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_EQ(imports::ImportDiveLogFile(file, "FileTxt", 0), 0);
    const std::vector<std::string> texts = BoxTexts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2],
              "The new file name \"dive He.zxl\".\n\nThe program will be closed.\n\nIt will be necessary "
              "restart it.");
    EXPECT_EQ(ReadText(file), text);
    const std::vector<std::string> helium = Lines(folder + "/dive He.zxl");
    EXPECT_EQ(helium[8], "|0.50|6|6.210350|");
    // The surfacing repair was refused, so its zero must not slip into the helium copy as 0.01.
    EXPECT_EQ(helium[7], "|0.33|0|");
    EXPECT_TRUE(State().Requests.CloseProgramRequested);
}

TEST_F(Dl7FileChecksTest, UnreadableSampleStopsTheChecksAndTheImportGoesOn) {
    std::string text = "FSH|^~\\&{}|DVSw01^B|ZXL|\r\nZRH|^~\\&{}|Computer||MFWA|ThM|C|bar|L|\r\n";
    text +=
        "ZDH|1|1|I|Q10S|20160201100000||12|||\r\nZDP{\r\n|0.00|0|\r\n|0.17|5|\r\n|0.33| |\r\n|0.50|5|\r\n"
        "|0.67|5|\r\n|0.83|0|\r\nZDP}\r\nZDT|1|1|5|20160201101000|18|150|\r\n";
    const std::string file = WriteText(Scratch("bad.zxl"), text);
    // The single answer is for the error notice. The blank depth at 0.33 stops the checks before
    // any repair is offered, and no closing of the program follows.
    vcl::modal::Answer(vcl::mrOk);
    CollectedFindings reader;  // the reader's own refusal of the sample
    imports::ImportDiveLogFile(file, "FileTxt", 0);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0], "An error occurred while verifying this file zxl or zxu.");
    EXPECT_FALSE(State().Requests.CloseProgramRequested);
}

TEST_F(Dl7FileChecksTest, ConfirmedHelicopterAscentStaysForTheRun) {
    std::string text = ReadText(Fixture("level3.zxl"));
    // Both the search text and the count are twelve characters, so the place name is replaced
    // whole.
    text.replace(text.find("Stella Maris"), 12, "HELICOPTER");
    const std::string file = WriteText(Scratch("heli.zxl"), text);
    vcl::modal::Answer(vcl::mrOk);      // helicopter
    vcl::modal::Answer(vcl::mrCancel);  // surfacings
    imports::ImportDiveLogFile(file, "FileTxt", 0);
    EXPECT_EQ(State().Main.HelicopterAscent, 1);
    vcl::modal::Answer(vcl::mrCancel);  // only the surfacings are asked again
    imports::ImportDiveLogFile(file, "FileTxt", 0);
    // Two boxes in the first run and one in the second make three; a repeated helicopter question
    // would make four.
    EXPECT_EQ(vcl::modal::Records().size(), 3u);
}

}  // namespace
