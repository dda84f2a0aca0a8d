/*
 * Checks how divers move between a session's numbered groups, first through the planning functions
 * and then through the handlers of the diver window. Tests that store divers put them in group 1,
 * regroup them, and read the result back from the session, the group records and each diver. A
 * diver travels as an entry made of a three-digit group number, a space and the key.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DiverKeys.h"
#include "ResearchFixture.h"
#include "common/SharedState.h"
#include "research/diver/Subacqueo.h"
#include "research/planning/Gruppo.h"
#include "research/planning/SessionGroups.h"
#include "research/records/RecordLine.h"
#include "research/session/Sessione.h"
#include "research/windows/SubForm.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/Forms.h"
#include "vcl/StringList.h"

using namespace common;
using namespace research;

namespace {

class SessionGroups : public ResearchTest {
protected:
    void SetUp() override {
        ResearchTest::SetUp();
        session = Sessione().SessionFolder;
        ASSERT_FALSE(session.empty());
    }

    // Stores a new diver and puts him in group 1, as adding a diver does.
    static void Enrol(const std::string& key) {
        // Storing comes first: AddDiver takes no key, so the new diver must already be in place.
        StoreDiverNamedByKey(key);
        Gruppo(1).AddDiver();
    }
    static std::string GroupOf(const std::string& key) {
        // CurrentDiverGroup takes no key, so the diver is made current here. He stays current
        // afterwards, which matters to any later step that works on the current diver.
        shared::State().CurrentDiverSlots.DiverKey = key;
        return CurrentDiverGroup();
    }
    static std::string FirstLine(const std::string& path) {
        std::string text;
        ReadRecordText(path, RecordTake::FirstLine, text);
        return text;
    }
    std::vector<std::string> ListEntries() const {
        vcl::TStringList l;
        l.LoadFromFile(session + "/Elenco dei gruppi di sub.txt");
        l.Sort();
        std::vector<std::string> lines;
        for (int i = 0; i < l.Count(); ++i)
            lines.push_back(l[i]);
        return lines;
    }
    // Opens the session anew at each call, so the count is what earlier steps stored and not a
    // value kept by the fixture.
    static int GroupCount() { return Sessione{Sessione::OpenOnly{}}.GroupCount; }

    std::string session;
};

TEST_F(SessionGroups, CheckedDiversOfTwoGroupsMakeAThirdGroup) {
    Enrol(kA);
    Enrol(kB);
    Enrol(kC);
    // C goes into a second group first.
    CreateGroupFromEntries({"001 " + kC});
    ASSERT_EQ(GroupCount(), 2);
    // Each entry carries the diver's present group: C was moved above, hence 002, while A and B
    // are still in 001.
    EXPECT_EQ(CreateGroupFromEntries({"001 " + kA, "001 " + kB, "002 " + kC}), 3);
    EXPECT_EQ(GroupCount(), 3);
    EXPECT_EQ(Gruppo(3).MemberCount, 3);
    EXPECT_NE(FirstLine(session + "/Gruppo 003.txt").find("\t3\t" + kA + "\t" + kB + "\t" + kC), std::string::npos)
        << FirstLine(session + "/Gruppo 003.txt");
    // Both older groups are now empty, yet the count stays at 3: emptying a group does not free
    // its number.
    EXPECT_EQ(Gruppo(1).MemberCount, 0);
    EXPECT_EQ(Gruppo(2).MemberCount, 0);
    for (const std::string& key : {kA, kB, kC})
        EXPECT_EQ(GroupOf(key), "003") << key;
    EXPECT_EQ(ListEntries(), (std::vector<std::string>{"003 " + kA, "003 " + kC, "003 " + kB}));
}

TEST_F(SessionGroups, NoCheckedDiverGivesTheNumberBackAndLeavesItsEmptyRecord) {
    Enrol(kA);
    // A result of 0 means no group was made. The count is 1 again, but the record of group 2 stays
    // on disk without members, so a record file alone does not prove that its group counts.
    EXPECT_EQ(CreateGroupFromEntries({}), 0);
    EXPECT_EQ(GroupCount(), 1);
    EXPECT_TRUE(vcl::FileExists(session + "/Gruppo 002.txt"));
    EXPECT_EQ(Gruppo(2).MemberCount, 0);
    EXPECT_EQ(GroupOf(kA), "001");
}

TEST_F(SessionGroups, SubmenuOffersEveryOtherGroup) {
    struct Case {
        int groups, own;
        std::vector<std::string> offered;
    };
    const Case cases[] = {
        {4, 2, {"001", "003", "004"}},
        {2, 1, {"002"}},
        {1, 1, {}},
        {16,
         1,
         {"002", "003", "004", "005", "006", "007", "008", "009", "010", "011", "012", "013", "014", "015", "016"}},
        // A diver whose group number is unreadable is offered every group.
        {3, 0, {"001", "002", "003"}}};
    for (const Case& c : cases) {
        const GroupMenuNumberTable numbers = GroupMenuNumbersFor(c.groups, c.own);
        // Offered numbers fill the table from the front and the remaining places hold "0": with 4
        // groups and own group 2, places 0 to 2 hold 001, 003 and 004.
        for (std::size_t k = 0; k < numbers.size(); ++k)
            EXPECT_EQ(numbers[k], k < c.offered.size() ? c.offered[k] : "0") << c.groups << "/" << c.own << " " << k;
    }
}

TEST_F(SessionGroups, TreeLinesOnlyForGroupsWithEntries) {
    EXPECT_EQ(GroupsTreeLines({"001 " + kA, "001 " + kB, "003 " + kC}),
              (std::vector<std::string>{"Gruppo001", "Gruppo003"}));
    EXPECT_TRUE(GroupsTreeLines({}).empty());
}

class SessionGroupsWindow : public SessionGroups {
protected:
    void SetUp() override {
        SessionGroups::SetUp();
        vcl::Application().CreateForm(SubForm);
    }
    void TearDown() override {
        delete SubForm;
        SubForm = nullptr;
        SessionGroups::TearDown();
    }
    // The key starts at position 4 of an entry, after three digits and a space. A key that is not
    // listed marks nothing, so the list must be refreshed first.
    void Check(const std::string& key) {
        vcl::TCheckListBox& list = SubForm->CheckListBoxSub;
        for (int i = 0; i < list.Items().Count(); ++i)
            if (list.Items()[i].substr(4) == key)
                list.SetChecked(i, true);
    }
    std::vector<std::string> Offered() {
        std::vector<std::string> captions;
        for (const vcl::TMenuItem& item : SubForm->p5s)
            if (item.Visible())
                captions.push_back(item.Caption());
        return captions;
    }
};

TEST_F(SessionGroupsWindow, TwoDiversMakeGroupTwoAndOneGoesBackThroughTheSubmenu) {
    Enrol(kA);
    Enrol(kB);
    Enrol(kC);
    SubForm->RefreshDiverList();
    Check(kB);
    Check(kC);
    SubForm->Creaungruppoconisubselezionati1Click(SubForm);
    EXPECT_EQ(GroupCount(), 2);
    EXPECT_EQ(GroupOf(kB), "002");
    EXPECT_EQ(GroupOf(kC), "002");
    ASSERT_EQ(SubForm->CheckListBoxSub.Items().Count(), 3);
    EXPECT_EQ(SubForm->CheckListBoxSub.Items()[0], "001 " + kA);

    // B and C were both checked before the group was made. Checking B is enough here only because
    // making the group cleared those marks; with two checked, nothing would be offered.
    Check(kB);
    SubForm->Cambiailgruppoalsubselezionato1Click(SubForm);
    EXPECT_EQ(Offered(), (std::vector<std::string>{"001"}));
    EXPECT_EQ(SubForm->GroupMenuNumbers[0], "001");
    EXPECT_EQ(SubForm->GroupMenuNumbers[1], "0");
    std::string tree;
    ASSERT_TRUE(vcl::ReadFileBytes(session + "/Albero dei gruppi di sub.txt", tree));
    EXPECT_EQ(tree, "Gruppo001\r\nGruppo002\r\n");
    // Opening the submenu reloaded the list: the marks are gone, the move still takes the checked diver.
    EXPECT_FALSE(SubForm->CheckListBoxSub.Checked(0));
    // Items count from 1 but GroupMenuNumbers from 0: item 1 stands for the 001 in place 0, item 2
    // for the "0" in place 1.
    SubForm->p5sClick(1);
    EXPECT_EQ(GroupOf(kB), "001");
    EXPECT_EQ(Gruppo(2).MemberCount, 1);
    // An item standing for no group does nothing.
    SubForm->p5sClick(2);
    EXPECT_EQ(GroupOf(kB), "001");
}

TEST_F(SessionGroupsWindow, SubmenuIsNotPreparedUnlessExactlyOneDiverIsChecked) {
    Enrol(kA);
    Enrol(kB);
    // With a second group in place, one checked diver would have somewhere to go, so the empty
    // submenu below is due to the two marks.
    CreateGroupFromEntries({"001 " + kB});
    SubForm->RefreshDiverList();
    Check(kA);
    Check(kB);
    SubForm->Cambiailgruppoalsubselezionato1Click(SubForm);
    EXPECT_TRUE(Offered().empty());
    EXPECT_FALSE(vcl::FileExists(session + "/Albero dei gruppi di sub.txt") &&
                 vcl::FileSize(session + "/Albero dei gruppi di sub.txt") > 0);
}

}  // namespace
