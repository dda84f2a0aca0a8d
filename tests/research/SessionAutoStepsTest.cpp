/*
 * Checks the steps that a session window takes by itself when it is shown or activated: inserting
 * listed divers, attaching logbooks, offering an unfinished upload, taking an automatic action and
 * counting activations. The fixtures build on one another: the first points shared paths into
 * scratch folders, one derived from it adds a sender program with a pending list, another creates
 * the real form. Control passes mostly through files: a test writes a list, runs the step, and
 * checks both the result and what is left of the file. Paths, the current diver's key and the step
 * flags are shared state, so the order in which a test sets them matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "DiverKeys.h"
#include "ResearchFixture.h"
#include "common/Reporter.h"
#include "common/SharedBuffers.h"
#include "common/SharedState.h"
#include "profile/simulation/PlannedDive.h"
#include "research/closing/ClosingHooks.h"
#include "research/diver/Subacqueo.h"
#include "research/files/FileAggiunto.h"
#include "research/planning/Gruppo.h"
#include "research/session/SessionAutoSteps.h"
#include "research/session/SessionWindowState.h"
#include "research/session/Sessione.h"
#include "research/windows/SubForm.h"
#include "vcl/Charset.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/Forms.h"
#include "vcl/Launcher.h"
#include "vcl/Modal.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"
#include "vcl/SystemInfo.h"

using namespace common;
using namespace research;
namespace fs = std::filesystem;

namespace {

class SessionAutoSteps : public ResearchTest {
protected:
    void SetUp() override {
        ResearchTest::SetUp();
        session = Sessione().SessionFolder;
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with an
        // empty session folder.
        ASSERT_FALSE(session.empty());
        // root has no closing slash, while the shared path and closed both have one. Code below
        // adds a slash after root but appends diver keys directly to closed.
        root = Scratch("Cartella");
        Paths().SessionsRootFolder = root + "/";
        closed = root + "/2004-02-24 10-00-00 2004-02-24 F001 XYZ/";
        Paths().AutomaticActionsFile = Paths().DataFolder + "/Azioni automatiche.txt";
    }

    // Rewrites the whole list with one more key. The result of the load is ignored, so with no
    // file yet the list starts empty and the save creates it.
    static void Listed(const std::string& key) {
        vcl::TStringList list;
        list.LoadFromFile(shared::State().ProgramPaths.DiverListFile);
        list.Add(key);
        list.SaveToFile(shared::State().ProgramPaths.DiverListFile);
    }
    // Stores a diver in the session (group 1), with his folder and an empty computer-files list.
    static void Enrol(const std::string& key) {
        // AddDiver takes no key and works on the current diver, so he has to be stored first. The
        // Subacqueo built further down also finds its folder through the shared state.
        StoreDiverNamedByKey(key);
        Gruppo(1).AddDiver();
        // Registering him lists him in "Elenco dei sub.txt".
        Listed(key);
        const Subacqueo d;
        fs::create_directories(d.DiverFolder);
        WriteText(d.ComputerFilesListFile, "");
    }
    // A missing or unreadable file gives an empty vector, just as an empty file does. Where the
    // difference matters, tests check FileExists too.
    static std::vector<std::string> Lines(const std::string& path) {
        std::vector<std::string> lines;
        vcl::TStringList list;
        if (vcl::FileExists(path) && list.LoadFromFile(path))
            for (int i = 0; i < list.Count(); ++i)
                lines.push_back(list[i]);
        return lines;
    }
    // The default constructor takes its diver from the shared slot, so this call makes key the
    // current diver and leaves him current afterwards.
    static Subacqueo StoredDiver(const std::string& key) {
        shared::State().CurrentDiverSlots.DiverKey = key;
        return Subacqueo();
    }

    std::string session, root, closed;
};

// An accepted line is the root, at least one folder, a folder named by a diver key, and a file
// name. An empty part, "." or ".." refuses the line, even where the path would resolve to a place
// below the root. The result gives the key, the diver folder with its closing slash, and the line
// unchanged.
TEST_F(SessionAutoSteps, ALogbookLineNamesAFileInADiverFolderBelowTheRootOrNothing) {
    const std::string r = "/c/Cartella/";
    struct Case {
        std::string line;
        const char* key;  // null: nothing
        const char* folder;
    };
    // Towards the end come other roots. "/c/CartellaBis" begins with the same letters as
    // "/c/Cartella" but is another folder, so the root has to be compared up to a separator.
    const Case cases[] = {
        {r + "S XYZ/" + kA + "/dives.lgb", "ALFA BETA 1970-05-31", "/c/Cartella/S XYZ/ALFA BETA 1970-05-31/"},
        {r + "Base/S XYZ/O'NEIL-SMITH 1970-05-31/log.zxl", "O'NEIL-SMITH 1970-05-31",
         "/c/Cartella/Base/S XYZ/O'NEIL-SMITH 1970-05-31/"},
        {r + kA + "/dives.lgb", nullptr, nullptr},            // no session folder between
        {r + "S XYZ/../" + kA + "/x.lgb", nullptr, nullptr},  // ".." anywhere
        {r + "S XYZ/" + kA + "/..", nullptr, nullptr},
        {r + "S XYZ/./" + kA + "/x.lgb", nullptr, nullptr},
        {r + "S XYZ//" + kA + "/x.lgb", nullptr, nullptr},  // an empty part
        {r + "S XYZ/" + kA + "/", nullptr, nullptr},        // no file
        {r + "S XYZ/alfa beta/x.lgb", nullptr, nullptr},    // not a diver key
        {r + "S XYZ/" + kA + "\\..\\x/x.lgb", nullptr, nullptr},
        {r + "S XYZ/" + kA + "/x\tlgb", nullptr, nullptr},  // a control character
        {"/c/CartellaBis/S XYZ/" + kA + "/x.lgb", nullptr, nullptr},
        {"/tmp/S XYZ/" + kA + "/x.lgb", nullptr, nullptr},
        {"C:\\Cartella\\S XYZ\\" + kA + "\\x.lgb", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<LogbookLine> read = ReadLogbookLine(c.line, "/c/Cartella");
        // An ASSERT, because the lines below dereference read and compare it with c.key; after a
        // mismatch one of the two would be missing.
        ASSERT_EQ(read.has_value(), c.key != nullptr) << c.line;
        if (!read)
            continue;
        EXPECT_EQ(read->DiverKey, c.key);
        EXPECT_EQ(read->Folder, c.folder);
        EXPECT_EQ(read->Logbook, c.line);
    }
    // An empty root accepts nothing. Taken as a prefix it would match every line and put any
    // folder below it.
    EXPECT_FALSE(ReadLogbookLine(r + "S/" + kA + "/x.lgb", ""));
}

TEST_F(SessionAutoSteps, AutomaticActionsNameTheDiverWhoseKeyIsTheFirstLine) {
    // The third entry begins with the whole of the first diver's key and ends in an X. Looking for
    // kA must give index 0, and a search for contained text could not tell the two apart.
    const std::vector<std::string> entries{"001 " + kA, "002 " + kB, "002 " + kA + "X"};
    struct Case {
        std::vector<std::string> lines;
        int entry;
    };
    // An action has exactly three lines, so a known key followed by one or by three more lines
    // gives -1. The first line must be the key alone: neither a part of it nor the key with its
    // group number is accepted.
    const Case cases[] = {
        {{kB, "/d/x.lgb", "SmartTrak"}, 1},           {{kA, "/d/x.lgb", "SmartTrak"}, 0},
        {{"ALFA", "/d/x.lgb", "SmartTrak"}, -1},  // contained in an entry, not its key
        {{"001 " + kA, "/d/x.lgb", "SmartTrak"}, -1}, {{kB, "/d/x.lgb"}, -1},
        {{kB, "/d/x.lgb", "SmartTrak", ""}, -1},      {{"", "", ""}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutomaticActionEntry(c.lines, entries), c.entry) << c.lines.size() << " " << c.lines[0];
}

TEST_F(SessionAutoSteps, ADiverNotInsertedIsKeptForOneMoreShowThenReported) {
    Enrol(kA);
    // The list mixes the cases: A is enrolled already, B will fail, one name has "../" in front
    // and is no diver key, and C stands there twice.
    WriteText(DiversToInsertFile(), kA + "\r\n" + kB + "\r\n../" + kC + "\r\n" + kC + "\r\n" + kC + "\r\n");
    std::vector<std::string> tried;
    // B cannot be inserted; C can.
    const auto insert = [&tried](const std::string& key) {
        tried.push_back(key);
        if (key == kC)
            Listed(key);
    };
    {
        // The block ends this collector before the second one is made, so each holds the findings
        // of its own show.
        CollectedFindings findings;
        const DiverInsertion first = InsertListedDivers(insert);
        EXPECT_EQ(tried, (std::vector<std::string>{kB, kC}));  // A is in the session, C once
        EXPECT_EQ(first.Inserted, std::vector<std::string>{kC});
        EXPECT_EQ(first.Kept, std::vector<std::string>{kB});
        // A name that is no diver key is never tried and gets no second show: it is dropped and
        // reported at once.
        EXPECT_EQ(first.Dropped, std::vector<std::string>{"../" + kC});
        ASSERT_EQ(findings.Findings().size(), 1u);
        EXPECT_EQ(findings.Findings()[0].Text.It, "Non è stato possibile inserire nella sessione i sub:\n\n../" + kC);
    }
    // The list is used up by one show. What is still to be tried moves to the retry file, so B is
    // not lost with it.
    EXPECT_FALSE(vcl::FileExists(DiversToInsertFile()));
    EXPECT_EQ(Lines(DiversToRetryFile()), std::vector<std::string>{kB});

    // The next show tries B once more before the new list, then forgets him.
    tried.clear();
    WriteText(DiversToInsertFile(), "ETA THETA 2000-01-01\r\n");
    CollectedFindings findings;
    const DiverInsertion second = InsertListedDivers(insert);
    EXPECT_EQ(tried, (std::vector<std::string>{kB, "ETA THETA 2000-01-01"}));
    // B has now failed twice and is reported. The new key has failed once and takes his place in
    // the retry file, so a failing diver is carried over one show and no longer.
    EXPECT_EQ(second.Dropped, std::vector<std::string>{kB});
    EXPECT_EQ(second.Kept, std::vector<std::string>{"ETA THETA 2000-01-01"});
    ASSERT_EQ(findings.Findings().size(), 1u);
    EXPECT_NE(findings.Findings()[0].Text.It.find(kB), std::string::npos);
    EXPECT_EQ(Lines(DiversToRetryFile()), std::vector<std::string>{"ETA THETA 2000-01-01"});
}

TEST_F(SessionAutoSteps, LogbooksAndRecordingsAreAttachedOnlyInsideTheDiverFolders) {
    Enrol(kA);
    const std::string folder = closed + kA + "/";
    fs::create_directories(folder);
    const std::string logbook = WriteText(folder + "dives.lgb", "log");
    WriteText(folder + "doppler.wav", "RIFF");
    // A recording without content is not attached: the lists expected below hold doppler.wav
    // alone.
    WriteText(folder + "empty.wav", "");
    // A folder outside the root, and a diver folder under the root that is a link to it.
    const std::string outside = Scratch("outside") + "/" + kA + "/";
    // This folder ends in a valid diver key, so only its place speaks against it. The link then
    // gives the same folder a path below the root, which passes as text and is refused only if the
    // link is followed.
    fs::create_directories(outside);
    WriteText(outside + "stolen.lgb", "x");
    WriteText(outside + "stolen.wav", "x");
    fs::create_directories(root + "/Linked XYZ");
    fs::create_directory_symlink(outside, root + "/Linked XYZ/" + kA);
    // A diver of a closed session who is not in this one.
    fs::create_directories(closed + kB);
    WriteText(closed + kB + "/b.lgb", "x");

    // Three of the eight lines name the good logbook. The other five must be refused: a ".." part,
    // a folder outside the root, a link leading outside, a diver who is not in this session, and a
    // file that does not exist.
    WriteText(Paths().DataFolder + "/Elenco dei logbooks.eli",
              logbook + "\r\n" + logbook + "\r\n" + closed + "../" + kA + "/dives.lgb\r\n" + outside +
                  "stolen.lgb\r\n" + root + "/Linked XYZ/" + kA + "/stolen.lgb\r\n" + closed + kB + "/b.lgb\r\n" +
                  folder + "missing.lgb\r\n" + logbook + "\r\n");
    const std::vector<std::string> attached = AttachListedLogbooks();
    // The same line twice in a row attaches once; again after other lines, once more.
    EXPECT_EQ(attached, (std::vector<std::string>{logbook, folder + "doppler.wav", logbook, folder + "doppler.wav"}));
    const Subacqueo a = StoredDiver(kA);
    EXPECT_EQ(Lines(a.ComputerFilesListFile), (std::vector<std::string>{logbook, logbook}));
    // Recordings are not listed by anyone: the one beside the logbook is attached along with it,
    // so it too appears twice.
    EXPECT_EQ(Lines(a.DopplerFilesListFile),
              (std::vector<std::string>{folder + "doppler.wav", folder + "doppler.wav"}));
    EXPECT_TRUE(FileAggiunto(logbook).Validated);
    EXPECT_TRUE(FileAggiunto(folder + "doppler.wav").Validated);
    EXPECT_FALSE(vcl::FileExists(Paths().DataFolder + "/Elenco dei logbooks.eli"));
    // Refusing B's logbook must not create him on the way, so he has no record file.
    EXPECT_FALSE(vcl::FileExists(StoredDiver(kB).RecordFile));
}

// Begins with every condition for the offer met: a path file leading to an executable, a filled
// cabinet list and a connection. The test then takes away one at a time.
class UnfinishedUpload : public SessionAutoSteps {
protected:
    void SetUp() override {
        SessionAutoSteps::SetUp();
        recorder = &vcl::InstallLaunchRecorder();
        ClosingHooks().ReadProgramPathFile = [](const std::string& pathFile, std::string& program) {
            vcl::TStringList lines;
            program.clear();
            if (!lines.LoadFromFile(pathFile) || lines.Count() == 0)
                return false;
            program = vcl::Trim(lines[0]);
            // Stricter than a check for existence: a file without the right to execute fails too,
            // which the last road relies on.
            return vcl::IsExecutableFile(program);
        };
        fs::create_directories(vcl::NativePath(Scratch("bin")));
        program = WriteText(Scratch("bin") + "/Postiglio", "#!/bin/sh\n");
        // owner_all includes the execute right that the path-file reader asks for.
        fs::permissions(vcl::NativePath(program), fs::perms::owner_all);
        WriteText(Paths().UserProgramFolder + "/File exe di Postiglio.txt", program + "\r\n");
        Paths().CabListFolder = Scratch("FilesCabList");
        Paths().CabListFile = Paths().CabListFolder + "/FilesCabList.txt";
        fs::create_directories(Paths().CabListFolder);
        WriteText(Paths().CabListFile, "a.cab\r\n");
        Online(true);
    }
    static void Online(bool on) {
        vcl::SystemInfoOverrides o;
        o.online = on;
        vcl::SetSystemInfoOverrides(o);
    }
    vcl::LaunchRecorder* recorder = nullptr;
    std::string program;
};

// The roads run in one test and share the recorder and the cabinet list, so their order counts.
// The total at the end covers them all.
TEST_F(UnfinishedUpload, EachRoad) {
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_EQ(OfferUnfinishedUpload(), UploadOffer::Started);
    ASSERT_EQ(recorder->calls.size(), 1u);
    EXPECT_EQ(recorder->calls[0].verb, vcl::LaunchVerb::StartProgram);
    EXPECT_EQ(recorder->calls[0].target, program);
    EXPECT_EQ(recorder->calls[0].arguments, std::vector<std::string>{Paths().CabListFile});
    EXPECT_EQ(vcl::modal::Records().back().text,
              "L'ultimo invio di dati tramite internet non é andato a buon "
              "fine.\n\nVuoi provare di nuovo ora ad inviare i dati?");

    // The recorder now reports a failed start but still notes the call. Two answers are needed,
    // one for the question and one for the box that tells of the failure.
    recorder->result = false;
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_EQ(OfferUnfinishedUpload(), UploadOffer::StartFailed);
    EXPECT_EQ(vcl::modal::Records().back().text, "Connessione ftp non disponibile momentaneamente.");

    vcl::modal::Answer(vcl::mrCancel);
    EXPECT_EQ(OfferUnfinishedUpload(), UploadOffer::Declined);

    Online(false);
    // Without a connection no question is put, hence no answer is queued for this call.
    EXPECT_EQ(OfferUnfinishedUpload(), UploadOffer::None);
    Online(true);
    // With the list gone there is no upload to repeat, and the result changes from a repeat to the
    // offer of a sending.
    vcl::DeleteFile(Paths().CabListFile);
    EXPECT_EQ(OfferUnfinishedUpload(), UploadOffer::SendOffered);
    // A path file naming no executable is no sender program.
    WriteText(Paths().CabListFile, "a.cab\r\n");
    // Only reading and writing are left, so the file still exists but is no longer executable. The
    // list was written again first, so that the program is the one condition missing.
    fs::permissions(vcl::NativePath(program), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(OfferUnfinishedUpload(), UploadOffer::None);
    // Two calls in all: the successful start and the failed one. None of the later roads may have
    // reached a start.
    EXPECT_EQ(recorder->calls.size(), 2u);
}

TEST_F(SessionAutoSteps, TheAutomaticActionsFileIsShortenedDeletedOrLeft) {
    const std::string& file = Paths().AutomaticActionsFile;
    const std::vector<std::string> entries{"001 " + kA, "001 " + kB};
    // The key also occurs within the path on the second line. Once the first line is taken, the
    // rest still contains the key and must not pass for another action.
    WriteText(file, kB + "\r\n/d/" + kB + "/x.lgb\r\nSmartTrak\r\n");
    // While this flag is set the action is left alone: the result is -1 and the file keeps its
    // three lines, although its key is among the entries.
    SessionWindow().AutomaticActionsWritten = true;
    EXPECT_EQ(TakeAutomaticAction(entries), -1);
    EXPECT_EQ(Lines(file).size(), 3u);
    SessionWindow().AutomaticActionsWritten = false;
    // The result is the position in entries, counted from 0, and not the group number; both
    // entries carry 001. Only the key line is taken out of the file.
    EXPECT_EQ(TakeAutomaticAction(entries), 1);
    EXPECT_EQ(Lines(file), (std::vector<std::string>{"/d/" + kB + "/x.lgb", "SmartTrak"}));
    // Two lines are no automatic actions: the file goes.
    EXPECT_EQ(TakeAutomaticAction(entries), -1);
    EXPECT_FALSE(vcl::FileExists(file));
    // The form is right but the key belongs to no entry. Unlike a file with too few lines, this
    // one stays as it is.
    WriteText(file, kC + "\r\nx\r\nSmartTrak\r\n");
    EXPECT_EQ(TakeAutomaticAction(entries), -1);
    EXPECT_EQ(Lines(file).size(), 3u);
}

TEST_F(SessionAutoSteps, TheStoredSessionsUpdateOpensTheOnlyDiverEverySecondActivation) {
    Paths().SessionActionFiles[0] = Scratch("Elenco sessioni azione 1.txt");
    Paths().SessionActionFiles[1] = Scratch("Elenco sessioni azione 2.txt");
    // Neither action file exists yet, so even a call with 1 counts nothing.
    EXPECT_FALSE(CountSessionUpdateActivation(1));
    WriteText(Paths().SessionActionFiles[0], "");
    EXPECT_FALSE(CountSessionUpdateActivation(2));
    EXPECT_FALSE(CountSessionUpdateActivation(2));
    // The two calls with 2 left the counter at 0. Of the next two calls with 1 the first returns
    // false and the second true, after which the counter is back at 0 for the next pair.
    EXPECT_EQ(AutoSteps().SessionUpdateActivations, 0);
    EXPECT_FALSE(CountSessionUpdateActivation(1));
    EXPECT_TRUE(CountSessionUpdateActivation(1));
    EXPECT_EQ(AutoSteps().SessionUpdateActivations, 0);
    MarkSessionUpdateStep();
    EXPECT_TRUE(vcl::FileExists(Paths().SessionActionFiles[1]));
}

class SessionWindowShow : public SessionAutoSteps {
protected:
    void SetUp() override {
        SessionAutoSteps::SetUp();
        // CreateForm fills the global SubForm pointer, through which the tests call the window's
        // handlers directly.
        vcl::Application().CreateForm(SubForm);
    }
    void TearDown() override {
        // The fixture owns the form. It is deleted while the session's folders and state are still
        // there, and the global is set to null so that it does not point to a deleted form.
        delete SubForm;
        SubForm = nullptr;
        SessionAutoSteps::TearDown();
    }
    static std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        for (const auto& r : vcl::modal::Records())
            texts.push_back(r.text);
        return texts;
    }
};

TEST_F(SessionWindowShow, ADeletionRequestIsServedFirstAndAlone) {
    // A web session would bring a warning at this show. That no box appears shows that the show
    // ended with the deletion.
    WriteText(Paths().WebSessionFile, "");
    bool deleted = false;
    // The handler is replaced, so the click is only noted and the session remains.
    SubForm->Eliminazionedellasessioneincorso1.OnClick = [&deleted](vcl::TObject*) { deleted = true; };
    AutoSteps().DeleteSessionRequest = true;
    SubForm->FormShow(SubForm);
    EXPECT_TRUE(deleted);
    // The request is lowered once served; left standing, it would delete again at the next show.
    EXPECT_FALSE(AutoSteps().DeleteSessionRequest);
    EXPECT_TRUE(vcl::modal::Records().empty());
}

TEST_F(SessionWindowShow, AWebSessionIsWarnedAboutAtEveryShowAndEachListedDiverIsInsertedAsANewOne) {
    WriteText(Paths().WebSessionFile, "");
    WriteText(DiversToInsertFile(), kA + "\r\n");
    // The diver shown last stays current: the insertion must not take him for a web session's own diver.
    shared::State().CurrentDiverSlots.DiverKey = kB;
    std::vector<std::string> presets;
    // Two boxes are expected, the warning about the codes and the text about the sender, and each
    // needs its answer in advance.
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    SubForm->RefreshDiverList();
    SubForm->FormShow(SubForm);
    const Sessione s{Sessione::OpenOnly{}};
    EXPECT_EQ(Shown(), (std::vector<std::string>{ForeignCodesWarning(s.BaseCode, s.Operator), SenderNotEnabledText()}));
    // The first 68 bytes end with the first letter of the operator's code, so this pins the
    // wording and the base code F001, independently of ForeignCodesWarning.
    EXPECT_EQ(Shown()[0].substr(0, 68), "Attenzione! Stai usando il codice base F001 ed il codice operatore X");
    // Without the diver dialog nothing registers him: he waits for the next show.
    EXPECT_FALSE(vcl::FileExists(DiversToInsertFile()));
    EXPECT_EQ(Lines(DiversToRetryFile()), std::vector<std::string>{kA});
    EXPECT_TRUE(profile::Planning().ChooserPresetText.empty());
}

TEST_F(SessionWindowShow, AutomaticActionsOpenTheirDiver) {
    Enrol(kA);
    Enrol(kB);
    WriteText(Paths().AutomaticActionsFile, kB + "\r\n/d/x.lgb\r\nSmartTrak\r\n");
    SubForm->RefreshDiverList();
    // Cleared after both divers were enrolled, so the key found at the end comes from opening the
    // diver and not from storing him.
    shared::State().CurrentDiverSlots.DiverKey.clear();
    SubForm->FormShow(SubForm);
    EXPECT_EQ(Lines(Paths().AutomaticActionsFile), (std::vector<std::string>{"/d/x.lgb", "SmartTrak"}));
    // An ASSERT, because with nothing selected the index would be -1 and the next line would read
    // outside the list.
    ASSERT_GE(SubForm->CheckListBoxSub.ItemIndex(), 0);
    EXPECT_EQ(SubForm->CheckListBoxSub.Items()[SubForm->CheckListBoxSub.ItemIndex()], "001 " + kB);
    EXPECT_EQ(shared::State().CurrentDiverSlots.DiverKey, kB);
}

// The enrolment import asks its questions during the activation; the window activated again under them starts
// no second import of the same file.
TEST_F(SessionWindowShow, TheActivationStepsDoNotStartInsideThemselves) {
    Paths().NameListFile = Paths().DataFolder + "/Elenco dei nomi.txt";
    WriteText(Paths().NameListFile, "");
    vcl::TStringList xmlBuffer;
    // The import reads the XML through this hook, which holds a reference to the local buffer. The
    // hooks are therefore put back at the end of the test, before the buffer goes.
    BufferHooks().XmlMemoLines = [&xmlBuffer]() -> vcl::TStrings* { return &xmlBuffer; };
    // The opening tags are broken across two lines, with the name on one and the closing bracket
    // on the next, so the import cannot take a line for a whole tag.
    const std::string file =
        WriteText(documentsDir + "/EnrollmentIT.xml",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<TopmostSubform>\r\n<Page1>\r\n"
                  "<COMPUTER_MARCA_MODELLO\r\n>Puck</COMPUTER_MARCA_MODELLO>\r\n"
                  "<COMPUTER_INTERFACCIA\r\n>Mares Diveorganizer</COMPUTER_INTERFACCIA>\r\n"
                  "<COGNOME\r\n>Rossi</COGNOME>\r\n<NOME\r\n>Anna</NOME>\r\n"
                  "<DATA_DI_NASCITA\r\n>21/05/1970</DATA_DI_NASCITA>\r\n</Page1>\r\n</TopmostSubform>\r\n");
    int nested = 0;
    // The script answers each box by activating the window once more. If that inner activation
    // asked its own question, the script would run again and nested would exceed 1.
    vcl::modal::Script([&nested](vcl::ModalRequest&) {
        ++nested;
        SubForm->FormActivate(SubForm);
        return vcl::mrOk;
    });
    SubForm->FormActivate(SubForm);
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(Shown().size(), 1u);
    EXPECT_FALSE(vcl::FileExists(file));
    // The entry has the surname first, all in capitals, and the date turned round: 21/05/1970
    // becomes 1970-05-21. One line also confirms that the file was imported once.
    EXPECT_EQ(Lines(Paths().NameListFile), std::vector<std::string>{"ROSSI ANNA 1970-05-21"});
    EXPECT_FALSE(AutoSteps().ActivationStepsRunning);
    BufferHooks() = SharedBufferHooks();
}

}  // namespace
