// The organism archive reader, on archives written by hand in the ways real files go wrong.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/Reporter.h"
#include "observations/OrganismArchive.h"
#include "observations/OrganismRecords.h"
#include "support/fixture.h"
#include "support/run_tool.h"

using namespace common;
using namespace observations;

namespace {

// Writes small archives into the scratch area, has them read into a species table and compares the
// rows, the number of records and the findings reported. The reader goes by lines, not by XML
// structure, and several tests pin what that does to indented, broken or run-on elements. Others
// cover the capacity, an unreadable or missing file, and the match between the shipped archive and
// the built-in list. The count returned is of records met, which can exceed the rows stored.
const std::string kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n"
    "<dataroot xmlns:od=\"urn:schemas-microsoft-com:officedata\" generated=\"2004-06-24T05:46:28\">\r\n";

// One record with an element on each line, the layout the reader expects. Only the species and the
// subphylum line vary: the default gives an empty subphylum, while an empty string leaves the
// element out, which yields a different path.
std::string Record(const std::string& species, const std::string& subphylumLine = "<subphylum></subphylum>\r\n") {
    return "<Organism>\r\n<kingdom>Animalis</kingdom>\r\n<phylum>Mollusca</phylum>\r\n" + subphylumLine +
           "<class>Cephalopoda</class>\r\n<order>Octopoda</order>\r\n<family>Octopodidae</family>\r\n"
           "<genus>Octopus</genus>\r\n<species>" +
           species + "</species>\r\n<info></info>\r\n<local_denominations>Polpo(ITALIA)</local_denominations>\r\n" +
           "</Organism>\r\n";
}

// Holds the table a test fills and collects the findings raised while it runs. The table lives as
// long as the test, so a second Build meets the rows of the first unless the test resets it.
class OrganismArchive : public PelagorTest {
protected:
    // Puts the body between the head and the closing dataroot tag, overwrites the same scratch
    // file and reads it. Returns the number of records met; what was stored is in
    // table.SpeciesCount.
    int Build(const std::string& body, const std::string& recordName = "Organism") {
        WriteText(Scratch("Organism.xml"), kHead + body + "</dataroot>\r\n");
        return BuildSpeciesCatalogue(Scratch("Organism.xml"), recordName, table);
    }
    // The collector has to exist before the first read, or a finding would be missed; it is made
    // after the base set-up and dropped before the base tear-down.
    void SetUp() override {
        PelagorTest::SetUp();
        collected = std::make_unique<CollectedFindings>();
    }
    void TearDown() override {
        collected.reset();
        PelagorTest::TearDown();
    }
    const std::vector<Finding>& Findings() const { return collected->Findings(); }
    SpeciesTable table;
    std::unique_ptr<CollectedFindings> collected;
};

}  // namespace

TEST_F(OrganismArchive, OneElementALineGivesOneRowPerRecord) {
    EXPECT_EQ(Build(Record("Octopus vulgaris") + Record("Octopus macropus")), 2);
    ASSERT_EQ(table.SpeciesCount, 2);
    EXPECT_EQ(table.Row(1).Species, "Octopus vulgaris");
    EXPECT_EQ(table.Row(2).Species, "Octopus macropus");
    // The empty subphylum keeps its place, hence the two dashes after Mollusca.
    EXPECT_EQ(table.Row(1).LatinPath, "(Mollusca--Cephalopoda-Octopoda-Octopodidae)");
    // The Italian path ends at the order, here Octopoda given as Coleoidei, and has no family.
    EXPECT_EQ(table.Row(1).ItalianPath, "(Molluschi--Cefalopodi-Coleoidei)");
    EXPECT_EQ(table.Row(1).Family, "Octopodidae");
    EXPECT_EQ(table.Row(1).LocalNames, "Polpo(ITALIA)");
    EXPECT_TRUE(Findings().empty());
}

TEST_F(OrganismArchive, OmittedIndentedAndRunOnElements) {
    // Without a subphylum element the level and its dash are missing.
    Build(Record("Octopus vulgaris", ""));
    EXPECT_EQ(table.Row(1).LatinPath, "(Mollusca-Cephalopoda-Octopoda-Octopodidae)");
    // An indented line is cut at the start tag's length from the line's start.
    SpeciesTable fresh;
    // Clears the table, so that rows of the previous archive cannot satisfy the next checks.
    table = fresh;
    Build("<Organism>\r\n  <species>Octopus vulgaris</species>\r\n</Organism>\r\n");
    // "<species>" has 9 characters, and counting them from the start of the line uses up the two
    // blanks as well, so the last two characters of the tag, "s>", stay in the value.
    EXPECT_EQ(table.Row(1).Species, "s>Octopus vulgaris");
    // A record on one line still counts, though its values are wrong.
    table = fresh;
    // The record is counted and stored by its tag, whatever becomes of the values inside.
    EXPECT_EQ(Build("<Organism><kingdom>Animalis</kingdom><species>Sepia</species></Organism>\r\n"), 1);
    EXPECT_EQ(table.SpeciesCount, 1);
    EXPECT_NE(table.Row(1).Kingdom, "Animalis");
}

TEST_F(OrganismArchive, BrokenInfoIsRejoinedAndEntitiesStay) {
    Build(
        "<Organism>\r\n<info>Vive tra\r\nle rocce &amp; sabbia</info>\n<species>A b</species>\r<genus>A</genus>\r\n"
        "</Organism>\r\n");
    // The two parts of the broken line are joined with nothing between them, so "tra" and "le"
    // become "trale", and &amp; is not turned into a plain ampersand.
    EXPECT_EQ(table.Row(1).Info, "Vive trale rocce &amp; sabbia");
    // The line before ends in a lone line feed and this one in a lone carriage return; both end a
    // line just as the pair does.
    EXPECT_EQ(table.Row(1).Species, "A b");
    // A record without its levels: the paths hold only their brackets.
    EXPECT_EQ(table.Row(1).LatinPath, "()");
}

TEST_F(OrganismArchive, MoreThanTheCapacityStopsStoringAndSaysSoOnce) {
    std::string body;
    for (int i = 1; i <= 1201; ++i)
        body += Record("Species " + std::to_string(i));
    // The return value counts the record that found no room; the table stops at its 1,200 rows.
    EXPECT_EQ(Build(body), 1201);
    EXPECT_EQ(table.SpeciesCount, 1200);
    // Row 1,200 keeps its own record: the one past the capacity no longer overwrites it.
    EXPECT_EQ(table.Row(1200).Species, "Species 1200");
    // One finding, whose text names the capacity so that the user learns the limit.
    ASSERT_EQ(Findings().size(), 1u);
    EXPECT_NE(Findings()[0].Text.It.find("1200"), std::string::npos);
}

TEST_F(OrganismArchive, AnotherRecordNameFillsNothing) {
    // The record name has to match the whole tag: "Organismo" begins like "Organism" but finds
    // none of its records.
    EXPECT_EQ(Build(Record("Octopus vulgaris"), "Organismo"), 0);
    EXPECT_EQ(table.SpeciesCount, 0);
}

TEST_F(OrganismArchive, UnreadableArchiveFallsBackOnTheBuiltInList) {
    // A folder in the file's place cannot be read, even by root.
    std::filesystem::create_directories(Scratch("Organism.xml"));
    // The return value is then the size of the built-in list, so the count alone does not tell
    // that the archive failed; the finding does.
    EXPECT_EQ(BuildSpeciesCatalogue(Scratch("Organism.xml"), "Organism", table), 150);
    EXPECT_EQ(table.SpeciesCount, 150);
    ASSERT_EQ(Findings().size(), 1u);
    EXPECT_EQ(Findings()[0].Text.En,
              "The memory is not sufficient in order to use the complete list of the organisms.\n\n"
              "It will be used a list of the organisms reduced.");
}

TEST_F(OrganismArchive, LoadingReadsOnceAndReportsAMissingArchive) {
    const std::string file = Scratch("Organism.xml");
    WriteText(file, kHead + Record("Octopus vulgaris") + "</dataroot>\r\n");
    int notes = 0;
    // The table is still empty, so this call reads the file.
    LoadOrganismArchive(file, table, [&] { ++notes; });
    EXPECT_EQ(table.SpeciesCount, 1);
    // A second call is silent and reads nothing, even from a changed file.
    WriteText(file, kHead + Record("Octopus vulgaris") + Record("Sepia officinalis") + "</dataroot>\r\n");
    // A table that already has rows is left alone, which is why the second record does not appear.
    LoadOrganismArchive(file, table, [&] { ++notes; });
    EXPECT_EQ(table.SpeciesCount, 1);
    EXPECT_TRUE(Findings().empty());
    std::filesystem::remove(file);
    // The missing file is reported although the table is filled, so the file's presence is checked
    // even when nothing would be read.
    LoadOrganismArchive(file, table, [&] { ++notes; });
    ASSERT_EQ(Findings().size(), 1u);
    EXPECT_EQ(Findings()[0].Text.It, "L' archivio degli organismi non è presente");
    // None of the three calls, neither the load, the repeat nor the missing file, used the
    // callback.
    EXPECT_EQ(notes, 0);
}

TEST_F(OrganismArchive, ShippedArchiveFillsAsTheBuiltInList) {
    const std::vector<SpeciesTaxonomy> list(BuiltInSpecies().begin(), BuiltInSpecies().end());
    const std::string expected = WriteOrganismArchive(list);
    const std::string shipped = ReadText(std::string(PELAGOR_SOURCE_DATA_DIR) + "/Organism.xml");
    // On a difference the expected text is saved among the artifacts, ready to be copied over the
    // data file.
    if (shipped != expected)
        WriteText(ArtifactDir() + "/Organism.xml", expected);
    // Comparing inside ASSERT_TRUE keeps a failure down to this hint; ASSERT_EQ would print both
    // files in full.
    ASSERT_TRUE(shipped == expected) << "data/Organism.xml is written from the built-in list: copy " << ArtifactDir()
                                     << "/Organism.xml there";
    SpeciesTable builtIn;
    FillBuiltInSpecies(builtIn);
    EXPECT_EQ(BuildSpeciesCatalogue(std::string(PELAGOR_SOURCE_DATA_DIR) + "/Organism.xml", "Organism", table), 150);
    ASSERT_EQ(table.SpeciesCount, 150);
    for (int n = 1; n <= 150; ++n) {
        const SpeciesRow &a = table.Row(n), &b = builtIn.Row(n);
        // All seven columns are compared at once, between rows read from the file and rows built
        // directly from the list. The row number is added to tell which one differs.
        EXPECT_EQ(std::tie(a.Kingdom, a.LatinPath, a.ItalianPath, a.Species, a.Family, a.Info, a.LocalNames),
                  std::tie(b.Kingdom, b.LatinPath, b.ItalianPath, b.Species, b.Family, b.Info, b.LocalNames))
            << n;
    }
}

TEST_F(OrganismArchive, DumpToolPrintsTheCountAndTheRows) {
    const std::string file =
        WriteText(Scratch("Organism.xml"), kHead + Record("Octopus vulgaris") + Record("Sepia") + "</dataroot>\r\n");
    const auto [status, out] = RunTool("organism-dump", "'" + file + "'");
    EXPECT_EQ(status, 0);
    // The totals come first, then one row per line with tabs between number and columns. The two
    // tabs after the family enclose the empty info.
    EXPECT_EQ(out,
              "records 2 stored 2\n"
              "1\tAnimalis\t(Mollusca--Cephalopoda-Octopoda-Octopodidae)\t(Molluschi--Cefalopodi-Coleoidei)\t"
              "Octopus vulgaris\tOctopodidae\t\tPolpo(ITALIA)\n"
              "2\tAnimalis\t(Mollusca--Cephalopoda-Octopoda-Octopodidae)\t(Molluschi--Cefalopodi-Coleoidei)\t"
              "Sepia\tOctopodidae\t\tPolpo(ITALIA)\n");
    // The exit status separates a file that cannot be read, 1, from a call without an argument, 2.
    EXPECT_EQ(RunTool("organism-dump", "'" + Scratch("none.xml") + "'").first, 1);
    EXPECT_EQ(RunTool("organism-dump", "").first, 2);
}
