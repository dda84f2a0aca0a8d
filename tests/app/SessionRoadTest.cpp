// The session road in the running program: the Forms command opens the session of the data folder in the session
// window; its menu checks the data (the report in the text viewer) and its Exit leads the workflow to the closing,
// which checks them again and closes the session.
#include <gtest/gtest.h>

#include <QMainWindow>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "MessageBoxes.h"
#include "app/TextForm.h"
#include "common/UnsetHooks.h"
#include "observations/Chooser.h"
#include "research/DiverKeys.h"
#include "research/SessionCheckFixture.h"
#include "research/closing/ClosingHooks.h"
#include "research/diver/Subacqueo.h"
#include "research/records/ResearchState.h"
#include "research/session/Sessione.h"
#include "research/windows/SessionForm1.h"
#include "research/windows/SubForm.h"
#include "research/windows/diver/PagesDlgMod.h"
#include "research/windows/diver/PasswordDlgPersonal.h"
#include "vcl/Charset.h"
#include "vcl/Clipbrd.h"
#include "vcl/Dialogs.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"

using namespace common;
using namespace research;
using namespace app;

namespace {

class SessionRoad : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Start(0);
        // A session asked for in the session dialog, with one complete, consenting diver whose dive is validated.
        ConfirmSessionDialog();
        research::Sessione session;
        ASSERT_TRUE(session.Loaded);
        sessionName = session.SessionName;
        startDate = session.table.values[0].substr(20, 10);
        sessionFolder = session.SessionFolder;
        const shared::ProgramPaths& p = MainForm->Shared.ProgramPaths;
        MainForm->Shared.CurrentDiverSlots.DiverKey = kKey;
        StoreCurrentDiver([](research::Subacqueo& diver) {
            const std::pair<int, const char*> filled[] = {
                {3, "D4"},     {5, "SI"},      {6, "ALFA"},        {7, "BETA"},   {8, "VIA ROMA 1"}, {9, "ROMA_RM"},
                {10, "00100"}, {11, "ITALIA"}, {14, "31-05-1970"}, {15, "M"},     {16, "180"},       {17, "80"},
                {19, "1998"},  {20, "AOWD"},   {122, "MEDICO"},    {123, "PADI"}, {126, "SCUOLA"}};
            for (const auto& [n, v] : filled)
                diver.values[static_cast<std::size_t>(n)] = v;
            diver.DataBlock[0] = "001";
            diver.DataBlock[1] = "1";
            diver.DataBlock[2] = "1";
            diver.Changed = true;
        });
        research::Sessione(research::Sessione::OpenOnly{}).AddDiver();
        WriteText(p.DiverListFile, kKey + "\r\n");
        WriteText(session.GroupsListFile, "001 " + kKey + "\r\n");
        // The standard profiles and the names list are installed already (a later start of the station).
        WriteText(p.ProfileListFile.substr(0, p.ProfileListFile.size() - 4) + " a 42 mt.txt", "");
        WriteText(p.NameListFile, "");
        vcl::modal::ClearRecords();
    }

    // The text viewer showing the completeness report: its caption and lines are checked, then it is closed.
    void ExpectReport(const char* screenshot) const {
        vcl::modal::Script([screenshot, date = startDate](vcl::ModalRequest& r) {
            EXPECT_EQ(r.subject, TextForm);
            if (r.subject != TextForm)
                return static_cast<int>(vcl::mrCancel);
            EXPECT_EQ(TextForm->Caption(), "Verifica della completezza dei dati relativi alla sessione");
            const vcl::TStrings& lines = TextForm->RichEditText.Lines();
            EXPECT_EQ(lines.Count(), 10);
            if (lines.Count() >= 10) {
                EXPECT_EQ(lines[0], "Data : " + date);
                EXPECT_EQ(lines[6], "Sub ALFA BETA :");
                EXPECT_EQ(lines[7],
                          "Gruppo 001 - Immersioni programmate 1 - Immersioni convalidate 1 - Schede Giornaliere 0");
                EXPECT_EQ(lines[9], "Attenzione: ancora nessun file prodotto da computers subacquei è stato inserito!");
            }
            EXPECT_EQ(app::State().Frame.ViewerSaveName, "Dati della sessione");
            if (screenshot)
                TextForm->Window()->grab().save(vcl::ToQString(ArtifactDir() + "/" + screenshot));
            return static_cast<int>(vcl::mrOk);
        });
    }

    std::string sessionName, sessionFolder, startDate;
};

}  // namespace

TEST_F(SessionRoad, TheFormsCommandChecksAndClosesTheSessionThroughTheSessionWindowsMenu) {
    const shared::ProgramPaths& p = MainForm->Shared.ProgramPaths;
    // The session window: its menu's check first (the report in the viewer), then Exit.
    vcl::modal::Script([](vcl::ModalRequest& r) {
        EXPECT_EQ(r.subject, SubForm);
        if (r.subject != SubForm)
            return static_cast<int>(vcl::mrCancel);
        EXPECT_EQ(SubForm->CheckListBoxSub.Items().Count(), 1);
        SubForm->PopupMenuSubPopup(SubForm);
        EXPECT_TRUE(SubForm->Verificalacompletezzadeidati1.Enabled());
        SubForm->Verificalacompletezzadeidati1.Click();
        SubForm->Esci2.Click();
        return static_cast<int>(vcl::mrCancel);
    });
    ExpectReport("session-check-report.png");
    vcl::modal::Answer(vcl::mrOk);  // close the session now
    ExpectReport(nullptr);
    vcl::modal::Answer(vcl::mrOk);  // the data are stored
    MainForm->FileFormsExecute(MainForm);

    EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
    const std::vector<std::string> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes.front().rfind("Vuoi chiudere ora la sessione di raccolta dati attualmente in corso?", 0), 0u);
    EXPECT_EQ(boxes.back().rfind("I dati introdotti ed i files ad essi allegati sono stati correttamente", 0), 0u);
    // The session is closed: listed for sending, its files and folder gone, the centre's address on the clipboard.
    EXPECT_TRUE(research::State().Closing.SessionDataComplete);
    EXPECT_FALSE(research::State().Requests.FormsRequested);
    EXPECT_FALSE(vcl::FileExists(p.SessionFile));
    EXPECT_FALSE(vcl::FileExists(p.DiverListFile));
    EXPECT_FALSE(vcl::DirectoryExists(sessionFolder));
    EXPECT_EQ(ReadText(p.LastClosedSessionFile), sessionName + "\r\n");
    EXPECT_NE(ReadText(p.ClosedSessionListFile).find(sessionName), std::string::npos);
    EXPECT_EQ(vcl::Clipboard().AsText(), research::State().Closing.CentreMailAddress);
    // Nothing of the road stood in for a window the program has.
    for (const char* hook :
         {"Verificalacompletezzadeidati1Click", "RefreshDiverList", "TSubForm.ShowModal", "TTextForm.ShowModal",
          "CloseProfileWindows", "SurveyEntryOpen", "CancelSurveyEntry", "OpenSurveySessionXml",
          "CloseSurveySessionXml", "FillNationsFromSiteList", "FindLogbookConverter", "PlanDiveProfile"})
        EXPECT_EQ(std::count(UnsetHookCalls().begin(), UnsetHookCalls().end(), hook), 0) << hook;
}

namespace {

// The four divers of the research tests' fixture in a session of the running program, in the language of the run.
class SessionCheckWindow : public MainWindowTest {
protected:
    void StartWithFourDivers(int language) {
        Start(language);
        ConfirmSessionDialog();
        const research::Sessione session;
        ASSERT_TRUE(session.Loaded);
        const std::string downloads = Scratch("downloads") + "/";
        std::filesystem::create_directories(downloads);
        WithoutDiverDialog([&downloads] { sessioncheck_test::FourDivers(downloads).Make(); });
        vcl::modal::ClearRecords();
    }
    // The menu's check: the notice on the unlinked recording, the report (its lines after the date compared with
    // `expected`, then saved as a picture), the notice on incomplete data.
    static void CheckThroughTheMenu(const std::vector<std::string>& expected, const std::string& screenshot) {
        vcl::modal::Answer(vcl::mrOk);
        vcl::modal::Script([&](vcl::ModalRequest& r) {
            EXPECT_EQ(r.subject, TextForm);
            if (r.subject != TextForm)
                return static_cast<int>(vcl::mrCancel);
            std::vector<std::string> lines;
            for (int i = 1; i < TextForm->RichEditText.Lines().Count(); ++i)
                lines.push_back(TextForm->RichEditText.Lines()[i]);
            EXPECT_EQ(lines, std::vector<std::string>(expected.begin() + 1, expected.end()));
            TextForm->Window()->grab().save(vcl::ToQString(ArtifactDir() + "/" + screenshot));
            return static_cast<int>(vcl::mrOk);
        });
        vcl::modal::Answer(vcl::mrOk);
        SubForm->RefreshDiverList();
        SubForm->Verificalacompletezzadeidati1.Click();
        EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
    }
};

}  // namespace

TEST_F(SessionCheckWindow, TheReportOfFourDiversInItalian) {
    StartWithFourDivers(0);
    CheckThroughTheMenu(sessioncheck_test::ItalianReport(), "session-check-four-divers-it.png");
    EXPECT_EQ(vcl::modal::Records().front().text, sessioncheck_test::kUnlinkedEta);
    EXPECT_FALSE(research::State().Closing.SessionDataComplete);
    EXPECT_FALSE(research::State().Requests.FormsRequested);
}

TEST_F(SessionCheckWindow, TheReportOfFourDiversInEnglish) {
    StartWithFourDivers(1);
    CheckThroughTheMenu(sessioncheck_test::EnglishReport(), "session-check-four-divers-en.png");
    EXPECT_TRUE(research::State().Closing.LastDiverWithoutConsent);
}

TEST_F(SessionRoad, TheMaintenanceModeChoosesASummaryInTheFramesOpenDialogAndTheDiverDialogsCancelFollows) {
    vcl::TOpenDialog& dialog = MainForm->OpenDialog;
    dialog.FileName = "/left/by/an/earlier/use.txt";
    std::string shownName, shownFolder, shownTitle;
    vcl::modal::Script([&](vcl::ModalRequest& r) {
        EXPECT_EQ(r.kind, vcl::ModalKind::OpenDialog);
        auto* d = static_cast<vcl::TOpenDialog*>(r.subject);
        shownName = d->FileName;
        shownFolder = d->InitialDir;
        shownTitle = d->Title;
        d->FileName = "/archive/2004-02-24 10-00-00 2004-02-24 F001 XYZ/Riepilogo dati dei sub.txt";
        return static_cast<int>(vcl::mrOk);
    });
    EXPECT_EQ(research::ClosingHooks().ChooseSessionSummary("/archive/"),
              "/archive/2004-02-24 10-00-00 2004-02-24 F001 XYZ/Riepilogo dati dei sub.txt");
    // The name an earlier use left is never offered as the choice.
    EXPECT_EQ(shownName, "");
    EXPECT_EQ(shownFolder, "/archive/");
    EXPECT_EQ(shownTitle, "Seleziona un file Riepilogo dati dei sub");
    // Cancel chooses nothing, and the dialog's own filter is back.
    vcl::modal::Answer(vcl::mrCancel);
    EXPECT_EQ(research::ClosingHooks().ChooseSessionSummary("/archive/"), "");
    EXPECT_EQ(dialog.Filter.find("Riepilogo"), std::string::npos);

    research::ClosingHooks().EnableDiverDialogCancel(false);
    EXPECT_FALSE(PagesDlgMod->CancelBtn.Enabled());
    research::ClosingHooks().EnableDiverDialogCancel(true);
    EXPECT_TRUE(PagesDlgMod->CancelBtn.Enabled());
}

// The workflow starts with the general chooser's results of an earlier use emptied.
TEST_F(SessionRoad, TheWorkflowsStartEmptiesTheChoosersResults) {
    ASSERT_TRUE(static_cast<bool>(research::ClosingHooks().EmptyChooserResults));
    observations::ChooserSlots& slots = observations::Chooser();
    slots.ChoiceResult = "ROSSI MARIO";
    slots.PresetChoice = "BIANCHI";
    slots.ProfileToDelete = "Dive Sorvel0205.gfs";
    slots.SiteToDelete = 3;
    research::ClosingHooks().EmptyChooserResults();
    EXPECT_EQ(slots.ChoiceResult, "");
    EXPECT_EQ(slots.PresetChoice, "");
    EXPECT_EQ(slots.ProfileToDelete, "");
    EXPECT_EQ(slots.SiteToDelete, -1);
}

// A validated diver whose dive and day form are validated chooses a personal password from his personal page. The
// password window's closing makes the diver dialog the active window again, whose activation moves to the dive
// page: that page shows his dives, not the text that no dive was planned.
TEST_F(SessionRoad, AfterChoosingAPersonalPasswordTheDivePageShowsTheDiversDives) {
    StoreCurrentDiver([](research::Subacqueo& diver) {
        diver.DataBlock[4] = "1";
        diver.DataBlock[7] = "1";
        diver.Changed = true;
    });
    std::string diveList;
    WithoutDiverDialog([&diveList] {
        research::Subacqueo diver;
        diveList = diver.PlannedDivesListFile;
    });
    WriteText(diveList, "2016-02-01 10-00-00\r\n");
    SubForm->RefreshDiverList();
    SubForm->CheckListBoxSub.SetItemIndex(0);
    std::string shownLabel;
    int shownItems = -1;
    // The diver dialog: its personal page's password button, its two questions, the password typed, the warning.
    const auto step = [&](vcl::ModalRequest& r) {
        if (auto* password = dynamic_cast<research::TPasswordDlgPersonal*>(r.subject)) {
            password->Password.SetText("Corallo7");
            password->OKBtn.Click();
            return static_cast<int>(vcl::mrNone);
        }
        if (r.subject != research::PagesDlgMod)
            return static_cast<int>(vcl::mrOk);
        research::TPagesDlgMod& dialog = *research::PagesDlgMod;
        research::ActivatePage(&dialog, 1);
        dialog.Personal.SpeedButtonPasswordClick(&dialog.Personal.SpeedButtonPassword);
        shownLabel = dialog.Dive.LabelData.Caption();
        shownItems = dialog.Dive.CheckListBoxImmPers.Items().Count();
        return static_cast<int>(vcl::mrCancel);
    };
    // The notice of a diver without dive-computer file at the entry of the dive page, the dialog, the two
    // questions, the password window and its warning; the password window's closing gives the dialog back as it
    // was, with no second entry of the dive page.
    for (int i = 0; i < 6; ++i)
        vcl::modal::Script(step);
    SubForm->Mostraidatidelsubselezionato1Click(SubForm);
    EXPECT_EQ(shownItems, 1);
    EXPECT_EQ(shownLabel.rfind("Nessuna immersione", 0), std::string::npos) << shownLabel;
}
