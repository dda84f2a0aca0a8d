// The survey context a new survey takes over: the researcher's identity from his diver record, the dive's place and
// conditions from its dive form and the dive page, and the names of the dive's survey files.
#include <gtest/gtest.h>

#include <string>

#include "common/Language.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "observations/ObservationState.h"
#include "observations/SurveySetup.h"
#include "research/diver/DiverPages.h"
#include "research/diver/Subacqueo.h"
#include "research/forms/ModuloImmersione.h"
#include "support/fixture.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"

using namespace common;
using namespace observations;

namespace {

// A dive form record holding the seventeen fields the tests look at; the others keep the empty
// value that the braces give them.
research::RecordValues DiveFormValues() {
    research::RecordValues v{};
    const std::pair<int, const char*> values[] = {
        {1, "2015-07-04"}, {5, "10:30"},        {11, "24,0"},  {12, "18,5"},    {21, "44,123456"},   {22, "9,5"},
        {23, "3"},         {26, "Secca Rossa"}, {34, "15 mt"}, {35, "Debole"},  {67, "3"},           {68, "2"},
        {86, "ITALIA"},    {87, "LIGURIA"},     {88, "GE"},    {89, "Camogli"}, {90, "Camogli port"}};
    // The number is the field's place in the record, so the pairs may stand in any order.
    for (const auto& [field, value] : values)
        v[static_cast<std::size_t>(field)] = value;
    return v;
}

}  // namespace

// The language is passed in rather than taken from the shared state, so these cases run without
// the fixture. The date is cut into year, month and day and put together day first: "2015-07-04"
// becomes "04-07-2015". From "2015" the day and month come out empty and the two hyphens remain,
// which gives "--2015".
TEST(SurveyContext, DiveFormTextsInEachLanguage) {
    struct Case {
        int language;
        const char* date;
        const char* day;
        const char* purpose;
        const char* distance;
    };
    const Case cases[] = {
        {0, "2015-07-04", "04-07-2015", "Immersione", "3 miglia"},
        {1, "2015-07-04", "04-07-2015", "Dive", "3 miles"},
        {2, "2015-07-04", "04-07-2015", "Plongée", "3 milles"},
        // A blank of the stored date reads as "0"; a short date gives what it has.
        {0, "2015- 7- 4", "04-07-2015", "Immersione", "3 miglia"},
        {0, "2015", "--2015", "Immersione", "3 miglia"},
    };
    for (const Case& c : cases) {
        // A fresh form for each case, because the date is overwritten below.
        research::RecordValues form = DiveFormValues();
        form[1] = c.date;
        SurveyContextTexts context{};
        // A marker in a researcher's slot: it must still be there after the dive form's texts are
        // taken, since both sources fill the same context.
        context[0] = "Mario";
        TakeDiveFormTexts(form, c.language, context);
        EXPECT_EQ(context[14], c.day) << c.date;
        EXPECT_EQ(context[24], c.purpose) << c.language;
        EXPECT_EQ(context[25], c.distance) << c.language;
        EXPECT_EQ(context[0], "Mario");
    }
    SurveyContextTexts context{};
    TakeDiveFormTexts(DiveFormValues(), 0, context);
    // These slots get their field as it stands: decimal commas, the "mt" and place names come
    // through unchanged. Slots 14, 24 and 25 are absent because they are composed, as checked
    // above.
    const std::pair<int, const char*> taken[] = {
        {15, "10:30"},     {16, "ITALIA"}, {17, "LIGURIA"},     {18, "GE"},   {19, "Camogli"}, {20, "Camogli port"},
        {21, "44,123456"}, {22, "9,5"},    {23, "Secca Rossa"}, {26, "24,0"}, {27, "3"},       {28, "2"},
        {29, "18,5"},      {30, "15 mt"},  {31, "Debole"}};
    for (const auto& [text, value] : taken)
        EXPECT_EQ(context[static_cast<std::size_t>(text)], value) << text;
}

// The texts land in slots 0 to 13 in an order of their own: field 7 goes to slot 0 and field 6 to
// slot 1. The birth date and the consent are handed over beside the record's values, and slot 6
// holds the consent turned into a word.
TEST(SurveyContext, ResearcherTextsAndHisConsent) {
    std::array<std::string, research::kDiverFieldCount> values{};
    const std::pair<int, const char*> fields[] = {
        {6, "ROSSI"},    {7, "MARIO"},   {8, "VIA ROMA 1"}, {9, "ROMA RM"},   {10, "00100"}, {12, "06 123"},
        {13, "333 456"}, {18, "m@x.it"}, {121, "06 789"},   {122, "BIOLOGO"}, {123, "PADI"}, {126, "SCUOLA SUB"}};
    for (const auto& [field, value] : fields)
        values[static_cast<std::size_t>(field)] = value;
    SurveyContextTexts context{};
    TakeResearcherTexts(ResearcherTexts{values, "1970-05-31", true}, context);
    const char* expected[14] = {"MARIO",      "ROSSI",   "1970-05-31", "06 123",  "PADI",   "BIOLOGO", "INTERNET",
                                "VIA ROMA 1", "ROMA RM", "00100",      "333 456", "06 789", "m@x.it",  "SCUOLA SUB"};
    for (std::size_t i = 0; i < 14; ++i)
        EXPECT_EQ(context[i], expected[i]) << i;
    // Taken again over the filled context, so the new consent has to replace the word already
    // there.
    TakeResearcherTexts(ResearcherTexts{values, "1970-05-31", false}, context);
    EXPECT_EQ(context[6], "INTRANET");
    // Slot 14 is the first one of the dive, and the researcher's texts must stop before it.
    EXPECT_EQ(context[14], "");
}

// The page's text replaces the form's unless it is empty or is the design text of that very box.
// With "4" for the wind and nothing for the sea, slot 27 turns from "3" to "4" and slot 28 keeps
// "2".
TEST(SurveyContext, TheDivePagesWindAndSeaWinUnlessTheyShowNothing) {
    struct Case {
        const char* wind;
        const char* sea;
        const char* text27;
        const char* text28;
    };
    const Case cases[] = {
        {"CBEditVento", "CBEditMare", "3", "2"},
        {"", "", "3", "2"},
        {"4", "", "4", "2"},
        {"CBEditVento", "5 Mosso", "3", "5 Mosso"},
        // Each box has its own design text.
        {"CBEditMare", "CBEditVento", "CBEditMare", "CBEditVento"},
    };
    for (const Case& c : cases) {
        SurveyContextTexts context{};
        // The two values stand for what the dive form has already put there, so the form has to be
        // taken before the page's weather.
        context[27] = "3";
        context[28] = "2";
        TakeShownWeather(c.wind, c.sea, context);
        EXPECT_EQ(context[27], c.text27) << c.wind;
        EXPECT_EQ(context[28], c.text28) << c.sea;
    }
}

namespace {

// The key serves as the diver's folder name and as the current diver's key. It has to agree with
// what StoreResearcher stores: surname, name and birth date, here with the year first although the
// record holds "31-05-1970".
const char* const kKey = "ROSSI MARIO 1970-05-31";

class SurveySetup : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        // English, hence the "Dive" and "3 miles" expected further down.
        shared::State().Language.LanguageIndex = 1;
        shared::State().OptionFlags.SurveyFeature = true;
        shared::State().ProgramPaths.DataFolder = Scratch("data");
        ASSERT_TRUE(vcl::ForceDirectories(Scratch("data")));
        ASSERT_TRUE(vcl::ForceDirectories(Scratch("session/" + std::string(kKey))));
        // The session is described by fixed facts that point into the scratch folder.
        research::DiverSessionSource() = [this] {
            research::DiverSessionFacts s;
            s.Loaded = true;
            s.Folder = Scratch("session");
            s.Name = "2015-07-04 09-00-00 2015-07-04 F001 XYZ";
            s.GroupCount = 1;
            return s;
        };
        SurveyWindowState& w = SurveyWindow();
        // The window state is shared by the whole process, so what an earlier test left is dropped
        // before the folder is set.
        w = SurveyWindowState{};
        w.SurveysFolder = Scratch("Cartella rilevamenti");
        // The form's file name, date and start time included, is the part that the names of the
        // survey files repeat. The file itself is not made here, which lets a test run without it.
        formFile = Scratch("session/" + std::string(kKey) + "/2015-07-04 10-30-00.txt");
        shared::State().CurrentFileSlots.DiveFormFile = formFile;
        shared::State().CurrentDiverSlots.DiverKey = kKey;
        // Building the record of a diver not stored would open the dialog to register him.
        research::DiverPages().ShowModal = [this] {
            ++dialogShown;
            return false;
        };
    }
    // The diver is stored without the dialog, as an enrolment stores him.
    void StoreResearcher(bool consent) {
        // The counting hook is set aside while the record is saved and put back afterwards, so the
        // count speaks of the setup under test and not of this preparation.
        const auto watch = research::DiverPages().ShowModal;
        research::DiverPages().ShowModal = nullptr;
        research::Subacqueo d;
        d.values[6] = "ROSSI";
        d.values[7] = "MARIO";
        d.values[14] = "31-05-1970";
        d.values[122] = "BIOLOGO";
        // The consent is stored the other way round: empty means given, "1" means refused.
        d.DataBlock[5] = consent ? "" : "1";
        d.Changed = true;
        d.Save();
        research::DiverPages().ShowModal = watch;
    }
    void StoreDiveForm() {
        research::ModuloImmersione form;
        form.SetFormFile(formFile);
        form.values = DiveFormValues();
        // The form goes to disk as a single record line with its line end, the shape
        // SetupSurveyFiles reads back.
        WriteText(formFile, research::DiveFormRecordLine(form) + "\r\n");
    }
    std::string formFile;
    int dialogShown = 0;
};

}  // namespace

TEST_F(SurveySetup, TheStoredResearcherAndDiveFormGiveTheContextAndTheFileNames) {
    StoreResearcher(false);
    StoreDiveForm();
    // Kept to prove below that the setup leaves the form's file unchanged byte for byte.
    const std::string stored = ReadText(formFile);
    // The wind box still shows its design text, so the form's "3" must survive, while the sea's "4
    // Rough" must replace the form's "2".
    ShownWeatherHook() = [] { return ShownWeather{"CBEditVento", "4 Rough"}; };
    SetupSurveyFiles();
    const SurveyWindowState& w = SurveyWindow();
    EXPECT_EQ(w.SurveyContext[0], "MARIO");
    EXPECT_EQ(w.SurveyContext[1], "ROSSI");
    EXPECT_EQ(w.SurveyContext[2], "1970-05-31");
    EXPECT_EQ(w.SurveyContext[5], "BIOLOGO");
    EXPECT_EQ(w.SurveyContext[6], "INTRANET");
    EXPECT_EQ(w.SurveyContext[14], "04-07-2015");
    EXPECT_EQ(w.SurveyContext[24], "Dive");
    EXPECT_EQ(w.SurveyContext[25], "3 miles");
    EXPECT_EQ(w.SurveyContext[27], "3");
    EXPECT_EQ(w.SurveyContext[28], "4 Rough");
    // The three names share the researcher's folder and the form's file name. The list and the
    // index differ from the base by the words put before that name.
    const std::string researcher = Scratch("Cartella rilevamenti/") + kKey;
    EXPECT_EQ(w.SurveyFileBase, researcher + "/2015-07-04 10-30-00.txt");
    EXPECT_EQ(w.ResearcherSurveyList, researcher + "/Elenco dei files di rilevamento 2015-07-04 10-30-00.txt");
    EXPECT_EQ(w.SurveyIndexFile, researcher + "/Indice dei files di rilevamento 2015-07-04 10-30-00.txt");
    // Read, not written.
    EXPECT_EQ(ReadText(formFile), stored);
    EXPECT_EQ(dialogShown, 0);
    EXPECT_TRUE(vcl::modal::Records().empty());

    // With consent the researcher's surveys are public.
    StoreResearcher(true);
    // The second run must read the diver's record again: a context kept from the first would still
    // say "INTRANET".
    SetupSurveyFiles();
    EXPECT_EQ(SurveyWindow().SurveyContext[6], "INTERNET");
}

TEST_F(SurveySetup, ADiverWithoutARecordOrADiveWithoutAFormGivesNoTextsAndOpensNothing) {
    // Leftovers in a researcher's slot and in a dive's slot: with neither source to overwrite
    // them, the setup has to empty the context itself.
    SurveyWindow().SurveyContext[0] = "of an earlier diver";
    SurveyWindow().SurveyContext[29] = "of an earlier dive";
    SetupSurveyFiles();
    const SurveyWindowState& w = SurveyWindow();
    for (std::size_t i = 0; i < w.SurveyContext.size(); ++i)
        EXPECT_EQ(w.SurveyContext[i], "") << i;
    EXPECT_EQ(dialogShown, 0);
    EXPECT_TRUE(vcl::modal::Records().empty());
    // The missing form is not created; the files are named all the same.
    EXPECT_FALSE(vcl::FileExists(formFile));
    EXPECT_EQ(w.SurveyFileBase, Scratch("Cartella rilevamenti/") + kKey + "/2015-07-04 10-30-00.txt");

    // The two sources are independent: once the diver is stored his texts arrive, while the dive's
    // date stays empty because there is still no form.
    StoreResearcher(true);
    SetupSurveyFiles();
    EXPECT_EQ(SurveyWindow().SurveyContext[1], "ROSSI");
    EXPECT_EQ(SurveyWindow().SurveyContext[14], "");
    EXPECT_FALSE(vcl::FileExists(formFile));
}
