// The location text, the Italian provinces and towns, the nation list, the chooser's name checks and the
// diving-centre cleaning, without windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "observations/Chooser.h"
#include "observations/DivingCentre.h"
#include "observations/Location.h"
#include "support/fixture.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace observations;

namespace {

// Checks plain functions by feeding them texts and small files and comparing the results, with no
// state carried from test to test. The location text is the common thread: its parts are separated
// by dashes, so typed names, town lines and saved site lines are all checked for how they treat
// that character. Towns take two steps, loading the file's lines and then scanning them for one
// province. The shipped town file is held against the built-in province table in both directions.
class LocationTest : public PelagorTest {};

// Region and province count only once a further dash follows, so ITALIA-LAZIO gives just ITALIA,
// and composing it again drops LAZIO. The town needs no dash after it: FIUMICINO is taken at the
// end of the text. An empty beginning, as in -X, is skipped.
TEST_F(LocationTest, SplitTakesEachPartOnlyBeforeAFurtherDashAndComposesBackUnchanged) {
    struct Case {
        std::string text;
        LocationParts parts;
        std::string composed;
    };
    const Case cases[] = {
        {"ITALIA", {"ITALIA", "", "", "", ""}, "ITALIA"},
        {"ITALIA-LAZIO", {"ITALIA", "", "", "", ""}, "ITALIA"},
        {"ITALIA-LAZIO-ROMA", {"ITALIA", "LAZIO", "", "", ""}, "ITALIA-LAZIO"},
        {"ITALIA-LAZIO-ROMA-FIUMICINO", {"ITALIA", "LAZIO", "ROMA", "FIUMICINO", ""}, "ITALIA-LAZIO-ROMA-FIUMICINO"},
        {"ITALIA-LAZIO-ROMA-FIUMICINO-PORTO",
         {"ITALIA", "LAZIO", "ROMA", "FIUMICINO", "PORTO"},
         "ITALIA-LAZIO-ROMA-FIUMICINO-PORTO"},
        {"SPAGNA-REGION-PROVINCE-TOWN-BLANES",
         {"SPAGNA", "REGION", "PROVINCE", "TOWN", "BLANES"},
         "SPAGNA-REGION-PROVINCE-TOWN-BLANES"},
        // A port the user typed with a "-" was cleaned, so a fifth "-" is only in foreign texts: kept in the port.
        {"A-B-C-D-E-F", {"A", "B", "C", "D", "E-F"}, "A-B-C-D-E-F"},
        {"", {}, ""},
        {"-X", {"X", "", "", "", ""}, "X"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitLocationText(c.text), c.parts) << c.text;
        EXPECT_EQ(ComposeLocationText(SplitLocationText(c.text)), c.composed) << c.text;
    }
    // Without a nation nothing is composed, whatever the other parts hold.
    EXPECT_EQ(ComposeLocationText({"", "LAZIO", "ROMA", "", ""}), "");
    // An empty town is left out together with its dash. Splitting the result again would therefore
    // read PORTO as the town.
    EXPECT_EQ(ComposeLocationText({"ITALIA", "LAZIO", "ROMA", "", "PORTO"}), "ITALIA-LAZIO-ROMA-PORTO");
}

TEST_F(LocationTest, ASessionsItalianLocalityNeedsThreeDashes) {
    // Two dashes are too few because the split would lose ROMA. Other nations are not held to this
    // rule.
    EXPECT_TRUE(ItalianLocalityTooShort("ITALIA", "ITALIA-LAZIO-ROMA"));
    EXPECT_FALSE(ItalianLocalityTooShort("ITALIA", "ITALIA-LAZIO-ROMA-PORTO"));
    EXPECT_FALSE(ItalianLocalityTooShort("FRANCE", "FRANCE"));
    // A dash inside a typed name would be read as a separator later, so it becomes a blank.
    EXPECT_EQ(CleanTypedLocationPart("BOSNIA-ERZEGOVINA"), "BOSNIA ERZEGOVINA");
    EXPECT_EQ(CleanTypedLocationPart("PUNTA-ALA"), "PUNTA ALA");
}

TEST_F(LocationTest, RegionsAndProvincesFollowTheTable) {
    ASSERT_EQ(ItalianRegions().size(), 20u);
    EXPECT_EQ(ItalianRegions().front(), "ABRUZZO");
    EXPECT_EQ(ItalianRegions().back(), "VENETO");
    EXPECT_EQ(*ProvincesOfRegion("LAZIO"),
              (std::vector<std::string>{"FROSINONE", "LATINA", "RIETI", "ROMA", "VITERBO"}));
    EXPECT_EQ(*ProvincesOfRegion("VALLE D'AOSTA"), std::vector<std::string>{"AOSTA"});
    EXPECT_EQ(ProvincesOfRegion("PUGLIA")->front(), "BARLETTA ANDRIA TRANI");
    // An unknown region gives a null pointer, not an empty list, so callers must test before
    // dereferencing. The match is exact: neither a beginning nor lower case is accepted.
    EXPECT_EQ(ProvincesOfRegion("LAZ"), nullptr);
    EXPECT_EQ(ProvincesOfRegion("lazio"), nullptr);
    const std::vector<std::string> all = AllItalianProvinces();
    EXPECT_EQ(all.size(), 110u);
    // The set has the same size as the list, so no province appears under two regions.
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 110u);
}

TEST_F(LocationTest, TheTownScanTakesTheWholeProvinceNameAndCutsAfterTheSeparator) {
    const std::string path = WriteText(Scratch("Comuni.txt"), "ROMA;FIUMICINO\r\nROMA;ANZIO\r\nRIETI;CONTIGLIANO\r\n");
    std::vector<std::string> lines;
    ASSERT_EQ(LoadTownLines(path, lines), TownFileState::Loaded);
    const std::vector<std::string> roma = ScanTowns(lines, "ROMA");
    EXPECT_EQ(roma, (std::vector<std::string>{"ANZIO", "FIUMICINO"}));
    // One row fewer than the towns, held between 1 and 20: two towns give 1, fifteen give 14,
    // three hundred give 20.
    EXPECT_EQ(TownDropDownRows(static_cast<int>(roma.size())), 1);
    // A typed beginning takes every line beginning so, cut from its fourth character.
    EXPECT_EQ(ScanTowns(lines, "RO"), (std::vector<std::string>{"A;ANZIO", "A;FIUMICINO"}));
    // The cut position lies one past the end of this line: the name has 4 characters and the cut
    // skips 5. The result has to be an empty town, not an out-of-range access.
    EXPECT_EQ(ScanTowns({"ROMA"}, "ROMA"), std::vector<std::string>{""});
    // Pairs that share a beginning: LECCE and LECCO differ in the last letter, the two REGGIO only
    // after the blank. A comparison of fewer characters would mix their towns.
    const std::vector<std::string> mixed = {"LECCE;LEQUILE", "LECCO;LIERNA", "REGGIO CALABRIA;SCILLA",
                                            "REGGIO EMILIA;GUASTALLA"};
    EXPECT_EQ(ScanTowns(mixed, "REGGIO EMILIA"), std::vector<std::string>{"GUASTALLA"});
    EXPECT_EQ(ScanTowns(mixed, "LECCE"), std::vector<std::string>{"LEQUILE"});
    EXPECT_EQ(ScanTowns(mixed, "LECCO"), std::vector<std::string>{"LIERNA"});
    EXPECT_TRUE(ScanTowns(mixed, "lecce").empty());
    EXPECT_EQ(LoadTownLines(Scratch("missing.txt"), lines), TownFileState::Missing);
    // A folder in the file's place cannot be opened for reading.
    vcl::ForceDirectories(Scratch("busy/Comuni.txt"));
    EXPECT_EQ(LoadTownLines(Scratch("busy/Comuni.txt"), lines), TownFileState::Missing);
}

TEST_F(LocationTest, AProvinceKeepsThe512TownsWhoseLinesSortFirst) {
    std::vector<std::string> lines;
    // Padding to three digits makes text order equal number order, so T000 to T511 are the 512
    // lines that sort first and T512 onwards fall away.
    for (int i = 0; i < 600; ++i)
        lines.push_back("TORINO;T" + std::string(i < 10 ? "00" : i < 100 ? "0" : "") + std::to_string(i));
    const std::vector<std::string> towns = ScanTowns(lines, "TORINO");
    ASSERT_EQ(towns.size(), 512u);
    EXPECT_EQ(towns.back(), "T511");
    for (const auto& [count, rows] : std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {15, 14}, {21, 20}, {300, 20}})
        EXPECT_EQ(TownDropDownRows(count), rows) << count;
}

TEST_F(LocationTest, TheShippedTownsCoverExactlyTheProvincesOfTheTable) {
    std::vector<std::string> lines;
    // Reads the data file from the source tree, so editing the towns there can require new counts
    // here.
    ASSERT_EQ(LoadTownLines(std::string(PELAGOR_SOURCE_DATA_DIR) + "/Comuni.txt", lines), TownFileState::Loaded);
    EXPECT_EQ(lines.size(), 7998u);
    const std::vector<std::string> provinces = AllItalianProvinces();
    std::set<std::string> seen;
    for (const std::string& line : lines) {
        const size_t separator = line.find(';');
        ASSERT_NE(separator, std::string::npos) << line;
        const std::string province = line.substr(0, separator);
        EXPECT_NE(std::find(provinces.begin(), provinces.end(), province), provinces.end()) << line;
        // A dash in a town name would shift the parts when the location text is split again.
        EXPECT_EQ(line.find('-', separator), std::string::npos) << line;
        EXPECT_FALSE(line.substr(separator + 1).empty()) << line;
        seen.insert(province);
    }
    // The loop showed that no line names an unknown province; this count and the scans below show
    // that no province lacks towns.
    EXPECT_EQ(seen.size(), 110u);
    for (const std::string& province : provinces)
        EXPECT_FALSE(ScanTowns(lines, province).empty()) << province;
    EXPECT_EQ(ScanTowns(lines, "ROMA").size(), 121u);
}

TEST_F(LocationTest, TheNationListHoldsEachSavedNationOnceInSortedOrder) {
    vcl::TStringList sorted;
    sorted.SetSorted(true);
    // Duplicates are accepted so that the list passes on every line; reducing them to one entry
    // per nation is left to the function under test.
    sorted.SetDuplicates(vcl::TDuplicates::dupAccept);
    for (const char* line : {"SPAGNA-BLANES\tX", "ITALIA-LAZIO-ROMA", "SPAGNA\"-TOSSA", "CROAZIA\tPOLA"})
        sorted.Add(line);
    // A nation ends at a dash, a tab or a quote, so SPAGNA"-TOSSA and SPAGNA-BLANES merge into one
    // SPAGNA. The list closes with an empty entry.
    EXPECT_EQ(NationsFromSiteLines(sorted.Lines()), (std::vector<std::string>{"CROAZIA", "ITALIA", "SPAGNA", ""}));
    // With no saved sites the list still offers ITALIA.
    EXPECT_EQ(NationsFromSiteLines({}), (std::vector<std::string>{"ITALIA", ""}));
}

TEST_F(LocationTest, OnlyAListedNameThatCannotLeaveItsFolderIsDeletable) {
    const std::vector<std::string> items = {"ROSSIMARIO01011980", "VERDI", "A..B"};
    struct Case {
        std::string name;
        bool deletable;
    };
    const Case cases[] = {{"ROSSIMARIO01011980", true},
                          {"rossimario01011980", true},
                          {"BIANCHI", false},
                          {"", false},
                          {"A..B", false},
                          {"../VERDI", false},
                          {"VERDI/", false},
                          {"C:VERDI", false},
                          {"VER\\DI", false},
                          {"VER\tDI", false}};
    for (const Case& c : cases) {
        // Each name is listed, except the one typed outside the list.
        std::vector<std::string> list = items;
        // Listing the bad names as well makes sure they are refused for their characters; only
        // BIANCHI is refused for being absent.
        if (c.name != "BIANCHI")
            list.push_back(c.name);
        EXPECT_EQ(IsDeletableChooserName(c.name, list), c.deletable) << c.name;
    }
    const std::string folder = Scratch("dati");
    vcl::ForceDirectories(folder + "/sotto");
    EXPECT_TRUE(PathLiesInFolder(folder + "/Sub X.txt", folder));
    // Paths are resolved before comparing, so going down and up again still counts as inside. A
    // file one level deeper does not: the folder must be the direct parent.
    EXPECT_TRUE(PathLiesInFolder(folder + "/sotto/../Sub X.txt", folder));
    EXPECT_FALSE(PathLiesInFolder(folder + "/sotto/Sub X.txt", folder));
    EXPECT_FALSE(PathLiesInFolder(folder + "/../Sub X.txt", folder));
    EXPECT_FALSE(PathLiesInFolder(folder + "/..", folder));
}

TEST_F(LocationTest, TheDivingCentreCleaningKeepsAnAtItMade) {
    const std::string once = CleanDivingCentreText("mario@club.it");
    EXPECT_EQ(once, "mario&#x40;club.it");
    // Cleaning twice must change nothing: the ampersand of the code made for an at sign is kept,
    // while a lone one becomes e, as in a&b.
    EXPECT_EQ(CleanDivingCentreText(once), once);
    EXPECT_EQ(CleanDivingCentreText(once + "x"), once + "x");
    EXPECT_EQ(CleanDivingCentreText("a&b"), "aeb");
    // The byte E0 is an accented a in the single-byte character set; it is written as the plain
    // letter and an apostrophe.
    EXPECT_EQ(CleanDivingCentreText("citt\xE0"), "citta'");
    EXPECT_EQ(CleanDivingCentreText(std::string(300, 'A')).size(), 255u);
    // 252 letters and the 6 characters of the code make 258. Cutting at 255 would leave half a
    // code, so the whole code is dropped and 252 remain.
    const std::string near = std::string(252, 'A') + "&#x40;";
    EXPECT_EQ(CleanDivingCentreText(near), std::string(252, 'A'));
}

}  // namespace
