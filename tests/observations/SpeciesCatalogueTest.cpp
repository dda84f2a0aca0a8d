// The species table: the row builder, the built-in list and the constraints its taxonomy keeps.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "common/Language.h"
#include "common/SharedState.h"
#include "observations/Checklist.h"
#include "observations/SpeciesCatalogue.h"
#include "support/fixture.h"

using namespace common;
using namespace observations;

namespace {

// Checks the built-in species list and the table made from it: the paths that BuildSpeciesRow
// composes, the order and counts of the list, and which species a filter brings up. Every test
// gets a freshly filled table, so one may alter a row without affecting another. Table rows count
// from 1 and entries of BuiltInSpecies from 0, which explains the steps of one between them.
class SpeciesCatalogue : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        FillBuiltInSpecies(table);
    }
    // The species of one kingdom a filter lists.
    std::vector<std::string> Listed(ChecklistKind kind, const std::string& filter) {
        // The names keep the order of the lines, so comparing with a list checks the order as
        // well.
        std::vector<std::string> names;
        for (const ChecklistLine& line : FillChecklist(table, kind, filter, {}).Lines)
            names.push_back(line.Text);
        return names;
    }
    SpeciesTable table;
};

}  // namespace

TEST_F(SpeciesCatalogue, TellingRowsGiveTheirPaths) {
    // A row number, counted from 1, with the texts expected in four of its columns.
    struct Case {
        int row;
        const char* species;
        const char* latin;
        const char* italian;
        const char* local;
    };
    // An empty subphylum leaves two dashes, as in row 1, while row 7 has the level filled. The
    // Italian paths vary in depth: row 7 stops at the class, row 94 goes on to the order, and
    // neither has a family.
    const Case cases[] = {
        {1, "Acetabularia acetabulum", "(Phycophyta--Chlorophyceae-Dasycladales-Dasycladaceae)", "(Alghe--Alghe verdi)",
         "Acetabularia(ITALIA)"},
        {5, "Anemonia sulcata", "(Cnidaria--Anthozoa hexacorallia-Actiniaria-Actiniideae)",
         "(Celenterati o Cnidari--Antozoi Esacoralli-Attinie)", "Attinia-Anemone di mare(ITALIA)"},
        {7, "Anthias anthias", "(Chordata-Vertebrata-Osteichthyes-Perciformes-Serranidae)",
         "(Cordati-Vertebrati-Pesci ossei)", "Castagnola rossa(ITALIA)"},
        {60, "Eupagurus bernardus", "(Arthropoda--Crustacea-Decapoda-Paguridae)",
         "(Artropodi--Crostacei-Malacostraci Decapodi)", "Paguro bernardo(ITALIA)"},
        {68, "Hermodice carunculata", "(Anellida--Polychaeta-Errantia-Amphinomidae)",
         "(Anellidi--Policheti(Vermi tubicoli)-Erranti)", "Vermocane(ITALIA)"},
        {73, "Hyella cespitosa", "(Schyzophyta--Cyanophyceae-Chamaesiphonales-Pleurocapsaceae)",
         "(Schyzophyta--Alghe azzurre)", "Hyella cespitosa(ITALIA)"},
        {94, "Octopus vulgaris", "(Mollusca-Conchifera-Cephalopoda-Octopoda-Octopodidae)",
         "(Molluschi-Conchiferi-Cefalopodi-Coleoidei)", "Polpo(ITALIA)"},
        {150, "Zostera marina", "(Spermatophyta-Angiospermae-Monocotyledonae-Helobiae-Potamogetonaceae)",
         "(Piante-Angiosperme-Monocotiledoni)", "Alega(ITALIA)"},
    };
    for (const Case& c : cases) {
        // A failure then names the row, which the bare comparison of texts would not.
        SCOPED_TRACE(c.row);
        const SpeciesRow& row = table.Row(c.row);
        EXPECT_EQ(row.Species, c.species);
        EXPECT_EQ(row.LatinPath, c.latin);
        EXPECT_EQ(row.ItalianPath, c.italian);
        EXPECT_EQ(row.LocalNames, c.local);
        // The genus has no column: the same row built again from the list says so.
        EXPECT_EQ(BuildSpeciesRow(BuiltInSpecies()[c.row - 1]).LatinPath, c.latin);
    }
}

TEST_F(SpeciesCatalogue, GroupLookupsAreExactAndItalianInEveryLanguage) {
    // Any language but Italian would do: the path must come out in Italian regardless.
    shared::State().Language.LanguageIndex = 2;
    SpeciesTaxonomy v{"Animalis", "Mollusca", "Conchifera", "Gastropoda", "Unlisted", "Fam", "G", "G s", "", ""};
    // An order without an Italian name goes into the path unchanged when the class is known.
    EXPECT_EQ(BuildSpeciesRow(v).ItalianPath, "(Molluschi-Conchiferi-Gasteropodi-Unlisted)");
    v.Class = "Cephalopoda";
    // Cephalopoda give Coleoidei for this order too, as they do for Octopoda.
    v.Order = "Octobrachia";
    EXPECT_EQ(BuildSpeciesRow(v).ItalianPath, "(Molluschi-Conchiferi-Cefalopodi-Coleoidei)");
    v = {"Animalis", "Cnidaria", "", "anthozoa hexacorallia", "Actiniaria", "F", "G", "G s", "", ""};
    // A lower-case class is no group name, and "anthozoa" no longer brings the order in.
    EXPECT_EQ(BuildSpeciesRow(v).ItalianPath, "(Celenterati o Cnidari--anthozoa hexacorallia)");
    // The language is shared state and is put back for whatever runs next.
    shared::State().Language.LanguageIndex = 0;
}

TEST_F(SpeciesCatalogue, BuiltInListKeepsItsCountsAndOrder) {
    ASSERT_EQ(table.SpeciesCount, 150);
    std::map<std::string, int> byPhylum, byKingdom;
    int emptySubphyla = 0;
    for (int n = 1; n <= 150; ++n) {
        const SpeciesTaxonomy& s = BuiltInSpecies()[n - 1];
        SCOPED_TRACE(s.Species);
        ++byPhylum[s.Phylum];
        ++byKingdom[s.Kingdom];
        // The comparison counts as 1 or 0, so this adds up the species without a subphylum.
        emptySubphyla += s.Subphylum.empty();
        EXPECT_FALSE(s.Phylum.empty());
        EXPECT_TRUE(s.Info.empty());
        // "(ITALIA)" has 8 characters, so a longer text has a name in front of it.
        EXPECT_TRUE(s.LocalNames.size() > 8 && s.LocalNames.ends_with("(ITALIA)"));
        // The first occurrence is also the last: in "Polpo(ITALIA)", 13 characters long, it is
        // found at 5. No entry therefore names the country twice.
        EXPECT_EQ(s.LocalNames.find("(ITALIA)"), s.LocalNames.size() - 8);
        // The name is a photo file name and the entries of a survey end at "-".
        EXPECT_EQ(s.Species.find_first_of("-\\/:"), std::string::npos);
        // The first species has no predecessor, and n - 2 would fall before the start of the list.
        if (n > 1) {
            // Strictly less, so the list is sorted by name and holds no name twice.
            EXPECT_LT(BuiltInSpecies()[n - 2].Species, s.Species);
        }
        // Phyla with subphyla give every species one; the others none.
        const bool withSub = s.Phylum == "Chordata" || s.Phylum == "Mollusca" || s.Phylum == "Echinodermata" ||
                             s.Phylum == "Spermatophyta";
        EXPECT_EQ(s.Subphylum.empty(), !withSub);
    }
    // The two add up to the 150 species, so no entry belongs to a third kingdom, which neither
    // checklist would show.
    EXPECT_EQ(byKingdom, (std::map<std::string, int>{{"Vegetalis", 18}, {"Animalis", 132}}));
    EXPECT_EQ(byPhylum, (std::map<std::string, int>{{"Chordata", 56},
                                                    {"Mollusca", 24},
                                                    {"Cnidaria", 15},
                                                    {"Phycophyta", 13},
                                                    {"Echinodermata", 9},
                                                    {"Arthropoda", 7},
                                                    {"Porifera", 6},
                                                    {"Tentaculata", 5},
                                                    {"Anellida", 4},
                                                    {"Spermatophyta", 3},
                                                    {"Tunicata", 3},
                                                    {"Ctenophora", 1},
                                                    {"Echiurida", 1},
                                                    {"Lichenes", 1},
                                                    {"Plathelminthes", 1},
                                                    {"Schyzophyta", 1}}));
    // The four phyla with subphyla have 56, 24, 9 and 3 species, together 92, and 150 less 92
    // leaves 58.
    EXPECT_EQ(emptySubphyla, 58);
    EXPECT_EQ(table.Row(1).Species, "Acetabularia acetabulum");
    EXPECT_EQ(table.Row(150).Species, "Zostera marina");
    // The photo tests expect this row number as the result for Zeus faber, so adding a species
    // ahead of it changes them too.
    const SpeciesRow& zeus = table.Row(149);
    EXPECT_EQ(zeus.Species, "Zeus faber");
    EXPECT_EQ(zeus.Family, "Zeidae");
    EXPECT_EQ(zeus.LocalNames, "Pesce San Pietro(ITALIA)");
}

TEST_F(SpeciesCatalogue, FiltersFindWhatTheListPromises) {
    EXPECT_EQ(Listed(ChecklistKind::Flora, "").size(), 18u);
    EXPECT_EQ(Listed(ChecklistKind::Fauna, "").size(), 132u);
    // A lower-case filter finds "Alghe verdi" in the Italian path, so case is ignored and the path
    // is searched, not just the name.
    EXPECT_EQ(
        Listed(ChecklistKind::Flora, "alghe verdi"),
        (std::vector<std::string>{"Acetabularia acetabulum", "Caulerpa prolifera", "Codium bursa", "Halimeda tuna"}));
    // Found by its local name; Octopus macropus does not come up under this word.
    EXPECT_EQ(Listed(ChecklistKind::Fauna, "polpo"), std::vector<std::string>{"Octopus vulgaris"});
    const std::vector<std::string> octopus = {"Octopus macropus", "Octopus vulgaris"};
    EXPECT_EQ(Listed(ChecklistKind::Fauna, "octopus"), octopus);
    // A word that matches nothing as typed is tried again in a looser form, so the extra letter
    // does no harm.
    EXPECT_EQ(Listed(ChecklistKind::Fauna, "octopuss"), octopus);
    // Groups of the menu the reduced list has no species of, nor after the retry.
    for (const char* group : {"Echeneiformes", "Lophiiformes", "Aves", "Acrania"}) {
        SCOPED_TRACE(group);
        EXPECT_TRUE(Listed(ChecklistKind::Fauna, group).empty());
        EXPECT_TRUE(Listed(ChecklistKind::Flora, group).empty());
    }
}

TEST_F(SpeciesCatalogue, OtherKingdomsAreListedNowhere) {
    // Row 3 was an animal: the fauna falls from 132 to 131 and the flora stays at 18, so an
    // unknown kingdom is left out rather than counted with the plants.
    table.Row(3).Kingdom = "Fungi";
    // The row is still in the table; only the checklists pass over it.
    EXPECT_EQ(table.SpeciesCount, 150);
    EXPECT_EQ(Listed(ChecklistKind::Fauna, "").size(), 131u);
    EXPECT_EQ(Listed(ChecklistKind::Flora, "").size(), 18u);
}
