// The files page's add commands (computer files and Doppler recordings) and the Doppler list's popup.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "FilesPageFixture.h"
#include "common/DialogFilters.h"
#include "common/SharedState.h"
#include "import/roads/ImportFrame.h"
#include "research/files/AttachedFiles.h"
#include "research/files/FileAggiunto.h"
#include "research/files/LogbookImport.h"
#include "research/records/ResearchState.h"
#include "vcl/Dialogs.h"
#include "vcl/Launcher.h"

using namespace common;

namespace {

using research::DopplerNameVerdict;

class FilesPageAdd : public FilesPageTest {
protected:
    // The next open dialog chooses `chosen` (in that order) and records what it was shown; `boxes` message boxes
    // follow it.
    void Choose(const std::vector<std::string>& chosen, int boxes = 0) {
        vcl::modal::Script([this, chosen](vcl::ModalRequest& r) {
            EXPECT_EQ(r.kind, vcl::ModalKind::OpenDialog);
            auto* dialog = static_cast<vcl::TOpenDialog*>(r.subject);
            shownDialog = *dialog;
            dialog->Files = chosen;
            dialog->FileName = chosen.empty() ? std::string() : chosen.front();
            return chosen.empty() ? vcl::mrCancel : vcl::mrOk;
        });
        for (int i = 0; i < boxes; ++i)
            vcl::modal::Answer(vcl::mrOk);
    }
    // The texts of the boxes shown since the last clearing, without the open dialog.
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const vcl::ModalRecord& r : vcl::modal::Records())
            if (r.kind == vcl::ModalKind::MessageBox)
                texts.push_back(r.text);
        return texts;
    }
    std::vector<std::string> Items(vcl::TCheckListBox& list) const {
        std::vector<std::string> items;
        for (int i = 0; i < list.Items().Count(); ++i)
            items.push_back(list.Items()[i]);
        return items;
    }
    bool RecordValidated(const std::string& path) { return research::FileAggiunto(path).Validated; }

    vcl::FileDialogSettings shownDialog;
};

// One dialog, several files, each with its own checks and messages: the at sign renamed away on disk, 75 and 76
// characters, 252 (too long for its record's name), a listed path in other letter case, a name another attached file
// has, a network folder, a ".ZXL" named after the diver (the same name with another extension is accepted) and a line
// end in a name.
TEST_F(FilesPageAdd, EachChosenFileGetsItsOwnChecks) {
    const std::string listed = Touch("one.log");
    List(listFile, {listed});
    const std::string other = Scratch("other") + "/";
    std::filesystem::create_directories(other);
    std::ofstream(other + "one.log").put('x');
    research::FileAggiunto(listed).MarkCheckedAndSave();
    ShowPageSix();

    const std::string at = Touch("me@home.log");
    const std::string n75 = Touch(std::string(71, 'a') + ".log");
    const std::string n76 = Touch(std::string(72, 'b') + ".log");
    // Its record "<name>.txt" would pass the file system's 255 bytes: refused, not listed.
    const std::string n252 = Touch(std::string(248, 'c') + ".log");
    const std::string zxl = Touch("ALFA 2024.ZXL");
    const std::string zxlOk = Touch("ALFA 2024.log");
    const std::string crlf = logs + "bad\r\n.log";
    const std::string network = logs + "/share.log";
    Choose({at, n75, n76, n252, logs + "ONE.LOG", other + "one.log", network, zxl, zxlOk, crlf}, 8);
    files->Aggiungiunfileprodottodauncomputersub1Click(nullptr);

    const std::vector<std::string> expected = {
        "Il nome del file \"me@home.log\" contiene caratteri non consentiti,\n\nverrà ora rinominato "
        "\"me_home.log\".",
        "Il nome del file " + std::string(72, 'b') + ".log è troppo lungo (76 caratteri), rinominalo.",
        "Il nome del file " + std::string(248, 'c') + ".log è troppo lungo (252 caratteri), rinominalo.",
        "Il file ONE.LOG è già compreso nell'elenco.",
        "Esiste già un file col nome one.log.\n\nRinominalo con un nome diverso.",
        "E' impossibile importare questo file lasciandolo posizionato nel percorso di rete \"" + logs +
            "/\".\n\nIl file deve prima essere spostato in altra posizione in cui si sia abilitati alla scrittura.",
        "Non è possibile selezionare il file \"ALFA 2024.ZXL\" senza prima averlo rinominato con un nome diverso che "
        "non contenga cognome, nome o data di nascita del sub.\n\nProvvedi a rinominarlo e poi prova a selezionarlo "
        "di nuovo.",
        "Il nome del file bad\r\n.log contiene caratteri non consentiti, rinominalo.",
    };
    EXPECT_EQ(Messages(), expected);
    EXPECT_EQ(Items(files->CheckListBoxFileCo),
              (std::vector<std::string>{listed, logs + "me_home.log", n75, n76, zxlOk}));
    EXPECT_TRUE(vcl::FileExists(logs + "me_home.log"));
    EXPECT_FALSE(vcl::FileExists(at));
    for (int i = 0; i < files->CheckListBoxFileCo.Items().Count(); ++i) {
        EXPECT_TRUE(files->CheckListBoxFileCo.Checked(i)) << i;
        EXPECT_TRUE(RecordValidated(files->CheckListBoxFileCo.Items()[i])) << i;
    }
    vcl::TStringList saved;
    ASSERT_TRUE(saved.LoadFromFile(listFile));
    EXPECT_EQ(saved.Count(), 5);

    // The dialog offered several files in the diver's default folder, and is back to its standard settings.
    EXPECT_TRUE(shownDialog.AllowMultiSelect);
    EXPECT_EQ(shownDialog.Title, "Seleziona uno o più files contenenti profili d'immersione");
    EXPECT_EQ(shownDialog.InitialDir, Paths().UserProgramFolder);
    EXPECT_EQ(vcl::FileDialogSettings::FilterPairs(shownDialog.Filter).size(), 5u);
    vcl::FileDialogSettings standard = imports::MainOpenDialog();
    SetOpenDialogFilter(standard);
    EXPECT_FALSE(imports::MainOpenDialog().AllowMultiSelect);
    EXPECT_EQ(imports::MainOpenDialog().Filter, standard.Filter);
}

// The cleaning rename never replaces a file: when the clean name is taken the chosen file stays as it is, is not
// listed, and the user is asked to rename it.
TEST_F(FilesPageAdd, AFailedCleaningRenameKeepsTheChosenFileAndAsksForAName) {
    List(listFile, {});
    ShowPageSix();
    const std::string at = Touch("me@home.log");
    const std::string taken = Touch("me_home.log");
    Choose({at}, 2);
    files->Aggiungiunfileprodottodauncomputersub1Click(nullptr);
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[1], "Il nome del file me@home.log contiene caratteri non consentiti, rinominalo.");
    EXPECT_TRUE(vcl::FileExists(at));
    EXPECT_TRUE(vcl::FileExists(taken));
    EXPECT_EQ(files->CheckListBoxFileCo.Items().Count(), 0);
}

// The folder the import command leaves serves one opening of the dialog; a cancelled dialog adds nothing.
TEST_F(FilesPageAdd, TheImportsFolderServesOneOpening) {
    List(listFile, {});
    ShowPageSix();
    research::LogbookImport().NomeDellaCartellaDaRiaprire = logs;
    Choose({});
    files->Aggiungiunfileprodottodauncomputersub1Click(nullptr);
    EXPECT_EQ(shownDialog.InitialDir, logs);
    EXPECT_TRUE(research::LogbookImport().NomeDellaCartellaDaRiaprire.empty());
    Choose({});
    files->Aggiungiunfileprodottodauncomputersub1Click(nullptr);
    EXPECT_EQ(shownDialog.InitialDir, Paths().UserProgramFolder);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(files->CheckListBoxFileCo.Items().Count(), 0);
}

TEST(DopplerRecordingNames, TheRecordersCode) {
    struct Case {
        const char* name;
        DopplerNameVerdict verdict;
    };
    const Case cases[] = {
        {"001_IC_B_004.mp3", DopplerNameVerdict::Valid},
        {"001_IC_A_004.MP3", DopplerNameVerdict::Valid},
        {"IC_B_004.mp3", DopplerNameVerdict::MissingRecorderCode},
        {"IC_D_0", DopplerNameVerdict::Valid},  // no ".mp3": no rule
        {"IC_A_123x.mp3", DopplerNameVerdict::MissingRecorderCode},
        {"IC_D_0.mp3", DopplerNameVerdict::BadMp3Name},
        {"001_IC_E_004.mp3", DopplerNameVerdict::BadMp3Name},
        {"001_IC_A_04.mp3", DopplerNameVerdict::BadMp3Name},  // 15 characters
        {"0a1_IC_A_004.mp3", DopplerNameVerdict::BadMp3Name},
        {"001_IC_a_004.mp3", DopplerNameVerdict::BadMp3Name},
        {"001_025_150.wmv", DopplerNameVerdict::Valid},
        {"001_025_150.WMV", DopplerNameVerdict::Valid},
        {"1_025_150.wmv", DopplerNameVerdict::BadWmvName},
        {"001_025_150x.wmv", DopplerNameVerdict::BadWmvName},
        {"001-025_150.wmv", DopplerNameVerdict::BadWmvName},
        {"rec.wav", DopplerNameVerdict::Valid},
        {"x.mpeg", DopplerNameVerdict::Valid},
        {"a.mp3.wmv", DopplerNameVerdict::BadMp3Name},  // the MP3 rule goes first
    };
    for (const Case& c : cases)
        EXPECT_EQ(research::CheckDopplerRecordingName(c.name), c.verdict) << c.name;
    EXPECT_EQ(research::CleanDopplerRecordingName("a@b.wav"), "a@b.wav");
    EXPECT_NE(research::CleanDopplerRecordingName("a&b.wav"), "a&b.wav");
    for (const char* own : {"/d/a.wav", "/d/a.WAV", "/d/a.mp3", "/d/a.MP3", "/d/a.wmv", "/d/a.WMV"})
        EXPECT_TRUE(research::DopplerRecordingOpensInItsProgram(own)) << own;
    for (const char* shell : {"/d/a.Wav", "/d/a.mpg", "/d/a.mpeg", "/d/a.Mp3"})
        EXPECT_FALSE(research::DopplerRecordingOpensInItsProgram(shell)) << shell;
}

// Recordings are checked against the recorders' naming code; the accepted ones are listed and validated at once;
// the reminder to link them to dives follows every confirmed dialog outside the diagnostic mode.
TEST_F(FilesPageAdd, DopplerRecordingsAreAddedByTheirNames) {
    List(dopplerFile, {});
    ShowPageSix();
    const std::vector<std::string> chosen = {
        Touch("001_IC_B_004.mp3"), Touch("IC_B_004.mp3"), Touch("001_IC_E_004.mp3"), Touch("001_025_150.wmv"),
        Touch("1_025_150.wmv"),    Touch("rec@1.wav"),    Touch("a&b.wav"),          Touch("clip.mpeg"),
    };
    Choose(chosen, 5);
    files->IntroduciFileDopplerClick(nullptr);
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages[0].rfind("Il nome del file \"IC_B_004.mp3\" non è espresso nel formato corretto e quindi il "
                                "file non può essere introdotto nella cartella personale del sub.\n\nIl nome deve "
                                "iniziare col codice di tre cifre del registratore doppler seguito da un \"_\"",
                                0),
              0u);
    EXPECT_NE(messages[0].find("il nome corretto sarebbe \"001_IC_B_004.mp3\")"), std::string::npos);
    EXPECT_NE(messages[1].find("\"001_IC_A_004.MP3\" (in cui l'ottavo carattere"), std::string::npos);
    EXPECT_NE(messages[2].find("composto da 15 caratteri, può essere \"001_025_150.WMV\""), std::string::npos);
    EXPECT_EQ(messages[3], "Il nome del file a&b.wav contiene caratteri non consentiti, rinominalo.");
    EXPECT_EQ(
        messages[4],
        "Apri la pagina \"Immersioni effettuate\", convalida le immersioni col segno di spunta, e utilizza l'apposito "
        "pulsante per collegare a ciascuna immersione i relativi files doppler.");
    const std::vector<std::string> added = {chosen[0], chosen[3], chosen[5], chosen[7]};
    EXPECT_EQ(Items(files->CheckListBoxFileDo), added);
    for (const std::string& path : added)
        EXPECT_TRUE(RecordValidated(path)) << path;
    EXPECT_TRUE(shownDialog.AllowMultiSelect);
    EXPECT_EQ(shownDialog.DefaultExt, "wav");

    // Again, in the diagnostic mode: a listed path in other letter case is refused, and no reminder follows.
    vcl::modal::ClearRecords();
    shared::State().DiagnosticMode = true;
    std::string upper = chosen[5];
    upper.replace(upper.size() - 4, 4, ".WAV");
    Choose({upper}, 1);
    files->IntroduciFileDopplerClick(nullptr);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Il file rec@1.WAV è già compreso nell'elenco."}));
}

TEST_F(FilesPageAdd, DopplerPopupDeletesAndOpensRecordings) {
    const std::string wav = Touch("rec.wav"), mixed = Touch("rec2.Wav"), mpg = Touch("clip.mpg");
    const std::string program = Touch("run.mpg");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    List(dopplerFile, {wav, mixed, mpg, program});
    for (const std::string& path : {wav, mixed, mpg, program})
        research::FileAggiunto(path).MarkCheckedAndSave();
    ShowPageSix();

    research::State().Diver.CurrentDiverConsent = false;
    files->CheckListBoxFileDo.SetItemIndex(-1);
    files->PopupMenuFilesDopplerPopup(nullptr);
    EXPECT_FALSE(files->IntroduciFileDoppler.Enabled());
    EXPECT_FALSE(files->CancellaFileDoppler.Enabled());
    EXPECT_FALSE(files->ApriFileDoppler.Enabled());
    research::State().Diver.CurrentDiverConsent = true;
    files->CheckListBoxFileDo.SetItemIndex(0);
    files->PopupMenuFilesDopplerPopup(nullptr);
    EXPECT_TRUE(files->IntroduciFileDoppler.Enabled());
    EXPECT_TRUE(files->CancellaFileDoppler.Enabled());
    EXPECT_TRUE(files->ApriFileDoppler.Enabled());

    // ".wav" opens in the recorder's program; ".Wav" and ".mpg" through the desktop; a program never.
    auto& recorder = vcl::InstallLaunchRecorder();
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    for (int i = 0; i < 4; ++i) {
        files->CheckListBoxFileDo.SetItemIndex(i);
        files->ApriFileDopplerClick(nullptr);
    }
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls[0].target, mixed);
    EXPECT_EQ(recorder.calls[1].target, mpg);
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0].substr(0, 50), "Questo file non può essere aperto direttamente ma ");
    EXPECT_EQ(Messages()[1], "L'apertura del file non è riuscita.");

    // Deleting takes the item and its record, never the recording; Cancel keeps both.
    const std::string record = research::FileAggiunto(wav).RecordFile;
    files->CheckListBoxFileDo.SetItemIndex(0);
    vcl::modal::Answer(vcl::mrCancel);
    files->CancellaFileDopplerClick(nullptr);
    EXPECT_EQ(files->CheckListBoxFileDo.Items().Count(), 4);
    vcl::modal::Answer(vcl::mrOk);
    files->CancellaFileDopplerClick(nullptr);
    EXPECT_EQ(Items(files->CheckListBoxFileDo), (std::vector<std::string>{mixed, mpg, program}));
    EXPECT_FALSE(vcl::FileExists(record));
    EXPECT_TRUE(vcl::FileExists(wav));
    vcl::TStringList saved;
    ASSERT_TRUE(saved.LoadFromFile(dopplerFile));
    EXPECT_EQ(saved.Count(), 3);
}

TEST(AttachedFilePaths, ExportPathsStayInTheAttachedFilesFolder) {
    struct Case {
        const char* path;
        const char* exportFolder;
        const char* toConvert;
        const char* converted;
    };
    const Case cases[] = {
        {"/d/MyLog.slg", "/d/MyLog/", "/d/MyLog/Dives.slg", "/d/MyLog/Dives.xml"},
        {"/d/dives.MDB", "/d/dives/", "/d/dives/dives.mdb", "/d/dives/DIVE.xml"},
        {"/d/a.sdl", "/d/", "/d/a.sdl", "/d/a.CSV"},
        {"/d/a.log", "/d/a/", "", ""},
        // A stem that cannot name a folder inside the file's folder: the program exports beside the file.
        {"/d/...slg", "/d/", "/d/Dives.slg", "/d/Dives.xml"},
        {"/d/..mdb", "/d/", "/d/dives.mdb", "/d/DIVE.xml"},
        {"/d/.slg", "/d/", "/d/Dives.slg", "/d/Dives.xml"},
    };
    for (const Case& c : cases) {
        const research::AttachedExportPaths p = research::ExportPathsOf(c.path);
        EXPECT_EQ(p.ExportFolder, c.exportFolder) << c.path;
        EXPECT_EQ(p.FileToConvert, c.toConvert) << c.path;
        EXPECT_EQ(p.ConvertedFile, c.converted) << c.path;
    }
    EXPECT_EQ(research::AttachedRecordFile("/sub", "/d/x\\y.log"), "/sub/x\\y.log.txt");
    EXPECT_EQ(research::AttachedRecordFile("", "/d/x.log"), "");
    const std::array<std::string, 256> slots = research::SplitProfileSlots("a||b|");
    EXPECT_EQ(slots[0], "a");
    EXPECT_EQ(slots[1], "");
    EXPECT_EQ(slots[2], "b");
    EXPECT_EQ(slots[3], "");
}

}  // namespace
