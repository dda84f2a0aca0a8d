// The session road in the running program: the Forms command opens the session of the data folder in the session
// window; its menu checks the data (the report in the text viewer) and its Exit leads the workflow to the closing,
// which checks them again and closes the session.
#include <gtest/gtest.h>

#include <QMainWindow>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "MessageBoxes.h"
#include "app/TextForm.h"
#include "common/UnsetHooks.h"
#include "observations/Chooser.h"
#include "research/DiverKeys.h"
#include "research/DiverValues.h"
#include "research/FileTrees.h"
#include "research/SessionCheckFixture.h"
#include "research/closing/ClosingHooks.h"
#include "research/closing/ClosingJournal.h"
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
        EnrolOnlyDiver(session, [](research::Subacqueo& diver) {
            diver.DataBlock[1] = "1";
            diver.DataBlock[2] = "1";
        });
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

namespace {

namespace fs = std::filesystem;

const char* const kLinesSkipped = "Queste righe del diario della chiusura interrotta";
const char* const kStored = "I dati introdotti ed i files ad essi allegati sono stati correttamente";

// Every file and folder below `folder`, by its path below it, with its bytes ("/" for a folder); the closing's
// journal is left out.
std::map<std::string, std::string> TreeOf(const std::string& folder) {
    std::map<std::string, std::string> entries;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string name = fs::relative(it->path(), folder).string();
        if (name.rfind(".pelagor-chiusura", 0) == 0 || name.find("/.pelagor-chiusura") != std::string::npos)
            continue;
        if (it->is_directory()) {
            entries[name] = "/";
            continue;
        }
        entries[name] = NativeFileBytes(it->path());
    }
    return entries;
}

// A session of the running program whose last closing died, leaving its journal; the next start's workflow run
// recovers it before it opens the session window.
class InterruptedClosing : public SessionRoad {
protected:
    void SetUp() override {
        SessionRoad::SetUp();
        const shared::ProgramPaths& p = MainForm->Shared.ProgramPaths;
        journal = research::ClosingJournalFolder();
        outside = Scratch("fuori");
        WriteText(outside + "/a.txt", "fuori a");
        fs::create_directories(outside + "/sotto");
        WriteText(outside + "/sotto/b.txt", "fuori b");
        user = p.UserProgramFolder;
        // The list every workflow run makes when it is missing (a later start of the station has it).
        if (!vcl::FileExists(p.OpenSessionListFile))
            WriteText(p.OpenSessionListFile, "");
        ::KeepPristine(root);
    }
    void BackToPristine() const { ::BackToPristine(root); }
    // The journal as the closing leaves it, with one copy of a folder ("1") and one of a file ("2").
    void PlantJournal(const std::string& state, const std::string& lines) const {
        fs::create_directories(journal + "/copie/1");
        WriteText(journal + "/Stato.txt", state + "\r\n" + sessionName + "\r\n" + sessionFolder + "\r\n" +
                                              vcl::ExtractFileDir(sessionFolder) + "\r\n");
        WriteText(journal + "/Copie.txt", lines.empty() ? std::string() : lines + "\r\n");
        WriteText(journal + "/copie/1/copia.txt", "copia 1");
        WriteText(journal + "/copie/2", "copia 2");
    }
    // The workflow run of the next start: the boxes of the recovery answered, `afterRecovery` run as soon as the
    // recovery is over (in the first hook the run calls after it, which keeps doing its work), then the session
    // window's Exit and a whole closing.
    std::vector<std::string> RecoverAndClose(int recoveryBoxes, const std::function<void()>& afterRecovery) {
        vcl::modal::ClearRecords();
        for (int i = 0; i < recoveryBoxes; ++i)
            vcl::modal::Answer(vcl::mrOk);
        vcl::modal::Script([](vcl::ModalRequest& r) {
            EXPECT_EQ(r.subject, SubForm);
            if (r.subject != SubForm)
                return static_cast<int>(vcl::mrCancel);
            SubForm->Esci2.Click();
            return static_cast<int>(vcl::mrCancel);
        });
        vcl::modal::Answer(vcl::mrOk);  // close the session now
        ExpectReport(nullptr);
        vcl::modal::Answer(vcl::mrOk);  // the data are stored
        std::function<void()>& hook = research::ClosingHooks().EmptyChooserResults;
        const std::function<void()> installed = hook;
        int calls = 0;
        hook = [&] {
            if (++calls == 1)
                afterRecovery();
            installed();
        };
        MainForm->FileFormsExecute(MainForm);
        hook = installed;
        EXPECT_GE(calls, 1);
        EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
        return Boxes();
    }
    // The session closed whole: listed once, its record gone, no journal left.
    void ExpectClosedOnce(const std::vector<std::string>& boxes) const {
        const shared::ProgramPaths& p = MainForm->Shared.ProgramPaths;
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back().rfind(kStored, 0), 0u) << boxes.back();
        const std::string closed = ReadText(p.ClosedSessionListFile);
        EXPECT_NE(closed.find(sessionName), std::string::npos);
        EXPECT_EQ(closed.find(sessionName), closed.rfind(sessionName));
        EXPECT_FALSE(vcl::FileExists(p.SessionFile));
        EXPECT_FALSE(vcl::DirectoryExists(journal));
    }

    // The journal the recovery set aside, whole with its copies, beside where it was: its folder, or empty.
    std::string JournalSetAside() const {
        const std::string data = vcl::ExtractFileDir(journal);
        for (const auto& entry : fs::directory_iterator(data)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(".pelagor-chiusura-", 0) == 0 &&
                ReadText(entry.path().string() + "/copie/1/copia.txt") == "copia 1" &&
                ReadText(entry.path().string() + "/copie/2") == "copia 2")
                return entry.path().string();
        }
        return {};
    }

    std::string journal, outside, user;
};

}  // namespace

// A journal's line that names a place outside the folders the closing may change, or the data or user folder
// themselves, or a copy that is not one of the journal's own, is left alone and told once; the rest of the
// recovery and the next closing go on whole.
TEST_F(InterruptedClosing, ALineOutsideTheClosingsPlacesIsLeftAloneAndToldOnce) {
    const shared::ProgramPaths& p = MainForm->Shared.ProgramPaths;
    std::string up;
    for (const auto& part : fs::relative(sessionFolder, root)) {
        (void)part;
        up += "../";
    }
    const std::string copies = journal + "/copie";
    std::string fromCopies;
    for (const auto& part : fs::relative(copies, root)) {
        (void)part;
        fromCopies += "../";
    }
    const std::string cases[] = {
        "A\t" + outside,
        "A\t" + sessionFolder + "/" + up + "fuori",
        "D\t" + outside + "\t1",
        "D\t" + outside + "\t..",
        "G\t" + outside + "\t*",
        "F\t" + outside + "/a.txt\t2",
        "F\t" + p.ClosedSessionListFile + "\t" + outside + "/a.txt",
        "F\t" + p.ClosedSessionListFile + "\t" + fromCopies + "fuori/a.txt",
        "N\t" + outside + "/a.txt",
        "A\t" + p.DataFolder,
        "A\t" + user,
        "G\t" + p.DataFolder + "\t*",
        "D\t" + sessionFolder + "\t../../copie",
    };
    for (const std::string& line : cases) {
        SCOPED_TRACE(line);
        BackToPristine();
        PlantJournal("aperta", line);
        const std::map<std::string, std::string> outsideBefore = TreeOf(outside), userBefore = TreeOf(user);
        const std::vector<std::string> boxes = RecoverAndClose(2, [&] {
            EXPECT_EQ(Differences(TreeOf(outside), outsideBefore), std::vector<std::string>{});
            EXPECT_EQ(Differences(TreeOf(user), userBefore), std::vector<std::string>{});
            EXPECT_FALSE(vcl::DirectoryExists(journal));
        });
        int told = 0;
        for (const std::string& box : boxes)
            if (box.rfind(kLinesSkipped, 0) == 0) {
                ++told;
                std::string shown = line;
                std::replace(shown.begin(), shown.end(), '\t', ' ');
                EXPECT_NE(box.find(shown), std::string::npos) << box;
            }
        EXPECT_EQ(told, 1);
        const std::string aside = JournalSetAside();
        EXPECT_FALSE(aside.empty());
        for (const std::string& box : boxes)
            if (box.rfind(kLinesSkipped, 0) == 0)
                EXPECT_NE(box.find("Il diario con le sue copie è conservato nella cartella " + aside + "."),
                          std::string::npos)
                    << box;
        ExpectClosedOnce(boxes);
        EXPECT_EQ(Differences(TreeOf(outside), outsideBefore), std::vector<std::string>{});
        if (HasFailure())
            break;
    }
}

// A journal that says its closing was recorded, for the open session that was never closed (not in the
// closed-sessions list), deletes nothing: the session stays open, is told so, and closes whole afterwards.
TEST_F(InterruptedClosing, ARecordedJournalOfASessionNeverClosedLeavesItOpen) {
    const shared::ProgramPaths& p = MainForm->Shared.ProgramPaths;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        BackToPristine();
        PlantJournal("registrata", "");
        const std::map<std::string, std::string> userBefore = TreeOf(user);
        const std::vector<std::string> boxes = RecoverAndClose(1, [&] {
            EXPECT_EQ(Differences(TreeOf(user), userBefore), std::vector<std::string>{});
            EXPECT_TRUE(vcl::FileExists(p.SessionFile));
            EXPECT_TRUE(vcl::FileExists(p.DiverListFile));
        });
        ASSERT_FALSE(boxes.empty());
        EXPECT_NE(boxes.front().find("risulta registrata, ma la sessione non è nell'elenco delle sessioni chiuse"),
                  std::string::npos)
            << boxes.front();
        for (const std::string& box : boxes)
            EXPECT_EQ(box.find("ora è stata completata"), std::string::npos) << box;
        // The journal's copies are not dropped on its word either: they are set aside, and the box says where.
        const std::string aside = JournalSetAside();
        ASSERT_FALSE(aside.empty());
        EXPECT_NE(boxes.front().find("Il diario della chiusura è conservato nella cartella " + aside + "."),
                  std::string::npos)
            << boxes.front();
        ExpectClosedOnce(boxes);
    }
}
