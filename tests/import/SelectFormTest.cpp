// The selection window: its modes, the recorded selection, the popup's commands, the pending-import list of a
// resumed session, its close, and what it looks like listing dives.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QWidget>
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/Language.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "dl7/Dl7State.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportFrame.h"
#include "import/roads/ImportRoads.h"
#include "import/roads/ImportState.h"
#include "import/windows/SelectForm.h"
#include "profile/computation/ProfileState.h"
#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/Graphics.h"
#include "vcl/Launcher.h"
#include "vcl/Modal.h"

using namespace common;
using namespace imports;

namespace {

// Each test gets a fresh window that the fixture owns through form. SelectForm is a bare global
// pointer to the same object, so it is valid only between SetUp and TearDown.
class SelectFormTest : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        // Index 0 gives the Italian texts that most expectations below spell out; a test that
        // wants English sets index 1 itself.
        shared::State().Language.LanguageIndex = 0;
        form = std::make_unique<TSelectForm>();
        SelectForm = form.get();
        // A decoder that only logs which list position it was asked for.
        imports::RoadHooks().DecodeSelectedDive = [](int position) {
            NoWindowInstalled("ShowSelectedDive " + std::to_string(position));
            return 0;
        };
        // Cleared last, so whatever was logged while the window was being built does not count in
        // a test's expectations.
        UnsetHookCalls().clear();
    }
    void TearDown() override {
        // The global is dropped before the window is destroyed, so nothing running during the
        // destruction can reach a dead form through it.
        SelectForm = nullptr;
        form.reset();
        PelagorTest::TearDown();
    }

    // Replaces the list with count dives, one day apart and all at 09:30: item 0 is "Imm. 1 -
    // 10/06/2015 09:30" and item 4 is "Imm. 5 - 14/06/2015 09:30". The day's last digit wraps
    // after ten items, so longer lists repeat dates. The caption matters as much as the items,
    // because the file name in it decides which commands are offered and how pending imports are
    // handled.
    void Fill(int count, const std::string& caption = "Elenco delle immersioni nel file Registro.zxl") {
        form->SetCaption(caption);
        form->ListBox.Clear();
        for (int i = 0; i < count; ++i)
            form->ListBox.Items().Add("Imm. " + std::to_string(i + 1) + " - 1" + std::to_string(i % 10) +
                                      "/06/2015 09:30");
    }
    // The mode is read when the window is shown, so the flag has to be set before FormShow.
    // Showing also asks for a decode and clears the flags of the listed items; tests that check
    // the call log must empty it afterwards.
    void Multi() {
        imports::State().Main.MultiDiveImportMode = 1;
        form->FormShow(nullptr);
    }

    std::unique_ptr<TSelectForm> form;
};

TEST_F(SelectFormTest, ShowSetsTheModeAndHintAndDecodesTheFirstDive) {
    Fill(3);
    form->FormShow(nullptr);
    EXPECT_FALSE(form->ListBox.MultiSelect());
    EXPECT_EQ(form->Hint(),
              "|Fai un doppio click col mouse sull'immersione che intendi esaminare e registrare in "
              "archivio ...");
    EXPECT_EQ(UnsetHookCalls(), std::vector<std::string>{"ShowSelectedDive 1"});

    auto& flags = imports::FileState().SelectedItemFlags;
    // Every flag starts at 1 so that a cleared one stands out. With three dives listed, flags 0 to
    // 2 must drop to 0 and flag 3 must keep its 1.
    flags.fill(1);
    shared::State().Language.LanguageIndex = 1;
    Multi();
    EXPECT_TRUE(form->ListBox.MultiSelect());
    EXPECT_EQ(form->Hint(),
              "|Selects in the list all the dives to import and press the right button of the mouse in "
              "order to import the dives  ...");
    // The flags of the listed items are cleared, the others left alone.
    EXPECT_EQ(std::vector<int>(flags.begin(), flags.begin() + 4), (std::vector<int>{0, 0, 0, 1}));
}

TEST_F(SelectFormTest, ListClickRecordsTheSelectionAndDecodesTheFocusedDive) {
    Fill(4);
    form->FormShow(nullptr);
    form->ListBox.SetItemIndex(2);
    // FormShow has already logged a decode of position 1; without this the exact comparison below
    // would fail.
    UnsetHookCalls().clear();
    form->ListBoxClick(nullptr);
    auto& flags = imports::FileState().SelectedItemFlags;
    EXPECT_EQ(std::vector<int>(flags.begin(), flags.begin() + 4), (std::vector<int>{0, 0, 1, 0}));
    // List indexes and flags count from 0, while the recorded number and the decode position count
    // from 1: index 2 sets flag 2 and gives number 3.
    EXPECT_EQ(imports::State().Main.SelectedItemNumber, 3);
    EXPECT_EQ(UnsetHookCalls(), std::vector<std::string>{"ShowSelectedDive 3"});

    Multi();
    // The focus sits between the first and last selected items, so the number 2 expected below can
    // only come from the focused item 1, not from either end of the selection.
    form->ListBox.SetItemIndex(1);
    form->ListBox.SetSelected(0, true);
    form->ListBox.SetSelected(1, true);
    form->ListBox.SetSelected(3, true);
    UnsetHookCalls().clear();
    form->ListBoxClick(nullptr);
    EXPECT_EQ(std::vector<int>(flags.begin(), flags.begin() + 4), (std::vector<int>{1, 1, 0, 1}));
    EXPECT_EQ(imports::State().Main.SelectedItemNumber, 2);
    EXPECT_EQ(UnsetHookCalls(), std::vector<std::string>{"ShowSelectedDive 2"});
}

TEST_F(SelectFormTest, SelectingTooManyDivesLeavesOnlyTheFirstAndTheFlagsFollow) {
    Fill(300);
    Multi();
    for (int i = 0; i < 300; ++i)
        form->ListBox.SetSelected(i, true);
    // The answer is queued before the click because the message box is modal and takes its answer
    // while the handler is still running.
    vcl::modal::Answer(vcl::mrOk);
    form->ListBoxClick(nullptr);
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_EQ(vcl::modal::Records()[0].text, "Seleziona un numero di immersioni inferiore a 256.");
    EXPECT_EQ(form->ListBox.SelCount(), 1);
    EXPECT_TRUE(form->ListBox.Selected(0));
    EXPECT_EQ(imports::State().Main.SelectedItemNumber, 1);
    const auto& flags = imports::FileState().SelectedItemFlags;
    EXPECT_EQ(flags[0], 1);
    // Counting over the whole array, not just the 300 listed items, shows that no flag of the
    // rejected selection stays behind.
    EXPECT_EQ(std::count(flags.begin(), flags.end(), 1), 1);
}

TEST_F(SelectFormTest, PopupOffersWhatTheModeTheSelectionAndDiagnosticModeAllow) {
    // The expectations below fill this struct by position, so the order of the members is the
    // order of the values: caption, import enabled, Doppler, calculation, folder.
    struct State {
        std::string importa;
        bool importaOn, doppler, calcola, cartella;
    };
    // Runs the popup's own handler and reads the menu items back, so each call reflects the mode,
    // selection, caption and diagnostic setting of that moment.
    auto popup = [this] {
        form->PopupMenuSelectPopup(nullptr);
        return State{form->Importa1.Caption(), form->Importa1.Enabled(), form->Doppler.Enabled(),
                     form->Calcola1.Enabled(), form->Cartella.Enabled()};
    };
    auto expect = [](const State& s, const State& want) {
        EXPECT_EQ(s.importa, want.importa);
        EXPECT_EQ(s.importaOn, want.importaOn);
        EXPECT_EQ(s.doppler, want.doppler);
        EXPECT_EQ(s.calcola, want.calcola);
        EXPECT_EQ(s.cartella, want.cartella);
    };
    Fill(4);
    form->FormShow(nullptr);
    // Without diagnostic mode no DL7 command, even before any click.
    expect(popup(), {"Importa", false, false, false, false});
    EXPECT_FALSE(form->Esci1.Enabled());

    shared::State().DiagnosticMode = true;
    expect(popup(), {"Importa", false, false, true, false});
    // Focusing a dive swaps the commands: the series calculation is offered while no dive is
    // focused, the Doppler and folder commands once one is.
    form->ListBox.SetItemIndex(1);
    expect(popup(), {"Importa", false, true, false, true});
    // An upper-case ".ZXL" caption is no DL7 list for these commands.
    form->SetCaption("Elenco delle 4 immersioni nel file Registro.ZXL");
    expect(popup(), {"Importa", false, false, false, false});

    Multi();
    // With nothing selected the import item stays enabled in multiple mode; only its caption tells
    // the user that there is nothing to import.
    form->ListBox.SetItemIndex(-1);
    expect(popup(), {"Nessuna immersione è stata selezionata", true, false, false, false});
    // One selected dive that is not the focused one.
    form->ListBox.SetSelected(2, true);
    // Moving the focus may disturb the selection, so both items are set again afterwards. The
    // result is focus on item 0 with item 2 as the sole selected dive, which the menu reports as
    // no selection.
    form->ListBox.SetItemIndex(0);
    form->ListBox.SetSelected(0, false);
    form->ListBox.SetSelected(2, true);
    expect(popup(), {"Nessuna immersione è stata selezionata", true, false, false, false});
    // Item 2 is still selected, so adding items 0 and 1 makes the three dives named in the
    // caption.
    form->ListBox.SetSelected(0, true);
    form->ListBox.SetSelected(1, true);
    expect(popup(), {"Importa le 3 immersioni selezionate", true, false, false, false});
    // Leaves item 0 as the single selected dive. It is also the item focused above, and that is
    // what separates this case from the earlier one with item 2.
    for (int i = 0; i < 4; ++i)
        form->ListBox.SetSelected(i, i == 0);
    expect(popup(), {"Importa l'immersione selezionata", true, false, false, false});
}

TEST_F(SelectFormTest, DoubleClickImportsInSingleModeOrWithExactlyOneSelectedDive) {
    // The import empties the text pane first: a text left there means it did not run.
    const auto doubleClickImports = [this] {
        form->RichEditSelect.Lines().Add("decoded dive");
        form->ListBoxDblClick(nullptr);
        return form->RichEditSelect.Lines().Count() == 0;
    };
    Fill(3);
    form->FormShow(nullptr);
    // In single mode no item has been marked as selected here, and the double click imports all
    // the same.
    EXPECT_TRUE(doubleClickImports());

    struct Case {
        std::vector<int> selected;
        bool imports;
    } cases[] = {{{}, false}, {{1}, true}, {{0, 2}, false}};
    for (const Case& c : cases) {
        // An import closes the window, which leaves the multiple mode: each case opens it again.
        Multi();
        // The popup handler runs before this case's selection is made, so the expected result must
        // follow the selection at the time of the double click and not what the popup last saw.
        form->PopupMenuSelectPopup(nullptr);
        // Every item is written, selected or not, so nothing carries over from the previous case.
        for (int i = 0; i < 3; ++i)
            form->ListBox.SetSelected(i, std::find(c.selected.begin(), c.selected.end(), i) != c.selected.end());
        EXPECT_EQ(doubleClickImports(), c.imports) << c.selected.size();
    }
}

TEST_F(SelectFormTest, DesaturationAsksThenStartsTheSeriesAndDeletesOnlyTheSeriesOwnProfiles) {
    const std::string folder = vcl::IncludeTrailingPathDelimiter(Scratch("dl7"));
    vcl::ForceDirectories(folder);
    const std::string own = WriteText(folder + "2015-06-14 09-30-00.gfs", "p");
    const std::string foreign = WriteText(Scratch("2015-06-14 10-30-00.gfs"), "p");
    const std::string other = WriteText(folder + "Notes.txt", "n");
    // All three files are named in the list, so being listed is not enough to be deleted. The
    // foreign profile has the right kind of name but lies outside the list's folder; the note lies
    // in the folder but is no dated .gfs file.
    const std::string list = WriteText(folder + "DivesGfsSet.txt", own + "\r\n" + foreign + "\r\n" + other + "\r\n");
    profile::State().SeriesFiles.SeriesListFile = list;
    Fill(3);
    form->Show();

    // Refusing the question must leave everything as it was: window open, series not started,
    // profile still on disk.
    vcl::modal::Answer(vcl::mrCancel);
    form->Calcola1Click(nullptr);
    EXPECT_TRUE(form->Visible());
    EXPECT_FALSE(profile::State().Requests.SeriesRunning);
    EXPECT_TRUE(vcl::FileExists(own));

    vcl::modal::Answer(vcl::mrOk);
    form->Calcola1Click(nullptr);
    EXPECT_FALSE(form->Visible());
    EXPECT_TRUE(profile::State().Requests.SeriesRunning);
    EXPECT_TRUE(profile::State().Requests.SeriesNextProfile);
    EXPECT_FALSE(vcl::FileExists(own));
    EXPECT_TRUE(vcl::FileExists(foreign));
    EXPECT_TRUE(vcl::FileExists(other));
}

TEST_F(SelectFormTest, FolderCommandOpensTheListedFilesFolderOrSaysItCannot) {
    // The recorder stands in for the system's launcher: calls are logged, and its result field
    // decides whether a launch reports success.
    vcl::LaunchRecorder& launched = vcl::InstallLaunchRecorder();
    // The file does not exist, so no launch is attempted. The count of one message at the end also
    // shows that this case stayed silent.
    imports::MainOpenDialog().FileName = Scratch("missing.zxl");
    form->CartellaClick(nullptr);
    EXPECT_TRUE(launched.calls.empty());

    const std::string file = WriteText(Scratch("Registro.zxl"), "x");
    imports::MainOpenDialog().FileName = file;
    form->CartellaClick(nullptr);
    ASSERT_EQ(launched.calls.size(), 1u);
    EXPECT_EQ(launched.calls[0].target, vcl::ExtractFileDir(file));

    // Same file and folder as before, but the launch now reports failure, which is what brings up
    // the message.
    launched.result = false;
    vcl::modal::Answer(vcl::mrOk);
    form->CartellaClick(nullptr);
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_EQ(vcl::modal::Records()[0].text,
              "Non è stato possibile aprire automaticamente la cartella denominata "
              "\n\n\"" +
                  vcl::ExtractFileDir(file) + "\".");
}

TEST_F(SelectFormTest, DopplerCommandKeepsTheOpenDialogsFileName) {
    Fill(3);
    form->ListBox.SetItemIndex(2);
    imports::MainOpenDialog().FileName = "Registro.zxl";
    // Starts at -1, which is no list index, so a hook that was never called cannot pass for a
    // dive.
    int shownFor = -1;
    SelectHooks().ShowDopplerWindow = [&shownFor](int dive) {
        shownFor = dive;
        // Plays the part of a Doppler window that uses the shared open dialog for a recording. The
        // command has to put the list's file name back afterwards, since other commands, such as
        // the folder one, read it from there.
        imports::MainOpenDialog().FileName = "Recording.wav";
    };
    form->DopplerClick(nullptr);
    // The hook receives the list index counted from 0, unlike the decoder's position, which counts
    // from 1.
    EXPECT_EQ(shownFor, 2);
    EXPECT_EQ(imports::MainOpenDialog().FileName, "Registro.zxl");
}

TEST_F(SelectFormTest, ClosingResetsTheKindAndModeAndExitRefreshesTheDiverDialogAfterAnImport) {
    Fill(3);
    imports::ImportMainMembers& main = imports::State().Main;
    // Flags 1 to 7 are set to show how far the reset goes: closing clears up to flag 6 and leaves
    // flag 7 alone.
    main.ImportKindFlags = {0, 1, 1, 1, 1, 1, 1, 1};
    main.MultiDiveImportMode = 1;
    form->Show();
    form->ListBox.SetMultiSelect(true);
    form->Close();
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(main.ImportKindFlags, (std::array<std::uint8_t, 8>{0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(main.MultiDiveImportMode, 0);
    EXPECT_FALSE(form->ListBox.MultiSelect());

    std::vector<bool> refreshed;
    SelectHooks().RefreshDiverDialog = [&refreshed](bool reload) { refreshed.push_back(reload); };
    form->Show();
    form->Esci1Click(nullptr);
    // DiveAddedMark has not been set yet, so leaving the window without an import must not refresh
    // anything.
    EXPECT_TRUE(refreshed.empty());
    main.DiveAddedMark = 1;
    main.ImportKindFlags[6] = 1;
    form->Show();
    form->Esci1Click(nullptr);
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(refreshed, std::vector<bool>{false});  // the close cleared the kind before the refresh
    // The mark is used up by the refresh, so a later exit does not refresh again for the same
    // import.
    EXPECT_EQ(main.DiveAddedMark, 0);
}

TEST_F(SelectFormTest, ActivationWorksThroughTheResumedSessionsPendingImports) {
    shared::State().CurrentDiverSlots.DiverKey = "ROSSI MARIO";
    shared::State().ProgramPaths.SessionsRootFolder = vcl::IncludeTrailingPathDelimiter(Scratch("Cartella"));
    // The pending list is looked up as sessions root, then this folder name, then the diver's key
    // with ".eli"; the file written below has to match all three parts.
    SelectHooks().SessionFolderName = [] { return std::string("2015-06-14 BASE OPERATORE"); };
    const std::string folder = Scratch("Cartella/2015-06-14 BASE OPERATORE");
    vcl::ForceDirectories(folder);
    // The two entries differ in path separators, in date punctuation and in having seconds, yet
    // both must yield a start: 14/06/2015 09:30 and 11/06/2015 09:30.
    WriteText(folder + "/ROSSI MARIO.eli",
              "C:\\Cartella\\x\\2015_06_14-09.30.00 a.txt\r\n/d/2015-06-11 09-30 b.txt\r\n");

    // A memory log: the listed dives of those starts are selected and the import asked of the main timer.
    Fill(5, "Elenco delle 5 immersioni nel file Computer.log");
    // Two dives have to be selected at once, which needs the multiple mode.
    Multi();
    form->FormActivate(nullptr);
    // Fill dates item 0 on the 10th, so the start on the 11th is item 1 and the one on the 14th is
    // item 4.
    EXPECT_TRUE(form->ListBox.Selected(1));
    EXPECT_TRUE(form->ListBox.Selected(4));
    EXPECT_EQ(form->ListBox.SelCount(), 2);
    const auto& flags = imports::FileState().SelectedItemFlags;
    EXPECT_EQ(std::vector<int>(flags.begin(), flags.begin() + 5), (std::vector<int>{0, 1, 0, 0, 1}));
    EXPECT_TRUE(imports::State().Requests.SelectImportRequested);
    EXPECT_TRUE(vcl::modal::Records().empty());

    // Other kinds: the user is told which dives to choose.
    imports::State().Requests.SelectImportRequested = false;
    // Four items end at 13/06/2015, so the dive of the 14th is not in this list. The message still
    // names it, because its dates come from the pending file, in the file's order.
    Fill(4, "Elenco delle 4 immersioni nel file Registro.zxl");
    vcl::modal::Answer(vcl::mrOk);
    form->FormActivate(nullptr);
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_EQ(vcl::modal::Records()[0].text, "Importa le immersioni:\n\n14/06/2015 09:30\n11/06/2015 09:30\n");
    EXPECT_FALSE(imports::State().Requests.SelectImportRequested);

    // Without a current diver nothing is read.
    shared::State().CurrentDiverSlots.DiverKey.clear();
    form->FormActivate(nullptr);
    // The one record is the message from the previous activation; a second would mean the file had
    // been read without a diver.
    EXPECT_EQ(vcl::modal::Records().size(), 1u);
}

// Both loops check every text from 1 upwards, so a range that grows or shrinks by one entry fails,
// and the printed n tells which entry.
TEST_F(SelectFormTest, ClearingTheDivePageEmptiesOnlyTheTextsADiveFills) {
    imports::CurrentDiveTexts& texts = imports::State().Main.CurrentDiveValues;
    for (int n = 1; n <= imports::CurrentDiveTextCount; ++n)
        texts[n] = "t" + std::to_string(n);
    auto& details = dl7::State().DiveDetailsDl7;
    for (int n = 1; n <= 130; ++n)
        details.Text(n) = "d";
    ClearMainDivePage();
    for (int n = 1; n <= imports::CurrentDiveTextCount; ++n) {
        // Texts 25 and 35 sit in the gaps between the cleared ranges and must survive, as must 1
        // to 10 and everything from 39 on.
        const bool cleared = (n >= 11 && n <= 24) || (n >= 26 && n <= 34) || (n >= 36 && n <= 38);
        EXPECT_EQ(texts[n].empty(), cleared) << n;
    }
    // Here one unbroken range is cleared, 5 to 76; entries 1 to 4 and 77 to 130 keep their "d".
    for (int n = 1; n <= 130; ++n)
        EXPECT_EQ(details.Text(n).empty(), n >= 5 && n <= 76) << n;
}

TEST_F(SelectFormTest, ScreenshotOfTheListOfAFilesDives) {
    // Used just to empty the list; the items and the caption are then set by hand to look like a
    // real file.
    Fill(0);
    for (const char* item : {"Imm. 1 - 14/06/2015 09:30", "Imm. 2 - 14/06/2015 11:45", "Imm. 3 - 15/06/2015 08:10",
                             "Imm. 4 - 15/06/2015 10:55"})
        form->ListBox.Items().Add(item);
    form->SetCaption("Elenco delle 4 immersioni nel file Computer.log");
    // The fixture's decoder only logs and writes no text, so the pane is filled by hand with the
    // details of the dive focused below.
    form->RichEditSelect.Lines().Clear();
    for (const char* line : {"Immersione n. 2", "Data: 14/06/2015  Ora: 11:45", "Profondità massima: 24,5 m",
                             "Durata: 00:48", "Temperatura acqua: 18,00 °C"})
        form->RichEditSelect.Lines().Add(line);
    form->Show();
    form->ListBox.SetItemIndex(1);
    // Lets Qt carry out the pending layout and paint events before the window is grabbed.
    QApplication::processEvents();
    const QImage shot = form->Window()->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // The picture is not compared with a reference: the test passes when the grab yields an image
    // and it can be saved, and judging its look is left to a person.
    EXPECT_TRUE(shot.save(vcl::ToQString(ArtifactDir() + "/select-form.png")));
}

}  // namespace
