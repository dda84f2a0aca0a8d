// The organism checklist without its window: fill, ticks, counts, closing, local names, protected species and the
// taxonomic group tree.
#include <gtest/gtest.h>

#include <memory>

#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "observations/Checklist.h"
#include "observations/SpeciesGroups.h"
#include "observations/SpeciesPhotos.h"
#include "support/fixture.h"
#include "vcl/Modal.h"

using namespace common;
using namespace observations;

namespace {

// Gives a test its own species table and a collector for the findings that the checklist code
// reports. The hooks are shared state, so the copy in `saved` is put back afterwards and a test
// may replace them freely.
class Checklist : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        FillBuiltInSpecies(table);
        // `Findings()` reads through this pointer, so it may be called only from here until
        // `TearDown` resets it.
        collected = std::make_unique<CollectedFindings>();
    }
    void TearDown() override {
        collected.reset();
        // Tests install lambdas that capture their local variables by reference. Those locals are
        // gone once the test body ends, so the hooks must be put back before anything else can
        // call them.
        Hooks() = saved;
        PelagorTest::TearDown();
    }
    const std::vector<Finding>& Findings() const { return collected->Findings(); }
    // Returns the first line with exactly this text, or null when there is none. The pointer leads
    // into `list.Lines`, so adding or removing lines invalidates it. Callers dereference it at
    // once, so they must name a species that the list holds.
    ChecklistLine* Line(ChecklistList& list, const std::string& name) {
        for (ChecklistLine& line : list.Lines)
            if (line.Text == name)
                return &line;
        return nullptr;
    }
    SpeciesTable table;
    std::unique_ptr<CollectedFindings> collected;
    // The initializer runs while the fixture is constructed, before `SetUp` and the test body, so
    // it keeps the hooks as they were before a test changed them.
    ChecklistHooks saved = Hooks();
};

}  // namespace

TEST_F(Checklist, RecordedFaunaRoundTripsThroughAnOpening) {
    const std::string fauna = "Octopus vulgaris  2-Sepia officinalis 12-";
    // An entry is the name, a count right-aligned to three characters and a dash: 16 + 3 + 1 = 20
    // for the octopus and 17 + 3 + 1 = 21 for the cuttlefish, 41 together. The length check
    // catches a blank lost from the literal.
    ASSERT_EQ(fauna.size(), 41u);
    ChecklistList list = FillChecklist(table, ChecklistKind::Fauna, "", SplitRecordedOrganisms(fauna));
    EXPECT_EQ(list.Title, "Fauna rilevata");
    int ticked = 0;
    for (const ChecklistLine& line : list.Lines) {
        // The flag adds 0 or 1. A line that was not recorded opens with "  0", which differs from
        // the three blanks left when a line is unticked later in this test.
        ticked += line.Checked;
        if (!line.Checked) {
            EXPECT_EQ(line.Count, "  0");
        }
    }
    EXPECT_EQ(ticked, 2);
    EXPECT_EQ(Line(list, "Octopus vulgaris")->Count, "  2");
    EXPECT_EQ(Line(list, "Sepia officinalis")->Count, " 12");
    SurveySpeciesTexts survey;
    survey.FaunaText = fauna;
    // Closing a list that nobody touched must give the recorded text back unchanged, with the
    // padding of its counts.
    CloseChecklist(list, survey);
    EXPECT_EQ(survey.FaunaText, fauna);
    // Ticking a recorded line again starts its count at 1; unticking blanks it and drops it from the text.
    SetTicked(*Line(list, "Sepia officinalis"), true);
    SetTicked(*Line(list, "Octopus vulgaris"), false);
    EXPECT_EQ(Line(list, "Octopus vulgaris")->Count, "   ");
    CloseChecklist(list, survey);
    // The cuttlefish drops from 12 to 1 because ticking restarts the count, even on a line already
    // ticked.
    EXPECT_EQ(survey.FaunaText, "Sepia officinalis  1-");
}

// The first entry begins with the name put in row 45 but goes on with another word, so a
// comparison of beginnings would tick that line. The match has to be on the whole name.
TEST_F(Checklist, OnlyAnEntryNamingTheLineExactlyTicksIt) {
    table.Row(45).Species = "Cystoseira spinosa";
    table.SpeciesCount = 150;
    const ChecklistList list =
        FillChecklist(table, ChecklistKind::Flora, "", {"Cystoseira spinosa compressa  3", "Xy  1"});
    for (const ChecklistLine& line : list.Lines)
        EXPECT_FALSE(line.Checked) << line.Text;
}

// Checks both sides of the length limit: 254 characters are stored, while 255 leave the survey as
// it was and report a finding.
TEST_F(Checklist, ClosingKeepsAtMost254Characters) {
    ChecklistList list;
    list.Kind = ChecklistKind::Flora;
    // Each entry is its name, three count characters and "-".
    auto fill = [&](size_t total) {
        list.Lines.clear();
        for (size_t left = total; left > 0;) {
            const size_t size = std::min<size_t>(left, 50);
            // The subtraction is unsigned, so a last entry of 1 to 3 characters would wrap round.
            // Choose totals whose remainder by 50 is 0 or at least 4.
            list.Lines.push_back({std::string(size - 4, static_cast<char>('a' + list.Lines.size())), true, "  1"});
            left -= size;
        }
    };
    SurveySpeciesTexts survey;
    fill(254);
    CloseChecklist(list, survey);
    EXPECT_EQ(survey.FloraText.size(), 254u);
    EXPECT_TRUE(Findings().empty());
    // One character more keeps the text the survey had, after the message.
    survey.FloraText = "Posidonia oceanica  4-";
    fill(255);
    CloseChecklist(list, survey);
    EXPECT_EQ(survey.FloraText, "Posidonia oceanica  4-");
    ASSERT_EQ(Findings().size(), 1u);
    EXPECT_EQ(Findings()[0].Text.En, "The number of organisms selected is excessive.\n\nPlease try again.");
    // The list still has its 255 characters, so closing it as fauna reports again. The English
    // message differs between the two kinds, while the Italian and French ones are the same.
    list.Kind = ChecklistKind::Fauna;
    CloseChecklist(list, survey);
    ASSERT_EQ(Findings().size(), 2u);
    EXPECT_EQ(Findings()[1].Text.En,
              "The number of organisms selected in this survey is excessive.\n\nPlease try again.");
    EXPECT_EQ(Findings()[0].Text.It, Findings()[1].Text.It);
    EXPECT_EQ(Findings()[0].Text.Fr, Findings()[1].Text.Fr);
}

// The misspelt word still finds two lines. The title quotes it as typed and the caption leaves it
// out, while a word that finds nothing gives an empty list.
TEST_F(Checklist, SearchRetriesOnceAndTitlesWhatWasTyped) {
    shared::State().Language.LanguageIndex = 1;
    const ChecklistList list = FillChecklist(table, ChecklistKind::Fauna, "octopuss", {});
    ASSERT_EQ(list.Lines.size(), 2u);
    EXPECT_EQ(list.Title, "Found fauna selecting: octopuss");
    EXPECT_EQ(list.Caption, "Found fauna");
    EXPECT_TRUE(FillChecklist(table, ChecklistKind::Fauna, "zzzz", {}).Lines.empty());
    shared::State().Language.LanguageIndex = 0;
}

// The filter shows one of three recorded species. Closing must merge the changed count, 2 to 3,
// into the full text and keep the two hidden entries in their places.
TEST_F(Checklist, FilteredOpeningKeepsWhatItHides) {
    SurveySpeciesTexts survey;
    survey.FaunaText = "Anthias anthias  3-Octopus vulgaris  2-Zeus faber  1-";
    ChecklistList list = FillChecklist(table, ChecklistKind::Fauna, "polpo", SplitRecordedOrganisms(survey.FaunaText));
    ASSERT_EQ(list.Lines.size(), 1u);
    EXPECT_TRUE(list.Lines[0].Checked);
    IncreaseCount(list.Lines[0]);
    CloseChecklist(list, survey);
    EXPECT_EQ(survey.FaunaText, "Anthias anthias  3-Octopus vulgaris  3-Zeus faber  1-");
}

// Stepping stops at both ends: 999 does not go up and 1 does not go down. Typed text outside that
// range gives no value instead of being clamped.
TEST_F(Checklist, CountsStayWithin1And999) {
    ChecklistLine line{"Zeus faber", true, "999"};
    IncreaseCount(line);
    EXPECT_EQ(line.Count, "999");
    line.Count = "  1";
    DecreaseCount(line);
    EXPECT_EQ(line.Count, "  1");
    IncreaseCount(line);
    EXPECT_EQ(line.Count, "  2");
    EXPECT_EQ(ParseTypedCount("7"), 7);
    EXPECT_EQ(CountText(7), "  7");
    EXPECT_EQ(ParseTypedCount("0"), std::nullopt);
    EXPECT_EQ(ParseTypedCount("1000"), std::nullopt);
    // Fourteen digits do not fit a 32-bit integer, so the text must be refused and not wrapped
    // into some count within the range.
    EXPECT_EQ(ParseTypedCount("99999999999999"), std::nullopt);
    EXPECT_EQ(ParseTypedCount(""), std::nullopt);
    // Up to here the refusals were silent: zero, too large and empty input open no message box.
    EXPECT_TRUE(vcl::modal::Records().empty());
    // The character check speaks for itself, once for the one letter.
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_EQ(ParseTypedCount("12a"), std::nullopt);
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_EQ(vcl::modal::Records()[0].text, "Il carattere \"a\" non è consentito negli interi.");
}

// An entry is the species, the nation and province in brackets, the local name and a dash. The
// repeated name and the empty one return false and add nothing, so the text ends with a single
// entry.
TEST_F(Checklist, LocalNameIsStoredOnceWithThePlace) {
    SurveySpeciesTexts survey;
    survey.Nation = "Italia";
    survey.Province = "LI";
    EXPECT_TRUE(AddLocalName(survey, "Zeus faber", "Pesce gallo"));
    EXPECT_FALSE(AddLocalName(survey, "Zeus faber", "Pesce gallo"));
    EXPECT_FALSE(AddLocalName(survey, "Zeus faber", ""));
    EXPECT_EQ(survey.LocalNamesText, "Zeus faber(Italia-LI)Pesce gallo-");
}

// The conversation is one yes/no question followed by three inputs, four records in `asked`; index
// 1 is therefore the title of the first input. The answers are used from front to back, one for
// each input.
TEST_F(Checklist, ProtectedSpeciesReportIsAskedAndWritten) {
    std::vector<std::string> asked;
    std::vector<std::string> answers = {"30 cm", "Posidonia oceanica", "red spots"};
    Hooks().Ask = [&](const std::string& text) {
        asked.push_back(text);
        return true;
    };
    Hooks().Input = [&](const InputRequest& r) {
        asked.push_back(r.Title);
        // The answer is copied before the erase, which would otherwise invalidate a reference to
        // the front element. The script must hold an answer for each request, since `front` needs
        // a vector that is not empty.
        const std::string a = answers.front();
        answers.erase(answers.begin());
        return a;
    };
    SurveySpeciesTexts survey;
    // An ordinary species is passed over without a question, which the empty `asked` confirms.
    EXPECT_EQ(CheckProtectedSpecies("Posidonia oceanica", survey), ProtectedOutcome::NotProtected);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(CheckProtectedSpecies("Scyllarides latus", survey), ProtectedOutcome::Reported);
    EXPECT_EQ(survey.AdditionalNotesText, "Dimensione:30 cm-Altre specie:Posidonia oceanica-Caratteri:red spots-");
    EXPECT_TRUE(survey.ProtectedSpeciesCardRequest);
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[1], "Introduci la dimensione degli esemplari");
    ASSERT_EQ(Findings().size(), 1u);
    // A survey holds one report.
    EXPECT_EQ(CheckProtectedSpecies("Patella ferruginea", survey), ProtectedOutcome::NotProtected);
}

TEST_F(Checklist, ProtectedSpeciesAnswersAreCleanedOnceAndCutAt200) {
    std::vector<std::string> answers = {"a@b", std::string(150, 'x'), "spots"};
    Hooks().Ask = [](const std::string&) { return true; };
    Hooks().Input = [&](const InputRequest&) {
        const std::string a = answers.front();
        answers.erase(answers.begin());
        return a;
    };
    SurveySpeciesTexts survey;
    CheckProtectedSpecies("Umbrina cirrhosa", survey);
    // The labelled answers come to 20, 164 and 16 characters, dashes included: 200 in all. The
    // first is longer than it was typed because "@" takes the six characters of "&#x40;".
    EXPECT_EQ(survey.AdditionalNotesText.size(), 200u);
    EXPECT_EQ(survey.AdditionalNotesText.rfind("Dimensione:a&#x40;b-Altre specie:xxx", 0), 0u);
}

TEST_F(Checklist, ProtectedSpeciesIsRefusedWhenOrganismsAreRecorded) {
    // Throwing makes a question fail the test, so the refusal must be decided from the recorded
    // organisms before anyone is asked.
    Hooks().Ask = [](const std::string&) -> bool { throw std::logic_error("no question expected"); };
    SurveySpeciesTexts survey;
    survey.FloraText = "Posidonia oceanica  1-";
    EXPECT_EQ(CheckProtectedSpecies("Patella ferruginea", survey), ProtectedOutcome::Refused);
    ASSERT_EQ(Findings().size(), 1u);
    EXPECT_EQ(Findings()[0].Text.En, "This is one protect marine life .\n\nPlease advise the autorithy.");
    EXPECT_FALSE(survey.ProtectedSpeciesCardRequest);
    // Declining leaves an ordinary sighting.
    survey.FloraText.clear();
    Hooks().Ask = [](const std::string&) { return false; };
    EXPECT_EQ(CheckProtectedSpecies("Patella ferruginea", survey), ProtectedOutcome::Declined);
    EXPECT_TRUE(survey.AdditionalNotesText.empty());
    // Exact names only.
    EXPECT_EQ(CheckProtectedSpecies("Cystoseira spinosa", survey), ProtectedOutcome::NotProtected);
}

TEST(SpeciesGroups, TreeHasItsSubmenusAndLeaves) {
    int submenus = 0, leaves = 0;
    for (const GroupMenuItem& item : GroupMenuItems()) {
        // The popup itself and its two top branches are neither counted nor checked for a parent.
        // The 21 submenus and 82 leaves are what lies below them.
        if (item.Name == "PopupSeleziona" || item.Name == "R1" || item.Name == "R2")
            continue;
        item.IsLeaf() ? ++leaves : ++submenus;
        ASSERT_NE(FindGroupMenuItem(item.Parent), nullptr) << item.Name;
        // A plant leaf never sets the fauna request, nor an animal leaf the flora one.
        if (item.IsLeaf()) {
            // The name's beginning gives the branch: a leaf under "R2" must have `Fauna` set and a
            // leaf elsewhere must not.
            EXPECT_EQ(item.Fauna, item.Name.rfind("R2", 0) == 0) << item.Name;
        }
    }
    EXPECT_EQ(submenus, 21);
    EXPECT_EQ(leaves, 82);
    const GroupMenuItem* zei = FindGroupMenuItem("R2P12C3O8");
    ASSERT_NE(zei, nullptr);
    EXPECT_EQ(zei->Caption.En, "Zeiformes(John dory)");
    EXPECT_EQ(zei->GroupName, "Zeiformes");
}

TEST_F(Checklist, LegendTakesTheItalianNameAndFamily) {
    const SpeciesLegend zeus = LegendOf(table, "Zeus faber");
    EXPECT_EQ(zeus.Row, 149);
    EXPECT_EQ(zeus.ItalianLocalName, "Pesce San Pietro");
    EXPECT_EQ(zeus.FamilySuffix, " (Zeidae)");
    // The caption is the file name without folder and extension, followed by the suffix, which
    // brings its own leading blank.
    EXPECT_EQ(ViewerCaption("/o/Zeus faber 1.jpg", zeus.FamilySuffix), "Zeus faber 1 (Zeidae)");
    // Local names of another country: no Italian name, no family, a first line starting with a blank.
    table.Row(149).LocalNames = "John dory(UK)";
    const SpeciesLegend other = LegendOf(table, "Zeus faber");
    EXPECT_EQ(other.ItalianLocalName, "");
    EXPECT_EQ(other.FamilySuffix, "");
    ASSERT_EQ(other.MemoLines.size(), 1u);
    EXPECT_EQ(other.MemoLines[0], " (Cordati-Vertebrati-Pesci ossei)");
    // Row 0 is the answer for a name that is not found; part of a species name does not count as a
    // match.
    EXPECT_EQ(LegendOf(table, "Zeus").Row, 0);
}
