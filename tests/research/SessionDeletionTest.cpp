/*
 * Deletes the open session in the two ways the program offers, completely or with copies kept in
 * the Errore folder, and checks what disappears and what must stay. The fixture builds the session
 * from real files and records, so the tests compare folder trees and file contents after each run.
 * Box answers are queued before a deletion starts, and the recorded texts show which questions
 * were asked. A derived fixture runs the same deletions from the window and counts the calls that
 * would close it and end the program.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "DiverKeys.h"
#include "ResearchFixture.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "import/roads/ImportState.h"
#include "research/closing/ClosingHooks.h"
#include "research/diver/Subacqueo.h"
#include "research/planning/Gruppo.h"
#include "research/session/ResearchServices.h"
#include "research/session/SessionDeletion.h"
#include "research/session/Sessione.h"
#include "research/windows/SubForm.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/Forms.h"
#include "vcl/Modal.h"

using namespace common;

namespace fs = std::filesystem;
using namespace research;

namespace {

const char* const kDeleteQuestion =
    "Vuoi veramente eliminare completamente questa sessione di raccolta dati?\n\nQuesta operazione comporta la "
    "perdita irreversibile dei dati finora inseriti.";
const char* const kDeleted =
    "Questa sessione di raccolta dati è stata completamente eliminata!\n\nL'applicazione ora verrà chiusa ...";
// Opens with the same sentence as kDeleteQuestion and differs only in the second. Because whole
// texts are compared, a box of the wrong deletion does not pass.
const char* const kSecondAssistanceQuestion =
    "Vuoi veramente eliminare completamente questa sessione di raccolta dati?\n\nQuesta operazione è irreversibile.";

// A session of three divers made through the session, diver and group records, each diver with a day form in his
// folder, a web marker, a print folder and a parked-session list naming the session it was resumed from.
class SessionDeletion : public ResearchTest {
protected:
    // The session must exist before Enrol, which opens it with OpenOnly, and its folders are
    // copied as strings because the record is gone after a deletion. Box records are cleared last,
    // so Boxes returns only what a test itself caused.
    void SetUp() override {
        ResearchTest::SetUp();
        Paths().ResearcherListFile = Paths().SurveyBaseFolder + "/Elenco dei ricercatori.txt";
        const Sessione session;
        ASSERT_TRUE(session.Loaded);
        sessionFolder = session.SessionFolder;
        baseFolder = session.BaseFolder;
        for (const std::string& key : {kA, kB, kC})
            Enrol(key);
        Write(Paths().WebSessionFile, "");
        fs::create_directories(Paths().PrintFolder);
        Write(Paths().PrintFolder + "/Pagina.bmp", "BM");
        Write(Paths().PrintListFile, Paths().PrintFolder + "/Pagina.bmp\r\n");
        fs::create_directories(Surveys());
        Write(Surveys() + "/Survey.txt", "s");
        Write(session.DiversSummaryFile, "summary");
        vcl::modal::SetUnexpectedHandler([](const vcl::ModalRequest&) {});
        vcl::modal::ClearRecords();
    }

    // Stores a new diver, lists him in the session and in group 1 and gives him a day form.
    void Enrol(const std::string& key) {
        StoreDiverNamedByKey(key);
        Gruppo(1).AddDiver();
        std::string list;
        vcl::ReadFileBytes(Paths().DiverListFile, list);
        Write(Paths().DiverListFile, list + key + "\r\n");
        // A temporary opened from the stored record, so every call adds to the count the previous
        // one saved: 1, 2, 3.
        Sessione{Sessione::OpenOnly{}}.AddDiver();
        fs::create_directories(DiverFolder(key));
        Write(DiverFolder(key) + "/Elenco delle schede giornaliere.txt", "G1\r\n");
        Write(DiverFolder(key) + "/G1.txt", "day");
    }

    std::string DiverFolder(const std::string& key) const { return sessionFolder + "/" + key; }
    std::string Surveys() { return Paths().SurveyBaseFolder + "/Cartella rilevamenti"; }
    static void Write(const std::string& path, const std::string& text) {
        ASSERT_TRUE(vcl::WriteFileAtomic(path, text)) << path;
    }
    static std::string Read(const std::string& path) {
        std::string text;
        return vcl::ReadFileBytes(path, text) ? text : "<none>";
    }
    // Hands over the recorded texts and clears them; a second call returns only boxes shown since
    // the first.
    static std::vector<std::string> Boxes() {
        std::vector<std::string> texts;
        for (const vcl::ModalRecord& r : vcl::modal::Records())
            texts.push_back(r.text);
        vcl::modal::ClearRecords();
        return texts;
    }
    // Every file and folder under the data folder, relative to it, sorted.
    std::vector<std::string> DataTree() {
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(Paths().DataFolder))
            names.push_back(fs::relative(e.path(), Paths().DataFolder).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string sessionFolder, baseFolder;
};

TEST_F(SessionDeletion, DiverKeysAreTakenOnlyAsPlainNames) {
    struct Case {
        const char* key;
        bool plain;
    };
    // Blanks and apostrophes inside a key are allowed. Refused are the empty key, path separators,
    // a colon, control characters, a leading dot and a blank at either end, since a key is joined
    // to the session folder to form a path.
    const Case cases[] = {
        {"ALFA BETA 1970-05-31", true},
        {"D'ARCO ANNA 1980-01-02", true},
        {"", false},
        {"..", false},
        {"../ALFA", false},
        {"ALFA/BETA", false},
        {"ALFA\\BETA", false},
        {".ALFA", false},
        {" ALFA", false},
        {"ALFA ", false},
        {"AL\tFA", false},
        {"C:ALFA", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPlainDiverKey(c.key), c.plain) << "[" << c.key << "]";
    // Unusable keys are dropped, while order and repetition are kept: A, "", "../x", B, A becomes
    // A, B, A. Whoever deletes by this list therefore has to cope with a folder that is already
    // gone.
    EXPECT_EQ(DiverKeysToDelete({kA, "", "../x", kB, kA}), (std::vector<std::string>{kA, kB, kA}));
}

TEST_F(SessionDeletion, CancelTouchesNothingAndOkLeavesOnlyTheStoredDiversAndANonEmptyResearcherFolder) {
    // Resumed from the parked list, which names another session too.
    research::State().ResumedSessionName = "MARE1";
    Write(Paths().OpenSessionListFile, "ALTRA\r\nMARE1\r\n");
    // B's researcher folder holds his survey work: it stays and is named.
    fs::create_directories(Surveys() + "/" + kB);
    Write(Surveys() + "/" + kB + "/Rilievo.txt", "r");
    imports::State().Main.AttachedFileList[7] = "PROFILO";
    // Taken after all preparations, so the cancelled run can be compared with exactly this state.
    const std::vector<std::string> before = DataTree();

    vcl::modal::Answer(vcl::mrCancel);
    EXPECT_FALSE(DeleteCurrentSession());
    EXPECT_EQ(DataTree(), before);
    EXPECT_EQ(Boxes(), std::vector<std::string>{kDeleteQuestion});

    // One answer for each box: the question, the note about B's folder and the final notice.
    // PendingSteps at 0 shows that all three were used.
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_TRUE(DeleteCurrentSession());
    EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
    EXPECT_EQ(Boxes(),
              (std::vector<std::string>{
                  kDeleteQuestion, "La cartella \"" + Surveys() + "/" + kB + "\" deve essere eliminata manualmente.",
                  kDeleted}));
    // What remains in the data folder: the divers' own records, which later sessions find again, and the list of
    // the other parked session.
    EXPECT_EQ(DataTree(), (std::vector<std::string>{"Elenco delle sessioni aperte.txt", "Sub " + kA + ".txt",
                                                    "Sub " + kC + ".txt", "Sub " + kB + ".txt"}));
    EXPECT_EQ(Read(Paths().OpenSessionListFile), "ALTRA\r\n");
    EXPECT_FALSE(fs::exists(Paths().PrintFolder));
    EXPECT_FALSE(fs::exists(Surveys() + "/Survey.txt"));
    EXPECT_TRUE(fs::exists(Surveys() + "/" + kB + "/Rilievo.txt"));
    EXPECT_FALSE(fs::exists(Surveys() + "/" + kA));
    EXPECT_TRUE(imports::State().Main.AttachedFileList[7].empty());
    EXPECT_FALSE(research::State().Closing.SessionDeletionInProgress);
}

TEST_F(SessionDeletion, EveryListedDiverGoesWhateverTheSessionsCount) {
    // The record counts one diver while the list names three, a blank line and a key that would leave the
    // session folder.
    {
        Sessione session{Sessione::OpenOnly{}};
        session.RemoveDiver();
        session.RemoveDiver();
        // Enrol counted three divers and two were removed, so the stored record says 1 while the
        // list still names all three. A deletion that stopped at the count would leave two folders
        // behind.
        ASSERT_EQ(Sessione{Sessione::OpenOnly{}}.DiverCount, 1);
    }
    // Bait for the ".." line below: joined to the session folder it would lead here, where a daily
    // list naming G1 and a G1.txt lie just as in a diver's folder.
    const std::string outside = baseFolder + "/Elenco delle schede giornaliere.txt";
    Write(outside, "G1\r\n");
    Write(baseFolder + "/G1.txt", "not the session's");
    Write(Paths().DiverListFile, kA + "\r\n\r\n..\r\n" + kB + "\r\n" + kC + "\r\n");
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_TRUE(DeleteCurrentSession());
    for (const std::string& key : {kA, kB, kC})
        EXPECT_FALSE(fs::exists(DiverFolder(key))) << key;
    EXPECT_FALSE(fs::exists(sessionFolder));
    // ".." named no folder: the base folder's own files stay, and with them the base folder.
    EXPECT_EQ(Read(baseFolder + "/G1.txt"), "not the session's");
    EXPECT_TRUE(fs::exists(outside));
}

// A file no record names (a photo the user put in a diver's folder) is never deleted: the folders holding it stay.
TEST_F(SessionDeletion, AFileOfTheUserInADiversFolderKeepsItAndTheSessionFolder) {
    Write(DiverFolder(kB) + "/foto.jpg", "jpeg");
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    // Success is reported although folders remain: the result tells that the session is gone, not
    // that its folder is.
    EXPECT_TRUE(DeleteCurrentSession());
    EXPECT_EQ(Read(DiverFolder(kB) + "/foto.jpg"), "jpeg");
    EXPECT_FALSE(fs::exists(DiverFolder(kB) + "/G1.txt"));
    EXPECT_FALSE(fs::exists(DiverFolder(kA)));
    EXPECT_TRUE(fs::exists(sessionFolder));
}

TEST_F(SessionDeletion, NoDiverListStillDeletesGroupsSummariesAndFolders) {
    vcl::DeleteFile(Paths().DiverListFile);
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_TRUE(DeleteCurrentSession());
    // The divers' folders were not named, so the session folder holding them stays; its own files are gone.
    EXPECT_TRUE(fs::exists(DiverFolder(kA) + "/G1.txt"));
    // RecoverableDeletionRoads expects these same two names to be present, so their absence here
    // is the work of the full deletion and not of a mistyped name.
    EXPECT_FALSE(fs::exists(sessionFolder + "/Elenco dei gruppi di sub.txt"));
    EXPECT_FALSE(fs::exists(sessionFolder + "/Riepilogo dati dei sub.txt"));
    EXPECT_FALSE(fs::exists(Paths().SessionFile));
}

TEST_F(SessionDeletion, RecoverableDeletionRoads) {
    struct Case {
        const char* name;
        std::vector<int> answers;
        bool deleted;
    };
    // The first question works the other way round: OK keeps the session and Cancel goes on to the
    // second question. The deleting case must stand last, because the cases share one session and
    // the earlier two need it intact.
    const Case cases[] = {
        {"OK at the first question keeps the session", {vcl::mrOk}, false},
        {"Cancel at the second question", {vcl::mrCancel, vcl::mrCancel}, false},
        {"Cancel then OK", {vcl::mrCancel, vcl::mrOk, vcl::mrOk}, true},
    };
    // Read before the loop, as the copies in Errore can be compared with the originals only while
    // their content is still at hand.
    const std::string record = Read(Paths().SessionFile);
    const std::string list = Read(Paths().DiverListFile);
    const std::string errors = Paths().DataFolder + "/Errore";
    // Copies of an earlier deletion are replaced.
    fs::create_directories(errors);
    Write(errors + "/Sessione di raccolta dati.txt", "OLD");
    Write(errors + "/Elenco dei sub.txt", "OLD");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int a : c.answers)
            vcl::modal::Answer(a);
        EXPECT_EQ(DeleteSessionKeepingCopies(), c.deleted);
        EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
        const std::vector<std::string> boxes = Boxes();
        // Must be an ASSERT, because the deleting case reads boxes[1] and boxes[2] below.
        ASSERT_EQ(boxes.size(), c.answers.size());
        EXPECT_EQ(vcl::FileExists(Paths().SessionFile), !c.deleted);
        EXPECT_EQ(vcl::FileExists(Paths().DiverListFile), !c.deleted);
        EXPECT_EQ(vcl::FileExists(Paths().WebSessionFile), !c.deleted);
        // "OLD" has to survive the two abandoned runs, which shows that copying starts only after
        // the last confirmation.
        EXPECT_EQ(Read(errors + "/Sessione di raccolta dati.txt"), c.deleted ? record : "OLD");
        EXPECT_EQ(Read(errors + "/Elenco dei sub.txt"), c.deleted ? list : "OLD");
        if (c.deleted) {
            EXPECT_EQ(boxes[1], kSecondAssistanceQuestion);
            EXPECT_NE(boxes[2].find("\"" + DeletionSettings().SupportSite + "\""), std::string::npos);
        }
    }
    // The divers' data, groups, summaries and folders stay for the assistance service; the print folder goes.
    EXPECT_TRUE(fs::exists(DiverFolder(kA) + "/G1.txt"));
    EXPECT_TRUE(fs::exists(sessionFolder + "/Elenco dei gruppi di sub.txt"));
    EXPECT_TRUE(fs::exists(sessionFolder + "/Riepilogo dati dei sub.txt"));
    EXPECT_FALSE(fs::exists(Paths().PrintFolder));
}

TEST_F(SessionDeletion, AFailedCopyIntoErroreIsReportedAndDeletesNothing) {
    // A folder where the copy of the diver list should go.
    fs::create_directories(Paths().DataFolder + "/Errore/Elenco dei sub.txt");
    CollectedFindings findings;
    // Cancel then OK passes both questions, so the run does reach the copying. That fails on the
    // folder bearing the file's name, and since the originals go only after both copies succeed,
    // all three files must still be there.
    vcl::modal::Answer(vcl::mrCancel);
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_FALSE(DeleteSessionKeepingCopies());
    EXPECT_FALSE(findings.Findings().empty());
    EXPECT_TRUE(vcl::FileExists(Paths().SessionFile));
    EXPECT_TRUE(vcl::FileExists(Paths().DiverListFile));
    EXPECT_TRUE(vcl::FileExists(Paths().WebSessionFile));
}

// Replaces ending the program and closing the window by counters, so a test can press the menu
// items and carry on.
class SessionDeletionWindow : public SessionDeletion {
protected:
    void SetUp() override {
        SessionDeletion::SetUp();
        vcl::Application().CreateForm(SubForm);
        QuitProgramHook() = [this] { ++quits; };
        ClosingHooks().CloseSessionWindow = [this] { ++closes; };
    }
    // The quit hook refers to this fixture, so it is dropped first. SubForm is a global pointer
    // and is reset after deletion, so nothing later can reach the destroyed form; the base
    // clean-up follows once the form is gone.
    void TearDown() override {
        QuitProgramHook() = nullptr;
        delete SubForm;
        SubForm = nullptr;
        SessionDeletion::TearDown();
    }
    int quits = 0;
    int closes = 0;
};

TEST_F(SessionDeletionWindow, BothDeletionsEndTheProgramOnlyWhenTheSessionIsGone) {
    vcl::modal::Answer(vcl::mrCancel);
    SubForm->Eliminazionedellasessioneincorso1.Click();
    EXPECT_EQ(quits, 0);
    // OK at the first question of the recoverable deletion keeps the session, so one answer is
    // enough and neither counter may move.
    vcl::modal::Answer(vcl::mrOk);
    SubForm->Recuperodatitramiteassistenza1.Click();
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(vcl::FileExists(Paths().SessionFile));

    // The frame's forced close runs the same recoverable deletion.
    vcl::modal::Answer(vcl::mrCancel);
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    DeleteSessionForAssistance(SubForm);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(vcl::FileExists(Paths().SessionFile));
}

TEST_F(SessionDeletionWindow, TheFullDeletionClosesTheWindowAndEndsTheProgram) {
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    SubForm->Eliminazionedellasessioneincorso1.Click();
    // The count is exactly 1, so a program end requested twice would fail as well as one not
    // requested.
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(vcl::FileExists(Paths().SessionFile));
}

}  // namespace
