// The day answers of a DL7 dive on the running program, in its three languages: each code read from the file
// shows as an item of the day page's own list (never a number), the same item in every language, and the
// closing's translation of a day form turns it into the Italian item the data centre receives.
#include <gtest/gtest.h>

#include <string>

#include "MainWindowFixture.h"
#include "common/Language.h"
#include "dl7/DayAnswers.h"
#include "dl7/DiveDetails.h"
#include "dl7/Dl7State.h"
#include "import/divelog/DiveLogImport.h"
#include "research/pdfforms/DayFormXmlScan.h"
#include "research/windows/diver/PagesDlgMod.h"
#include "vcl/Modal.h"

using namespace common;

namespace {

class DayAnswerCodes : public MainWindowTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Start(GetParam());
    }
};

struct Answer {
    int member;                               // the dive's coded text the dive form hands to the day form
    vcl::TComboBox research::DayPage::*list;  // the day page's list of the answer
    int item;                                 // the item of research.zxl's code in that list
    const char* italian;
};

// research.zxl's first dive: ZDD purpose 2, programme 3 (scientific), environment 1, platform 2 (pier), dive plan
// 2, table 1; ZSR rest 1, alcohol 1, exercise 2.
const Answer kAnswers[] = {
    {dl7::PurposeText, &research::DayPage::ComboBoxEdit132, 1, "Studio"},
    {dl7::ProgramText, &research::DayPage::ComboBoxEdit131, 1, "Didattico"},
    {dl7::EnvironmentText, &research::DayPage::ComboBoxEdit130, 0, "Mare"},
    {dl7::PlatformText, &research::DayPage::ComboBoxEdit129, 0, "Spiaggia"},
    {dl7::DivePlanText, &research::DayPage::ComboBoxEdit133, 1, "Tabelle"},
    {dl7::DiveTableText, &research::DayPage::ComboBoxEdit134, 0, "PADI"},
    {dl7::RestBeforeDiveText, &research::DayPage::ComboBoxEdit126, 0, "Riposato"},
    {dl7::AlcoholBeforeDiveText, &research::DayPage::ComboBoxEdit128, 0, "Si"},
    {dl7::ExerciseBeforeDiveText, &research::DayPage::ComboBoxEdit127, 1, "Leggero"},
};

}  // namespace

TEST_P(DayAnswerCodes, ADl7DivesDayCodesAreItemsOfTheDayPagesListsAndTranslateToItalian) {
    ASSERT_NE(research::PagesDlgMod, nullptr);
    research::DayPage& day = research::PagesDlgMod->Day;
    const std::string file =
        WriteText(Scratch("research.zxl"), ReadText(std::string(PELAGOR_TEST_DATA_DIR) + "/dl7/research.zxl"));
    // Read twice in one run: the second reading finds the same items.
    for (int round = 0; round < 2; ++round) {
        ASSERT_GE(imports::ImportDiveLogFile(file, "FileTxt", 0), 1);  // listed
        imports::ImportDiveLogFile(file, "FileTxt", 1);
        for (const Answer& a : kAnswers) {
            const vcl::TComboBox& list = day.*(a.list);
            const std::string shown = dl7::State().DiveDetailsDl7.Text(a.member);
            SCOPED_TRACE(std::string(a.italian) + " shown as " + shown);
            ASSERT_GT(list.Items().Count(), a.item);
            EXPECT_EQ(shown, list.Items()[a.item]);
            EXPECT_EQ(TranslateToItalian(shown), a.italian);
        }
    }
}

// Every item of the one table is an item of the day page's list at the same place, in the station's language,
// comes back as its Italian item and is written to a DL7 series with the Italian item's code; the filled
// electronic form's codes take the same items.
TEST_P(DayAnswerCodes, TheTableIsTheDayPagesListsAndServesTheElectronicForm) {
    research::DayPage& day = research::PagesDlgMod->Day;
    const std::pair<dl7::DayAnswer, vcl::TComboBox research::DayPage::*> lists[] = {
        {dl7::DayAnswer::Rest, &research::DayPage::ComboBoxEdit126},
        {dl7::DayAnswer::Exercise, &research::DayPage::ComboBoxEdit127},
        {dl7::DayAnswer::Alcohol, &research::DayPage::ComboBoxEdit128},
        {dl7::DayAnswer::Platform, &research::DayPage::ComboBoxEdit129},
        {dl7::DayAnswer::Environment, &research::DayPage::ComboBoxEdit130},
        {dl7::DayAnswer::Program, &research::DayPage::ComboBoxEdit131},
        {dl7::DayAnswer::Purpose, &research::DayPage::ComboBoxEdit132},
        {dl7::DayAnswer::DivePlan, &research::DayPage::ComboBoxEdit133},
        {dl7::DayAnswer::DiveTable, &research::DayPage::ComboBoxEdit134},
    };
    for (const auto& [answer, member] : lists) {
        const vcl::TComboBox& list = day.*member;
        const std::vector<Text3>& items = dl7::DayAnswerItems(answer);
        ASSERT_EQ(list.Items().Count(), static_cast<int>(items.size()));
        for (std::size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(items[i].It);
            EXPECT_EQ(list.Items()[static_cast<int>(i)], items[i].In(GetParam()));
            EXPECT_EQ(TranslateToItalian(items[i].In(GetParam())), items[i].It);
            // The DL7 series the closing writes carries the code of the Italian wording.
            EXPECT_EQ(dl7::DayAnswerCode(answer, items[i].In(GetParam())), dl7::DayAnswerCode(answer, items[i].It));
        }
        // No code gives a number.
        for (int code = 0; code <= 12; ++code) {
            const std::optional<std::string> item = dl7::DayAnswerOfCode(answer, std::to_string(code));
            if (item)
                EXPECT_EQ(list.Items().IndexOf(*item) >= 0, true) << code << " gives " << *item;
        }
    }
    const research::DayFormXmlScan scan = research::ScanFilledDayFormText(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TipoModulo>I</TipoModulo>\n<Programma>3</Programma>\n"
        "<Posizione>2</Posizione>\n<AlcolPrima>1</AlcolPrima>\n",
        [](const std::string& code) { return std::stoi(code); }, dl7::DayAnswerOfCode);
    ASSERT_EQ(scan.Values.size(), 3u);
    EXPECT_EQ(scan.Values[0].Value, day.ComboBoxEdit131.Items()[1]);
    EXPECT_EQ(scan.Values[1].Value, day.ComboBoxEdit129.Items()[0]);
    EXPECT_EQ(scan.Values[2].Value, day.ComboBoxEdit128.Items()[0]);
}

INSTANTIATE_TEST_SUITE_P(Languages, DayAnswerCodes, testing::Values(0, 1, 2));
