/*
 * Pins down how dive sites are kept as lines of text: a site becomes a line, the line goes into a
 * list, and it is later split, repaired, searched and shown again. The storing tests hand
 * StoreSiteInLines a plain vector and watch two results, the outcome it returns and the messages
 * gathered by a CollectedFindings object. StoreDiveSite takes no arguments, so its test first
 * fills the shared program paths and the current dive's values. The last test holds the list in
 * the source data folder to the same rules.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Reporter.h"
#include "common/SharedState.h"
#include "printing/SavedSites.h"
#include "profile/simulation/PlannedDive.h"
#include "support/fixture.h"
#include "vcl/Modal.h"

using namespace common;
using namespace profile;

using printing::SavedSite;
using printing::StoreOutcome;

namespace {

class SavedSitesTest : public PelagorTest {
protected:
    // Values stand in line order: location, latitude, longitude, altitude, landmarks, all of them
    // text and the coordinates with a decimal comma. Pula must sort before Elba, which it does
    // because S precedes T after "ITALIA-"; the list orders expected below rest on that.
    const SavedSite pula{"ITALIA-SARDEGNA-CAGLIARI-PULA-PORTO", "38,983333", "9,016666", "0", "Secca del faro"};
    const SavedSite elba{"ITALIA-TOSCANA-LIVORNO-PORTOFERRAIO-DARSENA", "42,816666", "10,316666", "0", "Relitto"};
};

}  // namespace

TEST_F(SavedSitesTest, ASiteLineIsFiveQuotedValuesAndLosesWhatWouldBreakIt) {
    EXPECT_EQ(printing::SavedSiteLine(pula),
              "\"ITALIA-SARDEGNA-CAGLIARI-PULA-PORTO\"\t\"38,983333\"\t\"9,016666\"\t\"0\"\t\"Secca del faro\"");
    // Landmarks typed over two lines, with a TAB and quotes: one line of five values all the same.
    SavedSite typed = pula;
    // The offending characters are dropped, not replaced by a space, so the words on either side
    // join up: "del", CR LF, "faro", TAB, "nord" becomes "delfaronord". A quote or TAB left inside
    // a value would shift the values when the line is split again.
    typed.Landmarks = "Secca \"del\"\r\nfaro\tnord";
    const std::string line = printing::SavedSiteLine(typed);
    EXPECT_EQ(line,
              "\"ITALIA-SARDEGNA-CAGLIARI-PULA-PORTO\"\t\"38,983333\"\t\"9,016666\"\t\"0\"\t\"Secca delfaronord\"");
    EXPECT_EQ(printing::SplitSavedSiteLine(line).Landmarks, "Secca delfaronord");
}

TEST_F(SavedSitesTest, StoringKeepsOneSortedCaseBlindLinePerSite) {
    std::vector<std::string> lines;
    CollectedFindings findings;
    EXPECT_EQ(printing::StoreSiteInLines(pula, lines, true), StoreOutcome::Stored);
    EXPECT_EQ(printing::StoreSiteInLines(elba, lines, true), StoreOutcome::Stored);
    SavedSite capitals = pula;
    // Differs from the stored line in letter case alone, so an exact comparison would take it for
    // a new site.
    capitals.Landmarks = "SECCA DEL FARO";
    EXPECT_EQ(printing::StoreSiteInLines(capitals, lines, true), StoreOutcome::AlreadyListed);
    EXPECT_EQ(printing::StoreSiteInLines(pula, lines, true), StoreOutcome::AlreadyListed);
    // An assertion that stops the test, because the next two lines index the list.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], printing::SavedSiteLine(pula));
    EXPECT_EQ(lines[1], printing::SavedSiteLine(elba));
    // Neither a successful store nor a repeated site raises a message; the outcome alone tells
    // them apart.
    EXPECT_TRUE(findings.Findings().empty());
}

TEST_F(SavedSitesTest, IncompleteOrEmptyValuesAreRefusedWithTheirMessages) {
    std::vector<std::string> lines;
    {
        CollectedFindings findings;
        SavedSite site = pula;
        // Three hyphens, one fewer than a complete description such as
        // "ITALIA-SARDEGNA-CAGLIARI-PULA-PORTO", which has four.
        site.Location = "ITALIA-SARDEGNA-CAGLIARI-PULA";
        EXPECT_EQ(printing::StoreSiteInLines(site, lines, true), StoreOutcome::Incomplete);
        ASSERT_EQ(findings.Findings().size(), 1u);
        EXPECT_EQ(findings.Findings()[0].Text.It,
                  "La descrizione della località d'immersione \"ITALIA-SARDEGNA-CAGLIARI-PULA\" non è completa e, "
                  "anche se sarà normalmente utilizzata nel programma, non verrà però memorizzata nell'elenco dei "
                  "punti d'immersione.\n\nUn esempio di descrizione completa è il seguente:"
                  "\"ITALIA-SARDEGNA-CAGLIARI-PULA-PORTO\".");
        EXPECT_EQ(findings.Findings()[0].Text.En,
                  "Description of the location \"ITALIA-SARDEGNA-CAGLIARI-PULA\n\n not complet it and it will not be "
                  "saved.\n\nThis is an example of th ename of the location :\"ITALIA-SARDEGNA-CAGLIARI-PULA-PORTO\".");
    }
    {
        CollectedFindings findings;
        SavedSite site = pula;
        site.Location.clear();
        EXPECT_EQ(printing::StoreSiteInLines(site, lines, true), StoreOutcome::Incomplete);
        EXPECT_TRUE(findings.Findings().empty());  // an empty location is passed over in silence
    }
    {
        // Each block has its own collector, so its message count starts from zero, while the list
        // is shared by all the blocks.
        CollectedFindings findings;
        SavedSite site = pula;
        site.Landmarks.clear();
        EXPECT_EQ(printing::StoreSiteInLines(site, lines, true), StoreOutcome::NotStorable);
        ASSERT_EQ(findings.Findings().size(), 1u);
        EXPECT_EQ(findings.Findings()[0].Text.It, "Punto d'immersione " + printing::SavedSiteLine(site) +
                                                      " non memorizzabile; mancano dati indispensabili.");
        // A missing list stores nothing either, with the same message.
        EXPECT_EQ(printing::StoreSiteInLines(pula, lines, false), StoreOutcome::NotStorable);
        // Two, because this collector already holds the message about the missing landmarks.
        EXPECT_EQ(findings.Findings().size(), 2u);
    }
    // None of the four refused calls may leave a line behind, whichever reason they were refused
    // for.
    EXPECT_TRUE(lines.empty());
}

TEST_F(SavedSitesTest, TheBoundIsNineHundredThousandLines) {
    // One short of the bound, so a single store fits and the next is refused. The running number
    // in each location keeps the lines distinct.
    std::vector<std::string> lines(899999);
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i] = "\"A-B-C-D-E" + std::to_string(i) + "\"\t\"1\"\t\"2\"\t\"0\"\t\"x\"";
    CollectedFindings findings;
    EXPECT_EQ(printing::StoreSiteInLines(pula, lines, true), StoreOutcome::Stored);
    EXPECT_EQ(lines.size(), 900000u);
    // Elba is not yet in the list, so this refusal comes from the bound and not from the check for
    // repeated sites.
    EXPECT_EQ(printing::StoreSiteInLines(elba, lines, true), StoreOutcome::Full);
    EXPECT_EQ(lines.size(), 900000u);
    ASSERT_EQ(findings.Findings().size(), 1u);
    EXPECT_EQ(findings.Findings()[0].Text.En,
              "Please delete some elements of the file 'Elenco di punti.txt' or the file in order to add new dive "
              "points!");
}

// The file road: the current dive's site into the list of the data folder, written sorted with CR LF.
TEST_F(SavedSitesTest, StoreDiveSiteWritesTheDataFolderList) {
    const std::string list = Scratch("Elenco dei punti.txt");
    // StoreDiveSite finds both its file and its site through shared state, so the path and the
    // five texts have to be set before the call.
    shared::State().ProgramPaths.DiveSiteListFile = list;
    DiveSummaryTexts& v = Planning().CurrentDiveValues;
    v.SiteLocation = pula.Location;
    v.SiteLatitude = pula.Latitude;
    v.SiteLongitude = pula.Longitude;
    v.SiteAltitude = pula.Altitude;
    v.SiteLandmarks = pula.Landmarks;
    {
        // No list: nothing is created.
        CollectedFindings findings;
        printing::StoreDiveSite();
        EXPECT_FALSE(std::filesystem::exists(list));
        EXPECT_EQ(findings.Findings().size(), 1u);
    }
    // Elba is written first on purpose: Pula then has to be placed in front of it, which simply
    // appending the new line would not do.
    WriteText(list, printing::SavedSiteLine(elba) + "\r\n");
    printing::StoreDiveSite();
    EXPECT_EQ(ReadText(list), printing::SavedSiteLine(pula) + "\r\n" + printing::SavedSiteLine(elba) + "\r\n");
}

TEST_F(SavedSitesTest, SplittingAndCheckingSavedLines) {
    struct Case {
        std::string line;
        // The site as it should read after CheckSavedSite, which repairs its argument in place and
        // returns true if it had to.
        SavedSite checked;
        bool faulty;
    };
    // The faulty lines show how far a repair reaches. An empty latitude resets both coordinates to
    // "0,0", and the landmarks become "Errore" although "Faro" was given. A line of three values
    // keeps its coordinates and gets altitude "0". An empty location becomes "Errore" and the
    // altitude "12345" becomes "0". Values past the fifth are ignored and are no fault, as the
    // line of eleven shows.
    const std::vector<Case> cases = {
        {printing::SavedSiteLine(pula), pula, false},
        {"\"A-B-C-D-E\"\t\"\"\t\"9,1\"\t\"0\"\t\"Faro\"", {"A-B-C-D-E", "0,0", "0,0", "0", "Errore"}, true},
        {"\"A-B-C-D-E\"\t\"1,0\"\t\"2,0\"", {"A-B-C-D-E", "1,0", "2,0", "0", "Errore"}, true},
        {"\"\"\t\"1,0\"\t\"2,0\"\t\"12345\"\t\"0\"", {"Errore", "1,0", "2,0", "0", "Errore"}, true},
        {"\"A-B-C-D-E\"\t\"1\"\t\"2\"\t\"3\"\t\"Faro\"\t\"x\"\t\"x\"\t\"x\"\t\"x\"\t\"x\"\t\"x\"",
         {"A-B-C-D-E", "1", "2", "3", "Faro"},
         false},
    };
    for (const Case& c : cases) {
        SavedSite site = printing::SplitSavedSiteLine(c.line);
        EXPECT_EQ(printing::CheckSavedSite(site), c.faulty) << c.line;
        // Must follow the check, since it compares the repaired site and not the one that was
        // split.
        EXPECT_EQ(printing::SavedSiteDisplayText(site), printing::SavedSiteDisplayText(c.checked)) << c.line;
    }
    EXPECT_EQ(printing::SavedSiteDisplayText(pula),
              "ITALIA-SARDEGNA-CAGLIARI-PULA-PORTO 38,983333° 9,016666° 0 mt Secca del faro");
    EXPECT_EQ(printing::FaultySiteMessage(2, "Errore").It,
              "Nella descrizione del punto d'immersione 2 è presente un errore.\n\nErrore ...\n\nNon selezionare "
              "quel punto d'immersione e ripristina l'elenco originale dei punti fornito assieme al programma.");
}

// The search upper-cases the lines, not the typed place; an empty place looks for "-".
TEST_F(SavedSitesTest, SearchMatchesUpperCasedLinesOnly) {
    // The third line has no hyphen, which sets it apart in the search for an empty place.
    const std::vector<std::string> lines = {printing::SavedSiteLine(pula), printing::SavedSiteLine(elba),
                                            "\"nome senza trattini\"\t\"1\"\t\"2\"\t\"0\"\t\"x\""};
    EXPECT_EQ(printing::MatchingSites(lines, "PULA"), std::vector<std::string>{lines[0]});
    EXPECT_TRUE(printing::MatchingSites(lines, "pula").empty());
    // Pula and Elba contain "-", the third line does not: two of three.
    EXPECT_EQ(printing::MatchingSites(lines, "").size(), 2u);
    // Found although the line is in small letters, because the line is upper-cased before the
    // comparison.
    EXPECT_EQ(printing::MatchingSites(lines, "SENZA").size(), 1u);
    EXPECT_EQ(printing::SiteChooserCaption(1).It, "Puoi usare questo punto d'immersione precedentemente memorizzato");
    EXPECT_EQ(printing::SiteChooserCaption(3).En, "Choose one of these 3 dive site previously saved");
}

// The standard list beside the program: complete sites, sorted as every store writes them.
TEST_F(SavedSitesTest, TheStandardListHoldsCompleteSortedSites) {
    std::vector<std::string> lines;
    ASSERT_TRUE(printing::ReadSiteList(std::string(PELAGOR_SOURCE_DATA_DIR) + "/Elenco dei punti standard.txt", lines));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(printing::SortedLines(lines), lines);
    for (const std::string& line : lines) {
        SavedSite site = printing::SplitSavedSiteLine(line);
        // Rebuilding has to come before CheckSavedSite, which may change the site. Equality also
        // shows that the lines were read without their line ends.
        EXPECT_EQ(printing::SavedSiteLine(site), line);
        EXPECT_FALSE(printing::CheckSavedSite(site)) << line;
        EXPECT_GE(std::count(site.Location.begin(), site.Location.end(), '-'), 4) << line;
    }
    // Looks at the raw text of the file, because the lines read above no longer carry their CR LF.
    EXPECT_NE(ReadText(std::string(PELAGOR_SOURCE_DATA_DIR) + "/Elenco dei punti standard.txt").find("\r\n"),
              std::string::npos);
}
