/*
 * Checks how an open data-collection session is set aside under a name. Parking moves the session
 * file and the diver list to files derived from the name, adds the name to the list of open
 * sessions and reports an outcome plus message boxes. The first group of tests calls the parking
 * function directly and compares files, boxes and outcome. The second drives the same function
 * through the main window's menu command, with the name dialog answered by a script and the
 * program's exit replaced by a counter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ResearchFixture.h"
#include "common/Introduction.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "research/session/ElencoAltreSessioni.h"
#include "research/session/SessionParking.h"
#include "research/windows/SubForm.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/Forms.h"
#include "vcl/Modal.h"

using namespace common;

namespace fs = std::filesystem;
using namespace research;

namespace {

// Each test starts with an open session holding "A" and a diver list, so a later read shows
// whether either was moved, kept or overwritten. Boxes without a scripted answer go to an empty
// handler and are read back afterwards from the records.
class SessionParking : public ResearchTest {
protected:
    void SetUp() override {
        ResearchTest::SetUp();
        Write(Paths().SessionFile, "\"A\"\r\n");
        Write(Paths().DiverListFile, "A divers\r\n");
        vcl::modal::SetUnexpectedHandler([](const vcl::ModalRequest&) {});
        vcl::modal::ClearRecords();
    }
    // ASSERT_TRUE leaves just this helper, not the calling test, and it compiles because the
    // helper returns void.
    static void Write(const std::string& path, const std::string& text) {
        ASSERT_TRUE(vcl::WriteFileAtomic(path, text)) << path;
    }
    static std::string Read(const std::string& path) {
        std::string text;
        return vcl::ReadFileBytes(path, text) ? text : "<none>";
    }
    // Reading also clears the records, so a check sees just the boxes shown since the previous
    // read.
    static std::vector<std::string> Boxes() {
        std::vector<std::string> texts;
        for (const vcl::ModalRecord& r : vcl::modal::Records())
            texts.push_back(r.text);
        vcl::modal::ClearRecords();
        return texts;
    }
};

const char* const kParked =
    "Questa sessione di raccolta dati potrà essere riaperta in seguito per completarla con i dati mancanti!\n\n"
    "L'applicazione ora verrà chiusa ...";
const char* const kTaken =
    "Non è possibile utilizzare questo nome in quanto esiste già un'altra sessione che ha lo stesso nome.\n\n"
    "Attribuisci a questa sessione un nome diverso.";

TEST_F(SessionParking, ParkedUnderTest1ThenTheNameIsTaken) {
    EXPECT_EQ(ParkCurrentSession("TEST_1"), ParkOutcome::Parked);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{kParked}));
    EXPECT_FALSE(vcl::FileExists(Paths().SessionFile));
    EXPECT_EQ(Read(ElencoAltreSessioni::ParkedSessionFile("TEST_1")), "\"A\"\r\n");
    EXPECT_EQ(Read(ElencoAltreSessioni::ParkedDiversListFile("TEST_1")), "A divers\r\n");
    EXPECT_EQ(Read(Paths().OpenSessionListFile), "TEST_1\r\n");
    EXPECT_FALSE(vcl::FileExists(Paths().NewSessionFile));
    EXPECT_EQ(research::State().ResumedSessionName, "TEST_1");

    // A new session under the same name is refused and stays open.
    Write(Paths().SessionFile, "\"B\"\r\n");
    // The second session holds "B" while the parked one holds "A", so the two reads below prove
    // that neither file replaced the other.
    EXPECT_EQ(ParkCurrentSession("TEST_1"), ParkOutcome::NameTaken);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{kTaken}));
    EXPECT_EQ(Read(Paths().SessionFile), "\"B\"\r\n");
    EXPECT_EQ(Read(ElencoAltreSessioni::ParkedSessionFile("TEST_1")), "\"A\"\r\n");
}

TEST_F(SessionParking, EmptyAndRefusedNamesChangeNothing) {
    EXPECT_EQ(ParkCurrentSession(""), ParkOutcome::NoName);
    EXPECT_TRUE(Boxes().empty());
    // Each name has one character that is refused: a slash, a hyphen or a dot. The session has to
    // survive each round, since the next name is tried on the same file.
    for (const std::string name : {"TEST/1", "X-1", "A.B"}) {
        CollectedFindings findings;
        EXPECT_EQ(ParkCurrentSession(name), ParkOutcome::Refused) << name;
        const std::vector<std::string> boxes = Boxes();
        ASSERT_FALSE(boxes.empty()) << name;
        // Just the last box is compared; the number and text of boxes before it are left open.
        EXPECT_EQ(boxes.back(), "Attribuisci a questa sessione un nome diverso.") << name;
        EXPECT_EQ(Read(Paths().SessionFile), "\"A\"\r\n") << name;
        // An absent list and an empty list both count as "nothing parked".
        EXPECT_FALSE(vcl::FileExists(Paths().OpenSessionListFile) && !Read(Paths().OpenSessionListFile).empty())
            << name;
    }
}

TEST_F(SessionParking, AFailedRenameKeepsTheSessionOpenAndUnlisted) {
    // A directory occupies the path the session file would be renamed to, which makes the rename
    // fail. The outcome is Failed and not NameTaken, so a directory there doesn't count as a
    // session of that name.
    fs::create_directories(ElencoAltreSessioni::ParkedSessionFile("TEST_1"));
    CollectedFindings findings;
    EXPECT_EQ(ParkCurrentSession("TEST_1"), ParkOutcome::Failed);
    EXPECT_TRUE(Boxes().empty() || Boxes().back() != kParked);
    EXPECT_EQ(Read(Paths().SessionFile), "\"A\"\r\n");
    // The diver list must still be in its place too, so that a failure leaves no half-parked
    // session.
    EXPECT_EQ(Read(Paths().DiverListFile), "A divers\r\n");
    EXPECT_FALSE(vcl::FileExists(Paths().OpenSessionListFile) && !Read(Paths().OpenSessionListFile).empty());
    EXPECT_FALSE(vcl::FileExists(Paths().NewSessionFile));
    ASSERT_FALSE(findings.Findings().empty());
}

// Adds the two real forms and counts requests to quit, so a test can go through the menu command
// without ending the test program.
class SessionParkingWindow : public SessionParking {
protected:
    void SetUp() override {
        SessionParking::SetUp();
        vcl::Application().CreateForm(SubForm);
        vcl::Application().CreateForm(IntroductionForm);
        QuitProgramHook() = [this] { ++quits; };
    }
    void TearDown() override {
        // The hook captures this fixture, so it is cleared before the fixture goes away. The forms
        // are deleted in reverse order of creation and their global pointers nulled, leaving no
        // dangling pointer to the next test.
        QuitProgramHook() = nullptr;
        delete IntroductionForm;
        IntroductionForm = nullptr;
        delete SubForm;
        SubForm = nullptr;
        SessionParking::TearDown();
    }
    // The operator types `name` over the proposed text.
    void Type(const std::string& name) {
        // The step runs later, when the dialog opens, so the name is captured by value. The
        // proposed text is saved before it is overwritten.
        vcl::modal::Script([this, name](vcl::ModalRequest& r) {
            EXPECT_EQ(r.subject, IntroductionForm);
            proposed = IntroductionForm->Edit.Text();
            IntroductionForm->Edit.SetText(name);
            return static_cast<int>(vcl::mrOk);
        });
    }
    int quits = 0;
    std::string proposed;
};

TEST_F(SessionParkingWindow, ParkingEndsTheProgramOnlyWhenTheSessionWasParked) {
    research::State().ResumedSessionName = "MARE1";
    // An empty name ends as in the direct test: nothing is parked, the counter stays at 0 and the
    // session file remains. That lets the same session be parked in the second half.
    Type("");
    SubForm->Passaggioadunanuovasessione1Click(SubForm);
    EXPECT_EQ(proposed, "MARE1");
    EXPECT_EQ(IntroductionForm->Caption(), "Attribuisci un nome alla sessione di raccolta dati in corso");
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(vcl::FileExists(Paths().SessionFile));

    Type("MARE1");
    SubForm->Passaggioadunanuovasessione1Click(SubForm);
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(vcl::FileExists(Paths().SessionFile));
    EXPECT_EQ(Boxes().back(), kParked);
}

}  // namespace
