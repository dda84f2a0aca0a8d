/*
 * Drives the rebreather window as a user would and checks what it leaves in shared state and on
 * disk. A choice in a box runs its change handler, which refills or disables the boxes that depend
 * on it, records the choice in the value slots and rebuilds the selection line. Closing the window
 * asks the dive page hooks for the selected dive, lets the dive form store the slots, writes
 * Rebreather.xml and then resets the slots. The window and the state are global, so the fixture
 * sets folder and language before creation and frees the window afterwards.
 */
#include "research/windows/diver/RebForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "ResearchFixture.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "research/forms/RebreatherHooks.h"
#include "research/records/ResearchState.h"
#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/FileIO.h"
#include "vcl/Modal.h"

using namespace common;
using namespace research;

using research::kRebreatherNotChanged;

namespace {

std::vector<std::string> Items(vcl::TComboBox& box) {
    std::vector<std::string> out;
    for (int i = 0; i < box.Items().Count(); ++i)
        out.push_back(box.Items()[i]);
    return out;
}

// Owns the life of the global window and stands in for the dive page. Whatever the dive form hook
// receives is kept in `stores` and `storedValues`, so a test can look at it after the window has
// closed.
class RebWindow : public ResearchTest {
protected:
    void SetUp() override {
        ResearchTest::SetUp();
        folder = Scratch("Pelagor");
        std::filesystem::create_directories(vcl::NativePath(folder));
        shared::State().ProgramPaths.UserProgramFolder = folder;
    }
    void TearDown() override {
        // The pointer is cleared as well as freed, because it is global and would otherwise dangle
        // into the next test.
        vcl::Free(RebForm);
        RebForm = nullptr;
        ResearchTest::TearDown();
    }
    // The window as the program creates it, in `language`.
    TRebForm& Create(int language = 0) {
        // The language must be set before the form is created, since its captions and lists come
        // out in that language: 0 is Italian, 1 English.
        shared::State().Language.LanguageIndex = language;
        vcl::Application().CreateForm(RebForm);
        return *RebForm;
    }
    // The user picks or types `text` in box k.
    void Choose(int k, const std::string& text) {
        // Boxes count from 1 and slots from 0, so box k records its text in slot k - 1: box 7
        // fills RebreatherValues[6].
        RebForm->Box(k).SetCaption(text);
        RebForm->Box(k).OnChange(&RebForm->Box(k));
    }
    research::RebreatherState& Reb() { return research::State().Rebreather; }
    // The dive page's part: the second dive of the list selected, a dive form that records whether it stored.
    void InstallDivePage(const std::string& diveId = "2024-05-01T10:20:00 45.1 9.2 ROSSI MARIO 1970-05-31") {
        // The 1 is a position counted from 0, which is why the expected file gives this dive the
        // sequence number 2.
        research::RebreatherHooks().SelectedDive = [] {
            return std::optional<research::RebreatherSelectedDive>({"2024-05-01 10-20-00", 1});
        };
        // The id is captured by value because the hook is called long after this function has
        // returned.
        research::RebreatherHooks().DiveFormAtClose = [this, diveId](bool store) {
            stores.push_back(store);
            // The slots are copied here, during the call, because closing resets them all to
            // kRebreatherNotChanged before the test can look.
            if (store)
                storedValues = research::State().Rebreather.RebreatherValues;
            return diveId;
        };
    }
    // Shows the window modally; `act` runs while it is open, then OK is pressed.
    void ShowAndOk(const std::function<void()>& act) {
        // The script has to be in place before ShowModal, which does not return until the window
        // is closed. It gives no result of its own; the click on OK is what ends the dialog.
        vcl::modal::Script([this, act](vcl::ModalRequest&) {
            act();
            RebForm->Button1.Click();
            return int(vcl::mrNone);
        });
        RebForm->ShowModal();
    }
    std::string File() { return ReadText(folder + "/Rebreather.xml"); }

    std::string folder;
    std::vector<bool> stores;
    std::array<std::string, research::kRebreatherValueCount> storedValues{};
};

// The frame of the file ends its lines with CR LF and the element inside with LF alone, so the
// comparison covers both. The 1.30 typed in box 14 lands in ccrPPO2bar because the circuit is
// closed; the scr elements then stay empty. An empty REB element always closes the list.
const char* const kCcrFile =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n"
    "<dataroot>\r\n"
    "<REB>\n"
    "<DiveREBExportSequence>2</DiveREBExportSequence>\n"
    "<DiveREBInternalDiveSequence></DiveREBInternalDiveSequence>\n"
    "<Manufacturer>Inspiration</Manufacturer>\n"
    "<Model>Classic</Model>\n"
    "<ControlType></ControlType>\n"
    "<CircuitType1>Chiuso (CCR)</CircuitType1>\n"
    "<CircuitType2>a miscela</CircuitType2>\n"
    "<CircuitType3></CircuitType3>\n"
    "<GasAddingType></GasAddingType>\n"
    "<OxygenPercentageKnown></OxygenPercentageKnown>\n"
    "<InertsPercentageKnown></InertsPercentageKnown>\n"
    "<scrBottomBottleMix></scrBottomBottleMix>\n"
    "<scrDecoEndBottleMix></scrDecoEndBottleMix>\n"
    "<scrCostantFlowLtMin></scrCostantFlowLtMin>\n"
    "<scrIntervalsFlow></scrIntervalsFlow>\n"
    "<scrRespiratoryMix></scrRespiratoryMix>\n"
    "<scrVO2LtMin></scrVO2LtMin>\n"
    "<ccrBottomDiluentMix></ccrBottomDiluentMix>\n"
    "<ccrDecoEndDiluentMix></ccrDecoEndDiluentMix>\n"
    "<ccrCostantFlow></ccrCostantFlow>\n"
    "<ccrIntervalsFlow></ccrIntervalsFlow>\n"
    "<ccrPPO2bar>1.30</ccrPPO2bar>\n"
    "<DiveID>2024-05-01T10:20:00 45.1 9.2 ROSSI MARIO 1970-05-31</DiveID>\n"
    "</REB>\n"
    "\r\n"
    "<REB>\r\n"
    "</REB>\r\n"
    "</dataroot>\r\n";

}  // namespace

TEST_F(RebWindow, CreationTextsListsAndStates) {
    TRebForm& f = Create(0);
    EXPECT_EQ(f.Caption(), "Rebreather");
    EXPECT_EQ(f.GroupBox1.Caption(), "Ditta produttrice, modello e tipo di controllo");
    EXPECT_EQ(f.GroupBox3.Caption(), "Aggiunta di gas e percentuali istantanee di Ossigeno e di Inerti");
    EXPECT_EQ(Items(f.ComboBox1), (std::vector<std::string>{"", "Ambient Pressure Diving", "Aquatek", "CCRB", "Inspace",
                                                            "Inspiration", "OMG", "RON"}));
    EXPECT_EQ(Items(f.ComboBox4), (std::vector<std::string>{"", "Chiuso (CCR)", "Semichiuso (SCR)"}));
    EXPECT_EQ(Items(f.ComboBox2), std::vector<std::string>{""});
    EXPECT_EQ(f.ComboBox1.Hint(), "Selezionare il nome della ditta produttrice");
    EXPECT_EQ(f.ComboBox9.Hint(), "Selezionare la corretta classificazione");
    // The enabled boxes depend on no other. Model waits for a maker, control type for a model,
    // classification for a circuit and sub-classification for a classification.
    for (int k : {1, 4, 7, 8, 9})
        EXPECT_TRUE(f.Box(k).Enabled()) << k;
    for (int k : {2, 3, 5, 6})
        EXPECT_FALSE(f.Box(k).Enabled()) << k;
    for (auto* row : {&f.GroupBox4, &f.GroupBox5, &f.GroupBox6})
        EXPECT_FALSE(row->Visible());
    EXPECT_FALSE(f.ComboBox15.Visible());
    vcl::Free(RebForm);
    RebForm = nullptr;

    TRebForm& en = Create(1);
    EXPECT_EQ(en.GroupBox1.Caption(), "Name of the company, model and type of check");
    EXPECT_EQ(en.Hint(), "|Insert here the idetinfication model of the Rebrether ...");
    // The three control types have no English text but still count as entries, so the list is the
    // leading blank and three empty strings.
    EXPECT_EQ(Items(en.ComboBox3), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(Items(en.ComboBox4), (std::vector<std::string>{"", "Closed Circuit (CCR)", "Semiclosed Circuit (SCR)"}));
    EXPECT_EQ(en.ComboBox1.Hint(), "");
}

TEST_F(RebWindow, CascadeBoxByBox) {
    TRebForm& f = Create(0);
    f.FormActivate(&f);
    Choose(1, "Inspiration");
    EXPECT_EQ(Items(f.ComboBox2), (std::vector<std::string>{"", "Classic", "Evolution", "Vision"}));
    EXPECT_TRUE(f.ComboBox2.Enabled());
    EXPECT_EQ(Reb().RebreatherValues[0], "Inspiration");
    // Picking a maker refills the model list but does not touch the model's slot. The marker means
    // the user never used the box, whereas an empty string means he chose the blank; the two must
    // stay apart.
    EXPECT_EQ(Reb().RebreatherValues[1], kRebreatherNotChanged);
    EXPECT_TRUE(Reb().RebChanged);
    Choose(2, "Classic");
    EXPECT_EQ(f.Caption(), "Rebreather Inspiration Classic");
    EXPECT_TRUE(f.ComboBox3.Enabled());
    Choose(3, "a controllo misto");
    // Picking the blank model disables the control type and keeps the caption.
    Choose(2, "");
    EXPECT_FALSE(f.ComboBox3.Enabled());
    EXPECT_EQ(f.ComboBox3.Caption(), "");
    EXPECT_EQ(f.Caption(), "Rebreather Inspiration Classic");
    EXPECT_EQ(Reb().RebreatherValues[1], "");
    EXPECT_EQ(Reb().RebreatherValues[2], "a controllo misto") << "a slot changes only by its own box";

    // This maker is not in the list of box 1, yet when typed it brings its six models, which with
    // the blank makes 7.
    Choose(1, "Human Breathing Technology");
    EXPECT_EQ(Items(f.ComboBox2).size(), 7u);
    Choose(1, "Aquatek");
    EXPECT_EQ(Items(f.ComboBox2), std::vector<std::string>{""});
    // A maker without models still enables the model box: what counts is that box 1 holds text,
    // not that the list has entries.
    EXPECT_TRUE(f.ComboBox2.Enabled());
    Choose(1, "");
    EXPECT_FALSE(f.ComboBox2.Enabled());

    // Circuit "SCR" typed alone is no circuit type: only the blank classification, rows shown unlaid.
    Choose(4, "SCR");
    EXPECT_EQ(Items(f.ComboBox5), std::vector<std::string>{""});
    EXPECT_TRUE(f.GroupBox4.Visible());
    Choose(4, "Semichiuso (SCR)");
    EXPECT_EQ(Items(f.ComboBox5),
              (std::vector<std::string>{"", "a massa costante", "a volume costante", "a PPO2 quasi costante"}));
    EXPECT_EQ(f.GroupBox4.Caption(), "Miscela usata");
    EXPECT_TRUE(f.ComboBox15.Visible());
    EXPECT_EQ(f.ComboBox15.Hint(), "Inserire il valore della VO2 in lt/min");
    for (const char* other : {"a massa costante", "a PPO2 quasi costante"}) {
        Choose(5, other);
        EXPECT_FALSE(f.ComboBox6.Enabled()) << other;
    }
    Choose(5, "a volume costante");
    EXPECT_TRUE(f.ComboBox6.Enabled());
    EXPECT_EQ(Items(f.ComboBox6), (std::vector<std::string>{"", "attivo", "passivo"}));
    // Chosen only so that the change of circuit on the next line has something to clear.
    Choose(6, "attivo");
    Choose(4, "Chiuso (CCR)");
    EXPECT_FALSE(f.ComboBox6.Enabled());
    EXPECT_EQ(f.ComboBox6.Caption(), "");
    EXPECT_EQ(f.GroupBox4.Caption(), "Miscela diluente");
    EXPECT_FALSE(f.ComboBox15.Visible());
    // The 20 pressures follow a blank, hence 21 entries. Entry 6 is therefore the sixth pressure:
    // 1.00 + 5 * 0.05 = 1.25.
    EXPECT_EQ(Items(f.ComboBox14).size(), 21u);
    EXPECT_EQ(Items(f.ComboBox14)[6], "1.25");
    EXPECT_EQ(Items(f.ComboBox5), (std::vector<std::string>{"", "ad ossigeno (ARO)", "a miscela"}));
    Choose(5, "a miscela");
    EXPECT_FALSE(f.ComboBox6.Enabled());
    Choose(7, "");
    EXPECT_EQ(Reb().RebreatherValues[6], "") << "an empty text still counts";

    // One keystroke in a mix box writes all six mix slots.
    Choose(14, "2.10");
    // The mix boxes left blank are recorded as empty strings, not as kRebreatherNotChanged. The
    // value 2.10 lies above the last listed pressure, 1.95, so typed values are taken too.
    for (int slot = 9; slot <= 13; ++slot)
        EXPECT_EQ(Reb().RebreatherValues[slot], slot == 13 ? "2.10" : "");
    EXPECT_NE(Reb().RebSelectionLine.find("|2.10|"), std::string::npos);

    Choose(4, "");
    for (auto* row : {&f.GroupBox4, &f.GroupBox5, &f.GroupBox6})
        EXPECT_FALSE(row->Visible());
    EXPECT_FALSE(f.ComboBox5.Enabled());
}

TEST_F(RebWindow, APipeTypedIntoABoxIsDropped) {
    TRebForm& f = Create(0);
    f.FormActivate(&f);
    Choose(1, "OMG");
    Choose(2, "Azi|muth");
    EXPECT_EQ(f.ComboBox2.Caption(), "Azimuth");
    EXPECT_EQ(Reb().RebreatherValues[1], "Azimuth");
    // The line has 23 separators, one after each of the values 0 to 22: four are in the text
    // written out and 19 follow. A "|" kept in the model would move all the later fields by one.
    EXPECT_EQ(Reb().RebSelectionLine, "REB|1||OMG|Azimuth" + std::string(19, '|'));
}

TEST_F(RebWindow, ClosingHandsOverTheChangesAndWritesTheFile) {
    InstallDivePage();
    TRebForm& f = Create(0);
    ClearRebForm(f);
    ShowAndOk([&] {
        // Opening the window starts from unchanged slots, so what is stored at closing comes from
        // this opening alone.
        EXPECT_FALSE(Reb().RebChanged);
        EXPECT_EQ(Reb().RebreatherValues[0], kRebreatherNotChanged);
        Choose(1, "Inspiration");
        Choose(2, "Classic");
        Choose(4, "Chiuso (CCR)");
        Choose(5, "a miscela");
        Choose(14, "1.30");
    });
    EXPECT_EQ(f.Caption(), "Rebreather Inspiration Classic");
    EXPECT_EQ(stores, std::vector<bool>{true});
    EXPECT_EQ(storedValues[0], "Inspiration");
    EXPECT_EQ(storedValues[3], "Chiuso (CCR)");
    EXPECT_EQ(storedValues[13], "1.30");
    // The control type was never touched, and the dive form is told so by the marker rather than
    // by an empty text.
    EXPECT_EQ(storedValues[2], kRebreatherNotChanged);
    EXPECT_EQ(File(), kCcrFile);
    for (const auto& slot : Reb().RebreatherValues)
        EXPECT_EQ(slot, kRebreatherNotChanged) << "no choice reaches another dive";
    EXPECT_EQ(Reb().RebSelectionLine, "");
    // Closing also points the dive form's file slot at the selected dive, whose name came from the
    // SelectedDive hook.
    EXPECT_NE(shared::State().CurrentFileSlots.DiveFormFile.find("/2024-05-01 10-20-00.txt"), std::string::npos);

    // Reopened without a change (the dive form sets the boxes as it stored them): nothing stored, same file.
    std::filesystem::remove(vcl::NativePath(folder + "/Rebreather.xml"));
    // With the file removed beforehand, finding it again proves that closing writes it even when
    // no box was edited. The boxes still hold the texts of the first opening, so the contents are
    // the same.
    ShowAndOk([] {});
    EXPECT_EQ(stores, (std::vector<bool>{true, true})) << "OK records the mixes, which counts as a change";
    EXPECT_EQ(File(), kCcrFile);
    EXPECT_EQ(f.Caption(), "Rebreather Inspiration Classic");

    vcl::modal::Script([](vcl::ModalRequest&) { return int(vcl::mrCancel); });
    RebForm->ShowModal();
    EXPECT_EQ(stores, (std::vector<bool>{true, true, false})) << "closed by its title bar without a change";
    // Cancelling passes false to the dive form, but the file is still there with the same
    // contents.
    EXPECT_EQ(File(), kCcrFile);
}

TEST_F(RebWindow, ClosingWithoutASelectedDiveStoresAndWritesNothing) {
    TRebForm& f = Create(0);
    f.FormActivate(&f);
    Choose(1, "CCRB");
    f.Close();
    // Only one unset hook is reported: without a selected dive, closing goes no further and never
    // calls the dive form.
    EXPECT_EQ(UnsetHookCalls(), std::vector<std::string>{"DivePage.SelectedDive"});
    EXPECT_FALSE(std::filesystem::exists(vcl::NativePath(folder + "/Rebreather.xml")));
    EXPECT_EQ(Reb().RebSelectionLine, "");
}

TEST_F(RebWindow, ActivationShowsRowsThatHoldTextAndNeverHidesThem) {
    TRebForm& f = Create(0);
    f.ComboBox14.SetCaption("1.20");
    f.FormActivate(&f);
    EXPECT_FALSE(f.GroupBox4.Visible());
    EXPECT_TRUE(f.GroupBox6.Visible());
    // A line without a circuit stops at value 11, so the 1.20 waiting in box 14 does not appear in
    // it, although its row is shown.
    EXPECT_EQ(Reb().RebSelectionLine, "REB||||||||||||") << "no circuit: 12 fields";
    ClearRebForm(f);
    f.FormActivate(&f);
    // The boxes are empty again but the row stays. Only choosing a blank circuit hides the rows,
    // as the cascade test shows.
    EXPECT_TRUE(f.GroupBox6.Visible());
    f.ComboBox4.SetCaption("Semichiuso (SCR)");
    f.ComboBox10.SetCaption("32/0");
    f.FormActivate(&f);
    EXPECT_EQ(f.GroupBox4.Caption(), "Miscela usata");
    // Box 10 is the first mix, which a semi-closed circuit keeps as value 12. With a circuit
    // chosen the line runs to its full 23 values.
    EXPECT_EQ(Reb().RebSelectionLine, "REB|1|||||Semichiuso (SCR)||||||32/0|||||||||||");
}

TEST_F(RebWindow, ScreenshotsOfBothLayoutsInItalianAndEnglish) {
    for (int language : {0, 1}) {
        TRebForm& f = Create(language);
        f.Show();
        f.FormActivate(&f);
        const std::string circuits[2] = {language == 0 ? "Semichiuso (SCR)" : "Semiclosed Circuit (SCR)",
                                         language == 0 ? "Chiuso (CCR)" : "Closed Circuit (CCR)"};
        // Both layouts are drawn on the same window, so the second picture also shows the change
        // from semi-closed to closed.
        for (int layout = 0; layout < 2; ++layout) {
            Choose(1, "Inspiration");
            Choose(2, "Classic");
            Choose(4, circuits[layout]);
            Choose(10, layout == 0 ? "32/0" : "21/35");
            Choose(14, layout == 0 ? "28" : "1.30");
            if (layout == 0)
                Choose(15, "1.5");
            // Pending Qt events are handled first, so that the picture shows the rows as the last
            // choices left them.
            QApplication::processEvents();
            const std::string name =
                std::string("rebreather-") + (layout == 0 ? "scr-" : "ccr-") + (language == 0 ? "it" : "en") + ".png";
            EXPECT_TRUE(f.Window()->grab().save(vcl::ToQString(ArtifactDir() + "/" + name)));
        }
        f.Hide();
        vcl::Free(RebForm);
        RebForm = nullptr;
    }
}
