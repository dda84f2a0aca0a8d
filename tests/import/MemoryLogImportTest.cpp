/*
 * Drives the import of memory logs from a file path or raw bytes through to the staged dive
 * record, checking the list window, the messages shown and the dive finally chosen. Real decoding
 * is replaced by a hook that notes which dive was asked for and fills fixed sample data. Modal
 * windows are answered from steps queued beforehand, so each test queues its answers in the order
 * the windows will appear and only then starts the import. Results are read back from the shared
 * import state, which the fixture prepares before each test.
 */
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "MemoryLogRecord.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "import/profiles/ImportedProfile.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportFrame.h"
#include "import/roads/ImportRoads.h"
#include "import/roads/ImportState.h"
#include "import/windows/SelectForm.h"
#include "support/fixture.h"
#include "vcl/Modal.h"

using namespace common;
using namespace imports;

namespace {

const std::string LogFixture = std::string(PELAGOR_TEST_DATA_DIR) + "/import/roads/TwoDives.log";

// A memory log recording `recorded` dives and holding `usable` of them (day 100, 10:00 each).
std::string LogBytes(int recorded, int usable) {
    // Built with counted strings because a literal would end at its first zero byte. The header is
    // 12 bytes with the dive count at offset 6, and each dive takes 12 more, so two usable dives
    // give 12 + 24 + 2 = 38 bytes. Since `recorded` is written independently of `usable`, the two
    // can be made to disagree.
    std::string bytes = std::string(6, '\0') + logtest::Word(recorded) + std::string(4, '\0');
    for (int k = 0; k < usable; ++k)
        bytes += std::string{'\xA5', '\x5A'} + logtest::Word(100) + logtest::Word(7) + logtest::Word(600) +
                 std::string(4, '\0');
    return bytes + std::string(2, '\0');
}

class MemoryLogImport : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        // The expected messages are the English ones, so the language is fixed before any import
        // runs.
        shared::State().Language.LanguageIndex = 1;
        SelectForm = new TSelectForm;
        FrameHooks().ShowProgressWindow = [this] { ++progressShown; };
        // Stands for the dive-computer decoder: nothing while the file is refused, else the dive behind the
        // list position, with a profile unless it is listed in `withoutProfile`.
        RoadHooks().DecodeSelectedDive = [this](int position) {
            // Noted before either early return, so `decoded` also counts attempts that yield no
            // profile. It holds the dive number, whereas `withoutProfile` is matched against the
            // list position.
            decoded.push_back(DiveNumberOfListPosition(FileState(), position));
            if (!State().ImportFileAccepted)
                return 0;
            for (int n : withoutProfile)
                if (n == position)
                    return 0;
            ProfileSampleArrays& s = SampleArrays();
            s.SurfacePressure = 1.033f;
            s.WaterSpecificWeight = 1.025f;
            // Four samples occupy indexes 0 to 3; the staged record ends up with five because a
            // closing surface sample is added.
            s.SampleCount = 4;
            s.SampleDepths[1] = 10;
            s.SampleDepths[2] = 5;
            s.SampleDepths[3] = 3;  // the log ends below the surface
            s.MaxDepth = 10;
            DecodedValues().DateTimeText = "2016-01-31 10-30-00";
            DecodedValues().MixtureName = "Air";
            DecodedValues().InertGasFraction = 0.79f;
            DecodedValues().WaterSpecificWeight = 1.025f;
            DecodedValues().DiveTankVolume = 12;
            DecodedValues().DiveTankPressures = {200, 50};
            DecodedValues().DecodedWaterTemperature = 32767;  // unknown
            DecodedValues().DecodedSurfaceInterval = 75;
            return position;
        };
    }
    void TearDown() override {
        delete SelectForm;
        // SelectForm outlives the fixture, so it is reset to keep a later test from reaching the
        // deleted form.
        SelectForm = nullptr;
        PelagorTest::TearDown();
    }
    // The list window: its caption and lines are checked, then `lines` (0-based) are selected.
    void ExpectListWindow(const std::string& caption, std::vector<int> lines, bool multi = true) {
        // The handler runs after this function has returned, so caption and lines are captured by
        // copy; the fixture itself is reached through `this`. Call this before the import starts.
        vcl::modal::Script([=, this](vcl::ModalRequest& r) {
            EXPECT_EQ(r.subject, SelectForm);
            EXPECT_EQ(SelectForm->Caption(), caption);
            listed = SelectForm->ListBox.Items().Count();
            // The mode is set before the selection, since several lines can stay selected only in
            // a multi-select list.
            SelectForm->ListBox.SetMultiSelect(multi);
            for (int line : lines)
                SelectForm->ListBox.SetSelected(line, true);
            return vcl::mrOk;
        });
    }
    // Covers every window recorded since the last clearing, the list window included.
    static std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const vcl::ModalRecord& r : vcl::modal::Records())
            texts.push_back(r.text);
        return texts;
    }

    std::vector<int> decoded;
    std::vector<int> withoutProfile;
    // Stays -1 until a scripted list window has actually opened, which tells that apart from an
    // empty list.
    int listed = -1;
    int progressShown = 0;
};

}  // namespace

TEST_F(MemoryLogImport, TheListerListsTheDivesAndBuildsTheLastSelectedOne) {
    ExpectListWindow("List of 2 dives in the file TwoDives.log", {0, 1});
    EXPECT_EQ(ListLogFileDives(LogFixture), 1);
    EXPECT_EQ(listed, 2);
    // The first six characters hold what precedes the year in the date.
    EXPECT_EQ(SelectForm->ListBox.Items()[1].substr(6), "1959 09:05  Dive 2");
    // The window decodes what it shows; the record is built from the dive decoded once it has closed.
    ASSERT_FALSE(decoded.empty());
    EXPECT_EQ(decoded.front(), 1);
    EXPECT_EQ(decoded.back(), 2);
    const ImportFileState& s = FileState();
    EXPECT_EQ(s.SelectedDiveNumber, 2);
    EXPECT_EQ(s.ProfileReadyMark, 1);
    EXPECT_EQ(s.ImportedDiveLabel, "2016-01-31 10-30-00");
    EXPECT_EQ(std::string(s.StagedGfsRecord.Date_and_hour), "2016-01-31 10-30-00");
    // The decoder's samples (and the closing surface sample after them), tank and surface interval reach the record.
    EXPECT_EQ(s.StagedGfsRecord.Number_of_samplings, 5);
    EXPECT_FLOAT_EQ(s.StagedGfsRecord.Inner_volume_of_bottles_liters, 12);
    EXPECT_FLOAT_EQ(s.StagedGfsRecord.Surface_pause_minutes, 75);
    // Channel 0 is the tank pressure, which falls from 200 towards 50 during the dive.
    EXPECT_GT(s.StagedGfsRecord.Samples[0][0], s.StagedGfsRecord.Samples[0][3]);
    // The dive's last sample keeps its 3 m; the closing sample after it is at the surface.
    const profile::GfsRecord& r = s.StagedGfsRecord;
    // The expected pressure is 3.001 * 0.1 * 1.025 + 1.033, about 1.341. The raw counts are
    // compared exactly, so the expression has to keep the same small depth offset and the same mix
    // of precisions.
    EXPECT_EQ(r.Samples[1][3], RawCount(r, 1, (3 + 0.001L) * 0.1L * 1.025f + 1.033f));
    EXPECT_EQ(r.Samples[1][4], r.Samples[1][0]);
    EXPECT_EQ(s.ImportFileName, "TwoDives.log");
    EXPECT_EQ(MainOpenDialog().FileName, LogFixture);
    // The list map is cleared as the road ends; the progress window is left to the main timer to close.
    EXPECT_EQ(s.Tables.ListToDiveMap[2], 0);
    EXPECT_EQ(progressShown, 1);
    EXPECT_TRUE(State().Requests.CloseProgressRequested);
}

TEST_F(MemoryLogImport, WithNoLineSelectedTheFirstDiveIsTaken) {
    ExpectListWindow("List of 2 dives in the file TwoDives.log", {}, false);
    ListLogFileDives(LogFixture);
    ASSERT_FALSE(decoded.empty());
    EXPECT_EQ(decoded.back(), 1);
    EXPECT_EQ(FileState().ProfileReadyMark, 1);
}

TEST_F(MemoryLogImport, TheListerReadsOnlyLogFilesAndTellsAMissingOne) {
    // Another extension is read and left without a word; ".LOG" is a memory log all the same.
    const std::string other = WriteText(Scratch("TwoDives.txt"), ReadText(LogFixture));
    EXPECT_EQ(ListLogFileDives(other), 0);
    EXPECT_TRUE(vcl::modal::Records().empty());
    EXPECT_TRUE(decoded.empty());

    const std::string upper = WriteText(Scratch("TwoDives.LOG"), ReadText(LogFixture));
    ExpectListWindow("List of 2 dives in the file TwoDives.LOG", {});
    EXPECT_EQ(ListLogFileDives(upper), 1);

    // The list window and decoding of the previous step are dropped, otherwise the exact
    // comparisons below would include them.
    vcl::modal::ClearRecords();
    decoded.clear();
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_EQ(ListLogFileDives(Scratch("Gone.log")), 0);
    EXPECT_EQ(Texts(),
              std::vector<std::string>{"This file has been renamed, moved or deleted, eliminate from the list."});
    EXPECT_TRUE(decoded.empty());
}

TEST_F(MemoryLogImport, ADefectiveFileShowsNoListAndTellsThatTheFirstDiveHasNoProfile) {
    // The header announces three dives while two are present, and this mismatch is what makes the
    // file defective.
    const std::string file = WriteText(Scratch("Defective.log"), LogBytes(3, 2));
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_EQ(ListLogFileDives(file), 0);
    const std::vector<std::string> texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].substr(0, 36), "This file is the same of log defecti");
    EXPECT_EQ(texts[1], "The profile is not available.");
    // `withoutProfile` is empty here, so the hook gives no profile because the file is no longer
    // accepted, not because the dive lacks one.
    EXPECT_EQ(decoded, std::vector<int>{1});
    EXPECT_EQ(FileState().ProfileReadyMark, 0);
}

TEST_F(MemoryLogImport, ADiveWithoutProfileIsToldOutsideTheSessionWorkflowAndOnlyTheFirstWithinIt) {
    // `position` counts from 1, and `texts` holds the messages expected after the list window, in
    // order.
    struct Case {
        bool workflow;
        int position;
        std::vector<std::string> texts;
    } cases[] = {
        {false, 2, {"The data are available from the Log 2. But the file it don't contain any profile."}},
        {true, 2, {}},
        {true,
         1,
         {"The first dive don't contain the profiles.\n\nOpen this file with the original software in order to "
          "delete dives without profile."}},
    };
    const std::string bytes = LogBytes(2, 2);
    for (const Case& c : cases) {
        vcl::modal::ClearRecords();
        // Set again for each case: with the flag off the hook returns 0 for any dive, and the
        // result would no longer depend on `withoutProfile`.
        State().ImportFileAccepted = true;
        RoadHooks().SessionWorkflowRunning = [&] { return c.workflow; };
        withoutProfile = {c.position};
        ExpectListWindow("List of 2 dives in the file Log.log", {c.position - 1});
        // One answer per expected message, queued behind the list window's own step.
        for (std::size_t k = 0; k < c.texts.size(); ++k)
            vcl::modal::Answer(vcl::mrOk);
        // The bytes are passed in directly, so the path need not exist; its last part supplies the
        // name in the caption.
        FileOpenMemoryLogBranch(bytes, "/somewhere/Log.log");
        std::vector<std::string> texts = Texts();
        texts.erase(texts.begin());  // the list window
        EXPECT_EQ(texts, c.texts) << c.workflow << " " << c.position;
        EXPECT_EQ(FileState().ProfileReadyMark, 0);
    }
}

TEST_F(MemoryLogImport, FileOpenListsWithItsOwnWordsAndABatchConversionTakesThePresetDive) {
    const std::string bytes = LogBytes(2, 2);
    ExpectListWindow("List of 2 dives in the file Log.log", {});
    FileOpenMemoryLogBranch(bytes, "/somewhere/Log.log");
    // Eleven characters are skipped, the ten of the full date and a space.
    EXPECT_EQ(SelectForm->ListBox.Items()[0].substr(11), "10:00  Dive 1");
    EXPECT_EQ(FileState().ImportExtensionKey, "log");
    EXPECT_EQ(FileState().ProfileReadyMark, 1);

    decoded.clear();
    // No window is scripted for this second run: the preset number replaces the choice, and dive 2
    // is decoded exactly once because no list is displayed.
    State().BatchConversionActive = true;
    FileState().BatchDiveNumber = 2;
    FileOpenMemoryLogBranch(bytes, "/somewhere/Log.log");
    EXPECT_EQ(decoded, std::vector<int>{2});
    EXPECT_EQ(FileState().SelectedDiveNumber, 2);
    EXPECT_EQ(FileState().ProfileReadyMark, 1);
}

TEST_F(MemoryLogImport, AFileOf256DivesIsToldAndShowsNoListButItsFirstDiveIsDecoded) {
    vcl::modal::Answer(vcl::mrOk);
    // 256 is stored as the bytes 0 and 1, so the count is right only if its high byte is read too.
    FileOpenMemoryLogBranch(LogBytes(256, 256), "/somewhere/Big.log");
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_EQ(vcl::modal::Records()[0].text.substr(0, 52), "The dives number registered in this file is 256 whil");
    EXPECT_EQ(decoded, std::vector<int>{1});
    // The list box is filled all the same; it is the window that is never opened, as the single
    // recorded message shows.
    EXPECT_EQ(SelectForm->ListBox.Items().Count(), 256);
}

TEST_F(MemoryLogImport, AFailureInsideTheListerIsToldAndItsListMapIsClearedAllTheSame) {
    // The decoding of the chosen dive fails, after the window has shown its dives.
    bool closed = false;
    // Decoding while the window is open must not throw, or the failure would come too early;
    // `closed` switches the hook to throwing once the window has been answered.
    RoadHooks().DecodeSelectedDive = [&closed](int) -> int {
        if (closed)
            throw std::bad_alloc();
        return 0;
    };
    // Written out instead of using ExpectListWindow because the handler has to set `closed`. Both
    // lambdas refer to that local, which lives until the import has returned.
    vcl::modal::Script([&closed](vcl::ModalRequest& r) {
        EXPECT_EQ(r.subject, SelectForm);
        closed = true;
        return vcl::mrOk;
    });
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_EQ(ListLogFileDives(LogFixture), 0);
    EXPECT_EQ(vcl::modal::Records().back().text, "Limit of memory.");
    // The exception skips the normal end of the import, so a zero here shows that the clearing
    // also happens on the failure path.
    EXPECT_EQ(FileState().Tables.ListToDiveMap[2], 0);
}
