// Pages 4 and 5 of the diver dialog built offscreen for a stored diver: the walk of the dive and day lists,
// showing and storing a form, validation by the check mark, the steppers' rules and the privacy views.
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "DivePageFixture.h"
#include "DiverKeys.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "profile/simulation/PlannedDive.h"
#include "research/diver/DiverPages.h"
#include "research/diver/Subacqueo.h"
#include "research/forms/DayFormState.h"
#include "research/forms/DivePageState.h"
#include "research/forms/DiveSiteDialogs.h"
#include "research/forms/ModuloGiorno.h"
#include "research/forms/ModuloImmersione.h"
#include "research/records/ResearchState.h"
#include "research/windows/diver/DiverDialogTexts.h"
#include "research/windows/diver/PagesDlgMod.h"
#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/Clipping.h"
#include "vcl/Colors.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"
#include "vcl/StringList.h"

using namespace common;
using namespace profile;
using namespace research;

namespace {

class DivePageTest : public DivePageFixture {
protected:
    void SetUp() override {
        DivePageFixture::SetUp();
        MakeDialog();
    }

    // A dive form of the diver, complete, carried out or not.
    void WriteForm(const std::string& name, bool validated, bool complete = true) {
        ModuloImmersione f;
        f.SetFormFile(folder + "/" + name + ".txt");
        const std::pair<int, const char*> filled[] = {{1, "2016-02-01"},
                                                      {2, "01/02/2016"},
                                                      {4, "01:30"},
                                                      {5, "10:25"},
                                                      {6, "11:05"},
                                                      {7, "00:40"},
                                                      {9, " 12,5"},
                                                      {10, "00:35"},
                                                      {11, "24,50"},
                                                      {12, "18,00"},
                                                      {13, "200"},
                                                      {14, " 50"},
                                                      {15, "15"},
                                                      {16, "20,00"},
                                                      {17, "Aria"},
                                                      {20, "ITALIA-LIGURIA-GE-CAMOGLI-PORTO"},
                                                      {26, "Punta Chiappa"},
                                                      {30, "Umida"},
                                                      {31, "8 kg"},
                                                      {32, "Normale"},
                                                      {33, "Bombola"},
                                                      {34, "3/10 mt"},
                                                      {35, "Nessuna"},
                                                      {60, "Leggero"},
                                                      {61, "Adeguata"},
                                                      {62, "Standard"},
                                                      {63, "Nessuno"},
                                                      {64, "bella"}};
        for (const auto& [n, v] : filled)
            f.values[n] = v;
        f.values[1] = name.substr(0, 10);
        if (validated)
            f.values[0] = "X";
        if (!complete)
            f.values[30].clear();
        f.DiveDataBlock[69] = "+0100";
        f.DataBlockChanged = true;
        f.Save();
        f.SaveDataBlock();
    }

    void ListDives(const std::vector<std::string>& names) {
        std::string text;
        for (const std::string& n : names)
            text += n + "\r\n";
        WriteText(plannedList, text);
    }

    class research::DivePage& Page() {
        return dialog->Dive;
    }

    // Enters page 4 or 5 as the frame does once the diver's pages passed its checks (the frame's own checks on
    // entering a page are the diver dialog's tests).
    void EnterPage(int index) {
        dialog->ShowTabsExceptPage1();
        dialog->PageControl1.SetActivePageIndex(index);
        const DiverDialogPageHooks& hooks = dialog->PageHooks;
        hooks.ResetDiveAndDayPages();
        hooks.ClearPreviousDiveFormValues();
        if (index == 3)
            hooks.LoadDiveList();
        else if (index == 4)
            hooks.LoadDayList();
    }

    // The day page entered for the day of one validated dive done, whose day form is made.
    class research::DayPage& EnterDayPageOfOneDive() {
        WriteForm(kDive1, true);
        ListDives({kDive1});
        WriteText(folder + "/Elenco delle immersioni effettuate.txt", std::string(kDive1) + "\r\n");
        Subacqueo diver;
        diver.CreateDayForm();
        EnterPage(4);
        return dialog->Day;
    }

    void Shot(const std::string& name) {
        // Showing the dialog turns it to its first page: the page the test entered is turned to again.
        const int page = dialog->PageControl1.ActivePageIndex();
        dialog->Show();
        dialog->PageControl1.SetActivePageIndex(page);
        const std::string dir = ArtifactDir() + "/diver-dialog";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(dialog->Window()->grab().save(vcl::ToQString(dir + "/" + name + ".png")));
    }
};

TEST_F(DivePageTest, AnEmptyListLeavesThePageEmpty) {
    ListDives({});
    EnterPage(3);
    EXPECT_EQ(Page().LabelData.Caption(), "Nessuna immersione è stata programmata per questo sub");
    EXPECT_FALSE(Page().Edit64.Visible());
    EXPECT_FALSE(Page().MemoCommento.Visible());
    EXPECT_TRUE(Page().CheckListBoxImmPers.Visible());
}

// Where the walk ends: on the first form not validated when the first is, else on the first.
TEST_F(DivePageTest, TheWalkEndsOnTheFirstOpenFormAfterAValidatedFirst) {
    const struct {
        std::vector<bool> validated;
        int end;
    } cases[] = {{{true, false, false}, 1}, {{false, true}, 0}, {{true, true, true}, 0}, {{false}, 0}};
    const char* names[] = {kDive1, kDive2, kDive3};
    for (const auto& c : cases) {
        std::vector<std::string> listed;
        for (std::size_t i = 0; i < c.validated.size(); ++i) {
            WriteForm(names[i], c.validated[i]);
            listed.push_back(names[i]);
        }
        ListDives(listed);
        EnterPage(3);
        EXPECT_EQ(Page().CheckListBoxImmPers.ItemIndex(), c.end);
        for (std::size_t i = 0; i < c.validated.size(); ++i) {
            EXPECT_EQ(Page().CheckListBoxImmPers.Checked(static_cast<int>(i)), c.validated[i]) << i;
            EXPECT_EQ(Page().CheckListBoxImmPers.ItemEnabled(static_cast<int>(i)), !c.validated[i]) << i;
        }
        EXPECT_FALSE(DivePageFlags().DiveListWalkActive);
        EXPECT_FALSE(DivePageFlags().DiveFormModified);
    }
}

// Every walk carries over afresh: the page entered a second time in one run (another diver, the rebuild after a
// validation) fills the first open form again, and the surface interval comes only from the walk's own dives.
TEST_F(DivePageTest, EveryWalkCarriesTheValidatedFormIntoTheFirstOpenForm) {
    const auto openForm = [this](const std::string& name, const char* start, const char* interval) {
        ModuloImmersione f;
        f.SetFormFile(folder + "/" + name + ".txt");
        f.values[1] = name.substr(0, 10);
        f.values[4] = interval;
        f.values[5] = start;
        f.values[6] = "15:00";
        f.Save();
    };
    WriteForm(kDive1, true);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        openForm(kDive2, "14:00", "");
        ListDives({kDive1, kDive2});
        EnterPage(3);
        const ModuloImmersione carried = Stored(kDive2);
        EXPECT_EQ(carried.values[20], "ITALIA-LIGURIA-GE-CAMOGLI-PORTO");
        EXPECT_EQ(carried.values[30], "Umida");
        EXPECT_EQ(carried.values[4], "02:55");  // 11:05 to 14:00
    }
    // A list whose first form is open takes no interval from the end of a dive of the walk before.
    openForm(kDive3, "09:00", "");
    ListDives({kDive3});
    EnterPage(3);
    // (An end remembered from the walk before would give "21:55"; the page shows an empty interval as "00:00".)
    EXPECT_EQ(Stored(kDive3).values[4], "00:00");
}

TEST_F(DivePageTest, ASelectedFormFillsThePage) {
    WriteForm(kDive1, true);
    ListDives({kDive1});
    EnterPage(3);
    class research::DivePage& p = Page();
    EXPECT_EQ(p.LabelData.Caption(), "Immersione programmata per il giorno 01/02/2016");
    EXPECT_EQ(p.Edit64.Text(), "01:30");
    EXPECT_EQ(p.UpDownIntervallo.Position(), 90);
    EXPECT_EQ(p.Edit65.Text(), "10:25");
    EXPECT_EQ(p.Edit66.Text(), "11:05");
    EXPECT_EQ(p.Edit69.Text(), " 12,5");
    EXPECT_EQ(p.UpDownProfondita.Position(), 125);
    EXPECT_EQ(p.Edit71.Text(), "24,50");
    EXPECT_EQ(p.Edit73.Text(), "200");
    EXPECT_EQ(p.ComboBoxEdit90.Text(), "Umida");
    EXPECT_EQ(p.ComboBoxEdit136.Text(), "GMT + 01:00");
    EXPECT_EQ(p.ComboBoxEdit136.Color(), vcl::clSilver);
    // Nothing confirmed yet: bottom time, pressures and volume are yellow.
    EXPECT_EQ(p.Edit70.Color(), vcl::clYellow);
    EXPECT_EQ(p.Edit75.Color(), vcl::clYellow);
    // "Aria" hides the ppO2 controls; no problem ticked: "Nessuno" is.
    EXPECT_FALSE(p.SpeedButtonPPO2.Visible());
    EXPECT_TRUE(p.CheckBox1.Checked());
    EXPECT_TRUE(p.CheckBox12.Checked());
    EXPECT_FALSE(p.Edit107.Visible());
    EXPECT_EQ(p.MemoCommento.Lines().Text().substr(0, 5), "bella");
    // A carried-out dive shows its panel and companions; not a rebreather dive.
    EXPECT_TRUE(p.Panel3.Visible());
    EXPECT_TRUE(p.SpeedButtonDop.Visible());
    EXPECT_FALSE(p.SpeedButtonReb.Visible());
    // The dialog's texts leave the companions without a caption: each shows its picture.
    for (const vcl::TSpeedButton* b : {&p.SpeedButtonDop, &p.SpeedButtonProfile, &p.SpeedButtonOss, &p.SpeedButtonReb})
        EXPECT_TRUE(b->HasPicture()) << b->Name();
    EXPECT_EQ(p.Edit80.Hint().find("Località d'immersione: ITALIA-LIGURIA-GE-CAMOGLI-PORTO|"), 0U);
}

TEST_F(DivePageTest, ConfirmingStoresTheControlsAndTheConfirmedValues) {
    WriteForm(kDive1, false);
    ListDives({kDive1});
    EnterPage(3);
    class research::DivePage& p = Page();
    // Stepping the initial pressure down confirms the stored 200 and shows 180.
    p.UpDownPressIni.SetPosition(180);
    p.UpDownPressIniClick(nullptr, vcl::btPrev);
    p.Edit80.SetText("ITALIA-LIGURIA-GE-PORTOFINO-PORTO");
    p.CheckBox4.SetChecked(true);
    p.ComboBoxEdit136.SetText("GMT - 03:30");
    EXPECT_TRUE(DivePageFlags().DiveFormModified);
    p.SpeedButtonOkModificheImmClick(nullptr);
    EXPECT_FALSE(DivePageFlags().DiveFormModified);
    const ModuloImmersione f = Stored(kDive1);
    EXPECT_EQ(f.values[13], "180");
    EXPECT_EQ(f.DiveDataBlock[17], "200");
    EXPECT_EQ(f.DiveDataBlock[16], "");
    EXPECT_EQ(f.DiveDataBlock[69], "-0330");
    EXPECT_EQ(f.values[20], "ITALIA-LIGURIA-GE-PORTOFINO-PORTO");
    EXPECT_EQ(f.values[89], "PORTOFINO");
    EXPECT_EQ(f.values[39], "X");
    EXPECT_EQ(f.values[36], "");
}

TEST_F(DivePageTest, AStoreRightAfterAShowKeepsTheResidualCoefficient) {
    WriteForm(kDive1, false);
    {
        ModuloImmersione f = Stored(kDive1);
        f.values[69] = "1,2";
        f.values[70] = "15";
        f.Save();
    }
    ListDives({kDive1});
    EnterPage(3);
    EXPECT_FALSE(DivePageFlags().ResidualCoefficientStale);
    Page().SpeedButtonOkModificheImmClick(nullptr);
    EXPECT_EQ(Stored(kDive1).values[69], "1,2");
    // Stepping the surface interval does empty them at the next store.
    Page().UpDownIntervallo.SetPosition(100);
    Page().UpDownIntervalloClick(nullptr, vcl::btNext);
    Page().SpeedButtonOkModificheImmClick(nullptr);
    EXPECT_EQ(Stored(kDive1).values[69], "");
    EXPECT_EQ(Stored(kDive1).values[70], "");
}

TEST_F(DivePageTest, AnEmptyWaterTemperatureIsRefusedBeforeAnythingIsWritten) {
    WriteForm(kDive1, false);
    ListDives({kDive1});
    EnterPage(3);
    const std::string block = ReadText(folder + "/Dati " + kDive1 + ".txt");
    Page().Edit72.SetText("");
    // The change handler re-shows a text out of its form: set the edit without it.
    Page().Edit72.OnChange = nullptr;
    Page().Edit72.SetText("");
    Page().ComboBoxEdit136.SetText("GMT - 03:30");
    vcl::modal::Answer(vcl::mrOk);
    Page().SpeedButtonOkModificheImmClick(nullptr);
    ASSERT_FALSE(vcl::modal::Records().empty());
    EXPECT_EQ(vcl::modal::Records().back().text,
              "Premi il pulsante \"OK\" in questa finestra e poi nella finestra sottostante per completare la "
              "registrazione dei dati.");
    EXPECT_EQ(ReadText(folder + "/Dati " + kDive1 + ".txt"), block);
}

TEST_F(DivePageTest, AKeyboardSelectionStoresThePendingChangesOfTheFormLeft) {
    WriteForm(kDive1, false);
    WriteForm(kDive2, false);
    ListDives({kDive1, kDive2});
    EnterPage(3);
    ASSERT_EQ(Page().CheckListBoxImmPers.ItemIndex(), 0);
    Page().Edit86.SetText("SECCA");
    Page().MarkDiveFormModified();
    Page().CheckListBoxImmPers.SetItemIndex(1);
    Page().CheckListBoxImmPersClick(nullptr);
    EXPECT_EQ(Stored(kDive1).values[26], "SECCA");
    EXPECT_EQ(Stored(kDive2).values[26], "Punta Chiappa");
    EXPECT_EQ(Page().Edit86.Text(), "Punta Chiappa");
}

TEST_F(DivePageTest, RebreatherChoicesNeverReachAnotherDive) {
    WriteForm(kDive1, false);
    WriteForm(kDive2, false);
    ListDives({kDive1, kDive2});
    EnterPage(3);
    research::State().Rebreather.RebreatherValues[0] = "MARCA";
    Page().CheckListBoxImmPers.SetItemIndex(1);
    Page().CheckListBoxImmPersClick(nullptr);
    for (const std::string& v : research::State().Rebreather.RebreatherValues)
        EXPECT_EQ(v, kNotChanged);
    // A choice made for this dive is stored with it, then handed back.
    research::State().Rebreather.RebreatherValues[0] = "MARCA";
    research::State().Rebreather.RebreatherValues[3] = "CCR";
    research::State().Rebreather.RebreatherValues[9] = "O2";
    research::State().Rebreather.RebreatherValues[14] = "never";
    Page().SpeedButtonOkModificheImmClick(nullptr);
    const ModuloImmersione f = Stored(kDive2);
    EXPECT_EQ(f.DiveDataBlock[46], "MARCA");
    EXPECT_EQ(f.DiveDataBlock[49], "CCR");
    EXPECT_EQ(f.DiveDataBlock[61], "O2");
    EXPECT_EQ(f.DiveDataBlock[60], "");
    EXPECT_EQ(f.DiveDataBlock[65], "");
    EXPECT_EQ(Stored(kDive1).DiveDataBlock[46], "");
    EXPECT_EQ(research::State().Rebreather.RebreatherValues[0], kNotChanged);
}

TEST_F(DivePageTest, TickingACompleteFormValidatesItAndListsItsDay) {
    WriteForm(kDive1, true);
    WriteForm(kDive2, false);
    ListDives({kDive1, kDive2});
    EnterPage(3);
    Page().CheckListBoxImmPers.SetItemIndex(1);
    Page().CheckListBoxImmPersClickCheck(nullptr);
    EXPECT_EQ(Stored(kDive2).values[0], "X");
    EXPECT_TRUE(Page().CheckListBoxImmPers.Checked(1));
    EXPECT_FALSE(Page().CheckListBoxImmPers.ItemEnabled(1));
    EXPECT_TRUE(vcl::FileExists(folder + "/2016-02-01.txt"));
    vcl::TStringList days;
    days.LoadFromFile(dayList);
    EXPECT_EQ(days.IndexOf("2016-02-01"), 0);
}

// The tick writes each of its files once, each whole and synced: the form, the list of dives done, the new day form
// filled from the dive and its list, and the diver's data block counting the dive and marking the day form pending.
// The five files are synced each, their two folders (the diver's, the session's) once each, after the last of them.
// The diver's record, unchanged, is not written.
TEST_F(DivePageTest, ATickWritesEachOfItsFilesOnce) {
    WriteForm(kDive1, true);
    WriteForm(kDive2, false);
    {
        ModuloImmersione f = Stored(kDive2);
        f.DiveDataBlock[0] = "Barca";  // the day's platform, which the day form takes
        f.DataBlockChanged = true;
        f.SaveDataBlock();
    }
    ListDives({kDive1, kDive2});
    EnterPage(3);
    std::map<std::string, int> writes;
    vcl::FileAboutToChange() = [&writes](std::string_view path, const vcl::PlannedContent&) {
        ++writes[std::string(path)];
        return true;
    };
    vcl::WriteCounts() = vcl::FileWriteCounts();
    Page().CheckListBoxImmPers.SetItemIndex(1);
    Page().CheckListBoxImmPersClickCheck(nullptr);
    vcl::FileAboutToChange() = nullptr;
    const std::map<std::string, int> once = {{folder + "/" + kDive2 + ".txt", 1},
                                             {folder + "/Elenco delle immersioni effettuate.txt", 1},
                                             {folder + "/2016-02-01.txt", 1},
                                             {dayList, 1},
                                             {session.Folder + "/Dati " + kKey + ".txt", 1}};
    EXPECT_EQ(writes, once);
    EXPECT_EQ(vcl::WriteCounts().Written, 5);
    EXPECT_EQ(vcl::WriteCounts().Syncs, 5 + 2);
    EXPECT_EQ(Stored(kDive2).values[0], "X");
    const Subacqueo diver;
    EXPECT_EQ(diver.DoneDiveCount, "1");
    EXPECT_TRUE(diver.HasPendingDayForm);
    DayForms().CurrentDayFormFile = folder + "/2016-02-01.txt";
    EXPECT_EQ(ModuloGiorno().table.values[6], "Barca");
    vcl::TStringList days;
    days.LoadFromFile(dayList);
    EXPECT_EQ(days.IndexOf("2016-02-01"), 0);
    EXPECT_EQ(days.Count(), 1);
}

TEST_F(DivePageTest, TickingAnIncompleteFormAsksWithTheMissingCaptions) {
    // No validated form before it: the walk carries nothing into the incomplete one.
    WriteForm(kDive1, false);
    WriteForm(kDive2, false, false);
    ListDives({kDive1, kDive2});
    EnterPage(3);
    research::State().Diver.CurrentDiverConsent = true;
    vcl::modal::Answer(vcl::mrCancel);
    vcl::modal::Answer(vcl::mrOk);
    Page().CheckListBoxImmPers.SetItemIndex(1);
    Page().CheckListBoxImmPersClickCheck(nullptr);
    const auto& records = vcl::modal::Records();
    ASSERT_GE(records.size(), 2U);
    const std::string& question = records[records.size() - 2].text;
    EXPECT_NE(question.find("In questa scheda d'immersione non sono stati ancora introdotti i seguenti dati:"),
              std::string::npos)
        << question;
    EXPECT_NE(question.find("Tipo di muta"), std::string::npos);
    EXPECT_NE(question.find("Vuoi introdurre ora i dati mancanti?"), std::string::npos);
    EXPECT_EQ(Stored(kDive2).values[0], "");
    EXPECT_FALSE(Page().CheckListBoxImmPers.Checked(1));
}

TEST_F(DivePageTest, SteppersKeepTheirRules) {
    WriteForm(kDive1, false);
    ListDives({kDive1});
    EnterPage(3);
    class research::DivePage& p = Page();
    p.UpDownOraInizio.SetPosition(23 * 60 + 30);
    p.UpDownOraInizioClick(nullptr, vcl::btNext);
    p.UpDownDurataTotale.SetPosition(60);
    p.UpDownDurataTotaleClick(nullptr, vcl::btNext);
    EXPECT_EQ(p.Edit66.Text(), "00:30");
    p.UpDownIntervallo.SetPosition(2880);
    p.UpDownIntervalloClick(nullptr, vcl::btNext);
    EXPECT_EQ(p.Edit64.Text(), "");
    p.UpDownIntervallo.SetPosition(1500);
    p.UpDownIntervalloClick(nullptr, vcl::btNext);
    EXPECT_EQ(p.Edit64.Text(), "25:00");
    p.UpDownTempoFondo.SetPosition(70);
    p.UpDownTempoFondoClick(nullptr, vcl::btNext);
    EXPECT_EQ(p.Edit70.Text(), "01:00");
    EXPECT_EQ(p.UpDownTempoFondo.Position(), 60);
    EXPECT_EQ(p.Edit70.Color(), vcl::clWindow);
    p.UpDownPressIni.SetPosition(200);
    p.UpDownPressIniClick(nullptr, vcl::btNext);
    p.UpDownPressFin.SetPosition(210);
    p.UpDownPressFinClick(nullptr, vcl::btNext);
    EXPECT_EQ(p.Edit74.Text(), "200");
    EXPECT_EQ(p.UpDownPressFin.Position(), 200);
    p.UpDownTempAcqua.SetPosition(-400);
    p.UpDownTempAcquaClick(nullptr, vcl::btPrev);
    EXPECT_EQ(p.Edit72.Text(), "-4,00");
    p.UpDownTempAcqua.SetPosition(0);
    p.UpDownTempAcquaClick(nullptr, vcl::btNext);
    EXPECT_EQ(p.Edit72.Text(), " 0,00");
    p.UpDownTempAria.SetPosition(0);
    p.UpDownTempAriaClick(nullptr, vcl::btNext);
    EXPECT_EQ(p.Edit71.Text(), "");
    p.UpDownProfondita.SetPosition(300);
    p.UpDownProfonditaClick(nullptr, vcl::btNext);
    EXPECT_EQ(p.ComboBoxEdit87.Items().Count(), 60);
    vcl::modal::Answer(vcl::mrOk);
    p.ComboBoxEdit87.SetText("35");
    p.ComboBoxEdit87Change(nullptr);
    EXPECT_EQ(vcl::modal::Records().back().text,
              "La profondità della prima sosta profonda non può essere maggiore della profondità massima.");
    EXPECT_EQ(p.ComboBoxEdit87.Text(), "30");
    p.ComboBoxEdit88.SetText("10");
    p.ComboBoxEdit88Change(nullptr);
    EXPECT_EQ(p.ComboBoxEdit88.Text(), "0");
    // Letters typed into a number field are refused as it is left, naming the field; a number stays.
    const auto typeLetters = [](auto& c) {
        vcl::modal::ClearRecords();
        vcl::modal::Answer(vcl::mrOk);
        c.SetText("abc");
        c.OnExit(&c);
        EXPECT_EQ(c.Text(), "");
        EXPECT_EQ(vcl::modal::Records().size(), 1u);
    };
    typeLetters(p.ComboBoxEdit91);
    // The oxygen partial pressure, the altitude (no box while it is typed: the pressure waits for digits) and
    // the wave height too.
    typeLetters(p.Edit78);
    typeLetters(p.ComboBoxMare);
    vcl::modal::ClearRecords();
    p.ComboBoxEdit84.SetText("ab");
    p.ComboBoxEdit84Change(nullptr);
    EXPECT_TRUE(vcl::modal::Records().empty());
    typeLetters(p.ComboBoxEdit84);
    EXPECT_NE(vcl::modal::Records()[0].text.find("\"Altezza sul livello del mare in metri\""), std::string::npos);
    typeLetters(p.Edit71);
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_EQ(vcl::modal::Records()[0].text,
              "Il campo \"Temperatura esterna media (dell'aria) in °C\" contiene \"abc\", che non è un numero: "
              "digita un numero.");
    EXPECT_EQ(p.ComboBoxEdit91.Color(), vcl::clYellow);
    p.ComboBoxEdit91.SetText("8 kg");
    p.ComboBoxEdit91.OnExit(&p.ComboBoxEdit91);
    EXPECT_EQ(p.ComboBoxEdit91.Text(), "8 kg");
}

TEST_F(DivePageTest, SiteFieldsCheckCoordinatesAndTakeThePressureFromTheAltitude) {
    WriteForm(kDive1, false);
    ListDives({kDive1});
    EnterPage(3);
    class research::DivePage& p = Page();
    // Entering the latitude opens the dive-site dialog, stood in for here: it leaves the latitude 44,3.
    DiveSiteDialogHooks& site = DiveSiteDialogs();
    site.EditStartPoint = [] { Planning().DiveSiteResult.Latitude = "44,3"; };
    site.TakeSiteRefusal = [] { return false; };
    site.ResetSiteResult = [] {};
    p.Edit81Enter(nullptr);
    p.Edit81.SetText("89,999998");
    vcl::modal::Answer(vcl::mrOk);
    p.Edit81Exit(nullptr);
    EXPECT_EQ(vcl::modal::Records().back().text, "E' stato digitato un valore di latitudine superiore ai 90°");
    EXPECT_EQ(p.Edit81.Text(), "44,3");
    p.Edit81.SetText("-");
    p.Edit81Exit(nullptr);
    EXPECT_EQ(p.Edit81.Text(), "44,3");
    p.Edit81.SetText("89,99");
    p.Edit81Exit(nullptr);
    EXPECT_EQ(p.Edit81.Text(), "89,99");
    // A point is read as the decimal comma; with it a value out of range is still refused.
    p.Edit81.SetText("44.3456");
    p.Edit81Exit(nullptr);
    EXPECT_EQ(p.Edit81.Text(), "44,3456");
    p.Edit82Enter(nullptr);
    p.Edit82.SetText("200.5");
    vcl::modal::Answer(vcl::mrOk);
    p.Edit82Exit(nullptr);
    EXPECT_EQ(vcl::modal::Records().back().text, "E' stato digitato un valore di longitudine superiore ai 180°");
    EXPECT_EQ(p.Edit82.Text(), "");
    p.ComboBoxEdit84.SetText("2000 mt");
    p.ComboBoxEdit84Change(nullptr);
    EXPECT_EQ(p.ComboBoxEdit84.Text(), "2000");
    EXPECT_EQ(p.ComboBoxEdit85.Text(), "781");
}

TEST_F(DivePageTest, TheNoProblemBoxStaysExclusive) {
    WriteForm(kDive1, false);
    ListDives({kDive1});
    EnterPage(3);
    class research::DivePage& p = Page();
    p.CheckBox2.SetChecked(true);
    EXPECT_FALSE(p.CheckBox1.Checked());
    p.CheckBox11.SetChecked(true);
    EXPECT_TRUE(p.Edit107.Visible());
    p.Edit107.SetText("CRAMPI");
    p.CheckBox1.SetChecked(true);
    EXPECT_FALSE(p.CheckBox2.Checked());
    EXPECT_FALSE(p.CheckBox11.Checked());
    EXPECT_FALSE(p.Edit107.Visible());
    EXPECT_EQ(p.Edit107.Text(), "");
    p.CheckBox1.SetChecked(false);
    EXPECT_TRUE(p.CheckBox1.Checked());

    // The equipment boxes the same way, each under its own name (the names the activation texts look for).
    EXPECT_EQ(p.CheckBox12.Name(), "CheckBox12");
    EXPECT_EQ(p.CheckBox22.Name(), "CheckBox22");
    p.CheckBox13.SetChecked(true);
    EXPECT_FALSE(p.CheckBox12.Checked());
    p.CheckBox22.SetChecked(true);
    EXPECT_TRUE(p.Edit119.Visible());
    p.CheckBox12.SetChecked(true);
    EXPECT_FALSE(p.CheckBox13.Checked());
    EXPECT_FALSE(p.CheckBox22.Checked());
    EXPECT_FALSE(p.Edit119.Visible());
}

TEST_F(DivePageTest, ADoubleClickMakesAnAnswerTheDefaultOfANewForm) {
    WriteForm(kDive1, false);
    ListDives({kDive1});
    EnterPage(3);
    Page().ComboBoxEdit90.SetText("Stagna");
    vcl::modal::Answer(vcl::mrOk);
    Page().ComboBoxEdit90.OnDblClick(&Page().ComboBoxEdit90);
    EXPECT_EQ(research::State().FieldDefaultTable[90], "Stagna");
    shared::State().CurrentFileSlots.DiveFormFile = folder + "/" + kDive3 + ".txt";
    const ModuloImmersione created(kCurrentDiveForm);
    EXPECT_EQ(created.values[30], "Stagna");
}

TEST_F(DivePageTest, ThePrivacyViewHidesTheProblemsAndTheCommentOfAValidatedForm) {
    WriteForm(kDive1, true);
    ListDives({kDive1});
    DiverEntry().PrivacyRestricted = true;
    EnterPage(3);
    class research::DivePage& p = Page();
    EXPECT_TRUE(p.LabelPrivacy4.Visible());
    EXPECT_FALSE(p.CheckBox1.Visible());
    EXPECT_FALSE(p.Edit107.Visible());
    EXPECT_FALSE(p.Edit119.Visible());
    EXPECT_FALSE(p.MemoCommento.Visible());
    EXPECT_FALSE(p.ComboBoxEdit120.Visible());
    EXPECT_TRUE(p.Edit80.Visible());
    Shot("page4-privacy");
}

// The privacy view is on from the start of a run: an open form still shows the answers its validation asks for,
// and once they are given, ticking it validates it; then the view hides them.
TEST_F(DivePageTest, AnOpenFormUnderThePrivacyViewShowsWhatItsValidationAsksFor) {
    WriteForm(kDive1, false);
    {
        ModuloImmersione f = Stored(kDive1);
        for (int field = 60; field <= 63; ++field)
            f.values[field].clear();
        f.Save();
    }
    ListDives({kDive1});
    ASSERT_TRUE(DiverEntry().PrivacyRestricted = true);
    EnterPage(3);
    class research::DivePage& p = Page();
    EXPECT_FALSE(p.LabelPrivacy4.Visible());
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
             &p.Label31, &p.Label32, &p.Label33, &p.Label34, &p.CheckBox1, &p.CheckBox12, &p.ComboBoxEdit120,
             &p.ComboBoxEdit121, &p.ComboBoxEdit122, &p.ComboBoxEdit123, &p.MemoCommento})
        EXPECT_TRUE(c->Visible()) << c->Name();
    p.ComboBoxEdit120.SetText("Leggero");
    p.ComboBoxEdit121.SetText("Adeguata");
    p.ComboBoxEdit122.SetText("Standard");
    p.ComboBoxEdit123.SetText("Nessuno");
    p.SpeedButtonOkModificheImmClick(nullptr);
    p.CheckListBoxImmPers.SetItemIndex(0);
    p.CheckListBoxImmPersClickCheck(nullptr);
    EXPECT_EQ(Stored(kDive1).values[0], "X");
    EXPECT_EQ(Stored(kDive1).values[60], "Leggero");
    EXPECT_TRUE(p.CheckListBoxImmPers.Checked(0));
    EXPECT_TRUE(p.LabelPrivacy4.Visible());
    EXPECT_FALSE(p.ComboBoxEdit120.Visible());
}

// The dive page at the dialog's own size, in each language, with the captions its activation applies: every
// control inside the page, none over another (each caption stands over its own field) and no text cut.
TEST_F(DivePageTest, TheDivePageShowsEveryCaptionOverItsFieldInEachLanguage) {
    // A validated form, which shows the companion, kind, wind and waves panel and the companion buttons too.
    WriteForm(kDive1, true);
    ListDives({kDive1});
    for (int language : {0, 1, 2}) {
        SCOPED_TRACE(language);
        shared::State().Language.LanguageIndex = language;
        dialog.reset();
        dialog = std::make_unique<research::TPagesDlgMod>();
        // A showing of the dialog with the page filled before its activation (a diver's dialog opened again) sees
        // the captions made at creation: they must leave every caption in its place.
        EnterPage(3);
        dialog->Show();
        ApplyDiverDialogActivationTexts(*dialog, language);
        EnterPage(3);
        Shot("page4-layout-" + std::to_string(language));
        class research::DivePage& p = Page();
        const std::array<std::string, 3> interval{"Intervallo\ndi Superficie", "Surface\nInterval",
                                                  "Intervalle\nde Surface"};
        EXPECT_EQ(p.Label1.Caption(), interval[static_cast<std::size_t>(language)]);
        // The visibility list offers its classes in every language, so that a form without imported values can
        // be completed.
        EXPECT_EQ(p.ComboBoxEdit94.Items().Lines(), (std::vector<std::string>{">10 mt", "3/10 mt", "<3 mt"}));
        EXPECT_GT(p.ComboBoxEdit95.Items().Count(), 0);
        // Each caption heads its field: the field starts right under it, at its left edge.
        const std::pair<vcl::TLabel*, vcl::TControl*> heads[] = {
            {&p.Label1, &p.Edit64},           {&p.Label3, &p.Edit66},           {&p.Label11, &p.Edit75},
            {&p.Label13, &p.Edit78},          {&p.Label21, &p.Edit86},          {&p.Label30, &p.ComboBoxEdit95},
            {&p.Label33, &p.ComboBoxEdit120}, {&p.Label36, &p.ComboBoxEdit123}, {&p.Label37, &p.ComboBoxEdit137}};
        for (const auto& [label, field] : heads) {
            EXPECT_EQ(field->Left(), label->Left()) << label->Name();
            EXPECT_EQ(field->Top(), label->Top() + label->Height()) << label->Name();
        }
        // The mouthpiece's heading is one line written in two halves: the first, over the mouthpiece's type,
        // ends where the second begins.
        EXPECT_EQ(p.Label35.Alignment(), vcl::taRightJustify);
        EXPECT_EQ(p.Label35.Top(), p.Label36.Top());
        EXPECT_EQ(p.Label35.Left() + p.Label35.Width(), p.Label36.Left());
        EXPECT_LE(p.Label35.Left(), p.ComboBoxEdit122.Left());
        // The companion buttons carry no caption: each shows its picture, its hint names the window it opens.
        for (vcl::TSpeedButton* b : {&p.SpeedButtonDop, &p.SpeedButtonProfile, &p.SpeedButtonOss, &p.SpeedButtonReb}) {
            EXPECT_EQ(b->Caption(), "") << b->Name();
            EXPECT_TRUE(b->HasPicture()) << b->Name();
            EXPECT_NE(b->Hint(), "") << b->Name();
        }
        auto check = [](vcl::TControl& parent) {
            std::vector<vcl::TControl*> shown;
            for (vcl::TControl* c : parent.Controls())
                if (c->Visible())
                    shown.push_back(c);
            for (std::size_t i = 0; i < shown.size(); ++i) {
                const vcl::TControl& a = *shown[i];
                EXPECT_TRUE(a.Left() >= 0 && a.Top() >= 0 && a.Left() + a.Width() <= parent.ClientWidth() &&
                            a.Top() + a.Height() <= parent.ClientHeight())
                    << a.Name() << " is cut by the page's edge";
                for (std::size_t j = i + 1; j < shown.size(); ++j) {
                    const vcl::TControl& b = *shown[j];
                    const bool apart = a.Left() + a.Width() <= b.Left() || b.Left() + b.Width() <= a.Left() ||
                                       a.Top() + a.Height() <= b.Top() || b.Top() + b.Height() <= a.Top();
                    EXPECT_TRUE(apart) << a.Name() << " overlaps " << b.Name();
                }
            }
        };
        check(dialog->TabSheet4);
        check(p.Panel3);
        // Page 2's unit of the time at altitude stands on its edit's row, just after it.
        const research::PersonalPages& personal = dialog->Personal;
        EXPECT_EQ(personal.LabelOre.Left(), personal.Edit25.Left() + personal.Edit25.Width() + 6);
        EXPECT_GE(personal.LabelOre.Top(), personal.Edit25.Top());
        EXPECT_LE(personal.LabelOre.Top() + personal.LabelOre.Height(),
                  personal.Edit25.Top() + personal.Edit25.Height());
        // Page 1's captions in two halves read as one: the second half follows the first's text by one blank at
        // most, before the field.
        for (int n = 4; n <= 18; ++n) {
            const auto* first =
                dynamic_cast<const vcl::TLabel*>(dialog->Personal.FindControl("LabelEdit" + std::to_string(n) + "a"));
            const auto* second =
                dynamic_cast<const vcl::TLabel*>(dialog->Personal.FindControl("LabelEdit" + std::to_string(n) + "b"));
            ASSERT_TRUE(first && second) << n;
            if (first->Caption().empty() || second->Caption().empty())
                continue;
            const int joint = second->Left() - (first->Left() + first->Width());
            EXPECT_GE(joint, 0) << first->Caption() << "|" << second->Caption();
            EXPECT_LE(joint, 6) << first->Caption() << "|" << second->Caption();
            EXPECT_LE(second->Left() + second->Width(),
                      dialog->Personal.FindControl("Edit" + std::to_string(n))->Left())
                << second->Caption();
        }
        EXPECT_TRUE(p.Panel3.Visible());
        EXPECT_TRUE(p.ComboBoxCompagno.Visible());
        EXPECT_TRUE(p.ComboBoxMare.Visible());
        for (const vcl::ClippedControl& c : vcl::ClippedControls(dialog->TabSheet4))
            ADD_FAILURE() << c.name << " \"" << c.text << "\" needs " << c.neededWidth << " of " << c.actualWidth;
    }
}

TEST_F(DivePageTest, ScreenshotsOfTheDiveAndDayPages) {
    WriteForm(kDive1, true);
    WriteForm(kDive2, false);
    ListDives({kDive1, kDive2});
    shared::State().CurrentFileSlots.DiveFormFile = folder + "/" + kDive1 + ".txt";
    WriteText(folder + "/Elenco delle immersioni effettuate.txt", std::string(kDive1) + "\r\n");
    Subacqueo diver;
    diver.CreateDayForm();
    EnterPage(3);
    Shot("page4-italian");
    EnterPage(4);
    EXPECT_EQ(dialog->Day.CheckListBoxScheGior.Items().Count(), 1);
    EXPECT_TRUE(dialog->Day.ComboBoxEdit126.Visible());
    Shot("page5-italian");
    // The privacy view of a validated day form.
    DayForms().CurrentDayFormFile = folder + "/2016-02-01.txt";
    ModuloGiorno().Validate();
    DiverEntry().PrivacyRestricted = true;
    EnterPage(4);
    EXPECT_TRUE(dialog->Day.LabelPrivacy5b.Visible());
    EXPECT_FALSE(dialog->Day.CheckBox23.Visible());
    EXPECT_FALSE(dialog->Day.ComboBoxEdit126.Visible());
    Shot("page5-privacy");
    // A new day's form after it is open to editing: its answers come back with their captions.
    DayForms().CurrentDayFormFile = folder + "/2016-02-02.txt";
    { const ModuloGiorno next; }
    EnterPage(4);
    ASSERT_EQ(dialog->Day.CheckListBoxScheGior.Items().Count(), 2);
    EXPECT_EQ(dialog->Day.CheckListBoxScheGior.ItemIndex(), 1);
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
             &dialog->Day.Label41, &dialog->Day.ComboBoxEdit126, &dialog->Day.Label42, &dialog->Day.ComboBoxEdit127,
             &dialog->Day.Label43, &dialog->Day.ComboBoxEdit128, &dialog->Day.Label51, &dialog->Day.CheckBox23})
        EXPECT_TRUE(c->Visible()) << c->Name();
    EXPECT_FALSE(dialog->Day.LabelPrivacy5b.Visible());
    Shot("page5-new-day");
    DiverEntry().PrivacyRestricted = false;
    dialog.reset();
    shared::State().Language.LanguageIndex = 1;
    dialog = std::make_unique<TPagesDlgMod>();
    EnterPage(3);
    EXPECT_EQ(Page().LabelData.Caption(), "Dive planned for the day 01/02/2016");
    Shot("page4-english");
    EnterPage(4);
    Shot("page5-english");
}

TEST_F(DivePageTest, TheDayPageShowsConfirmsAndValidatesItsForms) {
    class research::DayPage& d = EnterDayPageOfOneDive();
    ASSERT_EQ(d.CheckListBoxScheGior.Items().Count(), 1);
    EXPECT_EQ(d.CheckListBoxScheGior.ItemIndex(), 0);
    EXPECT_EQ(d.Edit124.Text(), "2016-02-01");
    d.ComboBoxEdit126.SetText("Stanco");
    d.ChoiceBoxChange(d.ComboBoxEdit126);
    d.ComboBoxEdit133.SetText("Software");
    d.ComboBoxEdit133Change(nullptr);
    EXPECT_FALSE(d.ComboBoxEdit134.Visible());
    EXPECT_EQ(d.Edit135.Text(), "Computer");
    d.CheckBox24.SetChecked(true);
    d.Edit137.SetText("AMOXICILLINA");
    EXPECT_TRUE(DivePageFlags().DayFormModified);
    d.CheckListBoxScheGiorMouseMove(nullptr, 0, 0, 0);
    EXPECT_FALSE(DivePageFlags().DayFormModified);
    DayForms().CurrentDayFormFile = folder + "/2016-02-01.txt";
    {
        ModuloGiorno stored;
        EXPECT_EQ(stored.table.values[3], "Stanco");
        EXPECT_EQ(stored.table.values[15], "X");
        EXPECT_EQ(stored.table.values[16], "AMOXICILLINA");
    }
    // Clearing a medication empties and hides its name.
    d.CheckBox24.SetChecked(false);
    EXPECT_FALSE(d.Edit137.Visible());
    EXPECT_EQ(d.Edit137.Text(), "");
}

// A day typed as no calendar date yyyy-mm-dd is refused where typed, naming the field, in the language of the
// run; the form keeps its own day. A form that holds one from elsewhere is named by its tick's report, and no
// conversion error of the platform reaches a box.
TEST_F(DivePageTest, AnImpossibleDayIsRefusedWhereTypedAndNamedByTheTick) {
    class research::DayPage& d = EnterDayPageOfOneDive();
    ASSERT_EQ(d.Edit124.Text(), "2016-02-01");
    const std::pair<int, const char*> said[] = {
        {0, "Il campo \"Data\" contiene \"31-02-2016\", che non \xE8 una data: digita una data nel formato aaaa-mm-gg"},
        {2, "Le champ \"Date\" contient \"2016-02-30\", qui n'est pas une date : tapez une date au format aaaa-mm-jj"}};
    for (const auto& [language, text] : said) {
        shared::State().Language.LanguageIndex = language;
        vcl::modal::ClearRecords();
        vcl::modal::Answer(vcl::mrOk);
        d.Edit124.SetText(language == 0 ? "31-02-2016" : "2016-02-30");
        d.Edit124.OnExit(&d.Edit124);
        ASSERT_EQ(vcl::modal::Records().size(), 1u);
        EXPECT_EQ(vcl::modal::Records()[0].text.substr(0, std::string(text).size()), text);
        EXPECT_EQ(d.Edit124.Text(), "2016-02-01");
    }
    shared::State().Language.LanguageIndex = 0;
    d.Edit124.SetText("2016-02-29");
    d.Edit124.OnExit(&d.Edit124);
    EXPECT_EQ(d.Edit124.Text(), "2016-02-29");

    // A day form whose day was stored as "31-02-2016": its tick shows no platform error and says why it stays open.
    DayForms().CurrentDayFormFile = folder + "/2016-02-01.txt";
    {
        ModuloGiorno stored;
        for (int field = 2; field <= 11; ++field)
            stored.table.values[static_cast<std::size_t>(field)] = "Altro";
        stored.table.values[1] = "31-02-2016";
        stored.Save();
    }
    research::State().Diver.CurrentDiverConsent = true;
    vcl::modal::ClearRecords();
    vcl::modal::Answer(vcl::mrCancel);
    vcl::modal::Answer(vcl::mrOk);
    d.CheckListBoxScheGior.SetItemIndex(0);
    d.CheckListBoxScheGiorClickCheck(nullptr);
    bool named = false;
    for (const vcl::ModalRecord& r : vcl::modal::Records()) {
        EXPECT_EQ(r.text.find("valid integer"), std::string::npos) << r.text;
        named = named || r.text.find("Data (\"31-02-2016\" non \xE8 una data)") != std::string::npos;
    }
    EXPECT_TRUE(named);
    ModuloGiorno after;
    EXPECT_EQ(after.table.values[0], "");
}

}  // namespace
