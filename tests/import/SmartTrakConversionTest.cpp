/*
 * Runs the conversion of a logbook's dives into profiles with File-Open replaced by a recorder, so
 * that what the conversion asks for can be compared without opening anything. The fixture writes a
 * scratch logbook, points the import state and the main open dialog at it, and installs hooks that
 * note progress and each File-Open run in its own fields. A test fills the attached file list,
 * calls a conversion function, then compares those fields, the files in the folder and the
 * recorded message boxes. Answers to boxes are used up in the order they were given, so they must
 * be queued before the call that shows the boxes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "import/profiles/SmartTrakConversion.h"
#include "import/roads/DiveNames.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportFrame.h"
#include "import/roads/ImportState.h"
#include "support/fixture.h"
#include "vcl/Dialogs.h"
#include "vcl/FileUtils.h"
#include "vcl/Launcher.h"
#include "vcl/Modal.h"

using namespace common;
using namespace imports;

namespace {

// Names in the exact form RebuildDiveName accepts. B and C share a date and differ only in the
// time, so a mix-up that looks at the date alone would show.
const std::string DiveA = "2016-01-31 10-30-00";
const std::string DiveB = "2016-02-01 09-05-00";
const std::string DiveC = "2016-02-01 14-40-00";

// What File-Open was given each time the conversion ran it.
struct FileOpenRun {
    // The dialog's name at the moment of the run; the hook empties the dialog right afterwards, so
    // it can't be read later.
    std::string FileName;
    int Dive;
    std::string Name;
    std::string Folder;
    bool Batch;
    // 0 while the dives are converted together, 1 for a dive converted by itself.
    int Reopen;
    // Memberwise equality lets a test compare whole vectors of runs, so a missing, extra or
    // reordered run fails as well as a wrong field.
    bool operator==(const FileOpenRun&) const = default;
};

class SmartTrakConversion : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        // The expected texts in these tests are the English ones, which index 1 selects.
        shared::State().Language.LanguageIndex = 1;
        // The closing slash belongs to the value: file names are appended to it directly, and the
        // runs are expected to carry the folder in this same form.
        folder = Scratch("logbook") + "/";
        vcl::ForceDirectories(folder);
        logbook = WriteText(folder + "Dives.slg", "logbook");
        ImportMainMembers& m = State().Main;
        m.AttachedImportEntry = logbook;
        m.AttachedImportFolder = folder;
        m.AttachedImportExtension = ".slg";
        MainOpenDialog().FileName = logbook;
        FrameHooks().ShowProgressWindow = [this] { ++progressShown; };
        // File-Open as the program's: it reads the dialog's name and empties it when it ends.
        FrameHooks().RunFileOpen = [this] {
            const ImportFileState& s = FileState();
            // The flags have to be read here, inside the run. Once the conversion of all dives
            // returns, BatchConversionActive is false again and ReopenAfterBatchStore is 1, so a
            // check made afterwards could not tell what File-Open saw.
            runs.push_back({MainOpenDialog().FileName, s.BatchDiveNumber, s.BatchDiveName, s.BatchLogbookFolder,
                            State().BatchConversionActive, State().Main.ReopenAfterBatchStore});
            // The two dive numbers must agree in each run, whichever conversion function started
            // it.
            EXPECT_EQ(s.SelectedDiveNumber, s.BatchDiveNumber);
            // Emptying the name makes the conversion supply it anew for the next dive. If it
            // relied on the name left in the dialog, the second run would be recorded with an
            // empty FileName.
            MainOpenDialog().FileName.clear();
        };
        SmartTrakConversionFrame& frame = ConversionFrame();
        // Keeps the last position and maximum only; the field starts at -1, -1, so a bar that was
        // not set can't pass for one set to 0.
        frame.SetProgressBar = [this](int position, int maximum) { bar = {position, maximum}; };
        frame.StepProgressBar = [this] {
            ++steps;
            return true;
        };
        frame.SetProgressCaption = [this](const std::string& caption) { captions.push_back(caption); };
    }
    // The run expected while all dives are converted together: batch flag on, reopen off. Tests of
    // single dives start from it and change those two fields.
    FileOpenRun Run(int dive, const std::string& name, const std::string& file) const {
        return {file, dive, name, folder, true, 0};
    }
    // Texts of the modal records since they were last cleared, in the order shown. A dialog that
    // is not a message box has a record too, so a test that opens one must drop its entry before
    // comparing.
    static std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        for (const vcl::ModalRecord& r : vcl::modal::Records())
            texts.push_back(r.text);
        return texts;
    }

    std::string folder, logbook;
    std::vector<FileOpenRun> runs;
    std::pair<int, int> bar{-1, -1};
    int steps = 0;
    int progressShown = 0;
    std::vector<std::string> captions;
};

}  // namespace

TEST_F(SmartTrakConversion, EveryNamedDiveIsConvertedInBatchModeWithAnEmptyExportTextForSmartTrak) {
    auto& list = State().Main.AttachedFileList;
    // Dives are numbered from 1 and the number is the slot in the list, so slot 0 stays empty.
    list[1] = DiveA;
    list[2] = DiveB;
    list[3] = DiveC;
    ConvertSmartTrakDives();
    EXPECT_EQ(progressShown, 1);
    // The maximum is one more than the dives: three dives give 4, and the bar is stepped four
    // times, so it ends full.
    EXPECT_EQ(bar, std::make_pair(0, 4));
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(captions, (std::vector<std::string>{"Conversion in gfs format of the dive 1 on 3 in progress ...",
                                                  "Conversion in gfs format of the dive 2 on 3 in progress ...",
                                                  "Conversion in gfs format of the dive 3 on 3 in progress ..."}));
    EXPECT_EQ(runs, (std::vector<FileOpenRun>{Run(1, DiveA, logbook), Run(2, DiveB, logbook), Run(3, DiveC, logbook)}));
    // The last File-Open left the dialog empty, so the conversion must have put the logbook's name
    // back itself.
    EXPECT_EQ(MainOpenDialog().FileName, logbook);
    for (const std::string& name : {DiveA, DiveB, DiveC})
        EXPECT_EQ(ReadText(folder + "SmartTrak " + name + ".txt"), "") << name;
    // Each name is followed by a comma and a blank, the last one too. The message to the user,
    // checked in a later test, lists the names without that tail.
    EXPECT_EQ(State().Main.SmartTrakExportNames,
              "SmartTrak " + DiveA + ".txt, SmartTrak " + DiveB + ".txt, SmartTrak " + DiveC + ".txt, ");
    // The single-dive option is off: nothing is asked and nothing started.
    EXPECT_TRUE(vcl::modal::Records().empty());
    // The end state matters to whatever runs next: the progress window is asked to close and the
    // batch flags are back to their values for a single dive.
    EXPECT_TRUE(State().Requests.CloseProgressRequested);
    EXPECT_FALSE(State().BatchConversionActive);
    EXPECT_EQ(State().Main.ReopenAfterBatchStore, 1);
}

// Two and three dives of one DL7 file, converted one by one and all together, twice in one run: each from the
// file, none asks for a file, and the dialog names the file again afterwards.
TEST_F(SmartTrakConversion, EveryDiveOfOneFileIsConvertedFromItOneByOneOrTogether) {
    const std::string dl7 = WriteText(folder + "research.zxl", "dives");
    State().Main.AttachedImportEntry = dl7;
    State().Main.AttachedImportExtension = ".zxl";
    const std::vector<std::string> names = {DiveA, DiveB, DiveC};
    // The second round starts from what the first left behind, so state that leaks from one
    // conversion into the next shows up. It also runs single dives after a batch, which fails if
    // the batch leaves its flags set.
    for (int round = 0; round < 2; ++round)
        for (std::size_t count : {2u, 3u})
            for (bool together : {false, true}) {
                SCOPED_TRACE(std::to_string(count) + (together ? " together" : " one by one"));
                runs.clear();
                auto& list = State().Main.AttachedFileList;
                // Without this the second round's two-dive case would still find dive 3 in its
                // slot from the three-dive case before it, and the batch would convert three
                // dives.
                list = {};
                MainOpenDialog().FileName = dl7;  // as the import's listing leaves it
                std::vector<FileOpenRun> expected;
                for (std::size_t k = 0; k < count; ++k) {
                    const int n = static_cast<int>(k) + 1;
                    // One by one, a dive's slot is filled just before its conversion, so the later
                    // slots are still empty at that time.
                    list[k + 1] = names[k];
                    expected.push_back(Run(n, names[k], dl7));
                    if (!together)
                        ConvertSmartTrakDive(n, folder, names[k]);
                }
                if (together) {
                    ConvertSmartTrakDives();
                } else {
                    // Run() describes a batch run; a dive converted alone must leave the batch
                    // flag off and the reopen flag at 1.
                    for (FileOpenRun& run : expected) {
                        run.Batch = false;
                        run.Reopen = 1;
                    }
                }
                EXPECT_EQ(runs, expected);
                EXPECT_EQ(MainOpenDialog().FileName, dl7);
                EXPECT_TRUE(vcl::modal::Records().empty());
            }
}

TEST_F(SmartTrakConversion, TheExportsTheUserMadeInSmartTrakAreConvertedToo) {
    struct Case {
        std::vector<std::string> names;
        std::string instructions;  // the start of the English instructions, then the names between quotes
    } cases[] = {
        {{DiveA}, "\" will open automatically with the \"Uwatec® SmartTrak\" program."},
        {{DiveA, DiveB}, "\" will open automatically with the \"Uwatec® SmartTrak\"program."},
    };
    // Turns on the question, the instructions and the start of the external program, which the
    // batch otherwise leaves out.
    shared::State().OptionFlags.SmartTrakSingleDiveImport = true;
    for (const Case& c : cases) {
        // Installed anew for each case, so the count of one launch below concerns this case alone.
        vcl::LaunchRecorder& launcher = vcl::InstallLaunchRecorder();
        vcl::modal::ClearRecords();
        runs.clear();
        auto& list = State().Main.AttachedFileList;
        list = {};
        std::string exports;
        for (std::size_t k = 0; k < c.names.size(); ++k) {
            list[k + 1] = c.names[k];
            // The first case leaves a filled text for dive A; the second has to begin without it,
            // or the text would count as exported before the user did anything.
            vcl::DeleteFile(folder + "SmartTrak " + c.names[k] + ".txt");
            // The parentheses on the right make a std::string first; without them the line would
            // add two character pointers and not compile. Two dives give "SmartTrak A.txt,
            // SmartTrak B.txt", with the full names in place of A and B.
            exports += (k ? ", " : "") + ("SmartTrak " + c.names[k] + ".txt");
        }
        const std::string exported = folder + "SmartTrak " + c.names[0] + ".txt";
        vcl::modal::Answer(vcl::mrOk);  // the question
        vcl::modal::Answer(vcl::mrOk);  // the instructions
        // The user exports the first dive only, then closes SmartTrak and presses OK.
        vcl::modal::Script([&](vcl::ModalRequest&) {
            // Written while the third box is open, that is after the empty texts were made and
            // before the conversion looks which of them have been filled.
            WriteText(exported, "exported profile");
            return vcl::mrOk;
        });
        ConvertSmartTrakDives();
        const std::vector<std::string> texts = Messages();
        // Stops the test here if a box is missing, since the lines below index into the texts.
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[0].substr(0, 40), "Do you want to import the profiles of th");
        // Searching backwards from position 0 can match only at the start, so this is a test for a
        // prefix.
        EXPECT_EQ(texts[1].rfind("The file \"Dives.slg" + c.instructions, 0), 0u) << texts[1];
        EXPECT_NE(texts[1].find("named \"" + exports + "\".\n\n"), std::string::npos) << texts[1];
        ASSERT_EQ(launcher.calls.size(), 1u);
        EXPECT_EQ(launcher.calls[0].verb, vcl::LaunchVerb::OpenDocument);
        EXPECT_EQ(launcher.calls[0].target, logbook);
        // Each dive once from the logbook, then the one export that is no longer empty.
        ASSERT_EQ(runs.size(), c.names.size() + 1);
        // With two dives there are three runs: dives 1 and 2 from the logbook, then dive 1 from
        // its text. Dive 2's text is still empty and gives no fourth run. The extra run still
        // carries the batch flags.
        EXPECT_EQ(runs.back(), Run(1, c.names[0], exported));
        EXPECT_EQ(MainOpenDialog().FileName, logbook);
    }
}

TEST_F(SmartTrakConversion, OneDiveIsSkippedOutOfRangeBehindAnEmptyDiveTextOrUnderABadName) {
    // An empty text under the dive's own name means skip, one with content means convert; the two
    // files differ only in that.
    WriteText(folder + DiveB + ".txt", "");
    WriteText(folder + DiveC + ".txt", "a dive form");
    // One answer is enough: of the four skipped calls only the bad name shows a message, the
    // others pass silently.
    vcl::modal::Answer(vcl::mrOk);
    ConvertSmartTrakDive(-1, folder, DiveA);
    ConvertSmartTrakDive(256, folder, DiveA);
    ConvertSmartTrakDive(2, folder, DiveB);
    ConvertSmartTrakDive(3, folder, DiveC);  // an existing dive text: converted, no export asked
    ConvertSmartTrakDive(4, folder, "../../2016-01-31 10-30-00");
    // Outside the batch conversion of all dives the flags stay as they are.
    EXPECT_EQ(runs, (std::vector<FileOpenRun>{{logbook, 3, DiveC, folder, false, 1}}));
    // Dive C already had its text, so no export was asked for it and the list of export names
    // stays empty.
    EXPECT_EQ(State().Main.SmartTrakExportNames, "");
    EXPECT_EQ(Messages(), std::vector<std::string>{"The dive name \"../../2016-01-31 10-30-00\" is not valid; this "
                                                   "dive has been skipped."});

    // Only a SmartTrak logbook, in any letter case, gets an export text.
    for (const char* extension : {".SLG", ".log"}) {
        State().Main.AttachedImportExtension = extension;
        // The first pass makes this text; the second, with another extension, must find none, so
        // it is removed before each conversion.
        vcl::DeleteFile(folder + "SmartTrak " + DiveA + ".txt");
        ConvertSmartTrakDive(1, folder, DiveA);
        EXPECT_EQ(vcl::FileExists(folder + "SmartTrak " + DiveA + ".txt"), extension == std::string(".SLG"));
    }
}

TEST_F(SmartTrakConversion, DiveNamesAreRebuiltFromTheirNumbersOrRefused) {
    const struct {
        const char* text;
        // Empty when the text is refused. February 29 passes in 2016 and fails in 2015, so the
        // calendar is checked and not only the ranges; a digit too few or too many fails on
        // length, and a byte outside ASCII is no digit.
        const char* name;
    } cases[] = {
        {"2016-01-31 10-30-00", "2016-01-31 10-30-00"},
        {"2016-02-29 23-59-59", "2016-02-29 23-59-59"},
        {"2015-02-29 10-30-00", ""},
        {"2016-13-01 10-30-00", ""},
        {"2016-01-31 24-00-00", ""},
        {"2016-01-31 10:30:00", ""},
        {"2016-01-31 10-30-0", ""},
        {"2016-01-31 10-30-000", ""},
        {"../x/01-31 10-30-00", ""},
        {"2016-01-3\xA0 10-30-00", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RebuildDiveName(c.text), c.name) << c.text;
}

TEST_F(SmartTrakConversion, TheProfilesAlreadyMadeOpenAndNoneIsTold) {
    bool closed = false;
    ConversionFrame().CloseDiverDialogAndSessionWindow = [&] { closed = true; };
    auto& list = State().Main.AttachedFileList;
    list[1] = DiveA;
    list[2] = DiveB;
    WriteText(folder + DiveB + ".gfs", "profile");
    // The argument is the number of dives to look through. Dive A has no profile file, so of the
    // two only B is opened.
    ShowImportedProfiles(2);
    EXPECT_TRUE(closed);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].FileName, folder + DiveB + ".gfs");
    EXPECT_TRUE(vcl::modal::Records().empty());

    vcl::modal::Answer(vcl::mrOk);
    // Only slot 1 is looked at now, and dive A has no profile: nothing new is opened, hence still
    // one run, and the user is told.
    ShowImportedProfiles(1);
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_EQ(Messages(), std::vector<std::string>{"No dive profile has been imported from this file."});
}

TEST_F(SmartTrakConversion, TheTextFileChooserTakesOnlySmartTrakNamesAndRestoresTheProfileFilter) {
    // A dialog of the test's own, given the usual profile filter, to compare with the main dialog
    // once the chooser has changed and restored that one.
    vcl::TOpenDialog expected;
    SetOpenDialogFilter(expected);
    struct Case {
        std::string chosen;  // empty: cancelled
        std::string result;
        std::vector<std::string> messages;
    } cases[] = {
        {"/data/SmartTrak dive.txt", "/data/SmartTrak dive.txt", {}},
        {"/data/dive.txt", "", {"The file \"dive.txt\" is not a file of text in format SmartTrak."}},
        {"", "", {}},
    };
    for (const Case& c : cases) {
        vcl::modal::ClearRecords();
        // Plays the user in the chooser: checks how the dialog was set up, then picks a file or
        // cancels. The cast holds because the chooser is the first modal shown, before any
        // message.
        vcl::modal::Script([&](vcl::ModalRequest& r) {
            auto* dialog = static_cast<vcl::TOpenDialog*>(r.subject);
            EXPECT_EQ(dialog->Title, "Select a file of text in format SmartTrak");
            EXPECT_EQ(dialog->Filter, "File of text in format SmartTrak(*.txt)|*.txt");
            EXPECT_EQ(dialog->DefaultExt, "txt");
            dialog->FileName = c.chosen;
            return c.chosen.empty() ? vcl::mrCancel : vcl::mrOk;
        });
        // One answer for each expected message, queued behind the chooser's script because the
        // message comes after the choice.
        for (std::size_t k = 0; k < c.messages.size(); ++k)
            vcl::modal::Answer(vcl::mrOk);
        EXPECT_EQ(SelectSmartTrakTextFile(), c.result);
        std::vector<std::string> messages = Messages();
        // The first record is the chooser itself; what remains are the messages.
        messages.erase(messages.begin());
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(MainOpenDialog().Filter, expected.Filter);
    }
}
