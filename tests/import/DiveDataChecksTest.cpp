/*
 * Exercises the two groups of data checks that an import runs over a DL7 reader, with every
 * message box answered in advance. The fixture writes a file of two dives, loads a text into the
 * shared line buffer and builds the reader from it. The tests then mostly set the finding flags
 * and reports on that reader by hand, queue the answers and call a check group. A result of true
 * means the import goes on and false that it ends; the recorded boxes, the closing request and the
 * files on disk are compared as well. Flags must be set after the reader is built, because each
 * load replaces it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "dl7/Dl7Fixtures.h"
#include "dl7/KelDL7forPlg.h"
#include "import/divelog/DiveLogPhases.h"
#include "import/roads/ImportState.h"
#include "import/windows/DL7Form.h"
#include "support/fixture.h"
#include "vcl/FileUtils.h"
#include "vcl/Forms.h"
#include "vcl/Modal.h"

using namespace common;
using namespace imports;

namespace {

const std::string CloseText = "The program will be closed.\n\nIt will be necessary restart it.";
// Starts with its own blank line, so it can be appended directly to a finding list or a sentence.
const std::string TryAgain = "\n\nDo you want to correct this file and then try again?";
// Built from TryAgain during static initialisation, which follows the order of definition within a
// file, so TryAgain has to stay above it.
const std::string OrderQuestion =
    "The dives are not listed according to their actual temporal sequence or there are inconsistencies between "
    "the end and beginning of the next dive." +
    TryAgain;

// Both dives share the same three samples, down to 5.0 and back to 0.0. The first runs from 10:00
// to 10:30 and the second always ends at 12:30, so the argument alone decides the order: 11:00
// follows the first dive, while 09:00 starts before it.
std::string TwoDives(const std::string& secondLeave) {
    const std::string samples =
        dl7test::Sample("0.00", "0.0") + dl7test::Sample("0.17", "5.0") + dl7test::Sample("0.33", "0.0");
    return dl7test::Headers() + dl7test::Dive(samples, "20160201100000", "20160201103000") +
           dl7test::Dive(samples, secondLeave, "20160201123000");
}

class DiveDataChecksTest : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        shared::State().Language.LanguageIndex = 1;
        // With this mode off the checks show no box at all, so nearly every test here depends on
        // it.
        shared::State().DiagnosticMode = true;
        vcl::Application().CreateForm(DL7Form);
        // The file is really written, because the repair tests compare its content before and
        // after a check.
        run.FileName = WriteText(Scratch("dives.zxl"), TwoDives("20160201110000"));
        run.KindKey = "KelDL7Txt";
    }
    void TearDown() override {
        reader.reset();
        delete DL7Form;
        // The form pointer is global; clearing it keeps a dangling address from reaching the next
        // test.
        DL7Form = nullptr;
        PelagorTest::TearDown();
    }
    // The reader over `text`, loaded into the DL7 buffer as the import loads it.
    dl7::KelDL7forPlg& Read(const std::string& text) {
        // Only the buffer receives the text. The file on disk keeps what SetUp wrote, even when a
        // test loads other dives.
        imports::State().DiveFileLines.SetText(text);
        CollectedFindings quiet;
        // The previous reader is destroyed here, so a reference returned by an earlier call must
        // not be used any more.
        reader = std::make_unique<dl7::KelDL7forPlg>(run.FileName, imports::State().DiveFileLines);
        return *reader;
    }
    // The second dive starts half an hour after the first ends, so the order is sound and a test
    // can raise just the findings it wants.
    dl7::KelDL7forPlg& ReadClean() { return Read(TwoDives("20160201110000")); }
    static std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        for (const vcl::ModalRecord& r : vcl::modal::Records())
            texts.push_back(r.text);
        return texts;
    }
    // Both marks are required: the import has no profile to take and the program has been asked to
    // close.
    static bool Closed() {
        return imports::State().Main.NoImportableProfile == 1 && imports::State().Requests.CloseProgramRequested;
    }
    // Answers are queued in the order the boxes appear, one for each box, the closing notice
    // included.
    static void Answers(std::initializer_list<int> results) {
        for (int r : results)
            vcl::modal::Answer(r);
    }

    imports::DiveLogRun run;
    std::unique_ptr<dl7::KelDL7forPlg> reader;
};

TEST_F(DiveDataChecksTest, WithoutDiagnosticModeNoFindingIsShown) {
    // Undoes the fixture's setting; the flags raised below must then pass through both groups
    // without a question.
    shared::State().DiagnosticMode = false;
    dl7::KelDL7forPlg& r = ReadClean();
    r.RecordingIntervalInvalid = r.IntervalMismatch = r.DiveOrderWrong = r.TankPressureRiseFound = true;
    r.ProfileProblem = r.GasSwitchLinesRepaired = r.FirstTankDropCorrected = true;
    EXPECT_TRUE(imports::RunDiveDataChecksFirst(run, r));
    EXPECT_TRUE(imports::RunDiveDataChecksSecond(run, r));
    EXPECT_TRUE(vcl::modal::Records().empty());
    EXPECT_FALSE(Closed());
}

TEST_F(DiveDataChecksTest, DivesOutOfOrderFoundByTheReaderAskOnceAndOkClosesTheProgram) {
    // Here the reader finds the fault itself: the second dive starts at 09:00, before the first
    // ends at 10:30. It raises two flags, yet a single question follows.
    dl7::KelDL7forPlg& r = Read(TwoDives("20160201090000"));
    ASSERT_TRUE(r.DiveOrderWrong);
    ASSERT_TRUE(r.DiveOverlap);
    // Starts from a value other than 0 so that the reset checked at the end can be seen.
    run.Result = 2;
    Answers({vcl::mrOk, vcl::mrOk});
    EXPECT_FALSE(imports::RunDiveDataChecksFirst(run, r));
    EXPECT_EQ(Shown(), (std::vector<std::string>{OrderQuestion, CloseText}));
    EXPECT_EQ(vcl::modal::Records()[1].icon, vcl::MessageIcon::Information);
    EXPECT_TRUE(Closed());
    EXPECT_EQ(run.Result, 0);
}

TEST_F(DiveDataChecksTest, CancelOnEveryQuestionOfTheFirstGroupGoesOn) {
    dl7::KelDL7forPlg& r = ReadClean();
    // Five flags lead to four questions, since wrong order and overlap share one.
    r.RecordingIntervalInvalid = r.DiveOrderWrong = r.DiveOverlap = r.TankPressureRiseFound = r.ManyEqualDepths = true;
    // A report brings its own leading line break. The heading ends with one too, which gives the
    // blank line in the expected text.
    r.TankPressureRiseReport = "\n1 dive, tank 1, 0:20, 180 bar";
    r.Dives[1].IsoDepthReport = "\n2 dive, n. 40";
    Answers({vcl::mrCancel, vcl::mrCancel, vcl::mrCancel, vcl::mrCancel});
    EXPECT_TRUE(imports::RunDiveDataChecksFirst(run, r));
    const std::vector<std::string> shown = Shown();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_NE(shown[0].find("|Q4S|"), std::string::npos);
    EXPECT_EQ(shown[1], OrderQuestion);
    EXPECT_EQ(shown[2],
              "In at least one dive increments were not possible in pressure gas tanks:\n"
              "\n1 dive, tank 1, 0:20, 180 bar"
              "\n\nDo you want to manually correct this file, and then try again?");
    EXPECT_EQ(shown[3],
              "In at least one dive were taken over many occurrences of the same depth:\n\n2 dive, n. 40" + TryAgain);
    EXPECT_FALSE(Closed());
}

// The interval-mismatch notice has no Cancel: it ends the run even when later findings wait.
TEST_F(DiveDataChecksTest, IntervalMismatchIsToldAndAlwaysCloses) {
    dl7::KelDL7forPlg& r = ReadClean();
    r.RecordingIntervalInvalid = r.IntervalMismatch = r.ManyEqualDepths = true;
    r.IntervalProblemsText = "\n1 dive 0:25";
    r.Dives[0].IsoDepthReport = "\n1 dive, n. 30";
    // Cancel passes the first question, the first OK dismisses the mismatch notice and the second
    // the closing notice.
    Answers({vcl::mrCancel, vcl::mrOk, vcl::mrOk});
    EXPECT_FALSE(imports::RunDiveDataChecksFirst(run, r));
    const std::vector<std::string> shown = Shown();
    // Three boxes, not four: the repeated-depth question was never reached.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1],
              "In at least one dive were detected different detection ranges of the correct value:\n"
              "\n1 dive 0:25\n\nYou must manually correct this file, and then try again!");
    EXPECT_EQ(shown[2], CloseText);
    EXPECT_TRUE(Closed());
}

TEST_F(DiveDataChecksTest, FindingListsAreCutAfterAThousandCharacters) {
    struct Case {
        std::size_t length;
        std::string shownList;
    };
    const std::string full(1001, 'x');
    // A list of 1000 characters is shown whole, and one of 1001 keeps its first 1000 and gains "
    // ...". An empty list still asks this question, unlike the repeated depths.
    for (const Case& c :
         {Case{1000, std::string(1000, 'x')}, Case{1001, std::string(1000, 'x') + " ..."}, Case{0, std::string()}}) {
        SCOPED_TRACE(c.length);
        // Without this, the first box shown would still be the one from the previous round.
        vcl::modal::ClearRecords();
        dl7::KelDL7forPlg& r = ReadClean();
        r.ProfileProblem = true;
        r.ProfileProblemsText = full.substr(0, c.length);
        Answers({vcl::mrCancel});
        EXPECT_TRUE(imports::RunDiveDataChecksSecond(run, r));
        ASSERT_EQ(Shown().size(), 1u);
        EXPECT_EQ(Shown()[0], "In at least one dive of inconsistencies were identified in the profile :\n" +
                                  c.shownList + TryAgain);
    }
}

// The repeated-depth reports of dives 1 to N and of the slot after them are joined; an empty join asks nothing.
TEST_F(DiveDataChecksTest, RepeatedDepthsJoinTheReportsUpToTheSlotAfterTheLastDive) {
    dl7::KelDL7forPlg& r = ReadClean();
    ASSERT_EQ(r.DiveCount, 2);
    // The flag alone is not enough: with every report empty, no question is asked.
    r.ManyEqualDepths = true;
    EXPECT_TRUE(imports::RunDiveDataChecksFirst(run, r));
    EXPECT_TRUE(vcl::modal::Records().empty());

    // The slots past the counted dives, as a reader that reached them leaves them.
    r.Dives.resize(4);
    // With two dives counted, index 2 is the slot after the last one and index 3 lies beyond it,
    // so this report is ignored.
    r.Dives[3].IsoDepthReport = "\nnot counted";
    EXPECT_TRUE(imports::RunDiveDataChecksFirst(run, r));
    EXPECT_TRUE(vcl::modal::Records().empty());

    r.Dives[0].IsoDepthReport = "\na";
    // The slot after the last dive does count. Dives[1] has no report and adds nothing, so the
    // join is "\na\nc".
    r.Dives[2].IsoDepthReport = "\nc";
    Answers({vcl::mrOk, vcl::mrOk});
    EXPECT_FALSE(imports::RunDiveDataChecksFirst(run, r));
    EXPECT_EQ(Shown()[0],
              "In at least one dive were taken over many occurrences of the same depth:\n\na\nc" + TryAgain);
    EXPECT_TRUE(Closed());
}

// The corrected copy goes to the program's logbooks folder, beside any copy an earlier run left there; the
// user's file stays as it was, and the closing notice names both.
TEST_F(DiveDataChecksTest, ConfirmedRepairIsSavedAsACopyInTheLogbooksThenTheProgramCloses) {
    const std::string logbooks = Scratch("Logbooks");
    std::filesystem::create_directories(logbooks);
    shared::State().ProgramPaths.LogbooksFolder = logbooks;
    // Occupies the plain name, which pushes the corrected copy to "dives (2).zxl".
    WriteText(logbooks + "/dives.zxl", "an earlier copy");
    dl7::KelDL7forPlg& r = ReadClean();
    r.ProfileProblem = r.GasSwitchLinesRepaired = r.FirstTankDropCorrected = true;
    // Makes the buffer differ from the file on disk, so the test can tell which of the two was
    // saved.
    imports::State().DiveFileLines.Add("ZAR{corrected}");
    const std::string before = ReadText(run.FileName);
    // Cancel passes the profile question, OK accepts the cylinder repair and the last OK dismisses
    // the closing notice. The tank drop, though flagged, is not asked about.
    Answers({vcl::mrCancel, vcl::mrOk, vcl::mrOk});
    EXPECT_FALSE(imports::RunDiveDataChecksSecond(run, r));
    const std::vector<std::string> shown = Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1], "Initial pressure in cylinders indication error unexpectedly in this file." + TryAgain);
    const std::string copy = logbooks + "/dives (2).zxl";
    EXPECT_EQ(shown[2], "The corrected file was saved as \"" + copy + "\"; the file \"" + run.FileName +
                            "\" was not changed.\n\nOpen the corrected file at the next start.\n\n" + CloseText);
    EXPECT_EQ(ReadText(run.FileName), before);
    EXPECT_EQ(ReadText(copy), imports::State().DiveFileLines.Text());
    EXPECT_EQ(ReadText(logbooks + "/dives.zxl"), "an earlier copy");
    EXPECT_FALSE(vcl::FileExists(Scratch("dives.bkp")));
    EXPECT_TRUE(Closed());
}

TEST_F(DiveDataChecksTest, OkOnTheProfileQuestionLeavesTheFileAsItWas) {
    // The profile question offers no automatic repair: OK closes the program without saving,
    // before the tank drop's turn comes.
    dl7::KelDL7forPlg& r = ReadClean();
    r.ProfileProblem = r.FirstTankDropCorrected = true;
    imports::State().DiveFileLines.Add("ZAR{corrected}");
    const std::string before = ReadText(run.FileName);
    Answers({vcl::mrOk, vcl::mrOk});
    EXPECT_FALSE(imports::RunDiveDataChecksSecond(run, r));
    EXPECT_EQ(Shown().size(), 2u);
    EXPECT_EQ(ReadText(run.FileName), before);
    EXPECT_TRUE(Closed());
}

// A correction that cannot be written is told and the import goes on with the next check.
TEST_F(DiveDataChecksTest, FailedSaveOfTheCorrectionIsToldAndTheImportGoesOn) {
    dl7::KelDL7forPlg& r = ReadClean();
    r.GasSwitchLinesRepaired = r.FirstTankDropCorrected = true;
    // The logbooks folder's place is taken by a file.
    shared::State().ProgramPaths.LogbooksFolder = WriteText(Scratch("Logbooks"), "not a folder");
    const std::string before = ReadText(run.FileName);
    // The first OK accepts the repair, the second dismisses the failure notice, and Cancel
    // declines the next finding's question.
    Answers({vcl::mrOk, vcl::mrOk, vcl::mrCancel});
    EXPECT_TRUE(imports::RunDiveDataChecksSecond(run, r));
    const std::vector<std::string> shown = Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1], "The DL7 file could not be saved.");
    EXPECT_EQ(shown[2], "Pressure drop in the cylinder used before error unexpectedly in this file." + TryAgain);
    EXPECT_EQ(ReadText(run.FileName), before);
    EXPECT_FALSE(Closed());
}

TEST_F(DiveDataChecksTest, QuestionsAndTheClosingNoticeFollowTheLanguage) {
    // In the closing text, @ stands for the path of the corrected copy and # for that of the
    // user's file; both are filled in for each round.
    struct Case {
        int language;
        std::string question, close;
    };
    const Case cases[] = {
        {0,
         "In almeno un'immersione sono state rilevate delle incongruenze nel consumo registrato nella prima bombola "
         "usata.\n\nVuoi correggere il file eliminando automaticamente gli errori, e poi riprovare?",
         "Il file corretto è stato registrato come \"@\"; il file \"#\" non è stato modificato.\n\nAl prossimo "
         "avvio apri il file corretto.\n\nIl programma verrà ora chiuso automaticamente.\n\nOccorrerà poi "
         "riavviarlo."},
        {2,
         "Incohérences dans la chute de pression dans le cylindre utilisé avant inattendue dans ce fichier.\n\nVous "
         "voulez corriger ce fichier et puis essayez à nouveau?",
         "Le fichier corrigé a été enregistré sous \"@\"; le fichier \"#\" n'a pas été modifié.\n\nAu prochain "
         "démarrage ouvrez le fichier corrigé.\n\nLe programme se fermera automatiquement.\n\nIl faudra ensuite "
         "le redémarrer."},
    };
    // Without a logbooks folder each corrected copy stands beside the file, under a name no file has.
    int copies = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        shared::State().Language.LanguageIndex = c.language;
        vcl::modal::ClearRecords();
        dl7::KelDL7forPlg& r = ReadClean();
        r.FirstTankDropCorrected = true;
        Answers({vcl::mrOk, vcl::mrOk});
        EXPECT_FALSE(imports::RunDiveDataChecksSecond(run, r));
        std::string close = c.close;
        // The scratch folder already holds dives.zxl, so the first round saves "dives (2).zxl".
        // That copy stays there, and the second round gets "dives (3).zxl".
        close.replace(close.find('@'), 1, Scratch("dives (" + std::to_string(++copies) + ").zxl"));
        close.replace(close.find('#'), 1, run.FileName);
        EXPECT_EQ(Shown(), (std::vector<std::string>{c.question, close}));
    }
}

}  // namespace
