#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ResearchFixture.h"
#include "common/Placeholders.h"
#include "common/SharedState.h"
#include "import/ImportState.h"
#include "research/DiverDialogHooks.h"
#include "research/DiverPages.h"
#include "research/FileAggiunto.h"
#include "research/ResearchState.h"
#include "research/Sessione.h"
#include "research/Subacqueo.h"
#include "research/windows/PagesDlgMod.h"
#include "research/windows/PersonalPages.h"
#include "research/windows/SubForm.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/Forms.h"
#include "vcl/Launcher.h"
#include "vcl/Modal.h"
#include "vcl/StringList.h"

namespace {

const char* const kKey = "ALFA BETA 1970-05-31";

class FilesPageTest : public ResearchTest {
protected:
    void SetUp() override {
        ResearchTest::SetUp();
        vcl::Application().CreateForm(SubForm);
        vcl::Application().CreateForm(PagesDlgMod);
        InstallDiverDialogHooks();
        dialog = PagesDlgMod;
        pages = &PagesDlgMod->Personal;
        files = &PagesDlgMod->Files;
        RegisterDiver();
        shared::State().CurrentDiverSlots.DiverKey = kKey;
        const research::Subacqueo diver;
        listFile = diver.ComputerFilesListFile;
        dopplerFile = diver.DopplerFilesListFile;
        logs = Scratch("logs") + "/";
        vcl::ForceDirectories(logs);
    }
    void TearDown() override {
        research::DiverDialog() = research::DiverDialogHooks();
        research::DiverPages() = research::DiverPagesHooks();
        delete PagesDlgMod;
        PagesDlgMod = nullptr;
        delete SubForm;
        SubForm = nullptr;
        ResearchTest::TearDown();
    }
    void RegisterDiver() {
        const research::Sessione session;
        ASSERT_TRUE(session.Loaded);
        vcl::modal::Script([this](vcl::ModalRequest&) {
            pages->Edit6.SetText("ALFA");
            pages->Edit7.SetText("BETA");
            pages->Edit14.SetText("31-05-1970");
            dialog->OKBtnClick(&dialog->OKBtn);
            return static_cast<int>(vcl::mrOk);
        });
        vcl::modal::Answer(vcl::mrOk);
        SubForm->Inserisciunnuovosub1Click(SubForm);
        vcl::modal::ClearRecords();
    }
    std::string Touch(const std::string& name) {
        std::ofstream(logs + name).put('x');
        return logs + name;
    }
    void List(const std::string& file, const std::vector<std::string>& paths) {
        vcl::TStringList l;
        for (const std::string& p : paths)
            l.Add(p);
        ASSERT_TRUE(l.SaveToFile(file));
    }
    void ShowPageSix() {
        dialog->Show();
        ActivatePage(dialog, 6);
        dialog->PageControl1Change(dialog);
        vcl::modal::ClearRecords();
    }

    TPagesDlgMod* dialog = nullptr;
    PersonalPages* pages = nullptr;
    FilesPage* files = nullptr;
    std::string listFile, dopplerFile, logs;
};

TEST_F(FilesPageTest, ListsLoadWithTheirMarksAndTheCaptionFollowsTheLastItem) {
    const std::string a = Touch("a.log"), b = Touch("b.log");
    List(listFile, {a, b});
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
    vcl::modal::Answer(vcl::mrCancel);
    files->CheckListBoxFileCoClickCheck(nullptr);
    EXPECT_FALSE(files->CheckListBoxFileCo.Checked(0));
    vcl::modal::Answer(vcl::mrOk);
    files->CheckListBoxFileCoClickCheck(nullptr);
    EXPECT_TRUE(files->CheckListBoxFileCo.Checked(0));
    EXPECT_EQ(files->GroupBoxFileCo.Caption().find("(convalidabili"), std::string::npos);
    vcl::modal::ClearRecords();
    files->CheckListBoxFileCo.SetItemIndex(0);
    files->CheckListBoxFileCo.SetChecked(0, false);
    files->CheckListBoxFileCoClickCheck(nullptr);  // asks nothing
    EXPECT_TRUE(files->CheckListBoxFileCo.Checked(0));
    EXPECT_TRUE(vcl::modal::Records().empty());
}

TEST_F(FilesPageTest, PopupOffersProgramsAndStartsOnlyThoseFoundAtStart) {
    const std::string mdb = Touch("dives.mdb");
    const std::string iris = Touch("IRIS.exe");
    std::filesystem::permissions(iris, std::filesystem::perms::owner_all);
    List(listFile, {mdb, Touch("a.log")});
    research::FileAggiunto(mdb).MarkCheckedAndSave();
    ShowPageSix();
    auto& recorder = vcl::InstallLaunchRecorder();
    files->CheckListBoxFileCo.SetItemIndex(0);
    files->PopupMenuFilesComputerPopup(nullptr);
    EXPECT_EQ(files->Apri1.Caption(), "Apri con HTMSport® IRIS 2.3.0");
    EXPECT_FALSE(files->Apri1.Enabled());
    EXPECT_FALSE(files->Importalepelagordalfile1.Enabled());  // no converter
    files->Apri1Click(nullptr);
    for (const vcl::LaunchCall& call : recorder.calls)
        EXPECT_NE(call.target, iris);

    files->CheckListBoxFileCo.SetItemIndex(1);
    files->PopupMenuFilesComputerPopup(nullptr);
    EXPECT_TRUE(files->Cancellailfileprodottodauncomputersub1.Enabled());
    EXPECT_FALSE(files->Importalepelagordalfile1.Enabled());  // not validated
    files->CheckListBoxFileCo.SetItemIndex(-1);
    files->PopupMenuFilesComputerPopup(nullptr);
    EXPECT_FALSE(files->Cancellailfileprodottodauncomputersub1.Enabled());
    EXPECT_FALSE(files->Mostraiprofilicontenutinelfile1.Enabled());
}

TEST_F(FilesPageTest, DeletionRemovesTheItemItsRecordAndOnlyTheSlotsProfiles) {
    const std::string a = Touch("a.log");
    const std::string keep = Touch("other.gfs");
    List(listFile, {a});
    {
        research::FileAggiunto record(a);
        imports::State().Main.AttachedFileList = {};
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
    EXPECT_TRUE(vcl::FileExists(keep));
    EXPECT_TRUE(vcl::FileExists(a));
    EXPECT_EQ(vcl::FileSize(listFile), 0);
}

TEST_F(FilesPageTest, ScreenshotOfPageSixWithBothLists) {
    List(listFile, {Touch("a.log"), Touch("dives.mdb")});
    List(dopplerFile, {Touch("rec.wav")});
    ShowPageSix();
    QApplication::processEvents();
    EXPECT_TRUE(dialog->Window()->grab().toImage().save(vcl::ToQString(ArtifactDir() + "/files-page.png")));
    dialog->Hide();
}

}  // namespace
