/*
 * Tests the planning side of a research session: groups of divers, planned dives, the divers'
 * counters and lists, and the session's counts and clean-up. The objects stand for text records:
 * building one creates or reads its file, and the tests often build a second one to see what was
 * stored. Input and results also pass through shared state, such as the current diver's key, the
 * selected divers and the dive site, which must be set before the object that uses them is built
 * or called. A planned dive goes from selection, through attaching a profile, to distribution
 * among its divers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "DiverKeys.h"
#include "ResearchFixture.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "import/roads/DiveFormServices.h"
#include "profile/simulation/PlannedDive.h"
#include "research/diver/Subacqueo.h"
#include "research/forms/ModuloImmersione.h"
#include "research/planning/DiverSelection.h"
#include "research/planning/Gruppo.h"
#include "research/planning/ImmersioneProgrammata.h"
#include "research/records/RecordLine.h"
#include "research/records/ResearchState.h"
#include "research/session/Sessione.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace common;
using namespace profile;
using namespace research;

namespace {

// Points the stored-profiles list into the data folder and keeps the session's folder. The
// assertion matters: with an empty folder name the tests would build paths such as "/Gruppo
// 001.txt", at the root of the disk.
class Groups : public ResearchTest {
protected:
    void SetUp() override {
        ResearchTest::SetUp();
        // This is only the base name: the list for a depth puts its suffix before ".txt", so 30
        // metres gives "Elenco dei profili a 30 mt.txt".
        Paths().ProfileListFile = Paths().DataFolder + "/Elenco dei profili.txt";
        session = Sessione().SessionFolder;
        ASSERT_FALSE(session.empty());
    }

    // Subacqueo takes its diver from the shared key, so the key is set first. It stays set
    // afterwards, and later calls that act on the current diver will act on this one.
    static Subacqueo DiverOf(const std::string& key) {
        shared::State().CurrentDiverSlots.DiverKey = key;
        return Subacqueo();
    }
    static std::string FirstLine(const std::string& path) {
        std::string text;
        ReadRecordText(path, RecordTake::FirstLine, text);
        return text;
    }
    static std::vector<std::string> Lines(const std::string& path) {
        vcl::TStringList l;
        l.LoadFromFile(path);
        std::vector<std::string> lines;
        for (int i = 0; i < l.Count(); ++i)
            lines.push_back(l[i]);
        return lines;
    }
    // Keeps a file a test wrote for record-dump and the reviewer.
    static void KeepArtifact(const std::string& path, const std::string& name) {
        const std::filesystem::path folder = std::filesystem::path(ArtifactDir()) / "records";
        std::filesystem::create_directories(folder);
        // Without the overwrite option the copy would fail on a second run that finds the file of
        // the first.
        std::filesystem::copy_file(path, folder / name, std::filesystem::copy_options::overwrite_existing);
    }
    // AddDiver takes the diver from the shared key, so the order of `keys` becomes the order in
    // the group, and the last key remains the current diver.
    void AddMembers(Gruppo& g, const std::vector<std::string>& keys) {
        for (const std::string& key : keys) {
            shared::State().CurrentDiverSlots.DiverKey = key;
            g.AddDiver();
        }
    }

    std::string session;
};

}  // namespace

TEST_F(Groups, ANewGroupIsCreatedEmptyAndMembersJoinInOrder) {
    Gruppo g(2);
    const std::string file = session + "/Gruppo 002.txt";
    EXPECT_EQ(g.RecordFile, file);
    // A group's line is separated by tabs: the number in three digits, a time of 19 characters,
    // the member count and then the members' keys.
    EXPECT_TRUE(std::regex_match(FirstLine(file), std::regex("002\t\\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d\t0")))
        << FirstLine(file);
    EXPECT_EQ(Selection().SelectedDiverCount, "0");
    StoreDiverNamedByKey(kA);
    StoreDiverNamedByKey(kB);
    AddMembers(g, {kA, kB});
    EXPECT_TRUE(std::regex_match(FirstLine(file), std::regex("002\t[-0-9 ]{19}\t2\t" + kA + "\t" + kB)))
        << FirstLine(file);
    KeepArtifact(file, "Gruppo 002.txt");
    // Each member's record holds the group; his line moved to the end of the session's group list.
    EXPECT_EQ(research::State().Diver.CurrentListEntry, "002 " + kB);
    EXPECT_EQ(DiverOf(kA).DataBlock[0], "002");
    EXPECT_EQ(Lines(session + "/Elenco dei gruppi di sub.txt"), (std::vector<std::string>{"002 " + kA, "002 " + kB}));
    // Built again, the group keeps its time and gives its member count.
    const std::string stored = FirstLine(file);
    Gruppo again(2);
    EXPECT_EQ(FirstLine(file), stored);
    EXPECT_EQ(Selection().SelectedDiverCount, "2");
}

TEST_F(Groups, RemovingTheFirstMiddleLastOrOnlyMember) {
    struct Case {
        std::vector<std::string> members;
        std::string removed;
        std::string tail;  // what follows the count
        const char* count;
    };
    const Case cases[] = {{{kA, kB, kC}, kA, "\t" + kB + "\t" + kC, "2"},
                          {{kA, kB, kC}, kB, "\t" + kA + "\t" + kC, "2"},
                          {{kA, kB, kC}, kC, "\t" + kA + "\t" + kB, "2"},
                          {{kA}, kA, "", "0"},
                          // Not a member: the group stays as it is.
                          {{kA, kB}, kC, "\t" + kA + "\t" + kB, "2"}};
    int number = 1;
    for (const Case& c : cases) {
        // A number of its own gives each case a new file, so no members are left over from the
        // case before.
        Gruppo g(number);
        AddMembers(g, c.members);
        shared::State().CurrentDiverSlots.DiverKey = c.removed;
        g.RemoveDiver();
        const std::string line = FirstLine(g.RecordFile);
        // The stored time is not known beforehand, so it is cut from the line itself: the number
        // and a tab take 4 characters, the time the next 19.
        const std::string expected = g.GroupNumber + "\t" + line.substr(4, 19) + "\t" + c.count + c.tail;
        EXPECT_EQ(line, expected) << number;
        EXPECT_EQ(Gruppo(number).MemberCount, std::stoi(c.count)) << number;
        ++number;
    }
}

// Planning counts a group's divers from its list: a diver is listed once, and a list an earlier version wrote
// with him twice loses every entry of him when he leaves.
TEST_F(Groups, AMemberIsListedOnceAndLeavesWhole) {
    Gruppo g(1);
    // The third key repeats the first and is passed over, which leaves a count of 2.
    AddMembers(g, {kA, kB, kA});
    EXPECT_EQ(FirstLine(g.RecordFile), "001\t" + FirstLine(g.RecordFile).substr(4, 19) + "\t2\t" + kA + "\t" + kB);
    // The doubled entry is written by hand, since AddDiver would not add it. Removing kA takes out
    // both of his entries, and the count falls from 3 to 1.
    ASSERT_TRUE(
        vcl::WriteFileAtomic(g.RecordFile, "001\t2020-01-01 10-00-00\t3\t" + kA + "\t" + kB + "\t" + kA + "\r\n"));
    shared::State().CurrentDiverSlots.DiverKey = kA;
    Gruppo(1).RemoveDiver();
    const std::string line = FirstLine(g.RecordFile);
    EXPECT_EQ(line, "001\t" + line.substr(4, 19) + "\t1\t" + kB);
}

TEST_F(Groups, MemberNamesJoinedInEachLanguage) {
    Gruppo one(1), two(2), three(3);
    AddMembers(one, {kA});
    AddMembers(two, {kA, kB});
    AddMembers(three, {kA, kB, kC});
    // Rows follow the language index (Italian, English, French), columns the size of the group.
    // Two names are joined by the language's word for "and", three by commas alone.
    const char* expected[3][3] = {{"ALFA BETA", "ALFA BETA e GAMMA DELTA", "ALFA BETA, GAMMA DELTA, EPSILON ZETA"},
                                  {"ALFA BETA", "ALFA BETA and GAMMA DELTA", "ALFA BETA, GAMMA DELTA, EPSILON ZETA"},
                                  {"ALFA BETA", "ALFA BETA et GAMMA DELTA", "ALFA BETA, GAMMA DELTA, EPSILON ZETA"}};
    for (int language = 0; language < 3; ++language) {
        shared::State().Language.LanguageIndex = language;
        Gruppo* groups[] = {&one, &two, &three};
        for (int n = 0; n < 3; ++n) {
            // JoinMemberNames also loads the members into the shared selection, which the next
            // checks read: for the group of n + 1 members, slot n holds the last one.
            groups[n]->JoinMemberNames();
            EXPECT_EQ(Planning().PlannedDiversText, expected[language][n]) << language << " " << n;
            EXPECT_EQ(Selection().SelectedDiverCount, std::to_string(n + 1));
            EXPECT_EQ(Selection().SelectedDiverKeys[static_cast<std::size_t>(n)], n == 0 ? kA : n == 1 ? kB : kC);
        }
    }
    shared::State().Language.LanguageIndex = 0;
}

TEST_F(Groups, TailsStopAt124MembersAnd113PlannedDivers) {
    // A group of 124 members refuses one more; the line is never written past value 126.
    std::string line = "001\t2016-02-01 10-30-45\t124";
    // Number, time and count come first, at indexes 0 to 2, so 124 members fill indexes 3 to 126.
    for (int i = 0; i < kMaxGroupMembers; ++i)
        line += "\tSUB " + std::to_string(i) + " 1970-01-01";
    WriteRecordFile(session + "/Gruppo 001.txt", line);
    CollectedFindings found;
    Gruppo g(1);
    shared::State().CurrentDiverSlots.DiverKey = kA;
    g.AddDiver();
    EXPECT_EQ(FirstLine(g.RecordFile), line);
    ASSERT_EQ(found.Findings().size(), 1u);
    EXPECT_EQ(found.Findings()[0].Text.It, "Il gruppo ha già 124 sub.");
    EXPECT_EQ(found.Findings()[0].Text.En, "The group already has 124 divers.");
    EXPECT_EQ(found.Findings()[0].Text.Fr, "Le groupe a déjà 124 plongeurs.");

    // A planned dive takes 113 divers, then refuses further selections whole.
    DiverSelection& s = Selection();
    // One short of the limit. In a planned dive's record 14 values stand before the first diver,
    // so 113 divers end at index 126, as in a full group.
    s.SelectedDiverCount = "112";
    for (int i = 0; i < 112; ++i)
        s.SelectedDiverKeys[static_cast<std::size_t>(i)] = "SUB " + std::to_string(i) + " 1970-01-01";
    ImmersioneProgrammata dive(1);
    EXPECT_EQ(dive.DiverCount, 112);
    s.SelectedDiverCount = "1";
    s.SelectedDiverKeys[0] = kA;
    dive.AddSelectedDivers();
    EXPECT_EQ(ImmersioneProgrammata(1).DiverCount, 113);
    const std::string full = FirstLine(dive.RecordFile);
    dive.AddSelectedDivers();
    EXPECT_EQ(FirstLine(dive.RecordFile), full);
    ASSERT_EQ(found.Findings().size(), 2u);
    EXPECT_EQ(found.Findings()[1].Text.It, "L'immersione programmata ha già 113 sub.");
    EXPECT_EQ(found.Findings()[1].Text.En, "The planned dive already has 113 divers.");
    EXPECT_EQ(found.Findings()[1].Text.Fr, "La plongée programmée a déjà 113 plongeurs.");
    // A new planned dive of 114 selected divers holds none of them.
    s.SelectedDiverCount = "114";
    // One diver too many rejects the whole selection instead of cutting it to 113, and it adds the
    // third message.
    EXPECT_EQ(ImmersioneProgrammata(2).DiverCount, 0);
    EXPECT_EQ(found.Findings().size(), 3u);
}

TEST_F(Groups, SetGroupMovesTheDiversLineToTheEnd) {
    StoreDiverNamedByKey(kA);
    const std::string list = session + "/Elenco dei gruppi di sub.txt";
    // The first pass starts with the diver's line in the list, the second with it missing; both
    // must end with the same list.
    for (const bool listed : {true, false}) {
        WriteText(list, listed ? "001 " + kA + "\r\n001 " + kB + "\r\n" : "001 " + kB + "\r\n");
        Subacqueo d = DiverOf(kA);
        d.SetGroup("002");
        // A list that lacks the diver's line loses nothing.
        EXPECT_EQ(Lines(list), (std::vector<std::string>{"001 " + kB, "002 " + kA})) << listed;
        EXPECT_EQ(research::State().Diver.CurrentListEntry, "002 " + kA);
        EXPECT_EQ(DiverOf(kA).DataBlock[0], "002");
        // Puts the diver back into group 001, because his record is kept between the passes and
        // would otherwise hold 002 already.
        d.SetGroup("001");
    }
}

TEST_F(Groups, DiveCountersStopAtZero) {
    StoreDiverNamedByKey(kA);
    struct Case {
        const char* stored;
        void (Subacqueo::*change)();
        std::size_t slot;
        const char* expected;
    };
    // An empty slot counts as zero, so one increment gives "1". A decrement at "0" stays at "0"
    // and does not go negative.
    const Case cases[] = {{"0", &Subacqueo::DecrementDiveCount, 1, "0"},
                          {"3", &Subacqueo::DecrementDiveCount, 1, "2"},
                          {"", &Subacqueo::IncrementDiveCount, 1, "1"},
                          {"0", &Subacqueo::DecrementDoneDiveCount, 2, "0"},
                          {"", &Subacqueo::IncrementDoneDiveCount, 2, "1"}};
    for (const Case& c : cases) {
        Subacqueo d = DiverOf(kA);
        d.DataBlock[c.slot] = c.stored;
        // The slot is written directly, so the change flag is set by hand before Save.
        d.Changed = true;
        d.Save();
        (d.*c.change)();
        // No Save follows the call: reading the diver anew shows that the counter method stored
        // the result itself.
        EXPECT_EQ(DiverOf(kA).DataBlock[c.slot], c.expected) << c.stored;
    }
}

TEST_F(Groups, DepthListSuffixAndStoredProfilesListName) {
    // The number is padded to three places, so 5 has two blanks before it and 120 follows the "a"
    // directly.
    EXPECT_EQ(DepthListSuffixOf(5), " a  5 mt");
    EXPECT_EQ(DepthListSuffixOf(30), " a 30 mt");
    EXPECT_EQ(DepthListSuffixOf(120), " a120 mt");
    // The texts are set first because the constructor takes the numbers out of them: "30 mt" gives
    // 30 and "40 min" gives 40.
    Planning().DiveSiteResult.DepthText = "30 mt";
    Planning().DiveSiteResult.TimeText = "40 min";
    const ImmersioneProgrammata dive(1);
    EXPECT_EQ(dive.MaxDepth, 30);
    EXPECT_EQ(dive.MaxBottomTime, 40);
    EXPECT_EQ(dive.DepthAndTimeText, "a 30 mt per 40 min");
    EXPECT_EQ(Planning().PlannedProfileList, Paths().DataFolder + "/Elenco dei profili a 30 mt.txt");
    EXPECT_EQ(Planning().PlannedDiveNumber, "001");
}

TEST_F(Groups, APlannedDiveKeepsItsSelectionAndSite) {
    DiverSelection& s = Selection();
    s.SelectedDiverCount = "3";
    s.SelectedDiverKeys[0] = kA;
    s.SelectedDiverKeys[1] = kB;
    s.SelectedDiverKeys[2] = kC;
    DiveSiteValues& site = Planning().DiveSiteResult;
    site = DiveSiteValues{};
    site.Place = "Secca";
    site.Latitude = "41N";
    site.Longitude = "9E";
    site.Bearing = "270";
    site.AltitudeText = "0 mt";
    site.BarometerText = "1013 mbar";
    site.Landmarks = "faro";
    site.DepthText = "30 mt";
    site.TimeText = "40 min";
    // The temporary is built for its side effect alone: its constructor writes the selection and
    // the site into a new record.
    ImmersioneProgrammata(2);
    const std::string file = session + "/Immersione programmata 002.txt";
    RecordValues v{};
    LoadRecordFile(file, v, RecordLineForm::Unquoted, RecordTake::FirstLine);
    // Value 13 is the diver count and the keys follow from 14, so the third diver is at 14 + 2 =
    // 16.
    EXPECT_EQ(v[13], "3");
    EXPECT_EQ(v[14], kA);
    EXPECT_EQ(v[16], kC);
    KeepArtifact(file, "Immersione programmata 002.txt");
    // Emptying the shared site and selection proves that the values checked below come back from
    // the file.
    site = DiveSiteValues{};
    s.SelectedDiverCount.clear();
    ImmersioneProgrammata again(2);
    EXPECT_EQ(again.DiverCount, 3);
    EXPECT_EQ(site.Place, "Secca");
    EXPECT_EQ(site.Landmarks, "faro");
    EXPECT_EQ(site.TimeText, "40 min");
    // Appending adds the selection even when its divers are there already.
    s.SelectedDiverCount = "1";
    s.SelectedDiverKeys[0] = kA;
    again.AddSelectedDivers();
    // Three stored divers and one more selected make 4, because kA is counted twice.
    EXPECT_EQ(ImmersioneProgrammata(2).DiverCount, 4);
}

TEST_F(Groups, AttachedProfilesGoOnceIntoTheListOfTheirDepth) {
    Planning().DiveSiteResult.DepthText = "30 mt";
    Planning().DiveSiteResult.TimeText = "40 min";
    ImmersioneProgrammata dive(1);
    DiveSummaryTexts& s = Planning().CurrentDiveValues;
    // Distinct texts, v1, v2 and so on, make a value in the wrong place visible. The fields that
    // the line's readable beginning uses are then given real texts.
    for (int i = 0; i < StoredValueCount; ++i)
        StoredValue(s, i) = "v" + std::to_string(i + 1);
    s.MaxDepthText = "30.0";
    s.MaxDepthShownText = "30.0";
    s.BottomTimeText = "00:20";
    s.TankVolumeText = "15";
    s.DiveDateText = "2016-02-01";
    s.DiveStartTimeText = "10:30";
    Planning().CurrentZeviVazFile = Scratch("2016-02-01 10-30-00.gfs");
    std::string values;
    for (int i = 0; i < StoredValueCount; ++i)
        values += (i == 0 ? "\"" : "\t\"") + StoredValue(s, i) + "\"";
    const std::string list = Planning().PlannedProfileList;
    // Attached twice to show that a line already in the list is not added again.
    dive.AttachProfile();
    dive.AttachProfile();
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"30.0mt 00:20' 15lt 2016-02-01 10:30' " + values}));
    EXPECT_EQ(ImmersioneProgrammata(1).ProfileFile, Planning().CurrentZeviVazFile);
    // A typed site is stored among the saved sites; one chosen from them is not.
    EXPECT_EQ(std::count(UnsetHookCalls().begin(), UnsetHookCalls().end(), "StoreDiveSite"), 2);
    // With a saved site chosen, the third attachment makes no further StoreDiveSite call, so the
    // count stays at two.
    Selection().ChosenSavedSite = "Secca";
    dive.AttachProfile();
    EXPECT_EQ(std::count(UnsetHookCalls().begin(), UnsetHookCalls().end(), "StoreDiveSite"), 2);
    // French: "mt" with no blank; English: "ft ".
    shared::State().Language.LanguageIndex = 2;
    EXPECT_EQ(StoredProfileLineOfCurrentDive().substr(0, 12), "30.0mt00:20'");
    // The display part shows the depth in the unit it names; the values keep the metres.
    shared::State().Language.LanguageIndex = 1;
    s.MaxDepthShownText = "98.4";
    EXPECT_EQ(StoredProfileLineOfCurrentDive().substr(0, 13), "98.4ft 00:20'");
    s.MaxDepthShownText = "30.0";
    shared::State().Language.LanguageIndex = 0;
    // A profile taken from the stored ones adds no line.
    Planning().SimilarProfileLine = "chosen";
    // The new start time would give a different line, so it is the chosen stored profile, not the
    // check for duplicates, that keeps the list at one line.
    s.DiveStartTimeText = "11:00";
    dive.AttachProfile();
    EXPECT_EQ(Lines(list).size(), 1u);
}

TEST_F(Groups, AFullStoredProfilesListDropsItsOldestLineOnlyForANewOne) {
    Planning().DiveSiteResult.DepthText = "30 mt";
    ImmersioneProgrammata dive(1);
    const std::string list = Planning().PlannedProfileList;
    Planning().CurrentDiveValues.MaxDepthText = "30.0";
    Planning().CurrentDiveValues.MaxDepthShownText = "30.0";
    const std::string line = StoredProfileLineOfCurrentDive();
    std::string text = "FIRST LINE OF THE LIST, LONGER THAN THIRTY-SEVEN CHARACTERS\r\n";
    // The long first line and kStoredProfilesLimit - 2 short ones leave one place free; the last
    // line written in either pass fills the list to its limit.
    for (int i = 1; i < kStoredProfilesLimit - 1; ++i)
        text += "p" + std::to_string(i) + "\r\n";
    const std::string withLine = text + line + "\r\n";
    for (const bool present : {true, false}) {
        WriteText(list, present ? withLine : text + "last\r\n");
        CollectedFindings found;
        dive.AttachProfile();
        const std::vector<std::string> lines = Lines(list);
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(kStoredProfilesLimit)) << present;
        if (present) {
            EXPECT_TRUE(found.Findings().empty());
            EXPECT_EQ(lines.front().substr(0, 5), "FIRST");
            continue;
        }
        ASSERT_EQ(found.Findings().size(), 1u);
        // The message quotes the first 37 characters of the line that is dropped.
        EXPECT_EQ(found.Findings()[0].Text.It,
                  "Per poter aggiungere il nuovo profilo d'immersione è indispensabile cancellare il seguente "
                  "profilo:\n\nFIRST LINE OF THE LIST, LONGER THAN T");
        // The oldest line went from the front, p1 moved up and the new line stands last, so the
        // size stays at the limit.
        EXPECT_EQ(lines.front(), "p1");
        EXPECT_EQ(lines.back(), line);
    }
}

TEST_F(Groups, DistributionServesOnlyTheDiversTheDiveIsNewFor) {
    StoreDiverNamedByKey(kA);
    StoreDiverNamedByKey(kB);
    // The file's name is the dive's date and time; the list entry and the names of the divers'
    // profile and form repeat it.
    const std::string profile = Scratch("2016-02-01 10-30-00.gfs");
    WriteText(profile, "profile of the planned dive");
    DiverSelection& s = Selection();
    s.SelectedDiverCount = "2";
    s.SelectedDiverKeys[0] = kA;
    s.SelectedDiverKeys[1] = kB;
    ImmersioneProgrammata created(1);
    Planning().CurrentZeviVazFile = profile;
    // The profile's path goes into the dive's record, where the new object built for the
    // distribution finds it.
    created.AttachProfile();
    // Diver B holds the dive already, with a profile of his own.
    const Subacqueo b = DiverOf(kB);
    WriteText(b.PlannedDivesListFile, "2016-02-01 10-30-00\r\n");
    WriteText(b.DiverFolder + "/2016-02-01 10-30-00.gfs", "his own profile");
    UnsetHookCalls().clear();
    CollectedFindings found;
    ImmersioneProgrammata(1).DistributeToDivers();

    const Subacqueo a = DiverOf(kA);
    EXPECT_EQ(ReadText(a.DiverFolder + "/2016-02-01 10-30-00.gfs"), "profile of the planned dive");
    EXPECT_EQ(Lines(a.PlannedDivesListFile), std::vector<std::string>{"2016-02-01 10-30-00"});
    // Diver A's dive counter is now 1, while diver B's stays at 0 below because the dive was not
    // new for him.
    EXPECT_EQ(a.DataBlock[1], "1");
    EXPECT_EQ(ReadText(b.DiverFolder + "/2016-02-01 10-30-00.gfs"), "his own profile");
    EXPECT_EQ(Lines(b.PlannedDivesListFile), std::vector<std::string>{"2016-02-01 10-30-00"});
    EXPECT_EQ(DiverOf(kB).DataBlock[1], "0");
    // No form construction is installed in this test, so the request for diver A's form shows up
    // among the calls of unset hooks, with the form's path.
    EXPECT_EQ(std::count(UnsetHookCalls().begin(), UnsetHookCalls().end(),
                         "ModuloImmersione " + a.DiverFolder + "/2016-02-01 10-30-00.txt"),
              1);
    ASSERT_EQ(found.Findings().size(), 1u);
    EXPECT_EQ(found.Findings()[0].Text.En,
              "It exists already a dive with same the date and hour of programming (2016-02-01 10-30-00).\n\nIt is "
              "not therefore possible memorizzare this dive but you can add it of new with various date and hour.");
    EXPECT_EQ(shared::State().CurrentDiverSlots.DiverKey, kB);

    // A profile that is gone is told of, and nobody is served.
    vcl::DeleteFile(profile);
    ImmersioneProgrammata(1).DistributeToDivers();
    ASSERT_EQ(found.Findings().size(), 2u);
    EXPECT_EQ(found.Findings()[1].Text.It, "Non esiste il file " + profile);
}

// A planned dive's stops and residual values reach the new forms of its divers, through the form construction the
// program installs, and no form built after the distribution.
TEST_F(Groups, DistributionGivesTheNewFormsThePlannedStops) {
    // The hook builds a real form from the shared current file and returns its value 4, so the
    // distribution leaves a form file that can be loaded below.
    imports::DiveFormHooks().Build = [] { return ModuloImmersione(kCurrentDiveForm).values[4]; };
    StoreDiverNamedByKey(kA);
    const std::string profile = Scratch("2016-02-01 10-30-00.gfs");
    WriteText(profile, "profile of the planned dive");
    Selection().SelectedDiverCount = "1";
    Selection().SelectedDiverKeys[0] = kA;
    ImmersioneProgrammata created(1);
    Planning().CurrentZeviVazFile = profile;
    created.AttachProfile();
    DiveSummaryTexts& planned = Planning().CurrentDiveValues;
    planned.DeepStopDepth = "12,5";
    planned.SafetyStopDepth = "5";
    planned.SafetyStopMinutes = "3";
    planned.ResidualCoefficientText = "D";
    planned.ExtraMinutesText = "17";
    ImmersioneProgrammata(1).DistributeToDivers();

    const Subacqueo a = DiverOf(kA);
    // A separate form loads the file, so the values checked were saved and not merely held in
    // memory.
    ModuloImmersione form;
    form.SetFormFile(a.DiverFolder + "/2016-02-01 10-30-00.txt");
    ASSERT_TRUE(vcl::FileExists(form.FormFile));
    form.Load();
    EXPECT_EQ(form.values[27], "12,5");
    EXPECT_EQ(form.values[28], "5");
    EXPECT_EQ(form.values[29], "3");
    EXPECT_EQ(form.values[69], "D");
    EXPECT_EQ(form.values[70], "17");

    // The current file now names another dive. Its form must come out with these fields empty, or
    // planned values would enter a dive they do not belong to.
    shared::State().CurrentFileSlots.DiveFormFile = a.DiverFolder + "/2016-02-01 15-00-00.txt";
    const ModuloImmersione later(kCurrentDiveForm);
    EXPECT_EQ(later.values[27], "");
    EXPECT_EQ(later.values[69], "");
}

// A dive planned on a stored profile's values has an empty profile: its divers get their forms and list entry,
// and no empty profile file.
TEST_F(Groups, AnEmptyProfileGivesTheFormsButNoFile) {
    StoreDiverNamedByKey(kA);
    const std::string profile = Scratch("2016-02-01 10-30-00.gfs");
    // The file exists but has no content, which is not the same as a missing profile: here the
    // distribution goes on.
    WriteText(profile, "");
    Selection().SelectedDiverCount = "1";
    Selection().SelectedDiverKeys[0] = kA;
    ImmersioneProgrammata created(1);
    Planning().CurrentZeviVazFile = profile;
    created.AttachProfile();
    UnsetHookCalls().clear();
    ImmersioneProgrammata(1).DistributeToDivers();

    const Subacqueo a = DiverOf(kA);
    EXPECT_FALSE(vcl::FileExists(a.DiverFolder + "/2016-02-01 10-30-00.gfs"));
    EXPECT_EQ(Lines(a.PlannedDivesListFile), std::vector<std::string>{"2016-02-01 10-30-00"});
    EXPECT_EQ(std::count(UnsetHookCalls().begin(), UnsetHookCalls().end(),
                         "ModuloImmersione " + a.DiverFolder + "/2016-02-01 10-30-00.txt"),
              1);
}

TEST_F(Groups, SessionCountersAndTheirFloors) {
    CollectedFindings found;
    // The count lives in the session's file: each temporary Sessione reads it and stores its
    // change, so the loop adds up to seven.
    for (int i = 0; i < 7; ++i)
        Sessione().AddDiver();
    // The advice comes once, on the step from five divers to six.
    ASSERT_EQ(found.Findings().size(), 1u);
    EXPECT_EQ(found.Findings()[0].Text.En,
              "It is advisable not to insert more than six divers in the same data collection session.");
    EXPECT_EQ(Sessione().DiverCount, 7);
    for (int i = 0; i < 9; ++i)
        Sessione().RemoveDiver();
    EXPECT_EQ(Sessione().DiverCount, 0);

    Sessione s;
    // Value 4 is the group count. Starting from 9 shows the number growing by a digit within its
    // three places, from "009" to "010".
    s.table.values[4] = "9";
    s.Save();
    Sessione().AddGroup();
    EXPECT_EQ(Sessione().GroupCount, 10);
    EXPECT_EQ(research::State().CurrentGroupNumber, "010");
    EXPECT_TRUE(vcl::FileExists(session + "/Gruppo 010.txt"));
    // Twelve removals from ten groups stop at 1, not at 0 as the diver count does, and the current
    // group number follows the count.
    for (int i = 0; i < 12; ++i)
        Sessione().RemoveGroup();
    EXPECT_EQ(Sessione().GroupCount, 1);
    EXPECT_EQ(research::State().CurrentGroupNumber, "001");

    // Without a planned dive the answer is true; it turns false when the last dive has no profile,
    // and true again once one is attached.
    EXPECT_TRUE(Sessione().LastPlannedDiveHasProfile());
    Sessione().AddPlannedDive();
    Sessione().AddPlannedDive();
    EXPECT_TRUE(vcl::FileExists(session + "/Immersione programmata 002.txt"));
    EXPECT_FALSE(Sessione().LastPlannedDiveHasProfile());
    Planning().CurrentZeviVazFile = Scratch("x.gfs");
    ImmersioneProgrammata(2).AttachProfile();
    EXPECT_TRUE(Sessione().LastPlannedDiveHasProfile());

    Sessione().AddGroup();
    WriteText(session + "/Elenco dei gruppi di sub.txt", "001 " + kA + "\r\n");
    Sessione().DeleteAllGroups();
    Sessione().DeleteAllPlannedDives();
    EXPECT_EQ(Sessione().GroupCount, 0);
    EXPECT_EQ(Sessione().PlannedDiveCount, 0);
    // Groups beyond the count (left by RemoveGroup) are not the session's any more and stay.
    EXPECT_FALSE(vcl::FileExists(session + "/Gruppo 001.txt"));
    EXPECT_FALSE(vcl::FileExists(session + "/Gruppo 002.txt"));
    EXPECT_TRUE(vcl::FileExists(session + "/Gruppo 010.txt"));
    EXPECT_TRUE(vcl::ListFolder(session, "Immersione programmata *.txt").empty());
    EXPECT_FALSE(vcl::FileExists(session + "/Elenco dei gruppi di sub.txt"));
}

TEST_F(Groups, LastPointIsStoredOnlyWhenComplete) {
    DiveSiteValues& site = Planning().DiveSiteResult;
    site.Latitude = "41N";
    site.Longitude = "9E";
    site.Place = "Secca";
    site.AltitudeText = "0 mt";
    // Of the fields needed, only Landmarks is still to be filled in, and its absence is enough to
    // leave the session file unchanged.
    const std::string before = ReadText(Paths().SessionFile);
    Sessione().SetLastPoint();
    EXPECT_EQ(ReadText(Paths().SessionFile), before);
    site.Landmarks = "faro";
    Sessione().SetLastPoint();
    const Sessione s;
    // The unit is cut off: "0 mt" is stored as "0".
    EXPECT_EQ(s.LastAltitude, "0");
    EXPECT_EQ(s.LastPoint, "faro");
    EXPECT_EQ(s.LastLocality, "Secca");
}

TEST_F(Groups, AllDiversValidatedNamesThoseWhoAreNot) {
    StoreDiverNamedByKey(kA);
    StoreDiverNamedByKey(kB);
    {
        Subacqueo b = DiverOf(kB);
        // A "1" in slot 4 marks this diver's data as validated. Diver kA is left without it, so he
        // is the one to be named.
        b.DataBlock[4] = "1";
        b.Changed = true;
        b.Save();
    }
    WriteText(Paths().DiverListFile, kA + "\r\n" + kB + "\r\n");
    Sessione s;
    s.DiverCount = 5;  // more than the list holds: only its lines are taken
    CollectedFindings found;
    EXPECT_FALSE(s.AllDiversValidated());
    ASSERT_EQ(found.Findings().size(), 1u);
    // The first 93 characters cover the heading and the single name that must follow it; the rest
    // of the message is not compared.
    EXPECT_EQ(found.Findings()[0].Text.It.substr(0, 93),
              "Non tutti i sub hanno ancora convalidato i propri dati personali, e precisamente:\nALFA BETA.\n");
    EXPECT_EQ(shared::State().CurrentDiverSlots.DiverKey, kB);
    s.DiverCount = 1;
    // In diagnostic mode the result is still false but no message is reported, so the number of
    // findings stays at one.
    shared::State().DiagnosticMode = true;
    EXPECT_FALSE(s.AllDiversValidated());
    EXPECT_EQ(found.Findings().size(), 1u);
}

TEST_F(Groups, PrintFolderCleaningDeletesOnlyWhatTheProgramListed) {
    const std::string folder = Paths().PrintFolder;
    vcl::ForceDirectories(folder);
    // Without the printed-files list nothing is touched.
    Sessione session;
    vcl::DeleteFile(Paths().PrintListFile);
    // The temporary list exists, but without the printed-files list it must survive as well.
    WriteText(Paths().TempListFile, "");
    session.DeletePrintFolder();
    EXPECT_TRUE(vcl::FileExists(Paths().TempListFile));

    const std::string inside = WriteText(folder + "/Modulo.bmp", "x");
    const std::string outside = WriteText(Scratch("elsewhere.txt"), "x");
    // This path begins with the print folder but leaves it through "..", so comparing the
    // beginnings of paths would not be enough to tell what lies inside.
    const std::string climbing = folder + "/../elsewhere.txt";
    vcl::ForceDirectories(folder + "/sub");
    const std::string profile = WriteText(Scratch("dive.gfs"), "x");
    // dive.xml has a profile of the same name and is deleted; other.xml has none and stays, as
    // does the profile itself.
    const std::string xml = WriteText(Scratch("dive.xml"), "x");
    const std::string lonelyXml = WriteText(Scratch("other.xml"), "x");
    WriteText(Paths().PrintListFile, inside + "\r\n" + outside + "\r\n" + climbing + "\r\n" + folder + "/sub\r\n");
    WriteText(Paths().TempListFile, xml + "\r\n" + lonelyXml + "\r\n" + profile + "\r\n");
    // Deletes the listed file inside the folder but keeps the list, so the full cleaning can still
    // use it later.
    DeletePrintedFiles();
    EXPECT_FALSE(vcl::FileExists(inside));
    EXPECT_TRUE(vcl::FileExists(Paths().PrintListFile));
    WriteText(inside, "x");
    CollectedFindings found;
    Sessione().DeletePrintFolder();
    EXPECT_FALSE(vcl::FileExists(inside));
    EXPECT_FALSE(vcl::FileExists(xml));
    for (const std::string& kept : {outside, profile, lonelyXml})
        EXPECT_TRUE(vcl::FileExists(kept)) << kept;
    EXPECT_TRUE(vcl::DirectoryExists(folder + "/sub"));
    EXPECT_FALSE(vcl::FileExists(Paths().PrintListFile));
    EXPECT_FALSE(vcl::FileExists(Paths().TempListFile));
    // The folder still holds "sub": it stays, and the user is told.
    ASSERT_EQ(found.Findings().size(), 1u);
    EXPECT_EQ(found.Findings()[0].Text.It, "La cartella " + folder +
                                               " non è stata cancellata in quanto non è vuota.\nPuò comunque essere "
                                               "rimossa manualmente.");
    vcl::RemoveDir(folder + "/sub");
    // The list went with the cleaning before. An empty one is enough, but it must exist, since
    // without it the folder is not touched.
    WriteText(Paths().PrintListFile, "");
    Sessione().DeletePrintFolder();
    EXPECT_FALSE(vcl::DirectoryExists(folder));
}

TEST_F(Groups, SelectedDiversJoinTheLastPlannedDiveAndLinksGrow) {
    // The dive is created before anything is selected, so its divers can only come from the later
    // call.
    Sessione().AddPlannedDive();
    DiverSelection& s = Selection();
    s.SelectedDiverCount = "2";
    s.SelectedDiverKeys[0] = kA;
    s.SelectedDiverKeys[1] = kB;
    Sessione().AddSelectedDiversToLastPlannedDive();
    ImmersioneProgrammata dive(1);
    EXPECT_EQ(dive.DiverCount, 2);
    dive.JoinDiverNames();
    EXPECT_EQ(Planning().PlannedDiversText, "ALFA BETA e GAMMA DELTA");
    // Without a selection nothing changes.
    const std::string stored = FirstLine(dive.RecordFile);
    s.SelectedDiverCount.clear();
    dive.AddSelectedDivers();
    EXPECT_EQ(FirstLine(dive.RecordFile), stored);

    Sessione session;
    session.AppendToLinks("/dl7/a.zxl");
    session.AppendToLinks("/dl7/b.zxl");
    const std::vector<std::string> links = Lines(session.LinksFile);
    // The file may hold earlier lines, so only the last two are checked. The size is tested first
    // because size() - 2 is unsigned and would wrap around for a shorter list.
    ASSERT_GE(links.size(), 2u);
    EXPECT_EQ(links[links.size() - 2], "/dl7/a.zxl");
    EXPECT_EQ(links.back(), "/dl7/b.zxl");
}
