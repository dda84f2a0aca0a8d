/*
 * Checks how an open session is parked under a name and later reopened, using real files.
 * SuspendCurrentSession moves the session record and its divers list to parked files and enters
 * the name in the list file; OfferResume passes the listed names to the chooser hook and moves the
 * chosen session back. Almost every step uses a fresh temporary object, so what carries over is
 * the files on disk and ResumedSessionName in the shared research state. The tests therefore
 * compare file contents after each step, and the refused or failed cases check that both session
 * and list are left consistent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ResearchFixture.h"
#include "common/Reporter.h"
#include "research/session/ElencoAltreSessioni.h"
#include "vcl/Modal.h"

using namespace common;

namespace fs = std::filesystem;

namespace {

// Puts a scripted chooser in place of the dialog: each request is copied into `offered` and the
// current value of `choice` is the answer. An empty `offered` therefore proves that nobody was
// asked.
class OtherSessions : public ResearchTest {
protected:
    void SetUp() override {
        ResearchTest::SetUp();
        research::SessionChooserHook() = [this](const research::SessionChooserRequest& r) {
            offered.push_back(r);
            return choice;
        };
    }
    // An open session: its record and divers list with recognisable contents.
    void OpenSession(const std::string& tag) {
        // Record and divers list carry the same tag, so a test can tell whose files ended up where
        // and whether the two stayed together.
        WriteText(Paths().SessionFile, "\"" + tag + "\"\r\n");
        WriteText(Paths().DiverListFile, tag + " divers\r\n");
    }
    std::string List() {
        return fs::exists(Paths().OpenSessionListFile) ? ReadText(Paths().OpenSessionListFile) : "<none>";
    }

    std::vector<research::SessionChooserRequest> offered;
    // Read at the moment the hook is called, so a test may change it between two offers. Left
    // empty, it stands for closing the chooser without a choice.
    std::string choice;
};

}  // namespace

TEST_F(OtherSessions, WithoutAListAnEmptyOneIsMadeAndNothingIsOffered) {
    ElencoAltreSessioni others;
    EXPECT_EQ(others.table.values[0], "0");
    EXPECT_EQ(others.table.values[1], "");
    // The test wrote no list file; the constructor did.
    EXPECT_EQ(List(), "");
    others.OfferResume();
    EXPECT_TRUE(offered.empty());
    EXPECT_EQ(others.table.captions[0], "Numero della sessioni aperte|");
}

TEST_F(OtherSessions, ParkThenResume) {
    OpenSession("A");
    ASSERT_TRUE(ElencoAltreSessioni().SuspendCurrentSession("GITA ELBA"));
    EXPECT_FALSE(fs::exists(Paths().SessionFile));
    // This file holds the name while a park is under way (see AnInterruptedParkIsCompletedFirst),
    // so it must be gone once the park is complete.
    EXPECT_FALSE(fs::exists(Paths().NewSessionFile));
    EXPECT_EQ(ReadText(ElencoAltreSessioni::ParkedSessionFile("GITA ELBA")), "\"A\"\r\n");
    EXPECT_EQ(ReadText(ElencoAltreSessioni::ParkedDiversListFile("GITA ELBA")), "A divers\r\n");
    EXPECT_EQ(List(), "GITA ELBA\r\n");
    // Parking sets this name too. It is cleared further down, so that the last check of it can
    // pass only if resuming sets it again.
    EXPECT_EQ(research::State().ResumedSessionName, "GITA ELBA");

    // Another session under the same name in another case: refused, nothing moves.
    OpenSession("B");
    // Names are compared without regard to case, so "gita elba" counts as the listed "GITA ELBA".
    EXPECT_FALSE(ElencoAltreSessioni().SuspendCurrentSession("gita elba"));
    EXPECT_EQ(ReadText(Paths().SessionFile), "\"B\"\r\n");
    EXPECT_EQ(List(), "GITA ELBA\r\n");

    // Resuming is never offered while a session is open.
    ElencoAltreSessioni().OfferResume();
    EXPECT_TRUE(offered.empty());

    // With none open, the one parked session is offered preselected; choosing it reopens it.
    fs::remove(Paths().SessionFile);
    WriteText(Paths().DiverListFile, "");  // the empty list a workflow makes meanwhile holds nothing
    choice = "GITA ELBA";
    research::State().ResumedSessionName.clear();
    ElencoAltreSessioni().OfferResume();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].Caption, "Puoi aprire questa sessione non completata");
    // With a single parked session its name is already filled in; with several the text stays
    // empty, as the next test shows.
    EXPECT_EQ(offered[0].Text, "GITA ELBA");
    EXPECT_EQ(offered[0].Width, 450);
    EXPECT_EQ(offered[0].ButtonsLeft, 120);
    EXPECT_EQ(ReadText(Paths().SessionFile), "\"A\"\r\n");
    EXPECT_EQ(ReadText(Paths().DiverListFile), "A divers\r\n");
    EXPECT_EQ(research::State().ResumedSessionName, "GITA ELBA");
    // The last name removed: the list file goes.
    EXPECT_EQ(List(), "<none>");
}

TEST_F(OtherSessions, ThreeParkedSessionsAndNoChoice) {
    // Each round opens a new session after the previous one was parked. Parking in the order C, a,
    // B shows that the list is sorted, and without regard to case: by byte value "a" would come
    // last.
    for (const char* name : {"C", "a", "B"}) {
        OpenSession(name);
        ASSERT_TRUE(ElencoAltreSessioni().SuspendCurrentSession(name));
    }
    EXPECT_EQ(List(), "a\r\nB\r\nC\r\n");
    ElencoAltreSessioni others;
    EXPECT_EQ(others.table.values[0], "3");
    // The table separates the names with LF alone, whereas the file uses CR LF.
    EXPECT_EQ(others.table.values[1], "a\nB\nC\n");
    others.OfferResume();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].Caption, "Puoi selezionare una di queste 3 sessioni non completate");
    EXPECT_EQ(offered[0].Text, "");
    EXPECT_EQ(offered[0].Items, (std::vector<std::string>{"a", "B", "C"}));
    // No choice, or a name not listed, changes nothing.
    choice = "D";
    others.OfferResume();
    EXPECT_FALSE(fs::exists(Paths().SessionFile));
    EXPECT_EQ(List(), "a\r\nB\r\nC\r\n");
    // Removal ignores case as well: "b" takes out "B".
    others.RemoveSession("b");
    EXPECT_EQ(List(), "a\r\nC\r\n");
}

TEST_F(OtherSessions, AnInterruptedParkIsCompletedFirst) {
    OpenSession("A");
    // The state left when a park stops halfway: the list and the new-session file already name
    // MARE, but record and divers are still in the open session's place.
    WriteText(Paths().OpenSessionListFile, "MARE\r\n");
    WriteText(Paths().NewSessionFile, "MARE\r\n");
    ElencoAltreSessioni others;
    others.OfferResume();
    EXPECT_FALSE(fs::exists(Paths().NewSessionFile));
    EXPECT_EQ(ReadText(ElencoAltreSessioni::ParkedSessionFile("MARE")), "\"A\"\r\n");
    EXPECT_EQ(ReadText(ElencoAltreSessioni::ParkedDiversListFile("MARE")), "A divers\r\n");
    EXPECT_EQ(List(), "MARE\r\n");
    // No session is open afterwards: the parked one is offered.
    EXPECT_EQ(offered.size(), 1u);
}

TEST_F(OtherSessions, RefusedNamesMoveNothing) {
    OpenSession("A");
    // A name becomes part of two file names and one line of the list. Separators and ".." could
    // lead out of the folder, and a line break would split the list entry.
    for (const std::string name : {"", " MARE", "MARE ", "../MARE", "A/B", "A\\B", "..", "A\tB", "A\nB"}) {
        // Declared inside the loop so that each name is checked against its own findings.
        CollectedFindings findings;
        EXPECT_FALSE(ElencoAltreSessioni().SuspendCurrentSession(name)) << name;
        ASSERT_EQ(findings.Findings().size(), 1u) << name;
        EXPECT_EQ(findings.Findings()[0].Text.En, "The name \"" + name + "\" cannot be used for a session.");
        EXPECT_EQ(ReadText(Paths().SessionFile), "\"A\"\r\n");
        EXPECT_EQ(List(), "");
    }
    EXPECT_TRUE(research::IsValidParkedSessionName("GITA D'ESTATE - 2"));
}

TEST_F(OtherSessions, AFailedRenameLeavesTheListNamingOnlyParkedSessions) {
    OpenSession("A");
    // A folder where the parked record would go: the rename fails (as it does for root too).
    fs::create_directories(ElencoAltreSessioni::ParkedSessionFile("MARE"));
    CollectedFindings findings;
    EXPECT_FALSE(ElencoAltreSessioni().SuspendCurrentSession("MARE"));
    EXPECT_EQ(ReadText(Paths().SessionFile), "\"A\"\r\n");
    EXPECT_EQ(ReadText(Paths().DiverListFile), "A divers\r\n");  // the divers stay with their open record
    // The name does not stay in the list without a parked record, and as it was the only one the
    // list file goes too.
    EXPECT_EQ(List(), "<none>");
    EXPECT_FALSE(fs::exists(Paths().NewSessionFile));
    ASSERT_FALSE(findings.Findings().empty());
    EXPECT_EQ(findings.Findings()[0].Text.En, "Rename file " + Paths().SessionFile + " not succeed.");

    // A parked record already there under the name is never replaced.
    fs::remove(ElencoAltreSessioni::ParkedSessionFile("MARE"));
    WriteText(ElencoAltreSessioni::ParkedSessionFile("MARE"), "\"old\"\r\n");
    EXPECT_FALSE(ElencoAltreSessioni().SuspendCurrentSession("MARE"));
    EXPECT_EQ(ReadText(ElencoAltreSessioni::ParkedSessionFile("MARE")), "\"old\"\r\n");
    EXPECT_EQ(ReadText(Paths().SessionFile), "\"A\"\r\n");
    // This refusal leaves MARE listed, because this time a parked record of that name exists.
    EXPECT_EQ(List(), "MARE\r\n");
}

// A parked session whose divers cannot come back (a divers list of something else is in their place) stays
// parked whole, still offered, rather than reopening with another session's divers.
TEST_F(OtherSessions, AResumeWhoseDiversCannotComeBackLeavesTheSessionParked) {
    OpenSession("A");
    ASSERT_TRUE(ElencoAltreSessioni().SuspendCurrentSession("MARE"));
    // Content is what blocks the resume: the empty divers list in ParkThenResume was simply
    // replaced.
    WriteText(Paths().DiverListFile, "left behind\r\n");
    research::State().ResumedSessionName.clear();
    choice = "MARE";
    CollectedFindings findings;
    ElencoAltreSessioni().OfferResume();
    ASSERT_EQ(offered.size(), 1u);
    // The record must not be open without its divers, so after the failure neither half is in the
    // open session's place.
    EXPECT_FALSE(fs::exists(Paths().SessionFile));
    EXPECT_EQ(ReadText(ElencoAltreSessioni::ParkedSessionFile("MARE")), "\"A\"\r\n");
    EXPECT_EQ(ReadText(ElencoAltreSessioni::ParkedDiversListFile("MARE")), "A divers\r\n");
    EXPECT_EQ(ReadText(Paths().DiverListFile), "left behind\r\n");
    EXPECT_EQ(List(), "MARE\r\n");
    EXPECT_EQ(research::State().ResumedSessionName, "");
    ASSERT_FALSE(findings.Findings().empty());
    EXPECT_EQ(findings.Findings()[0].Text.En,
              "Rename file " + ElencoAltreSessioni::ParkedDiversListFile("MARE") + " not succeed.");
}

TEST_F(OtherSessions, ShowOpenSessionsTellsTheNames) {
    OpenSession("A");
    ASSERT_TRUE(ElencoAltreSessioni().SuspendCurrentSession("MARE"));
    vcl::modal::Answer(vcl::mrOk);
    ElencoAltreSessioni().ShowOpenSessions();
    // Without the file the next object starts from an empty list, which leads to the other
    // message.
    fs::remove(Paths().OpenSessionListFile);
    vcl::modal::Answer(vcl::mrOk);
    ElencoAltreSessioni().ShowOpenSessions();
    ASSERT_EQ(vcl::modal::Records().size(), 2u);
    EXPECT_EQ(vcl::modal::Records()[0].text,
              "Altre sessioni che non sono state ancora completate:\nMARE\nDevi prima completare questa sessione "
              "oppure eliminarla per poter aprire una sessione non ancora completata.");
    EXPECT_EQ(vcl::modal::Records()[1].text, "Non ci sono altre sessioni non completate.");
}
