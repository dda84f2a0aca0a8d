/*
 * Checks what happens to stored data around a session: the saved site list, diver records of an
 * older installation, a cancelled creation run, the unpacking of a closed session and the sender
 * settings. A typical test writes small input files below the fixture's paths, queues answers for
 * the message boxes to come, calls one function and compares files, box texts and shared state.
 * Failed writes are provoked by putting a folder where the file should go. The maintenance tests
 * start from one archived session, whose field positions decide the file names expected
 * afterwards.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "ClosingFixture.h"
#include "DiverKeys.h"
#include "common/UnsetHooks.h"
#include "research/closing/ClosingHooks.h"
#include "research/closing/EmailJobs.h"
#include "research/closing/SessionMaintenance.h"
#include "research/diver/PersonalPassword.h"
#include "research/diver/Subacqueo.h"
#include "research/records/LineScrambler.h"
#include "research/records/RecordLine.h"
#include "research/session/SessionWorkflow.h"
#include "research/windows/EmailClientDialogForm.h"
#include "vcl/Launcher.h"
#include "vcl/StringList.h"

using namespace common;
using namespace research;
namespace fs = std::filesystem;

// An older installation's own sites come first: the program always ships its standard list.
TEST_F(ClosingTest, TheSavedSiteListComesFromTheOldDataFolderThenTheProgramThenTheData) {
    shared::ProgramPaths& p = Paths();
    const std::string old = p.ProgramDataFolder + "/Elenco dei punti.txt";
    // A null text means the file is not created, while an empty text creates it without lines. The
    // difference matters for the old list: an empty one is passed over for the program's list and
    // stays on disk.
    struct Case {
        const char* name;
        const char* program;
        const char* data;
        const char* oldList;
        const char* installed;
        bool oldStays;
    } cases[] = {
        {"the user's own list first, deleted", "P1\r\n", "D1\r\n", "O1\r\nO2\r\n", "O1\r\nO2\r\n", false},
        {"the program folder", "P1\r\n", "D1\r\n", nullptr, "P1\r\n", false},
        {"then the data folder", nullptr, "D1\r\n", nullptr, "D1\r\n", false},
        {"an old list without lines stays", "P1\r\n", nullptr, "", "P1\r\n", true},
        {"nothing at all", nullptr, nullptr, nullptr, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& f : {p.ProgramStandardSiteListFile, p.StandardSiteListFile, old, p.DiveSiteListFile})
            fs::remove(f);
        if (c.program)
            WriteText(p.ProgramStandardSiteListFile, c.program);
        if (c.data)
            WriteText(p.StandardSiteListFile, c.data);
        if (c.oldList)
            WriteText(old, c.oldList);
        InstallSavedSiteList();
        EXPECT_EQ(ReadText(p.DiveSiteListFile), c.installed);
        EXPECT_EQ(vcl::FileExists(old), c.oldStays);
        // The standard lists are never overwritten.
        if (c.program) {
            EXPECT_EQ(ReadText(p.ProgramStandardSiteListFile), c.program);
        }
        if (c.data) {
            EXPECT_EQ(ReadText(p.StandardSiteListFile), c.data);
        }
    }
    // A saved list that cannot be written keeps the old one.
    for (const std::string& f : {p.ProgramStandardSiteListFile, p.StandardSiteListFile, old, p.DiveSiteListFile})
        fs::remove(f);
    WriteText(old, "O1\r\n");
    // Creating a subfolder turns the target path itself into a folder that is not empty, so no
    // file can be written there. The old list must then survive, as it is the only copy.
    fs::create_directories(p.DiveSiteListFile + "/blocked");
    InstallSavedSiteList();
    EXPECT_EQ(ReadText(old), "O1\r\n");
    fs::remove_all(p.DiveSiteListFile);
}

TEST_F(ClosingTest, OldDiversAreMovedIntoTheDataFolder) {
    const std::string old = Paths().ProgramDataFolder + "/";
    // The second entry is no diver key and would lead out of the folder if joined to a path. It
    // must not count as a failed copy: the run still ends with the success text and the old names
    // list is deleted.
    WriteText(old + "Elenco dei nomi.txt", "ROSSI MARIO 1970-05-31\r\n../fuori\r\n");
    WriteText(old + "Sub ROSSI MARIO 1970-05-31.txt", "record");
    WriteText(old + "Psw ROSSI MARIO 1970-05-31.txt", "psw");
    Answers({vcl::mrOk});
    RestoreDiversData();
    EXPECT_EQ(ReadText(Paths().DataFolder + "/Sub ROSSI MARIO 1970-05-31.txt"), "record");
    EXPECT_EQ(ReadText(Paths().DataFolder + "/Psw ROSSI MARIO 1970-05-31.txt"), "psw");
    EXPECT_FALSE(vcl::FileExists(old + "Sub ROSSI MARIO 1970-05-31.txt"));
    EXPECT_FALSE(vcl::FileExists(old + "Elenco dei nomi.txt"));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"I dati dei subacquei preesistenti sono stati recuperati."});
}

// A copy that fails keeps the old names list (and what it names): nothing of an older installation is lost.
TEST_F(ClosingTest, OldDiversWhoseCopyFailedStayWithTheirNamesList) {
    const std::string old = Paths().ProgramDataFolder + "/";
    const std::string names = "ROSSI MARIO 1970-05-31\r\nBIANCHI LUCA 1980-01-02\r\n";
    const std::string notRestored =
        "I dati dei subacquei preesistenti non sono stati recuperati del tutto: i file non copiati restano nella "
        "cartella dati del programma.";
    WriteText(old + "Elenco dei nomi.txt", names);
    WriteText(old + "Sub ROSSI MARIO 1970-05-31.txt", "record");

    // The names list cannot be copied (a folder stands in its place): nothing moves.
    fs::create_directories(Paths().NameListFile + "/blocked");
    Answers({vcl::mrOk, vcl::mrOk});  // the copy's own report, then what it means
    RestoreDiversData();
    EXPECT_EQ(ReadText(old + "Elenco dei nomi.txt"), names);
    EXPECT_EQ(ReadText(old + "Sub ROSSI MARIO 1970-05-31.txt"), "record");
    EXPECT_FALSE(vcl::FileExists(Paths().DataFolder + "/Sub ROSSI MARIO 1970-05-31.txt"));
    // Only the last box is compared, because the copy's own report comes before it.
    EXPECT_EQ(Boxes().back(), notRestored);
    // The obstacle must go before the second half, or the names list would fail again and no
    // record would move.
    fs::remove_all(Paths().NameListFile);

    // One diver record cannot be copied: the others move, the old list stays naming what is left.
    WriteText(old + "Sub BIANCHI LUCA 1980-01-02.txt", "second");
    fs::create_directories(Paths().DataFolder + "/Sub BIANCHI LUCA 1980-01-02.txt/blocked");
    Answers({vcl::mrOk, vcl::mrOk});
    RestoreDiversData();
    EXPECT_EQ(ReadText(Paths().DataFolder + "/Sub ROSSI MARIO 1970-05-31.txt"), "record");
    EXPECT_FALSE(vcl::FileExists(old + "Sub ROSSI MARIO 1970-05-31.txt"));
    EXPECT_EQ(ReadText(old + "Sub BIANCHI LUCA 1980-01-02.txt"), "second");
    // The old list is kept whole: it still names both divers, although the first one's record has
    // already moved.
    EXPECT_EQ(ReadText(old + "Elenco dei nomi.txt"), names);
    EXPECT_EQ(Boxes().back(), notRestored);
    fs::remove_all(Paths().DataFolder + "/Sub BIANCHI LUCA 1980-01-02.txt");
}

// Follows one run whose dialog is not confirmed, then calls again with the running flag raised by
// hand. The dialog count reaches 1 in the first call and must stay there in the second, which
// returns before any dialog.
TEST_F(ClosingTest, ACancelledCreationEndsTheRunAndANestedRunDoesNothing) {
    answer.confirmed = false;
    bool chooserEmptied = false;
    // The hook keeps a reference to a local variable, so it may be called only while this test is
    // running.
    ClosingHooks().EmptyChooserResults = [&chooserEmptied] { chooserEmptied = true; };
    GestisciModuli();
    EXPECT_TRUE(chooserEmptied);
    EXPECT_EQ(dialogCount, 1);
    EXPECT_FALSE(vcl::FileExists(Paths().DiverListFile));
    EXPECT_FALSE(State().Closing.WorkflowRunning);
    State().Closing.WorkflowRunning = true;
    GestisciModuli();
    EXPECT_EQ(dialogCount, 1);
}

// ---- The maintenance mode ----

namespace {

// Prepares one archived session with a single diver, dive and day form; the tests count on the
// field positions filled here.
class MaintenanceMode : public ClosingTest {
protected:
    void SetUp() override {
        ClosingTest::SetUp();
        shared::State().DiagnosticMode = true;
        // The name carries start stamp, session date, base code and operator. Unpacking takes them
        // back from it, for example 2004-02-24 10-20-30 and F001. The closing slash lets file
        // names be appended directly.
        folder = Paths().SessionsRootFolder + "2004-02-24 10-20-30 2004-02-24 F001 ROSSI/";
        fs::create_directories(folder + kRossiKey);
        summary = folder + "Riepilogo dati dei sub.txt";
        // Twenty fields: two here and eighteen from the loop. Fields 6, 7 and 14 hold surname,
        // first name and birth date, from which the key is rebuilt; field 1 holds a different key,
        // so copying that one would be noticed.
        std::string diver = "\"x\"\t\"VECCHIA CHIAVE\"";
        for (int i = 2; i < 20; ++i)
            diver += "\t\"" + std::string(i == 6 ? "ROSSI" : i == 7 ? "MARIO" : i == 14 ? "31-05-70" : "v") + "\"";
        WriteText(summary, diver + "\r\n");
        std::string dive = "\"" + kRossiKey + "\"\t\"stamp\"";
        for (int i = 2; i < 92; ++i) {
            // Field 2 is the date and field 6 the time that name the dive form: 2004-02-24 and
            // 10:15 become 2004-02-24 10-15-00.txt. Field 73 lists the logbooks, separated by
            // blanks. The other fields carry their own index, so a shifted value shows at once.
            const std::string v = i == 2    ? "2004-02-24"
                                  : i == 6  ? "10:15"
                                  : i == 73 ? "a.log b.slg "
                                            : "v" + std::to_string(i);
            dive += "\t\"" + v + "\"";
        }
        WriteText(folder + "Riepilogo dati delle immersioni.txt", dive + "\r\n");
        WriteText(folder + "Riepilogo dati delle schede giornaliere.txt",
                  "\"" + kRossiKey + "\"\t\"X\"\t\"2004-02-24\"\t\"ELBA\"\r\n");
        // Of the two logbooks named in field 73 only this one exists on disk, and the rebuilt
        // logbook list is expected to hold it alone.
        WriteText(folder + kRossiKey + "/a.log", "log");
        WriteText(folder + "record.txt", "\"r\"\r\n");
    }
    std::string folder, summary;
};

}  // namespace

TEST_F(MaintenanceMode, KeysAndLogbookNames) {
    // The birth date is given day first and turned round for the key; a two-digit year is
    // completed, so 31-05-70 and 31-05-1970 both end in 1970-05-31.
    EXPECT_EQ(RebuiltDiverKey("ROSSI", "MARIO", "31-05-70"), "ROSSI MARIO 1970-05-31");
    EXPECT_EQ(RebuiltDiverKey("ROSSI", "MARIO", "31-05-1970"), "ROSSI MARIO 1970-05-31");
    // Keys name files and folders, so a name made of dots or containing a slash gives an empty key
    // instead.
    EXPECT_EQ(RebuiltDiverKey("..", "MARIO", "31-05-1970"), "");
    EXPECT_EQ(RebuiltDiverKey("A/B", "MARIO", "31-05-1970"), "");
    EXPECT_EQ(RebuiltDiverKey("ROSSI", "MARIO", "1970-05-31"), "");
    EXPECT_EQ(LogbookNames("a.log b.slg "), (std::vector<std::string>{"a.log", "b.slg"}));
    EXPECT_EQ(LogbookNames(""), std::vector<std::string>{});
}

TEST_F(MaintenanceMode, AClosedSessionIsRebuiltOnceAndScrambledAgain) {
    State().Closing.ModifyingClosedSession = true;
    UnpackSessionSummary(summary);
    const std::string data = Paths().DataFolder + "/";
    EXPECT_EQ(ReadText(data + "Elenco dei sub.eli"), kRossiKey + "\r\n");
    const std::string record = ReadText(data + "Sub " + kRossiKey + ".txt");
    EXPECT_NE(record.find("\"" + kRossiKey + "\""), std::string::npos);
    EXPECT_EQ(ReadDiverPasswordFile(kRossiKey), kNoPersonalPassword);
    // The dive form: 91 values, the first and values 72 and 85 empty.
    vcl::TStringList form;
    ASSERT_TRUE(form.LoadFromFile(folder + kRossiKey + "/2004-02-24 10-15-00.txt"));
    RecordValues v{};
    SplitRecordLine(DeCriptoLinea(form[0]), v, RecordLineForm::Quoted);
    EXPECT_EQ(v[0], "");
    // Form value i comes from field i + 1 of the dive summary: value 1 is the date of field 2 and
    // value 90 is v91 of field 91. Value 72 would be the logbook names of field 73 and value 85
    // would be v86, but both are blanked.
    EXPECT_EQ(v[1], "2004-02-24");
    EXPECT_EQ(v[72], "");
    EXPECT_EQ(v[85], "");
    EXPECT_EQ(v[90], "v91");
    EXPECT_EQ(ReadText(data + "Elenco dei logbooks.eli"), folder + kRossiKey + "/a.log\r\n");
    EXPECT_EQ(ReadText(folder + kRossiKey + ".eli"), folder + kRossiKey + "/2004-02-24 10-15-00.txt\r\n");
    EXPECT_TRUE(vcl::FileExists(folder + kRossiKey + "/2004-02-24.eli"));
    // links.txt is left behind empty; its presence makes the second unpack below refuse to run.
    EXPECT_EQ(ReadText(folder + "links.txt"), "");
    // SetUp wrote plain lines that open with a quote, so another first character shows that the
    // file was rewritten scrambled.
    EXPECT_NE(ReadText(summary).front(), '"');
    EXPECT_NE(ReadText(folder + "record.txt").front(), '"');
    EXPECT_TRUE(State().Closing.ModifyingClosedSession);
    EXPECT_EQ(State().PresetSessionDateTime, "2004-02-24 10-20-30");
    EXPECT_EQ(State().OperatorBaseCode, "F001");
    EXPECT_EQ(State().OperatorName, "ROSSI");

    // A second unpack is refused and drops the rebuilt list.
    Answers({vcl::mrOk});
    UnpackSessionSummary(summary);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"File \"links.txt\" already exists."});
    EXPECT_FALSE(vcl::FileExists(data + "Elenco dei sub.eli"));
    EXPECT_FALSE(State().Closing.ModifyingClosedSession);
}

TEST_F(MaintenanceMode, SummariesOutsideTheArchiveAndStaleListEntriesAreRefused) {
    const std::string elsewhere = WriteText(Scratch("archive-other/2004-02-24 10-20-30 2004-02-24 F001 ROSSI/"
                                                    "Riepilogo dati dei sub.txt"),
                                            "\"x\"\r\n");
    Answers({vcl::mrOk});
    UnpackSessionSummary(elsewhere);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Not \"" + Paths().SessionsRootFolder + "\" directory."});
    // The update list's missing entry is said and dropped; no dialog name left from before is taken.
    WriteText(Paths().SessionsToUpdateFile, Scratch("none/Riepilogo dati dei sub.txt") + "\r\n");
    // Boxes() is compared as a whole, so the earlier box must be forgotten before the next call.
    vcl::modal::ClearRecords();
    Answers({vcl::mrOk});
    EXPECT_EQ(PrepareNextSessionToUpdate(), "");
    EXPECT_EQ(Boxes(),
              std::vector<std::string>{"Il file " + Scratch("none/Riepilogo dati dei sub.txt") + " non esiste."});
    EXPECT_EQ(ReadText(Paths().SessionsToUpdateFile), "");
    WriteText(Paths().SessionsToUpdateFile, summary + "\r\n");
    EXPECT_EQ(PrepareNextSessionToUpdate(), summary);
}

// ---- The sender settings window ----

TEST_F(ClosingTest, TheSenderSettingsWindowKeepsTypedTextAndStoresItOnClose) {
    vcl::InstallLaunchRecorder();
    shared::State().OptionFlags.FtpUploadSending = false;
    WriteText(Paths().EmailInfoFile, Lines({"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<dataroot>", "<EmailInfo>",
                                            "<MailFrom>", "io@example.org", "</MailFrom>", "<MailServer>",
                                            "smtp.example.org", "</MailServer>", "</EmailInfo>", "</dataroot>"}));
    auto* form = new TEmailClientDialogForm;
    EXPECT_EQ(form->ClientWidth(), 472);
    EXPECT_EQ(form->Caption(), "Informazioni per l'invio automatico via internet dei dati");
    form->Show();
    EXPECT_EQ(form->Edit1.Text(), "io@example.org");
    EXPECT_EQ(form->ComboBox1.Text(), "smtp.example.org");
    EXPECT_TRUE(form->ComboBox1.Enabled());
    form->Edit1.SetText("nuovo@example.org");
    QApplication::processEvents();
    EXPECT_TRUE(form->Window()->grab().save(vcl::ToQString(ArtifactDir() + "/email-client-dialog.png")));
    // No sender program installed: the installation question; Cancel ends there.
    Answers({vcl::mrCancel});
    form->OKButtonClick(nullptr);
    EXPECT_FALSE(form->Visible());
    ASSERT_EQ(Boxes().size(), 1u);
    // rfind with position 0 can only match at the start, so just the opening words of the message
    // are compared.
    EXPECT_EQ(Boxes()[0].rfind(
                  "Per abilitare l'invio automatico dei dati è necessario installare il programma \"Postiglio\".", 0),
              0u);
    vcl::TStringList info;
    info.LoadFromFile(Paths().EmailInfoFile);
    // The new address is stored although the installation question was cancelled: saving does not
    // depend on that answer.
    EXPECT_EQ(info[4], "nuovo@example.org");
    EXPECT_EQ(info[7], "smtp.example.org");
    vcl::Free(form);
}
