/*
 * Drives the computer-file and Doppler lists of page 6 through validating, opening, showing
 * profiles and deleting, and checks what is left on disk, in the lists and in the message boxes.
 * Files, lists and records are written before the page is shown, and answers are queued before a
 * handler is called, because the handler asks while it runs. File-Open and program launches are
 * replaced by recorders, so a test sees what would be opened. The import slots, the hooks and the
 * makers' pages are global, so tests clear them before or after use.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FilesPageFixture.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "import/roads/ImportFrame.h"
#include "import/roads/ImportState.h"
#include "research/diver/DiverDialogHooks.h"
#include "research/diver/DiverPages.h"
#include "research/diver/Subacqueo.h"
#include "research/files/FileAggiunto.h"
#include "research/files/LogbookPrograms.h"
#include "research/records/ResearchState.h"
#include "research/session/SessionWindowState.h"
#include "research/session/Sessione.h"
#include "research/windows/SubForm.h"
#include "research/windows/diver/DiverDialogTexts.h"
#include "research/windows/diver/PagesDlgMod.h"
#include "research/windows/diver/PersonalPages.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/Forms.h"
#include "vcl/Launcher.h"
#include "vcl/Modal.h"
#include "vcl/StringList.h"

using namespace research;

namespace {

TEST_F(FilesPageTest, ListsLoadWithTheirMarksAndTheCaptionFollowsTheLastItem) {
    const std::string a = Touch("a.log"), b = Touch("b.log");
    List(listFile, {a, b});
    // Only a's record is saved as checked, and before the page is shown, so the list loads with
    // the marks true, false. The last item, b, is still open to validation, which is why the
    // caption carries its hint.
    research::FileAggiunto(a).MarkCheckedAndSave();
    List(dopplerFile, {Touch("rec.wav")});
    ShowPageSix();
    ASSERT_EQ(files->CheckListBoxFileCo.Items().Count(), 2);
    EXPECT_TRUE(files->CheckListBoxFileCo.Checked(0));
    EXPECT_FALSE(files->CheckListBoxFileCo.Checked(1));
    EXPECT_NE(files->GroupBoxFileCo.Caption().find("(convalidabili col click"), std::string::npos);
    ASSERT_EQ(files->CheckListBoxFileDo.Items().Count(), 1);
    EXPECT_FALSE(files->CheckListBoxFileDo.Checked(0));
}

TEST_F(FilesPageTest, TickingValidatesOnceAndNeverUnticks) {
    const std::string a = Touch("a.log");
    List(listFile, {a});
    ShowPageSix();
    files->CheckListBoxFileCo.SetItemIndex(0);
    // Cancel comes first: the file has to stay unticked and still be open to the OK that follows.
    vcl::modal::Answer(vcl::mrCancel);
    files->CheckListBoxFileCoClickCheck(nullptr);
    EXPECT_FALSE(files->CheckListBoxFileCo.Checked(0));
    vcl::modal::Answer(vcl::mrOk);
    files->CheckListBoxFileCoClickCheck(nullptr);
    EXPECT_TRUE(files->CheckListBoxFileCo.Checked(0));
    EXPECT_EQ(files->GroupBoxFileCo.Caption().find("(convalidabili"), std::string::npos);
    vcl::modal::ClearRecords();
    files->CheckListBoxFileCo.SetItemIndex(0);
    // Takes the tick off as a click on a validated file would. No answer is queued for the
    // handler: it has to put the tick back by itself and leave no box in the records.
    files->CheckListBoxFileCo.SetChecked(0, false);
    files->CheckListBoxFileCoClickCheck(nullptr);  // asks nothing
    EXPECT_TRUE(files->CheckListBoxFileCo.Checked(0));
    EXPECT_TRUE(vcl::modal::Records().empty());
}

// The box ticked is the file validated, whichever file was selected before: the user ticks b's box with a
// selected.
TEST_F(FilesPageTest, TheFileWhoseBoxIsTickedIsTheOneValidated) {
    const std::string a = Touch("a.log"), b = Touch("b.log");
    List(listFile, {a, b});
    ShowPageSix();
    vcl::TCheckListBox& list = files->CheckListBoxFileCo;
    list.SetItemIndex(0);
    QApplication::processEvents();
    vcl::modal::Answer(vcl::mrOk);
    // Changes the Qt item itself instead of calling the click handler, so the list's own signal
    // has to report row 1 while row 0 is selected. No pending step afterwards means the queued OK
    // was used up, so the question was really asked.
    list.List()->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
    EXPECT_TRUE(research::FileAggiunto(b).Validated);
    EXPECT_FALSE(research::FileAggiunto(a).Validated);
    EXPECT_TRUE(list.Checked(1));
    EXPECT_FALSE(list.Checked(0));
}

// A validated computer file is final: the dive chooser no longer counts a dive file as loaded; a Doppler
// recording leaves that alone.
TEST_F(FilesPageTest, ValidatingAComputerFileEndsTheLoadedDiveFile) {
    List(listFile, {Touch("a.log")});
    List(dopplerFile, {Touch("rec.wav")});
    ShowPageSix();
    imports::State().ImportFileAccepted = true;
    // The Doppler list goes first: validating the computer file clears the flag, and after that a
    // Doppler recording that wrongly cleared it too would go unnoticed.
    files->CheckListBoxFileDo.SetItemIndex(0);
    vcl::modal::Answer(vcl::mrOk);
    files->CheckListBoxFileDoClickCheck(nullptr);
    EXPECT_TRUE(imports::State().ImportFileAccepted);
    files->CheckListBoxFileCo.SetItemIndex(0);
    vcl::modal::Answer(vcl::mrOk);
    files->CheckListBoxFileCoClickCheck(nullptr);
    EXPECT_FALSE(imports::State().ImportFileAccepted);
    vcl::modal::ClearRecords();
}

// A SmartTrak logbook shows no profiles of its own (they come from its export copy); showing them keeps the page
// change still and ends on page 6.
TEST_F(FilesPageTest, ImportedProfilesOfASmartTrakLogbookComeFromItsExportCopy) {
    const std::string logbook = Touch("diario.slg");
    const std::string exportCopy = Touch("diario Exp.slg");
    List(listFile, {logbook, exportCopy});
    {
        research::FileAggiunto record(exportCopy);
        // SaveSelectedProfiles takes no argument: the slots come from this shared list, emptied
        // first so that slot 1 is the only one filled. The names go into the record of the export
        // copy, not of the logbook.
        imports::State().Main.AttachedFileList = {};
        imports::State().Main.AttachedFileList[1] = "2024-02-01 10-00-00";
        record.SaveSelectedProfiles();
    }
    Touch("2024-02-01 10-00-00.gfs");
    ShowPageSix();
    std::vector<std::string> opened;
    bool showingWhileOpened = false;
    // Stands in for File-Open: it notes the chosen file and whether the showing flag is up, then
    // moves to page 1 on purpose, so that ending on page 6 proves the handler went back there.
    imports::FrameHooks().RunFileOpen = [&] {
        opened.push_back(imports::MainOpenDialog().FileName);
        showingWhileOpened = research::SessionWindow().FileProfilesShowing;
        research::ActivatePage(dialog, 1);
    };
    // The logbook itself has no slots, so the handler opens nothing and only says that no profile
    // was imported, although its export copy has one.
    files->CheckListBoxFileCo.SetItemIndex(0);
    vcl::modal::Answer(vcl::mrOk);
    files->Mostraiprofilicontenutinelfile1Click(nullptr);
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_EQ(vcl::modal::Records()[0].text, "Nessun profilo d'immersione è stato ancora importato da questo file.");
    vcl::modal::ClearRecords();

    files->CheckListBoxFileCo.SetItemIndex(1);
    files->Mostraiprofilicontenutinelfile1Click(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{logs + "2024-02-01 10-00-00.gfs"});
    EXPECT_TRUE(showingWhileOpened);
    EXPECT_FALSE(research::SessionWindow().FileProfilesShowing);
    EXPECT_EQ(dialog->ActivePageNumber(), 6);
    // The hook holds references to this test's locals, so it is removed before they go out of
    // scope.
    imports::FrameHooks().RunFileOpen = nullptr;
}

TEST_F(FilesPageTest, PopupOffersProgramsAndStartsOnlyThoseFoundAtStart) {
    const std::string mdb = Touch("dives.mdb");
    // An executable with the program's name lies beside the logbook, made only now, during the
    // test. It must neither enable the command nor be started.
    const std::string iris = Touch("IRIS.exe");
    std::filesystem::permissions(iris, std::filesystem::perms::owner_all);
    List(listFile, {mdb, Touch("a.log")});
    // With dives.mdb validated, the import command can be disabled only for want of a converter;
    // a.log below is left unvalidated to show the other reason.
    research::FileAggiunto(mdb).MarkCheckedAndSave();
    ShowPageSix();
    auto& recorder = vcl::InstallLaunchRecorder();
    files->CheckListBoxFileCo.SetItemIndex(0);
    files->PopupMenuFilesComputerPopup(nullptr);
    EXPECT_EQ(files->Apri1.Caption(), "Apri con HTMSport® IRIS 2.3.0");
    EXPECT_FALSE(files->Apri1.Enabled());
    EXPECT_FALSE(files->Importalepelagordalfile1.Enabled());  // no converter
    // Called although the item is disabled, so the handler itself has to refuse. The loop looks at
    // the targets and not at their number, since only starting this file is ruled out.
    files->Apri1Click(nullptr);
    for (const vcl::LaunchCall& call : recorder.calls)
        EXPECT_NE(call.target, iris);

    files->CheckListBoxFileCo.SetItemIndex(1);
    files->PopupMenuFilesComputerPopup(nullptr);
    EXPECT_TRUE(files->Cancellailfileprodottodauncomputersub1.Enabled());
    EXPECT_FALSE(files->Importalepelagordalfile1.Enabled());  // not validated
    // With nothing selected, the popup must turn off the commands that need a file.
    files->CheckListBoxFileCo.SetItemIndex(-1);
    files->PopupMenuFilesComputerPopup(nullptr);
    EXPECT_FALSE(files->Cancellailfileprodottodauncomputersub1.Enabled());
    EXPECT_FALSE(files->Mostraiprofilicontenutinelfile1.Enabled());
}

// The profiles imported from a file open through File-Open, one a dive its record names (a slot that is no dive's
// name is refused and names no file); a DL7 file opens in the program itself.
TEST_F(FilesPageTest, ImportedProfilesAndDl7FilesOpenThroughFileOpen) {
    const std::string log = Touch("a.log");
    const std::string zxl = Touch("b.zxl");
    List(listFile, {log, zxl});
    {
        research::FileAggiunto record(log);
        // Three slots, three outcomes: slot 1 has its .gfs and is opened; slot 4 is a path and not
        // a dive's name, so it is refused with a box that quotes it; slot 6 has only a .txt and is
        // passed over without a box. That gives one file opened and one message.
        imports::State().Main.AttachedFileList = {};
        imports::State().Main.AttachedFileList[1] = "2024-02-01 10-00-00";
        imports::State().Main.AttachedFileList[4] = "../../etc/passwd";
        imports::State().Main.AttachedFileList[6] = "2024-02-01 14-00-00";  // its profile was never stored
        record.SaveSelectedProfiles();
    }
    Touch("2024-02-01 10-00-00.gfs");
    Touch("2024-02-01 14-00-00.txt");
    ShowPageSix();
    std::vector<std::string> opened;
    imports::FrameHooks().RunFileOpen = [&opened] { opened.push_back(imports::MainOpenDialog().FileName); };
    files->CheckListBoxFileCo.SetItemIndex(0);
    vcl::modal::Answer(vcl::mrOk);
    files->Mostraiprofilicontenutinelfile1Click(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{logs + "2024-02-01 10-00-00.gfs"});
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_NE(vcl::modal::Records()[0].text.find("../../etc/passwd"), std::string::npos);

    opened.clear();
    // The .zxl file has no imported slots: it goes to the same hook by way of the open command,
    // under its own path.
    files->CheckListBoxFileCo.SetItemIndex(1);
    files->PopupMenuFilesComputerPopup(nullptr);
    files->Apri1Click(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{zxl});
    imports::FrameHooks().RunFileOpen = nullptr;
}

// The page's boxes and popup items take the dialog's texts in the user's language.
TEST_F(FilesPageTest, ThePagesCaptionsFollowTheLanguage) {
    // Language 1 gives the English texts and 2 the French ones. Searching backwards from position
    // 0 can match only at the start, so a result of 0 means the caption begins with the text,
    // whatever follows it.
    ApplyDiverDialogTexts(*dialog, 1);
    EXPECT_EQ(files->GroupBoxFileCo.Caption().rfind("Files produced by dive computer", 0), 0u);
    EXPECT_EQ(files->GroupBoxFileDo.Caption().rfind("Files produced by", 0), 0u);
    EXPECT_EQ(files->Cancellailfileprodottodauncomputersub1.Caption(), "Delete this file");
    EXPECT_EQ(files->Mostraiprofilicontenutinelfile1.Caption(), "Show imported profiles");
    EXPECT_EQ(files->IntroduciFileDoppler.Caption().empty(), false);
    ApplyDiverDialogTexts(*dialog, 2);
    EXPECT_EQ(files->GroupBoxFileCo.Caption().rfind("Fichiers produits par des ordinateurs", 0), 0u);
    EXPECT_EQ(files->Cancellailfileprodottodauncomputersub1.Caption(), "Eliminez ce fichier");
}

TEST_F(FilesPageTest, DeletionRemovesTheItemItsRecordAndOnlyTheSlotsProfiles) {
    const std::string a = Touch("a.log");
    const std::string keep = Touch("other.gfs");
    List(listFile, {a});
    {
        research::FileAggiunto record(a);
        imports::State().Main.AttachedFileList = {};
        // Slots 3 and 7 are filled with gaps between them, so deletion has to go through the slots
        // and not stop at the first empty one. Their profiles also differ in extension, .gfs and
        // .xml.
        imports::State().Main.AttachedFileList[3] = "p3";
        imports::State().Main.AttachedFileList[7] = "p7";
        record.SaveSelectedProfiles();
    }
    for (const char* f : {"p3.gfs", "p3.txt", "p7.xml"})
        Touch(f);
    ShowPageSix();
    files->CheckListBoxFileCo.SetItemIndex(0);
    vcl::modal::Answer(vcl::mrOk);
    files->Cancellailfileprodottodauncomputersub1Click(nullptr);
    EXPECT_EQ(files->CheckListBoxFileCo.Items().Count(), 0);
    EXPECT_FALSE(vcl::FileExists(logs + "p3.gfs"));
    EXPECT_FALSE(vcl::FileExists(logs + "p7.xml"));
    // other.gfs lies in the same folder but in no slot, so it stays, and so does the attached file
    // itself: only the list and the record forget it.
    EXPECT_TRUE(vcl::FileExists(keep));
    EXPECT_TRUE(vcl::FileExists(a));
    // The list was saved again without its only line, which leaves a file of 0 bytes.
    EXPECT_EQ(vcl::FileSize(listFile), 0);
}

// Page 6 with both lists, and the computer-file list's popup drawn where a right click on its second item opens
// it.
TEST_F(FilesPageTest, ScreenshotOfPageSixWithBothListsAndTheFilesPopup) {
    const std::string log = Touch("a.log");
    List(listFile, {log, Touch("dives.mdb")});
    research::FileAggiunto(log).MarkCheckedAndSave();
    List(dopplerFile, {Touch("001_IC_A_004.mp3"), Touch("rec.wav")});
    ShowPageSix();
    files->CheckListBoxFileCo.SetItemIndex(1);
    // Lets Qt handle the pending events, so that the selection is drawn before the window is
    // grabbed.
    QApplication::processEvents();
    QImage shot = dialog->Window()->grab().toImage();
    QImage menu;
    // Runs when Popup asks for its modal answer. The Qt menu is shown just long enough to be laid
    // out and grabbed, and the cancel returned means that no command is chosen.
    vcl::modal::Script([&](vcl::ModalRequest& r) {
        EXPECT_EQ(r.kind, vcl::ModalKind::PopupMenu);
        QMenu* qmenu = files->PopupMenuFilesComputer.Items().QtMenu();
        qmenu->popup(QPoint(0, 0));
        QApplication::processEvents();
        menu = qmenu->grab().toImage();
        qmenu->hide();
        return static_cast<int>(vcl::mrCancel);
    });
    files->PopupMenuFilesComputer.Popup(0, 0);
    ASSERT_FALSE(menu.isNull());
    // The point is given in the list's coordinates and turned into the window's, because the menu
    // is painted onto the picture of the whole window.
    const QPoint at = files->CheckListBoxFileCo.Widget()->mapTo(dialog->Window(), QPoint(120, 30));
    QPainter painter(&shot);
    painter.drawImage(at, menu);
    // Painting has to end before the image is saved.
    painter.end();
    EXPECT_TRUE(shot.save(vcl::ToQString(ArtifactDir() + "/files-page.png")));
    dialog->Hide();
}

}  // namespace

// A maker's download page set in the settings enables "Scarica" for his files and is what it opens.
TEST_F(FilesPageTest, TheMakersDownloadPageFromTheSettingsEnablesTheDownload) {
    List(listFile, {Touch("dives.mdb")});
    ShowPageSix();
    files->CheckListBoxFileCo.SetItemIndex(0);
    files->PopupMenuFilesComputerPopup(nullptr);
    EXPECT_FALSE(files->Scarica1.Enabled());
    research::MakerDownloadPages()[static_cast<std::size_t>(research::LogbookMaker::MaresComputers)] =
        "https://mares.example.org/download";
    // The popup handler runs again because it works out which items are enabled each time it
    // opens; setting the page alone does not change the item.
    files->PopupMenuFilesComputerPopup(nullptr);
    EXPECT_TRUE(files->Scarica1.Enabled());
    auto& recorder = vcl::InstallLaunchRecorder();
    files->Scarica1Click(nullptr);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].target, "https://mares.example.org/download");
    // The pages are shared by the whole program, so they are emptied again for the tests that
    // follow.
    research::MakerDownloadPages().fill(std::string());
}
