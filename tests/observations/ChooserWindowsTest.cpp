// The location chooser, the general chooser and the diving-centre window, driven offscreen through their
// handlers, with the boxes answered by a script.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QWidget>
#include <memory>

#include "common/Language.h"
#include "common/SharedState.h"
#include "observations/Chooser.h"
#include "observations/DivingCentre.h"
#include "observations/Location.h"
#include "observations/ObservationState.h"
#include "observations/windows/ChoiseForm.h"
#include "observations/windows/DivingForm.h"
#include "observations/windows/LocalForm.h"
#include "research/records/ResearchState.h"
#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/Colors.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"

using namespace common;
using namespace observations;
using vcl::ModalRequest;
namespace modal = vcl::modal;

namespace {

// Runs the windows on scratch folders, with the global window pointers set to the fixture's own
// objects for the length of a test. Tests put text in the boxes, call the handlers themselves and
// read the result from the shared state.
class ChooserWindowsTest : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        shared::State().Language.LanguageIndex = 0;
        auto& p = shared::State().ProgramPaths;
        // The program folder ends with a slash because file names are appended to it directly; the
        // data folder has none, and the paths below add it.
        p.ProgramFolder = Scratch("programma") + "/";
        p.DataFolder = Scratch("dati");
        p.DiverFilesFolder = Scratch("Sub");
        p.NameListFile = p.DataFolder + "/Elenco dei nomi.txt";
        p.DiverListFile = p.DataFolder + "/Elenco dei sub.txt";
        p.DiveSiteListFile = p.DataFolder + "/Elenco dei punti.txt";
        for (const std::string* folder : {&p.ProgramFolder, &p.DataFolder, &p.DiverFilesFolder})
            vcl::ForceDirectories(*folder);
        chooser = std::make_unique<TChoiseForm>();
        // The global does not own the window, the `unique_ptr` does. The general chooser is built
        // first because the location chooser uses its combo box when it reads the saved sites.
        ChoiseForm = chooser.get();
        local = std::make_unique<TLocalForm>();
        LocalForm = local.get();
    }
    void TearDown() override {
        // The pointer is cleared before the window is destroyed, so that no code running during
        // the destruction can reach it through the global. The windows go in the reverse order of
        // their creation.
        LocalForm = nullptr;
        local.reset();
        ChoiseForm = nullptr;
        chooser.reset();
        PelagorTest::TearDown();
    }
    // Writes a small town file with a province and a town on each line. The two towns of ROMA are
    // out of alphabetical order and the third belongs to RIETI, so a test can see both the sorting
    // and the filtering.
    void ThreeTowns() {
        WriteText(shared::State().ProgramPaths.ProgramFolder + "Comuni.txt",
                  "ROMA;FIUMICINO\r\nROMA;ANZIO\r\nRIETI;CONTIGLIANO\r\n");
    }
    // Opens the location chooser on a text and mode, as a caller does.
    void Open(const std::string& text, const std::string& mode = "") {
        Location().LocationText = text;
        Location().ChooserMode = mode;
        local->FormActivate(local.get());
    }
    // Calls the close handler directly, without showing the window, and returns the text that it
    // composed from the boxes.
    std::string Close() {
        vcl::TCloseAction action = vcl::caHide;
        local->FormClose(local.get(), action);
        return Location().LocationText;
    }
    static std::vector<std::string> Items(vcl::TComboBox& box) { return box.Items().Lines(); }
    // The next box is recorded and answered.
    std::vector<std::string> boxes;
    // Adds one step to the script, to be used by one message box. Call it once for each box
    // expected, in the order in which they open, before the action that opens them. The result is
    // captured by value because the step runs after this function has returned.
    void AnswerBox(int result = vcl::mrOk) {
        modal::Script([this, result](ModalRequest& r) {
            boxes.push_back(r.text);
            return result;
        });
    }
    std::unique_ptr<TChoiseForm> chooser;
    std::unique_ptr<TLocalForm> local;
};

// With no mode the caption speaks of dives still to be made. The nation list starts with the home
// nation and a blank item, though no site has been saved.
TEST_F(ChooserWindowsTest, OpeningInSessionModeStartsEmpty) {
    Open("");
    EXPECT_EQ(local->Caption(), "Localit\xE0 in cui si effettueranno le immersioni");
    for (vcl::TComboBox* box : {&local->ComboBoxNazione, &local->ComboBoxRegione, &local->ComboBoxProvincia,
                                &local->ComboBoxComune, &local->ComboBoxPorto})
        EXPECT_EQ(box->Text(), "") << box->Name();
    EXPECT_FALSE(local->NationAutoComplete);
    EXPECT_EQ(Items(local->ComboBoxNazione), (std::vector<std::string>{"ITALIA", ""}));
    EXPECT_EQ(Close(), "");
}

// The text is cut at its dashes into nation, region, province and town, and closing joins the
// boxes again. The lists must be filled in that order, since the provinces depend on the region
// and the towns on the province.
TEST_F(ChooserWindowsTest, AnItalianTownRoundTripsThroughTheChooser) {
    ThreeTowns();
    // A mode that is not empty changes the caption to a dive already made.
    Open("ITALIA-LAZIO-ROMA-FIUMICINO", "PaginaPelagorProgrammate");
    EXPECT_EQ(local->Caption(), "Localit\xE0 in cui \xE8 stata effettuata l'immersione");
    EXPECT_EQ(local->ComboBoxRegione.Text(), "LAZIO");
    EXPECT_EQ(Items(local->ComboBoxRegione).size(), 20u);
    EXPECT_EQ(local->ComboBoxRegione.DropDownCount(), 20);
    EXPECT_EQ(Items(local->ComboBoxProvincia),
              (std::vector<std::string>{"FROSINONE", "LATINA", "RIETI", "ROMA", "VITERBO"}));
    EXPECT_EQ(local->ComboBoxProvincia.DropDownCount(), 5);
    EXPECT_EQ(local->ComboBoxProvincia.Text(), "ROMA");
    // CONTIGLIANO is missing because it belongs to RIETI, and the two towns left come out sorted
    // although the file has them the other way round.
    EXPECT_EQ(Items(local->ComboBoxComune), (std::vector<std::string>{"ANZIO", "FIUMICINO"}));
    EXPECT_EQ(local->ComboBoxComune.DropDownCount(), 1);
    EXPECT_EQ(local->ComboBoxComune.Text(), "FIUMICINO");
    EXPECT_EQ(local->ComboBoxComune.CharCase(), vcl::ecUpperCase);
    EXPECT_TRUE(local->ComboBoxProvincia.Visible());
    EXPECT_FALSE(local->ProgressBar.Visible());
    // `Pending` must be empty again once the activation has put the parts in their boxes, or a
    // leftover part could be applied to a later choice.
    EXPECT_EQ(local->Pending, LocationParts{});
    EXPECT_EQ(Close(), "ITALIA-LAZIO-ROMA-FIUMICINO");
    // Closing also clears the mode, so the next opening is a session's unless its caller sets one.
    EXPECT_EQ(Location().ChooserMode, "");
}

// The province list is refilled only for a complete region name of the home nation. AOSTA, the one
// province of the first region, serves as the marker that shows whether the list was replaced.
TEST_F(ChooserWindowsTest, RegionHandlingKeepsTheProvincesOfAPartRegionOrAnotherNation) {
    Open("ITALIA");
    local->ComboBoxRegione.SetText("VALLE D'AOSTA");
    local->ComboBoxRegioneChange(local.get());
    EXPECT_EQ(Items(local->ComboBoxProvincia), std::vector<std::string>{"AOSTA"});
    EXPECT_EQ(local->ComboBoxProvincia.DropDownCount(), 1);
    local->ComboBoxProvincia.SetText("AOSTA");
    // Half a name matches no region, so the list stays, but the province and town texts are
    // emptied because they belonged to the region before.
    local->ComboBoxRegione.SetText("LAZ");
    local->ComboBoxRegioneChange(local.get());
    EXPECT_EQ(Items(local->ComboBoxProvincia), std::vector<std::string>{"AOSTA"});
    EXPECT_EQ(local->ComboBoxProvincia.Text(), "");
    EXPECT_EQ(local->ComboBoxComune.Text(), "");
    // LAZIO is a complete region name here, yet the list stays as it is because the nation is
    // another one.
    local->ComboBoxNazione.SetText("MALTA");
    local->ComboBoxRegione.SetText("LAZIO");
    local->ComboBoxRegioneChange(local.get());
    EXPECT_EQ(Items(local->ComboBoxProvincia), std::vector<std::string>{"AOSTA"});
}

// Abroad the region, province and town boxes are hidden and hold fixed words. These keep the port
// in fifth place, so the text can be split again at the next opening.
TEST_F(ChooserWindowsTest, AnotherNationTakesThePlaceholdersAndKeepsItsPort) {
    Open("FRANCE");
    for (vcl::TComboBox* box : {&local->ComboBoxRegione, &local->ComboBoxProvincia, &local->ComboBoxComune})
        EXPECT_FALSE(box->Visible()) << box->Name();
    EXPECT_EQ(local->ComboBoxRegione.Text(), "REGION");
    local->ComboBoxPorto.SetText("BANDOL");
    EXPECT_EQ(Close(), "FRANCE-REGION-PROVINCE-TOWN-BANDOL");
    Open("FRANCE-REGION-PROVINCE-TOWN-BANDOL", "FinestraPunto");
    EXPECT_EQ(Close(), "FRANCE-REGION-PROVINCE-TOWN-BANDOL");
    // A text of another program, with the region handling's emptied fields: the placeholders come back.
    Open("FRANCE-REGION-PROVINCE", "FinestraPunto");
    // The missing third placeholder is added. No port was given, so the text ends at the town
    // without a dash after it.
    EXPECT_EQ(Close(), "FRANCE-REGION-PROVINCE-TOWN");
}

// The window lives for the run: after the home nation filled the region, province and town lists, a nation typed
// abroad still gets all three placeholders, in both modes, and the home nation gets its lists back after it.
TEST_F(ChooserWindowsTest, ANationAbroadAfterTheHomeNationKeepsEveryPlaceholder) {
    ThreeTowns();
    // Both modes run in the same window, so the second pass starts from whatever the first one
    // left in the boxes.
    for (const char* mode : {"", "FinestraPunto"}) {
        Open("ITALIA-LAZIO-ROMA-FIUMICINO", mode);
        ASSERT_EQ(Items(local->ComboBoxComune).size(), 2u);
        EXPECT_EQ(Close(), "ITALIA-LAZIO-ROMA-FIUMICINO");
        Open("ITALIA-LAZIO-ROMA-FIUMICINO", mode);
        // Imitates typing with two changes, the first letter and then the whole name. The handler
        // therefore sees an incomplete nation before the final one.
        for (const char* typed : {"S", "SPAGNA"}) {
            local->ComboBoxNazione.SetText(typed);
            local->ComboBoxNazioneChange(local.get());
        }
        local->ComboBoxNazioneExit(local.get());
        local->ComboBoxPorto.SetText("BLANES");
        EXPECT_EQ(Close(), "SPAGNA-REGION-PROVINCE-TOWN-BLANES") << mode;
        // Going back to the home nation must refill the 20 regions and leave the region empty,
        // without the placeholder or the earlier LAZIO.
        Open("ITALIA", mode);
        EXPECT_EQ(Items(local->ComboBoxRegione).size(), 20u);
        EXPECT_EQ(local->ComboBoxRegione.Text(), "");
    }
}

TEST_F(ChooserWindowsTest, ASessionsItalianLocalityWithoutTownIsCutToTheNation) {
    ThreeTowns();
    struct Case {
        std::string mode, port;
        std::string text;
        bool told;
    };
    // The town is missing in all three cases. A session without a port is cut to ITALIA, with a
    // message. A session with a port keeps its parts, and the port directly follows the province.
    // With another mode the three parts stay and nothing is said.
    for (const Case& c : {Case{"", "", "ITALIA", true}, Case{"", "PORTO", "ITALIA-LAZIO-ROMA-PORTO", false},
                          Case{"FinestraPunto", "", "ITALIA-LAZIO-ROMA", false}}) {
        boxes.clear();
        Open("ITALIA", c.mode);
        local->ComboBoxRegione.SetText("LAZIO");
        local->ComboBoxRegioneChange(local.get());
        local->ComboBoxProvincia.SetText("ROMA");
        local->ComboBoxProvinciaChange(local.get());
        local->ComboBoxPorto.SetText(c.port);
        // A step is scripted only where a message is due, so `boxes` stays empty in the other
        // cases.
        if (c.told)
            AnswerBox();
        EXPECT_EQ(Close(), c.text) << c.mode << c.port;
        const std::string told =
            "Occorre indicare almeno Nazione, Regione, Provincia e Comune.\n\nSe non li "
            "conosci tutti puoi lasciare indicata la sola Nazione.";
        EXPECT_EQ(boxes, c.told ? std::vector<std::string>{told} : std::vector<std::string>{});
    }
}

// The dash separates the parts of the stored text, so one inside a name would shift the parts
// after it. Leaving the box turns it into a blank.
TEST_F(ChooserWindowsTest, TypedNationAndPortLoseTheirDashes) {
    Open("");
    local->ComboBoxNazione.SetText("B");
    local->ComboBoxNazioneChange(local.get());
    EXPECT_TRUE(local->NationTypingFlag);
    local->ComboBoxNazione.SetText("BOSNIA-ERZEGOVINA");
    local->ComboBoxNazioneChange(local.get());
    // While the name is being typed the region box stays visible; it is hidden when the nation box
    // is left.
    EXPECT_TRUE(local->ComboBoxRegione.Visible());
    local->ComboBoxNazioneExit(local.get());
    EXPECT_EQ(local->ComboBoxNazione.Text(), "BOSNIA ERZEGOVINA");
    EXPECT_FALSE(local->NationTypingFlag);
    EXPECT_FALSE(local->ComboBoxRegione.Visible());
    local->ComboBoxPorto.SetText("PUNTA-ALA");
    local->ComboBoxPortoExit(local.get());
    EXPECT_EQ(Close(), "BOSNIA ERZEGOVINA-REGION-PROVINCE-TOWN-PUNTA ALA");
}

// Here `ThreeTowns` is not called, so there is no town file in the program folder. Choosing the
// province must still finish: the progress bar is hidden again and the town box is empty, in
// capitals and ready for typing.
TEST_F(ChooserWindowsTest, WithoutTheTownFileTheTownIsTypedAndNothingIsSaid) {
    Open("ITALIA");
    local->ComboBoxRegione.SetText("LAZIO");
    local->ComboBoxRegioneChange(local.get());
    local->ComboBoxProvincia.SetText("ROMA");
    local->ComboBoxProvinciaChange(local.get());
    EXPECT_TRUE(local->ComboBoxProvincia.Visible());
    EXPECT_FALSE(local->ProgressBar.Visible());
    EXPECT_EQ(local->ComboBoxComune.Text(), "");
    EXPECT_EQ(local->ComboBoxComune.CharCase(), vcl::ecUpperCase);
    EXPECT_TRUE(Items(local->ComboBoxComune).empty());
}

TEST_F(ChooserWindowsTest, TheNationListComesFromTheSavedSites) {
    local->FillNationsFromSiteList();
    EXPECT_EQ(Items(local->ComboBoxNazione), (std::vector<std::string>{"ITALIA", ""}));
    EXPECT_EQ(local->ComboBoxNazione.DropDownCount(), 2);
    // Four sites name three nations, one of them twice. The list holds each nation once, sorted,
    // with the blank item last: four items in all.
    WriteText(shared::State().ProgramPaths.DiveSiteListFile,
              "SPAGNA-BLANES\r\nITALIA-LAZIO-ROMA-ANZIO\r\nSPAGNA-TOSSA\r\nCROAZIA-POLA\r\n");
    local->FillNationsFromSiteList();
    EXPECT_EQ(Items(local->ComboBoxNazione), (std::vector<std::string>{"CROAZIA", "ITALIA", "SPAGNA", ""}));
    EXPECT_EQ(local->ComboBoxNazione.DropDownCount(), 4);
    // The chooser's list was the line buffer and keeps the lines.
    EXPECT_EQ(Items(chooser->ComboBox).size(), 4u);
}

TEST_F(ChooserWindowsTest, ScreenshotOfTheLocationChooserWithTowns) {
    // Uses the program's own town file in place of the small one, so the counts below change when
    // that file does.
    WriteText(shared::State().ProgramPaths.ProgramFolder + "Comuni.txt",
              ReadText(std::string(PELAGOR_SOURCE_DATA_DIR) + "/Comuni.txt"));
    Open("ITALIA-LIGURIA-GENOVA-CAMOGLI-PORTO", "FinestraPunto");
    EXPECT_EQ(Items(local->ComboBoxComune).size(), 67u);
    // The list holds 67 towns, but the open part is limited to 20 rows.
    EXPECT_EQ(local->ComboBoxComune.DropDownCount(), 20);
    local->Show();
    // Showing a window only queues its events. They must be handled before the grab, so that the
    // picture is taken of a window that has been laid out.
    QApplication::processEvents();
    EXPECT_TRUE(local->Window()->grab().toImage().save(vcl::ToQString(ArtifactDir() + "/location-chooser.png")));
    local->Hide();
    EXPECT_EQ(Close(), "ITALIA-LIGURIA-GENOVA-CAMOGLI-PORTO");
}

// The general chooser.

class ChooserDeletion : public ChooserWindowsTest {
protected:
    // The base goes first because it sets the paths used here and builds the chooser that `Dress`
    // fills.
    void SetUp() override {
        ChooserWindowsTest::SetUp();
        const auto& p = shared::State().ProgramPaths;
        WriteText(p.NameListFile, "ROSSI\r\nVERDI\r\n");
        Dress({"ROSSI", "VERDI"}, "Puoi selezionare uno dei 2 nomi precedentemente memorizzati", ChooserPurpose::Diver);
    }
    // Prepares the chooser as a caller would. The purpose has to be set before the activation,
    // which words the buttons to suit it: "Nuovo" for a diver, "Nuova" for a session.
    void Dress(const std::vector<std::string>& items, const std::string& caption, ChooserPurpose purpose) {
        chooser->ComboBox.Items().Clear();
        for (const std::string& item : items)
            chooser->ComboBox.Items().Add(item);
        chooser->Purpose = purpose;
        chooser->SetCaption(caption);
        chooser->FormActivate(chooser.get());
    }
    // The three files of a stored diver.
    std::vector<std::string> Files(const std::string& name) {
        const DiverFiles f = StoredDiverFiles(name);
        // The order matters to the tests: `Present` answers in the same order, and index 2 is the
        // record.
        return {f.VCard, f.Password, f.Record};
    }
    void MakeFiles(const std::string& name) {
        for (const std::string& file : Files(name))
            WriteText(file, "x");
    }
    std::vector<bool> Present(const std::string& name) {
        std::vector<bool> present;
        for (const std::string& file : Files(name))
            present.push_back(vcl::FileExists(file));
        return present;
    }
    // Goes through the handlers as a user would: choosing the name enables the button, clicking
    // starts the deletion. Afterwards the button must be disabled, whether something was deleted
    // or not.
    void Delete(const std::string& name) {
        chooser->ComboBox.SetText(name);
        chooser->ComboBoxSelect(chooser.get());
        chooser->ButtonCanClick(chooser.get());
        EXPECT_FALSE(chooser->ButtonCan.Enabled());
    }
};

// Confirming takes the name off the list in all four cases. What differs is the diver's files:
// they go after a second confirmation, stay on Cancel, and stay without a second question when the
// diver is in the running session.
TEST_F(ChooserDeletion, TheDeletionMatrixOfAStoredDiver) {
    const auto& p = shared::State().ProgramPaths;
    struct Case {
        const char* name;
        bool inSession;
        bool recordExists;
        int secondAnswer;  // -1: no second question
        // Whether the vCard, the password and the record are still there afterwards, in that
        // order.
        std::vector<bool> left;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {"deleted",
         false,
         true,
         vcl::mrOk,
         {false, false, false},
         {"Tutti i dati del sub ROSSI sono stati irreversibilmente eliminati."}},
        {"kept on Cancel", false, true, vcl::mrCancel, {true, true, true}, {}},
        {"no record", false, false, vcl::mrOk, {false, false, false}, {}},
        {"in session",
         true,
         true,
         -1,
         {true, true, true},
         {"Il sub ROSSI \xE8 compreso nell'elenco dei sub della sessione in corso e i suoi dati personali non "
          "possono essere cancellati ora."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case has changed the name list and perhaps deleted files, so the list, the
        // chooser and the files are made anew.
        WriteText(p.NameListFile, "ROSSI\r\nVERDI\r\n");
        Dress({"ROSSI", "VERDI"}, "Puoi selezionare uno dei 2 nomi precedentemente memorizzati", ChooserPurpose::Diver);
        MakeFiles("ROSSI");
        if (!c.recordExists)
            vcl::DeleteFile(Files("ROSSI")[2]);
        // The session names the diver in small letters and the name list in capitals, so the
        // comparison must ignore case.
        WriteText(p.DiverListFile, c.inSession ? "BIANCHI\r\nrossi\r\n" : "BIANCHI\r\n");
        boxes.clear();
        // The steps follow the order of the boxes: the confirmation, the second question if there
        // is one, then the closing messages. The case "deleted" uses three, "in session" two.
        AnswerBox();
        if (c.secondAnswer >= 0)
            AnswerBox(c.secondAnswer);
        for (size_t i = 0; i < c.told.size(); ++i)
            AnswerBox();
        Delete("rossi");
        // A step left over would mean that fewer boxes opened than the case expects.
        EXPECT_EQ(modal::PendingSteps(), 0u);
        EXPECT_EQ(ReadText(p.NameListFile), "VERDI\r\n");
        EXPECT_EQ(Items(chooser->ComboBox), std::vector<std::string>{"VERDI"});
        // With one name left the caption changes from the wording for several names to the one for
        // a single name.
        EXPECT_EQ(chooser->Caption(), "Puoi usare questo nome precedentemente memorizzato");
        EXPECT_EQ(chooser->ComboBox.Text(), "");
        std::vector<bool> left = c.left;
        if (!c.recordExists)
            left[2] = false;
        EXPECT_EQ(Present("ROSSI"), left);
        ASSERT_GE(boxes.size(), 1u + c.told.size());
        EXPECT_EQ(boxes.front(), "Sei sicuro di voler eliminare il sub precedentemente memorizzato\n\nROSSI?");
        // The messages are the last boxes, so they are counted from the end: with three boxes and
        // one message, index 2.
        for (size_t i = 0; i < c.told.size(); ++i)
            EXPECT_EQ(boxes[boxes.size() - c.told.size() + i], c.told[i]);
    }
}

TEST_F(ChooserDeletion, ANameOutsideTheListOrAbleToLeaveItsFolderDeletesNothing) {
    const auto& p = shared::State().ProgramPaths;
    // Listed names that could climb out of their folders, and names typed outside the list.
    WriteText(p.NameListFile, "../X\r\nROSSI\r\n");
    // The third name is in the chooser but not in the file, so a separator in a name is tried even
    // on an entry the user could pick.
    Dress({"../X", "ROSSI", "A\\B"}, "Puoi selezionare uno dei 3 nomi precedentemente memorizzati",
          ChooserPurpose::Diver);
    MakeFiles("BIANCHI");
    // Two names are listed but contain a path separator, BIANCHI has files but is not listed, and
    // the last has a colon and is not listed. No answer is scripted, since no box may open.
    for (const char* name : {"../X", "A\\B", "BIANCHI", "ROS:SI"}) {
        Delete(name);
        EXPECT_EQ(modal::Records().size(), 0u) << name;
    }
    EXPECT_EQ(Present("BIANCHI"), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(ReadText(p.NameListFile), "../X\r\nROSSI\r\n");
}

// The site has the same name as a stored diver. The purpose, not the name or the language, decides
// what the button deletes, so the three files and the name list must stay.
TEST_F(ChooserDeletion, AnEnglishSiteChooserNeverTouchesDiverFiles) {
    const auto& p = shared::State().ProgramPaths;
    shared::State().Language.LanguageIndex = 1;
    MakeFiles("ROSSI");
    Dress({"ROSSI", "SECCA DI DIVI"}, "Select a saved dive point", ChooserPurpose::DiveSite);
    EXPECT_EQ(chooser->ButtonNo.Caption(), "Cancel");
    AnswerBox();
    Delete("ROSSI");
    EXPECT_EQ(boxes, std::vector<std::string>{"Are you sure to delete the point previously saved\n\nROSSI?\n\nThe "
                                              "cancellation will be irreversible."});
    // The chooser records the position of the chosen item, counted from 0, and leaves its own list
    // as it was.
    EXPECT_EQ(Chooser().SiteToDelete, 0);
    EXPECT_EQ(Items(chooser->ComboBox).size(), 2u);
    EXPECT_EQ(Present("ROSSI"), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(ReadText(p.NameListFile), "ROSSI\r\nVERDI\r\n");
    // Refusing sets the flag and empties the result. Accepting afterwards must undo both, or the
    // caller would still see a refusal.
    chooser->ButtonNoClick(chooser.get());
    EXPECT_TRUE(Chooser().SiteChoiceRefused);
    EXPECT_EQ(Chooser().ChoiceResult, "");
    chooser->ButtonSiClick(chooser.get());
    EXPECT_FALSE(Chooser().SiteChoiceRefused);
    EXPECT_EQ(Chooser().ChoiceResult, "ROSSI");
}

// Enabling needs at least two items, a text that is not empty and a purpose that allows deletion;
// the session chooser does not. The checks change one condition at a time.
TEST_F(ChooserDeletion, DeletionIsOfferedOnlyWithTwoItemsAndAText) {
    EXPECT_EQ(chooser->ButtonNo.Caption(), "Nuovo");
    chooser->ComboBox.SetText("");
    chooser->ComboBoxSelect(chooser.get());
    EXPECT_FALSE(chooser->ButtonCan.Enabled());
    chooser->ComboBox.SetText("ROSSI");
    chooser->ComboBoxSelect(chooser.get());
    EXPECT_TRUE(chooser->ButtonCan.Enabled());
    // Going back into the box disables the button until a name is chosen again.
    chooser->ComboBoxEnter(chooser.get());
    EXPECT_FALSE(chooser->ButtonCan.Enabled());
    Dress({"ROSSI"}, "Puoi usare questo nome precedentemente memorizzato", ChooserPurpose::Diver);
    chooser->ComboBox.SetText("ROSSI");
    chooser->ComboBoxSelect(chooser.get());
    EXPECT_FALSE(chooser->ButtonCan.Enabled());
    Dress({"A", "B"}, "Puoi aprire una di queste 2 sessioni", ChooserPurpose::Session);
    EXPECT_EQ(chooser->ButtonNo.Caption(), "Nuova");
    chooser->ComboBox.SetText("A");
    chooser->ComboBoxSelect(chooser.get());
    EXPECT_FALSE(chooser->ButtonCan.Enabled());
}

TEST_F(ChooserDeletion, ScreenshotOfTheChooser) {
    chooser->ComboBox.SetText("ROSSI");
    chooser->Show();
    QApplication::processEvents();
    EXPECT_TRUE(chooser->Window()->grab().toImage().save(vcl::ToQString(ArtifactDir() + "/chooser.png")));
    chooser->Hide();
}

// The diving-centre window.

class DivingCentreWindow : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        shared::State().Language.LanguageIndex = 0;
        // The count is taken before the window is built, so a test can tell rows added by the
        // window from rows recorded later.
        rowsBefore = shared::State().Language.TranslationRowCount;
        form = std::make_unique<TDivingForm>();
        DivingForm = form.get();
    }
    void TearDown() override {
        DivingForm = nullptr;
        form.reset();
        PelagorTest::TearDown();
    }
    int rowsBefore = 0;
    std::unique_ptr<TDivingForm> form;
};

// The professions' nine translation rows are the start's to record (whether or not the window is ever built);
// building the window adds none.
TEST_F(DivingCentreWindow, CreationFillsTheListsAndTheStartRecordsNineTranslationRows) {
    const auto& language = shared::State().Language;
    ASSERT_EQ(language.TranslationRowCount, rowsBefore);
    observations::RecordProfessionTranslationRows();
    ASSERT_EQ(language.TranslationRowCount - rowsBefore, 9);
    // The table is indexed by language and then by row. The first new row is read in Italian and
    // the ninth, at offset 8, in English.
    EXPECT_EQ(language.TranslationTable[0][static_cast<size_t>(rowsBefore)], "IMPIEGATO");
    EXPECT_EQ(language.TranslationTable[1][static_cast<size_t>(rowsBefore + 8)], "OTHER");
    EXPECT_EQ(form->ComboBox4.Items().Count(), 11);
    EXPECT_EQ(form->ComboBox4.Items()[1], "ALLIEVO");
    EXPECT_EQ(form->ComboBox5.Items().Count(), 21);
    EXPECT_EQ(form->ComboBox5.Items()[1], "A.C.U.C.");
    ASSERT_EQ(form->ComboBox7.Items().Count(), 180);
    // The depths start at 1 and the index at 0, so item 179 is 180.
    EXPECT_EQ(form->ComboBox7.Items()[179], "180");
    EXPECT_EQ(form->Caption(), "Dati aggiuntivi per i centri d'immersione");
}

// Setting the text of an edit box is enough to run its cleaning; the combo boxes below have their
// change handlers called by the test.
TEST_F(DivingCentreWindow, TypingIsCleanedAndATypedAtSurvives) {
    form->Edit3.SetText("mario@club.it");
    EXPECT_EQ(form->Edit3.Text(), "mario&#x40;club.it");
    // The cleaned text passes through the cleaning again with one more letter. The "&#x40;"
    // already in it must stay as it is and not be converted a second time.
    form->Edit3.SetText(form->Edit3.Text() + "x");
    EXPECT_EQ(form->Edit3.Text(), "mario&#x40;club.itx");
    // The accented letter becomes a plain one followed by an apostrophe.
    form->Edit1.SetText("Forl\xEC");
    EXPECT_EQ(form->Edit1.Text(), "Forli'");
    form->Edit8.SetText("C");
    EXPECT_EQ(form->Edit8.Color(), vcl::clWindow);
    form->Edit8.SetText("");
    // Yellow marks a box that is empty; the first character brings the normal colour back.
    EXPECT_EQ(form->Edit8.Color(), vcl::clYellow);
    form->Edit8.SetText("CLUB");
    EXPECT_EQ(form->Edit8.Color(), vcl::clWindow);
    form->ComboBox4.SetText("");
    form->ComboBox4Change(form.get());
    EXPECT_EQ(form->ComboBox4.Color(), vcl::clYellow);
    // The list ends at 180, but a larger depth may be typed and the change handler keeps it.
    form->ComboBox7.SetText("200");
    form->ComboBox7Change(form.get());
    EXPECT_EQ(form->ComboBox7.Text(), "200");
    EXPECT_NE(form->Edit1.Color(), vcl::clYellow);
    // Cleared first, so the check below shows that leaving the box is what sets it.
    research::State().Diver.VCardDataChanged = false;
    form->Edit3Exit(form.get());
    EXPECT_TRUE(research::State().Diver.VCardDataChanged);
}

// The maximum depth is a number of the diver record's field table: letters are refused as the box is left, naming
// the field, in the language of the run; a depth stays.
TEST_F(DivingCentreWindow, LettersInTheMaximumDepthAreRefusedNamingTheField) {
    struct Case {
        int language;
        const char* typed;
        const char* said;
    };
    const Case cases[] = {
        {0, "2ABC",
         "Il campo \"Profondit\xE0 massima a cui si \xE8 abilitati\" contiene \"2ABC\", che non \xE8 un numero: digita "
         "un numero."},
        {1, "ZZ",
         "The field \"Greatest deptht that has qualified\" holds \"ZZ\", which is not a number: type a number."},
        {2, "zz", "Le champ \""},
    };
    for (const Case& c : cases) {
        shared::State().Language.LanguageIndex = c.language;
        // The records add up from pass to pass, so they are cleared before each case to make the
        // count of one meaningful.
        vcl::modal::ClearRecords();
        vcl::modal::Answer(vcl::mrOk);
        form->ComboBox7.SetText(c.typed);
        // Calls the handler attached to the box, with the box itself as sender, as happens when
        // the focus leaves it.
        form->ComboBox7.OnExit(&form->ComboBox7);
        EXPECT_EQ(form->ComboBox7.Text(), "");
        ASSERT_EQ(vcl::modal::Records().size(), 1u) << c.typed;
        // Compares only as many characters as the expected text has, so the French case can give
        // just its beginning. The next check then makes sure that the typed text is quoted in all
        // three languages.
        EXPECT_EQ(vcl::modal::Records()[0].text.substr(0, std::string(c.said).size()), c.said);
        EXPECT_NE(vcl::modal::Records()[0].text.find(c.typed), std::string::npos);
    }
    vcl::modal::ClearRecords();
    form->ComboBox7.SetText("40");
    form->ComboBox7.OnExit(&form->ComboBox7);
    EXPECT_EQ(form->ComboBox7.Text(), "40");
    EXPECT_TRUE(vcl::modal::Records().empty());
    shared::State().Language.LanguageIndex = 0;
}

TEST_F(DivingCentreWindow, Screenshot) {
    form->Edit1.SetText("GENOVA");
    form->ComboBox4.SetText("MEDICO");
    // One combo box and one edit box are left empty and their change handlers run, so the picture
    // also shows how empty boxes are coloured.
    form->ComboBox5.SetText("");
    form->ComboBox5Change(form.get());
    form->Edit8.SetText("");
    form->Edit8Change(form.get());
    form->ComboBox7.SetText("40");
    form->Show();
    QApplication::processEvents();
    EXPECT_TRUE(form->Window()->grab().toImage().save(vcl::ToQString(ArtifactDir() + "/diving-centre.png")));
    form->Hide();
}

}  // namespace
