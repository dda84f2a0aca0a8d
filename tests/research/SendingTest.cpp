/*
 * Runs the sending of closed-session cabinets to the centre and checks what is asked, which road
 * is taken, what is launched and which files are left. The fixture supplies a send folder, a fake
 * program, an online system and a recorder whose calls are compared in place of real starts. A
 * test writes the list and path files that the sending reads, queues the answers to the message
 * boxes, runs the sending and then compares boxes, recorder and disk. Answers must be queued
 * before the call that shows the box. The last test follows the e-mail road, where the sending
 * leaves job files and later ticks hand them over one at a time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ClosingFixture.h"
#include "common/UnsetHooks.h"
#include "research/closing/ClosingHooks.h"
#include "research/closing/EmailJobs.h"
#include "research/closing/Sending.h"
#include "research/session/ResearchServices.h"
#include "vcl/Clipbrd.h"
#include "vcl/Launcher.h"
#include "vcl/StringList.h"
#include "vcl/SystemInfo.h"

using namespace common;
using namespace research;
namespace fs = std::filesystem;

namespace {

class Sending : public ClosingTest {
protected:
    void SetUp() override {
        ClosingTest::SetUp();
        recorder = &vcl::InstallLaunchRecorder();
        // The frame's path-file check, as a plain reader: the first line names an existing file.
        ClosingHooks().ReadProgramPathFile = [](const std::string& pathFile, std::string& program) {
            vcl::TStringList lines;
            // Cleared before the read, so a failed read leaves an empty name and not the one from
            // an earlier lookup.
            program.clear();
            if (!lines.LoadFromFile(pathFile) || lines.Count() == 0)
                return false;
            // The name stays set even when no such file exists; only the return value tells the
            // caller that it is stale.
            program = vcl::Trim(lines[0]);
            return vcl::FileExists(program);
        };
        // The closing slash is part of the value: tests append file names to it directly and
        // PendingSession puts it in front of the session name.
        send = Scratch("send") + "/";
        fs::create_directories(send);
        program = WriteText(Scratch("bin/Carrucola.exe"), "x");
        Online(true);
    }
    void Online(bool on) {
        vcl::SystemInfoOverrides o;
        o.online = on;
        vcl::SetSystemInfoOverrides(o);
    }
    // Writes the two lists that make a sending due: the last folder and one closed session, S1,
    // below it. Without them SendDataToCentre asks nothing, as the "lists missing" row shows.
    void PendingSession() {
        WriteText(Paths().LastFolderFile, send + "\r\n");
        WriteText(Paths().ClosedSessionListFile, send + "S1\r\n");
    }
    // The program's name is part of the file name, so "Carrucola" and "Postiglio" have separate
    // path files and a test can supply one without the other.
    void PathFile(const std::string& name, const std::string& content) {
        WriteText(Paths().UserProgramFolder + "/File exe di " + name + ".txt", content);
    }
    vcl::LaunchRecorder* recorder = nullptr;
    std::string send, program;
};

}  // namespace

TEST_F(Sending, EmailInfoRoundTripAndShortFiles) {
    SessionClosingState& c = State().Closing;
    c.SenderAddress = "io@example.org";
    c.SenderSmtpHost = "smtp.example.org";
    ASSERT_TRUE(WriteEmailInfo());
    EXPECT_EQ(ReadText(Paths().EmailInfoFile),
              Lines({"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<dataroot>", "<EmailInfo>", "<MailFrom>",
                     "io@example.org", "</MailFrom>", "<MailServer>", "smtp.example.org", "</MailServer>",
                     "</EmailInfo>", "</dataroot>"}));
    // Emptied so that the values compared next can only have come from the file.
    c.SenderAddress = c.SenderSmtpHost = "";
    ReadEmailInfo();
    EXPECT_EQ(c.SenderAddress, "io@example.org");
    EXPECT_EQ(c.SenderSmtpHost, "smtp.example.org");
    // Four lines: the appended declaration is line 5; seven lines: it is line 8.
    WriteText(Paths().EmailInfoFile, Lines({"a", "b", "c", "d"}));
    ReadEmailInfo();
    EXPECT_EQ(c.SenderAddress, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    EXPECT_EQ(c.SenderSmtpHost, "");
    WriteText(Paths().EmailInfoFile, Lines({"a", "b", "c", "d", "mail", "f", "g"}));
    ReadEmailInfo();
    EXPECT_EQ(c.SenderAddress, "mail");
    EXPECT_EQ(c.SenderSmtpHost, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
}

TEST_F(Sending, PathFilesAreReadAsTheConvertersAndStaleOnesGo) {
    PathFile("Carrucola", program + "\r\n");  // a final line break is fine
    EXPECT_TRUE(FindSenderHelper());
    EXPECT_EQ(State().Closing.SenderProgramPath, program);
    // The path file now names a program that was never created. The failed lookup must empty the
    // path found a moment ago and delete the path file as well.
    PathFile("Carrucola", Scratch("bin/uninstalled.exe"));
    EXPECT_FALSE(FindSenderHelper());
    EXPECT_EQ(State().Closing.SenderProgramPath, "");
    EXPECT_FALSE(vcl::FileExists(Paths().UserProgramFolder + "/File exe di Carrucola.txt"));
    // With upload off the helper looked for is Postiglio. This test writes no path file for it, so
    // the lookup fails although the Carrucola program still exists.
    shared::State().OptionFlags.FtpUploadSending = false;
    EXPECT_EQ(SenderProgramName(), "Postiglio");
    EXPECT_FALSE(FindSenderHelper());
}

// A and AB share their first letter, so a plain prefix match would count four parts for A. The
// base must match up to the bracket: A has parts 1 to 3 and gets 3, AB has one part and gets 1.
TEST_F(Sending, PartCountsTakeOnlyTheirOwnBase) {
    for (const char* name : {"A(1).cab", "A(2).cab", "A(3).cab", "A(X).cab", "AB(1).cab", "AB(X).cab", "C(X).cab"})
        WriteText(send + name, "");
    EXPECT_TRUE(UpdatePartCountMarkers(send));
    EXPECT_EQ(ReadText(send + "A(X).cab"), "3\r\n");
    EXPECT_EQ(ReadText(send + "AB(X).cab"), "1\r\n");
    // A marker without a numbered part is removed; it is not given a count of 0.
    EXPECT_FALSE(vcl::FileExists(send + "C(X).cab"));
}

// One table over the roads of a sending: what stays, what is said, what is launched, and the close request.
TEST_F(Sending, EachRoadOfASending) {
    // One row holds the starting state, the answer to the question and the expected result. The
    // answer is queued only in rows with lists, because without lists no question appears.
    struct Case {
        const char* name;
        bool lists;
        int answer;
        bool emptyList;
        bool online;
        bool pathFile;
        std::vector<std::string> boxes;  // beyond the question
        bool launched;
        bool listsStay;
        bool closes;
    };
    const std::string folderNotice = ManualSendingNotice(false, send, State().Closing.CentreMailAddress);
    const std::string cabinetNotice = ManualSendingNotice(true, send, State().Closing.CentreMailAddress);
    const Case cases[] = {
        {"lists missing", false, vcl::mrOk, false, true, true, {}, false, false, false},
        {"Cancel", true, vcl::mrCancel, false, true, true, {}, false, true, false},
        {"empty list",
         true,
         vcl::mrOk,
         true,
         true,
         true,
         {"Nessun dato da spedire è attualmente memorizzato.\n\nInserisci nuovi dati da spedire e riprova in seguito."},
         false,
         true,
         false},
        {"offline",
         true,
         vcl::mrOk,
         false,
         false,
         true,
         {"Connessione internet non disponibile momentaneamente.", cabinetNotice},
         false,
         false,
         true},
        {"no Carrucola path file", true, vcl::mrOk, false, true, false, {cabinetNotice}, false, false, true},
        {"Carrucola present", true, vcl::mrOk, false, true, true, {}, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh start for each road.
        recorder->calls.clear();
        vcl::modal::ClearRecords();
        // The request is shared state: without this reset a road that asks to close would pass its
        // true on to the next row.
        State().Requests.CloseProgramRequested = false;
        vcl::Clipboard().Clear();
        fs::remove_all(send);
        fs::create_directories(send);
        // A cabinet list left by an earlier sending would be put in front of the new entries, so
        // its folder goes too.
        fs::remove_all(Paths().CabListFolder);
        for (const std::string& f : {Paths().ClosedSessionListFile, Paths().LastFolderFile,
                                     Paths().UserProgramFolder + "/File exe di Carrucola.txt"})
            fs::remove(f);
        // Two numbered parts and one marker: the upload road has to count 2 into S(X).cab and list
        // all three files.
        for (const char* name : {"S(1).cab", "S(2).cab", "S(X).cab"})
            WriteText(send + name, "cab");
        if (c.lists)
            PendingSession();
        // Comes after PendingSession because it overwrites the list written there. The file then
        // exists without a line, which is a different case from a missing list.
        if (c.emptyList)
            WriteText(Paths().ClosedSessionListFile, "");
        Online(c.online);
        if (c.pathFile)
            PathFile("Carrucola", program);
        if (c.lists)
            Answers({c.answer});
        // One OK for each further box, queued after the answer to the question since answers are
        // used in order. The offline row therefore has three in the queue.
        for (size_t i = 0; i < c.boxes.size(); ++i)
            Answers({vcl::mrOk});
        SendDataToCentre();
        std::vector<std::string> boxes = Boxes();
        // The question is checked and taken off, so the remainder can be compared with the row's
        // own boxes. A row without lists skips this and must have shown no box at all.
        if (c.lists) {
            ASSERT_FALSE(boxes.empty());
            EXPECT_EQ(boxes[0], "Sei connesso ad internet e vuoi inviare ora i dati al centro di elaborazione dati?");
            boxes.erase(boxes.begin());
        }
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(vcl::FileExists(Paths().ClosedSessionListFile), c.listsStay);
        EXPECT_EQ(State().Requests.CloseProgramRequested, c.closes);
        // A road that ends with the cabinet notice leaves the sending to the user, and the send
        // folder is opened for him. The offline row and the row without a path file both end this
        // way.
        const bool manual = !c.boxes.empty() && c.boxes.back() == cabinetNotice;
        std::vector<vcl::LaunchCall> expected;
        if (manual)
            expected.push_back({vcl::LaunchVerb::OpenDocument, send, {}, false, ""});
        if (c.launched)
            expected.push_back(
                {vcl::LaunchVerb::StartProgram, program, {Paths().CabListFile}, false, vcl::ExtractFileDir(program)});
        // The whole call list is compared, so a road that opens and starts nothing must leave it
        // empty.
        EXPECT_EQ(recorder->calls, expected);
        if (c.launched) {
            EXPECT_EQ(ReadText(Paths().CabListFile), Lines({send + "S(1).cab", send + "S(2).cab", send + "S(X).cab"}));
            // The marker held "cab" before the sending; the 2 is the count of S(1) and S(2).
            EXPECT_EQ(ReadText(send + "S(X).cab"), "2\r\n");
            EXPECT_FALSE(vcl::FileExists(Paths().EmailJobFile));
            EXPECT_TRUE(Files(send, "*.DL7").empty());
            // The clipboard was cleared at the start of the row, so the address in it was put
            // there by this sending.
            EXPECT_EQ(vcl::Clipboard().AsText(), State().Closing.CentreMailAddress);
        }
    }
    (void)folderNotice;
}

// ClosingMailAddress decides the wording: once it is set, the question carries the address in
// brackets, while the table above runs without it.
TEST_F(Sending, TheQuestionNamesTheRecipientOnceASessionWasClosedAndASecondSendingListsTheFirstAgain) {
    PendingSession();
    PathFile("Carrucola", program);
    WriteText(send + "S(1).cab", "cab");
    State().Closing.ClosingMailAddress = State().Closing.CentreMailAddress;
    Answers({vcl::mrOk});
    SendDataToCentre();
    EXPECT_EQ(Boxes().at(0), "Sei connesso ad internet e vuoi inviare ora i dati al centro di elaborazione dati (" +
                                 State().Closing.CentreMailAddress + ")?");
    // Carrucola did not finish: the list stays and the next sending lists its entries first.
    WriteText(send + "T(1).cab", "cab");
    // The first sending used up the closed-session list, so it is written again; otherwise the
    // second one would ask nothing.
    PendingSession();
    Answers({vcl::mrOk});
    SendDataToCentre();
    // S(1) appears twice: once from the list that was kept, and once because its cabinet is still
    // in the send folder beside T(1). Repeated entries are not merged.
    EXPECT_EQ(ReadText(Paths().CabListFile), Lines({send + "S(1).cab", send + "S(1).cab", send + "T(1).cab"}));
}

// The session window's send item is run while the workflow shows the window modally: it must send, not do
// nothing.
TEST_F(Sending, TheSessionWindowsCommandSendsWhileTheWorkflowShowsIt) {
    PendingSession();
    PathFile("Carrucola", program);
    WriteText(send + "S(1).cab", "cab");
    State().Closing.WorkflowRunning = true;
    Answers({vcl::mrOk});
    // The typed null pointer selects the overload that takes the main form, which is the one
    // behind the window's command.
    research::SendDataToCentre(static_cast<app::TMainForm*>(nullptr));
    State().Closing.WorkflowRunning = false;
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(ReadText(Paths().CabListFile), Lines({send + "S(1).cab"}));
    ASSERT_EQ(recorder->calls.size(), 1u);
    EXPECT_EQ(recorder->calls[0].target, program);
}

// Postiglio's hand-over, tick by tick, with the e-mail route forced (upload off) and a fake program.
TEST_F(Sending, PostiglioTakesOneJobPerTick) {
    shared::State().OptionFlags.FtpUploadSending = false;
    const std::string postiglio = WriteText(Scratch("bin/Postiglio.exe"), "x");
    PathFile("Postiglio", postiglio);
    PendingSession();
    WriteText(send + "S(1).cab", "cab1");
    WriteText(send + "S(2).cab", "cab2");
    Answers({vcl::mrOk});
    SendDataToCentre();
    // The sending has written one job file for each cabinet and raised this flag; from here on
    // SendOutgoingEmails does the work.
    ASSERT_TRUE(State().Requests.EmailJobsPending);
    const std::string out = Paths().OutgoingEmailFolder + "/";
    EXPECT_EQ(Files(out), (std::vector<std::string>{"Dive logs S(1).cab.xml", "Dive logs S(2).cab.xml"}));
    EXPECT_EQ(ReadText(out + "Dive logs S(1).cab.xml"),
              Lines({"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<dataroot>", "<MailIspHost></MailIspHost>",
                     "<MailFrom></MailFrom>", "<MailTo>" + State().Closing.CentreMailAddress + "</MailTo>",
                     "<MailCC></MailCC>", "<Subject>Dive logs S(1).cab</Subject>", "<Attachments>",
                     "<Item>" + send + "S(1).cab</Item>", "</Attachments>", "<Body></Body>", "</dataroot>"}));
    // Launches made by the sending itself are dropped, so the counts below belong to the ticks
    // alone.
    recorder->calls.clear();
    const vcl::LaunchCall start{vcl::LaunchVerb::StartProgram, postiglio, {}, false, vcl::ExtractFileDir(postiglio)};
    // Tick 1: the first job is handed over.
    SendOutgoingEmails();
    EXPECT_EQ(ReadText(Paths().EmailJobFile), ReadText(out + "Dive logs S(1).cab.xml"));
    EXPECT_EQ(recorder->calls, std::vector<vcl::LaunchCall>{start});
    // While Postiglio works nothing happens.
    SendOutgoingEmails();
    // The job file is still in place and nothing marks the job as sent, so the second tick starts
    // no further program.
    EXPECT_EQ(recorder->calls.size(), 1u);
    // Postiglio has sent it: the next tick deletes the job, the one after hands over the second.
    fs::remove(Paths().EmailJobFile);
    // A job counts as sent through a file in the e-mail folder that bears the job's name with
    // "Inviato " in front. The test plays Postiglio's part by removing the job file and writing
    // this one.
    WriteText(Paths().EmailFolder + "/Inviato Dive logs S(1).cab.xml", "x");
    SendOutgoingEmails();
    EXPECT_EQ(Files(out), std::vector<std::string>{"Dive logs S(2).cab.xml"});
    SendOutgoingEmails();
    EXPECT_EQ(recorder->calls.size(), 2u);
    fs::remove(Paths().EmailJobFile);
    WriteText(Paths().EmailFolder + "/Inviato Dive logs S(2).cab.xml", "x");
    SendOutgoingEmails();
    // The folder is empty: it goes, the question is asked once, the request is cleared.
    Answers({vcl::mrCancel});
    // The tick before deleted the last job, so this one finds the folder empty. The answer is
    // queued just ahead of it because no earlier tick shows a box.
    SendOutgoingEmails();
    EXPECT_FALSE(vcl::DirectoryExists(Paths().OutgoingEmailFolder));
    EXPECT_FALSE(State().Requests.EmailJobsPending);
    // Only the first 40 bytes are compared, which end inside the word "centr"; the rest of the
    // text is left open.
    EXPECT_EQ(Boxes().back().substr(0, 40), "Tutti i dati sono stati inviati al centr");
}
