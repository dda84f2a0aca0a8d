/*
 * Checks the planning of dives for the groups of a session, run group by group through question
 * boxes. A group may be asked whether it joins the dive registered just before, and otherwise
 * whether it wants a new one; a new one goes through the dive-site dialog and the date picker. The
 * fixture replaces both dialogs with hooks that fill shared state as a user would, and queues the
 * answers to the boxes. Tests then compare the questions asked, the dives stored and the flags
 * left for the closing of the window.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DiverKeys.h"
#include "ResearchFixture.h"
#include "common/DateCheck.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "profile/computation/ProfileState.h"
#include "profile/simulation/PlannedDive.h"
#include "research/diver/Subacqueo.h"
#include "research/planning/Gruppo.h"
#include "research/planning/ImmersioneProgrammata.h"
#include "research/planning/SessionGroups.h"
#include "research/planning/SessionPlanning.h"
#include "research/session/Sessione.h"
#include "research/windows/SubForm.h"
#include "vcl/FileUtils.h"
#include "vcl/Forms.h"
#include "vcl/Modal.h"

using namespace common;
using namespace profile;
using namespace research;

namespace {

// Holds the simulated user: the dive site to enter, the answers to give, and a log of questions,
// picker calls and dialog resets.
class SessionPlanningTest : public ResearchTest {
protected:
    void SetUp() override {
        ResearchTest::SetUp();
        session = Sessione().SessionFolder;
        ASSERT_FALSE(session.empty());
        // The dive-site dialog and the picker as the user fills them: the site and limits of `site`.
        PlanningDialogs().ResetDiveSite = [this] {
            ++resets;
            Planning().DiveSiteResult.DepthText = "0 mt";
            Planning().DiveSiteResult.TimeText = "0 min";
        };
        // The hook reads the site when the dialog opens, not at set-up, so a test may change the
        // depth or time afterwards. The limits go both to the texts with units and to the numeric
        // fields of the profile state.
        PlanningDialogs().ShowDiveSite = [this] {
            DiveSiteValues& r = Planning().DiveSiteResult;
            r.Place = site.place;
            r.DepthText = std::to_string(site.depth) + " mt";
            r.TimeText = std::to_string(site.time) + " min";
            profile::State().Dialog.DiveSiteResult.Depth = static_cast<float>(site.depth);
            profile::State().Dialog.DiveSiteResult.Time = static_cast<float>(site.time);
        };
        // Notes at the moment of opening whether the chosen start equals the default one, then
        // supplies the file name base that becomes the date and time of the planned dive.
        ShowDateTimePicker = [this](const std::string& key, bool) {
            const shared::NewDiveDateTime& d = shared::State().NewDiveDateTime;
            pickerKeys.push_back(key);
            pickerOnDefaults.push_back(d.ChosenStartDate == d.DefaultStartDate &&
                                       d.ChosenStartTime == d.DefaultStartTime);
            profile::State().Main.NewDiveFileNameBase = "2024-07-01 10-00-00";
        };
    }
    // The hooks capture this fixture and are global, so they are emptied before it is destroyed.
    void TearDown() override {
        ShowDateTimePicker = nullptr;
        PlanningDialogs() = PlanningDialogHooks();
        ResearchTest::TearDown();
    }

    // AddDiver is given no key, so the diver has to be stored first. New divers enter group 1.
    static void Enrol(const std::string& key) {
        StoreDiverNamedByKey(key);
        Gruppo(1).AddDiver();
    }
    // Group 1 holds A, group 2 B and group 3 C.
    static void ThreeGroups() {
        Enrol(kA);
        Enrol(kB);
        Enrol(kC);
        // An entry is the diver's present group in three digits, a space and the key. Each call
        // moves the named diver out of group 1 into a new group, so the order of the calls gives B
        // number 2 and C number 3.
        CreateGroupFromEntries({"001 " + kB});
        CreateGroupFromEntries({"001 " + kC});
        ASSERT_EQ(Sessione{Sessione::OpenOnly{}}.GroupCount, 3);
    }
    // The answers to the boxes, in order: true for OK; every text asked is kept.
    void Answer(const std::vector<bool>& answers) {
        for (const bool ok : answers)
            vcl::modal::Script([this, ok](vcl::ModalRequest& r) {
                asked.push_back(r.text);
                return ok ? vcl::mrOk : vcl::mrCancel;
            });
    }
    // The diver keys stand behind the fixed fields of the table: diver i is at
    // kPlannedDiveFieldCount + i, for i from 0 to DiverCount - 1. A dive without divers gives an
    // empty vector.
    static std::vector<std::string> DiversOf(int dive) {
        ImmersioneProgrammata d(dive);
        std::vector<std::string> keys;
        for (int i = 0; i < d.DiverCount; ++i)
            keys.push_back(d.table.values[static_cast<std::size_t>(kPlannedDiveFieldCount + i)]);
        return keys;
    }
    // A new Sessione is opened for each count, so no object held by the test can supply an
    // outdated number.
    static int PlannedDives() { return Sessione{Sessione::OpenOnly{}}.PlannedDiveCount; }

    // The defaults are enough for a dive to be registered; a test changes just the value it is
    // about.
    struct Site {
        const char* place = "SECCA";
        int depth = 30;
        int time = 40;
    } site;
    std::string session;
    std::vector<std::string> asked;
    std::vector<std::string> pickerKeys;
    std::vector<bool> pickerOnDefaults;
    int resets = 0;
};

TEST_F(SessionPlanningTest, ThreeGroupsShareOneDiveAndTheThirdIsLeftOut) {
    ThreeGroups();
    shared::NewDiveDateTime& d = shared::State().NewDiveDateTime;
    // Moves the chosen date three days off the default. The picker log can then read true only if
    // planning restores the defaults before it opens the picker.
    d.ChosenStartDate = d.DefaultStartDate + 3;  // an earlier planning's choice
    CollectedFindings findings;
    // Group 1: a new dive; group 2: the same dive; group 3: neither.
    Answer({true, true, false, false});
    const PlanningRun run = PlanDiveForEachGroup();
    EXPECT_TRUE(run.CloseWindow);
    EXPECT_EQ(run.Registered, 1);
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[0], NewDiveQuestion("001", "ALFA BETA"));
    // The question continues after this point, so its first 89 bytes are compared, up to the start
    // of the second paragraph.
    EXPECT_EQ(asked[0].substr(0, 89),
              "Vuoi programmare ora una nuova immersione per il gruppo 001 composto da ALFA BETA?\n\nLa pr");
    EXPECT_EQ(asked[1],
              "Vuoi registrare la stessa immersione programmata anche per il gruppo 002 composto da GAMMA DELTA?");
    EXPECT_EQ(asked[2], SameDiveQuestion("003", "EPSILON ZETA"));
    EXPECT_EQ(asked[3], NewDiveQuestion("003", "EPSILON ZETA"));
    EXPECT_EQ(PlannedDives(), 1);
    EXPECT_EQ(DiversOf(1), (std::vector<std::string>{kA, kB}));
    EXPECT_EQ(ImmersioneProgrammata(1).DiveDateTime, "2024-07-01 10-00-00");
    EXPECT_EQ(ImmersioneProgrammata(1).MaxDepth, 30);
    // One picker call and one reset for two groups: joining an existing dive opens neither dialog.
    EXPECT_EQ(pickerKeys, (std::vector<std::string>{"DataDiInizioImmersione"}));
    EXPECT_EQ(pickerOnDefaults, (std::vector<bool>{true}));
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(Planning().PlannedDiveJustRegistered);
    EXPECT_TRUE(research::State().Closing.DivePlannedInWindow);
    EXPECT_TRUE(research::State().Diver.GroupDivePlanningStarted);
    EXPECT_FALSE(SessionPlanning().SkipClosingAfterPlanning);
}

TEST_F(SessionPlanningTest, CancelForEveryGroupRegistersNothingAndOpensNoDialog) {
    ThreeGroups();
    CollectedFindings findings;
    // Three answers suffice. As long as no dive is registered there is nothing to share, so each
    // group gets just the question about a new dive.
    Answer({false, false, false});
    const PlanningRun run = PlanDiveForEachGroup();
    EXPECT_EQ(asked,
              (std::vector<std::string>{NewDiveQuestion("001", "ALFA BETA"), NewDiveQuestion("002", "GAMMA DELTA"),
                                        NewDiveQuestion("003", "EPSILON ZETA")}));
    EXPECT_EQ(run.Registered, 0);
    EXPECT_TRUE(run.CloseWindow);
    EXPECT_EQ(PlannedDives(), 0);
    EXPECT_EQ(resets, 0);
    EXPECT_TRUE(pickerKeys.empty());
    EXPECT_FALSE(research::State().Closing.DivePlannedInWindow);
    EXPECT_FALSE(SessionPlanning().SkipClosingAfterPlanning);
}

TEST_F(SessionPlanningTest, ABottomTimeOfZeroMinutesRegistersNothing) {
    Enrol(kA);
    // The depth stays at 30, so the missing time alone is enough to refuse the dive.
    site.time = 0;
    CollectedFindings findings;
    // The first OK accepts the new dive, the second closes the notice about insufficient data.
    Answer({true, true});
    const PlanningRun run = PlanDiveForEachGroup();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1],
              "I dati forniti non sono sufficienti per programmare una nuova immersione.\n\nOccorre fornire "
              "almeno la profondità massima ed il tempo di fondo previsti.");
    EXPECT_EQ(run.Registered, 0);
    EXPECT_TRUE(run.CloseWindow);
    EXPECT_EQ(PlannedDives(), 0);
    EXPECT_FALSE(vcl::FileExists(session + "/Immersione programmata 001.txt"));
    // This flag separates the refused dive from plain declining, where it stays false although
    // nothing is registered either.
    EXPECT_TRUE(SessionPlanning().SkipClosingAfterPlanning);
    EXPECT_FALSE(research::State().Closing.DivePlannedInWindow);
    EXPECT_FALSE(Planning().PlannedDiveJustRegistered);
}

TEST_F(SessionPlanningTest, AGroupWithoutMembersIsSkippedAndTheNextIsAskedForANewDive) {
    Enrol(kA);
    Enrol(kB);
    // Both divers leave group 1, which stays in the count as an empty group, hence 2 below.
    CreateGroupFromEntries({"001 " + kA, "001 " + kB});
    ASSERT_EQ(Sessione{Sessione::OpenOnly{}}.GroupCount, 2);
    CollectedFindings findings;
    // One answer, since the empty group raises no box. Group 2 is asked about a new dive because
    // group 1 left none to share.
    Answer({false});
    const PlanningRun run = PlanDiveForEachGroup();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], NewDiveQuestion("002", "ALFA BETA e GAMMA DELTA"));
    EXPECT_TRUE(pickerKeys.empty());
    EXPECT_EQ(resets, 0);
    EXPECT_TRUE(run.CloseWindow);
    // A question alone doesn't set the flag; in the first test, where a dive was accepted, it is
    // true.
    EXPECT_FALSE(research::State().Diver.GroupDivePlanningStarted);
}

TEST_F(SessionPlanningTest, ASecondNewDiveIsOfferedToTheGroupsAfterIt) {
    ThreeGroups();
    CollectedFindings findings;
    // Group 1 new; group 2 refuses the same dive and gets a new one; group 3 joins the second.
    Answer({true, false, true, true});
    const PlanningRun run = PlanDiveForEachGroup();
    EXPECT_EQ(run.Registered, 2);
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[2], NewDiveQuestion("002", "GAMMA DELTA"));
    EXPECT_EQ(asked[3], SameDiveQuestion("003", "EPSILON ZETA"));
    EXPECT_EQ(PlannedDives(), 2);
    EXPECT_EQ(DiversOf(1), (std::vector<std::string>{kA}));
    EXPECT_EQ(DiversOf(2), (std::vector<std::string>{kB, kC}));
}

TEST_F(SessionPlanningTest, WhileAPlannedProfileIsMadeThePlanningIsHandedBack) {
    Enrol(kA);
    // With this mode on, the call asks nothing. It turns the mode off, marks the planning as
    // deferred and reports a restart, although group 1 has a diver who would otherwise be asked.
    profile::State().PlannedDiveMode = true;
    const PlanningRun run = PlanDiveForEachGroup();
    EXPECT_TRUE(run.Restarted);
    EXPECT_TRUE(run.CloseWindow);
    EXPECT_FALSE(profile::State().PlannedDiveMode);
    EXPECT_TRUE(research::State().Closing.PlanDiveDeferred);
    EXPECT_EQ(PlannedDives(), 0);
    EXPECT_TRUE(vcl::modal::Records().empty());
}

TEST_F(SessionPlanningTest, EnglishAndFrenchQuestions) {
    // Language index 1 gives the English texts and 2 the French ones.
    shared::State().Language.LanguageIndex = 1;
    EXPECT_EQ(SameDiveQuestion("002", "X Y"), "Do you want to use this planned dive for the group 002 (X Y)?");
    EXPECT_EQ(InsufficientPlanningDataText(),
              "The entered data is not sufficient to program a new dive.\n\nIt is "
              "necessary to insert the maximum depth and the bottom time expected.");
    shared::State().Language.LanguageIndex = 2;
    EXPECT_EQ(SameDiveQuestion("002", "X Y"),
              "Voulez-vous enregistrer la meme plongée programmée également pour le groupe 002 composé de X Y?");
    const std::string start =
        "Voulez-vous programmer maintenant une nouvelle plongée pour le groupe 002 composé de X Y?\n\n";
    EXPECT_EQ(NewDiveQuestion("002", "X Y").substr(0, start.size()), start);
}

TEST_F(SessionPlanningTest, TheWindowsCommandClosesItOnceTheGroupsWereAsked) {
    Enrol(kA);
    vcl::Application().CreateForm(SubForm);
    CollectedFindings findings;
    // The question is declined, and the window must close all the same: closing depends on the
    // groups having been asked, not on a dive being registered.
    Answer({false});
    SubForm->Programmaunanuovaimmersione1.Click();
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_FALSE(SubForm->Visible());
    // Deleted here because this fixture, unlike some others, doesn't create or remove the form
    // itself.
    delete SubForm;
    SubForm = nullptr;
}

}  // namespace
