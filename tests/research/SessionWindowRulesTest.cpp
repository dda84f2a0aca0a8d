/*
 * Pins down the rules behind the session and diver windows without opening a window: captions,
 * help topics, choice of blank form, stepping between divers, splitting of stored names, input
 * checks, stepper limits and list contents. The functions get plain values, and where they would
 * need a file check or the user's answer they take a callback. The tests use such callbacks to
 * supply answers and to log what was asked. Most tests are tables with one row per case.
 */
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "profile/simulation/DiveParameters.h"
#include "research/diver/DiverDialogRules.h"

using namespace profile;
using namespace research;

TEST(DiverListCaption, NumbersAndSessionName) {
    struct Case {
        int divers;
        const char* it;
        const char* en;
        const char* fr;
    };
    // Counts 0 and 1 give the caption without a number. Italian uses "degli" for 11 and for
    // numbers that begin with 8 (8, 80, 89, 800), while 18 and 111 take "dei". The French texts of
    // those same "degli" rows end in a space, which is part of the expected value.
    const Case cases[] = {
        {0, "Elenco dei sub", "List of the divers", "Liste des plongeurs"},
        {1, "Elenco dei sub", "List of the divers", "Liste des plongeurs"},
        {2, "Elenco dei 2 sub", "List of the 2 divers", "Liste des 2 plongeurs"},
        {8, "Elenco degli 8 sub", "List of the 8 divers", "Liste des 8 plongeurs "},
        {11, "Elenco degli 11 sub", "List of the 11 divers", "Liste des 11 plongeurs "},
        {18, "Elenco dei 18 sub", "List of the 18 divers", "Liste des 18 plongeurs"},
        {80, "Elenco degli 80 sub", "List of the 80 divers", "Liste des 80 plongeurs "},
        {89, "Elenco degli 89 sub", "List of the 89 divers", "Liste des 89 plongeurs "},
        {800, "Elenco degli 800 sub", "List of the 800 divers", "Liste des 800 plongeurs "},
        {111, "Elenco dei 111 sub", "List of the 111 divers", "Liste des 111 plongeurs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.divers);
        EXPECT_EQ(DiverListCaption(c.divers, 0, ""), c.it);
        EXPECT_EQ(DiverListCaption(c.divers, 1, ""), c.en);
        EXPECT_EQ(DiverListCaption(c.divers, 2, ""), c.fr);
    }
    EXPECT_EQ(DiverListCaption(2, 0, "LIGURIA"), "Elenco dei 2 sub (LIGURIA)");
    // The two spaces come from the trailing space of the French caption for 8, followed by the
    // space before the bracket.
    EXPECT_EQ(DiverListCaption(8, 2, "X"), "Liste des 8 plongeurs  (X)");
}

TEST(DiverDialogHelp, TopicOfEachPageAndLanguage) {
    for (int language = 0; language <= 2; ++language)
        for (int page = 1; page <= 6; ++page)
            EXPECT_EQ(DiverDialogHelpTopic(page, language), 307 + (page - 1) + 6 * language);
    EXPECT_EQ(DiverDialogHelpTopic(1, 0), 307);
    EXPECT_EQ(DiverDialogHelpTopic(4, 2), 322);
    EXPECT_EQ(DiverDialogHelpTopic(6, 2), 324);
}

TEST(BlankDiveForm, ChosenByNationAndTheFormsThatExist) {
    struct Case {
        const char* nation;
        std::set<std::string> present;
        const char* form;
    };
    const std::set<std::string> all{"DiveFormEN.pdf", "DiveFormES.pdf", "DiveFormHO.pdf", "DiveFormGE.pdf"};
    // A nation's own form is used if present, then the English one, then the default passed in.
    // The comparison respects case: "Deutschland" gets the German form, while "DEUTSCHLAND" is
    // treated like any other nation, so with just the German form present it falls to the default.
    const Case cases[] = {
        {"ITALIA", all, "DiveFormIT.pdf"},
        {"ITALIE", all, "DiveFormIT.pdf"},
        {"Deutschland", all, "DiveFormGE.pdf"},
        {"Deutschland", {"DiveFormEN.pdf"}, "DiveFormEN.pdf"},
        {"Deutschland", {}, "DiveFormIT.pdf"},
        {"DEUTSCHLAND", all, "DiveFormEN.pdf"},
        {"DEUTSCHLAND", {"DiveFormGE.pdf"}, "DiveFormIT.pdf"},
        {"ESPAÑA", all, "DiveFormES.pdf"},
        {"ESPAÑA", {"DiveFormEN.pdf"}, "DiveFormEN.pdf"},
        {"ESPAÑA", {}, "DiveFormIT.pdf"},
        {"HOLLANDE", all, "DiveFormHO.pdf"},
        {"FRANCIA", all, "DiveFormEN.pdf"},
        {"", {}, "DiveFormIT.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.nation) + " " + std::to_string(c.present.size()));
        // The callback answers from the set of names in the row, so no real files are needed.
        EXPECT_EQ(BlankDiveFormFor(c.nation, "DiveFormIT.pdf",
                                   [&c](const std::string& name) { return c.present.count(name) > 0; }),
                  c.form);
    }
}

TEST(DiverFolderTree, ElevenSubFoldersEndingWithThePdfForms) {
    // The size is asserted first, because the index below relies on it.
    ASSERT_EQ(DiverFolderTree().size(), 11u);
    EXPECT_EQ(DiverFolderTree().front(), "Dive Computer Files");
    EXPECT_EQ(DiverFolderTree()[8], "Doppler File (105 min)");
    EXPECT_EQ(DiverFolderTree().back(), "Personal Pdf Forms");
}

TEST(PreviousNextDiver, WalksPastProtectedDivers) {
    struct Case {
        const char* name;
        int selected;
        int count;
        bool up;
        std::set<int> protectedDivers;
        int expected;
        bool reopen;
    };
    // Protected divers are stepped over: from 0 with 1 and 2 protected the move ends on 3. If the
    // walk reaches the end of the list on a protected diver, that diver is selected but not
    // reopened: from 2 with 3 and 4 protected the result is 4 and false. At either end the
    // selection stays, and reopening depends on whether that diver is protected.
    const Case cases[] = {
        {"next, plain", 1, 5, false, {}, 2, true},
        {"previous, plain", 3, 5, true, {}, 2, true},
        {"previous from the second, the first protected", 1, 5, true, {0}, 0, false},
        {"next past two protected divers", 0, 5, false, {1, 2}, 3, true},
        {"next with only protected divers to the end", 2, 5, false, {3, 4}, 4, false},
        {"up on the first diver", 0, 5, true, {}, 0, true},
        {"up on a protected first diver", 0, 5, true, {0}, 0, false},
        {"down on the last diver", 4, 5, false, {}, 4, true},
        {"a one-diver list", 0, 1, false, {}, 0, true},
        {"a one-diver list, protected", 0, 1, true, {0}, 0, false},
        {"previous past a protected middle diver", 3, 5, true, {2}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> examined;
        // Logs each index the function asks about, so that the loop below can show it stays inside
        // the list even at the ends.
        const StepperMove move = StepToNeighbourDiver(c.selected, c.count, c.up, [&](int i) {
            examined.push_back(i);
            return c.protectedDivers.count(i) > 0;
        });
        EXPECT_EQ(move.Selected, c.expected);
        EXPECT_EQ(move.Reopen, c.reopen);
        for (int i : examined)
            EXPECT_TRUE(i >= 0 && i < c.count) << i;
    }
}

TEST(StoredDiverName, SplitWithScriptedAnswers) {
    struct Case {
        const char* chosen;
        std::deque<bool> answers;
        const char* surname;
        const char* first;
        const char* birth;
        std::vector<std::string> asked;
    };
    // A trailing date is cut off and turned round, 1970-05-23 into 23-05-1970. Two words are split
    // without a question. With more, growing surnames are proposed until one is accepted, and the
    // last word is left for the first name. "DE" and "A" aren't proposed alone, whereas "VAN" is.
    // If all proposals are refused, or a single word remains, both names stay empty, but a date
    // found is still returned.
    const Case cases[] = {
        {"ALFA BRAVO 1970-05-23", {}, "ALFA", "BRAVO", "23-05-1970", {}},
        {"DE ALFA BRAVO 1970-05-23", {true}, "DE ALFA", "BRAVO", "23-05-1970", {"DE ALFA"}},
        {"VAN DER ALFA BRAVO 1980-01-02",
         {false, false, true},
         "VAN DER ALFA",
         "BRAVO",
         "02-01-1980",
         {"VAN", "VAN DER", "VAN DER ALFA"}},
        {"ALFA BRAVO CHARLIE 1980-01-02", {true}, "ALFA", "BRAVO CHARLIE", "02-01-1980", {"ALFA"}},
        {"ALFA BRAVO CHARLIE", {false, false}, "", "", "", {"ALFA", "ALFA BRAVO"}},
        {"ALFA BRAVO", {}, "ALFA", "BRAVO", "", {}},
        {"ALFA", {}, "", "", "", {}},
        {"ALFA 1970-05-23", {}, "", "", "23-05-1970", {}},
        {"A B C D E F G H I J K L 1990-12-31", {true}, "A B", "C D E F G H I J K L", "31-12-1990", {"A B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        // Copied because the row is const and the answers are removed as they are used.
        std::deque<bool> answers = c.answers;
        std::vector<std::string> asked;
        const SplitName split = SplitStoredDiverName(c.chosen, [&](const std::string& surname) {
            asked.push_back(surname);
            EXPECT_FALSE(answers.empty());
            // An unexpected question is reported above and then accepted, which ends the questions
            // and avoids reading from an empty queue.
            if (answers.empty())
                return true;
            const bool a = answers.front();
            answers.pop_front();
            return a;
        });
        EXPECT_EQ(split.Surname, c.surname);
        EXPECT_EQ(split.FirstName, c.first);
        EXPECT_EQ(split.BirthDate, c.birth);
        // The full list of proposals also reveals a question that was left out, which the check on
        // unused answers wouldn't.
        EXPECT_EQ(asked, c.asked);
    }
}

TEST(HoursAtAltitude, DigitsUpTo48) {
    struct Case {
        const char* text;
        HoursCheck result;
    };
    // Empty text is accepted. The length matters as well as the value: 48 written with nine digits
    // passes, with ten digits it counts as above 48. Signs, spaces and decimal points aren't
    // digits, so "-1" and "4.5" fail in that way and not by range.
    const Case cases[] = {
        {"", HoursCheck::Accepted},          {"0", HoursCheck::Accepted},         {"48", HoursCheck::Accepted},
        {"49", HoursCheck::Above48},         {"4.5", HoursCheck::NotDigits},      {" 4", HoursCheck::NotDigits},
        {"-1", HoursCheck::NotDigits},       {"0000000048", HoursCheck::Above48}, {"99999999999", HoursCheck::Above48},
        {"000000048", HoursCheck::Accepted},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckHoursAtAltitude(c.text), c.result) << c.text;
}

TEST(CalendarDate, OnlyRealDaysInDayMonthYear) {
    EXPECT_TRUE(IsCalendarDate("01-05-2024"));
    // 2024 is a leap year and 2023 isn't, so the same day passes here and fails in the next check.
    EXPECT_TRUE(IsCalendarDate("29-02-2024"));
    EXPECT_FALSE(IsCalendarDate("29-02-2023"));
    EXPECT_FALSE(IsCalendarDate("31-04-2024"));
    // A real day in year-first order, refused for its layout alone, as is the one with slashes
    // below.
    EXPECT_FALSE(IsCalendarDate("2024-05-01"));
    EXPECT_FALSE(IsCalendarDate("01/05/2024"));
    EXPECT_FALSE(IsCalendarDate("aa-bb-cccc"));
    EXPECT_FALSE(IsCalendarDate("00-00-0000"));
}

TEST(DivePageSteppers, BoundsAtStartUpAndClampedToSixteenBits) {
    const DiveParametersData startUp;
    const std::vector<StepperBounds> bounds = DivePageStepperBounds(startUp);
    // Must hold before the loop, which uses the size of the result to index the eleven expected
    // rows.
    ASSERT_EQ(bounds.size(), 11u);
    struct Expected {
        const char* name;
        int min, max, increment;
    };
    const Expected expected[] = {
        {"UpDownIntervallo", 0, 2880, 10},   {"UpDownOraInizio", 0, 1440, 1},     {"UpDownDurataTotale", 0, 1440, 1},
        {"UpDownProfondita", 0, 2000, 1},    {"UpDownTempoFondo", 0, 1440, 1},    {"UpDownTempAria", -2000, 5000, 50},
        {"UpDownTempAcqua", -400, 3000, 50}, {"UpDownPressIni", 0, 300, 1},       {"UpDownPressFin", 0, 300, 1},
        {"UpDownVolume", 2, 99, 1},          {"UpDownVentilazione", 0, 6000, 50},
    };
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_STREQ(bounds[i].UpDown, expected[i].name);
        EXPECT_EQ(bounds[i].Min, expected[i].min);
        EXPECT_EQ(bounds[i].Max, expected[i].max);
        EXPECT_EQ(bounds[i].Increment, expected[i].increment);
    }
    DiveParametersData extreme;
    extreme.SurfaceIntervalMax = 100000;
    // -1000 would fit in 16 bits, so the expected -32768 shows that the temperature is scaled up
    // before it is clamped.
    extreme.AirTempMin = -1000;
    // Converting a float this large to an integer is undefined in C++, so the limit has to be
    // applied before the conversion.
    extreme.AirTempMax = 1e30f;
    extreme.VentilationMax = -1e30f;
    // The fraction is dropped, not rounded: 12.99 gives 12.
    extreme.TankVolumeMax = 12.99f;
    const std::vector<StepperBounds> clamped = DivePageStepperBounds(extreme);
    EXPECT_EQ(clamped[0].Max, 32767);
    EXPECT_EQ(clamped[5].Min, -32768);
    EXPECT_EQ(clamped[5].Max, 32767);
    EXPECT_EQ(clamped[10].Max, -32768);
    EXPECT_EQ(clamped[9].Max, 12);
}

TEST(ProfileTemplates, OnlyTheTemplatesThatExistBetweenNoneAndSearch) {
    ASSERT_EQ(StandardProfileTemplates().size(), 83u);
    EXPECT_EQ(StandardProfileTemplates()[71], "Sorvel02741");
    const std::vector<std::string> none = ProfileTemplateItems(1, [](const std::string&) { return false; });
    // Even without a template there are three entries: a blank, the word for none, and the search
    // entry, the last two in the chosen language.
    EXPECT_EQ(none, (std::vector<std::string>{"", "Nothing", "Search ..."}));
    const std::vector<std::string> some = ProfileTemplateItems(
        2, [](const std::string& n) { return n == "Sorvel02741" || n == "Sorvel0205a" || n == "Sorvel02661"; });
    // The order is that of the built-in list, not of the callback or the numbers: 02741 comes
    // before 02661.
    EXPECT_EQ(some,
              (std::vector<std::string>{"", "Aucun", "Sorvel0205a", "Sorvel02741", "Sorvel02661", "Cherchez ..."}));
    EXPECT_EQ(ProfileTemplateItems(0, [](const std::string&) { return false; })[1], "Nessuno");
}

TEST(Companions, OtherDiversWithoutTheirBirthDateThenABlank) {
    // The last 11 characters, a space and the ten of the date, are cut off. "SHORT" and the key of
    // exactly 11 characters leave nothing, but still take up an empty entry each.
    const std::vector<std::string> keys{"ALFA BRAVO 1970-05-23", "DELTA ECHO 1980-01-02", "SHORT", "12345678901",
                                        "ZULU YANKEE 1990-12-31"};
    // The diver's own key is left out altogether, so five keys give four entries plus the closing
    // one, which is a single space and not an empty string.
    EXPECT_EQ(CompanionItems(keys, "DELTA ECHO 1980-01-02"),
              (std::vector<std::string>{"ALFA BRAVO", "", "", "ZULU YANKEE", " "}));
    EXPECT_EQ(CompanionItems({}, ""), (std::vector<std::string>{" "}));
}

TEST(DiveComputers, NinetySixModelsInTheirOrder) {
    ASSERT_EQ(DiveComputerModels().size(), 96u);
    EXPECT_STREQ(DiveComputerModels().front(), "Cressi Archimede I");
    // The trailing space belongs to the stored name, and the fixed index shows that nothing was
    // inserted or removed before it.
    EXPECT_STREQ(DiveComputerModels()[46], "Sporasub Zenix ");
    EXPECT_STREQ(DiveComputerModels().back(), "Software V-Planner");
}
