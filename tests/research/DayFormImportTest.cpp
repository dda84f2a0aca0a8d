#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "DayFormFixture.h"
#include "common/BufferForms.h"
#include "common/DateTexts.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "research/pdfforms/DayFormXmlScan.h"
#include "vcl/Modal.h"

using namespace common;
using namespace research;
using namespace dayform_test;

namespace {

std::string DateOfDay(int i) {
    return DayNumberToDateParts(static_cast<std::uint32_t>(DateTextToDayNumber("2016-01-01") + i)).PartIsoDate;
}

int Digit(const std::string& code) {
    return code[0] >= '0' && code[0] <= '9' ? code[0] - '0' : 0;
}

class DayFormImport : public DayForm {
protected:
    void SetUp() override {
        DayForm::SetUp();
        WriteText(Paths().DocumentsFolder + "/" + Paths().DiveFormName, "%PDF stand-in");
        XmlForm = new TXmlForm();
    }
    void TearDown() override {
        delete XmlForm;
        XmlForm = nullptr;
        DayForm::TearDown();
    }
    // The dive form of one dive and its data block (slot -> value).
    std::string WriteDiveForm(const std::string& name, const std::vector<std::pair<int, std::string>>& slots) {
        const std::string path = folder + "/" + name + ".txt";
        WriteText(path, "\"dive form\"\r\n");
        std::vector<std::string> block(kDiveDataBlockSlots);
        for (const auto& [slot, value] : slots)
            block[static_cast<std::size_t>(slot)] = value;
        std::string line;
        for (std::size_t i = 0; i < block.size(); ++i)
            line += (i ? "\t" : "") + block[i];
        WriteText(folder + "/Dati " + name + ".txt", line + "\r\n");
        return path;
    }
    std::string DataFile(const std::string& day) {
        return Paths().DocumentsFolder + "/" + kKey + " " + day + "_dati.xml";
    }
};

// All elements on one line, as a PDF reader saves them.
const std::string kOneLine =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><topmostSubform><TipoModulo>Immersione</TipoModulo>"
    "<StatoDiRiposoPrima>3</StatoDiRiposoPrima><EsercizioPrima>0</EsercizioPrima><AlcolPrima>1</AlcolPrima>"
    "<Posizione>2</Posizione><Ambiente>1</Ambiente><Programma>Didattico</Programma><Proposito>5</Proposito>"
    "<Pianificazione>2</Pianificazione><TabelleUsate>6</TabelleUsate><Allergia>1</Allergia>"
    "<Antibiotici>0</Antibiotici><PressioneParzialeOssigeno>1.4</PressioneParzialeOssigeno>"
    "<Insulina>1</Insulina><Altro_7>1</Altro_7><NomeDelFarmaco>ASPIRINA</NomeDelFarmaco></topmostSubform>";

TEST(DayFormXmlScanTest, ElementsOnOneLineAreFoundAndConverted) {
    const DayFormXmlScan scan = ScanFilledDayFormText(kOneLine, Digit, dl7::DayAnswerOfCode);
    EXPECT_TRUE(scan.Rewritten);
    std::vector<std::pair<int, std::string>> found;
    for (const DayFormXmlValue& v : scan.Values)
        found.emplace_back(v.Field, v.Value);
    const std::vector<std::pair<int, std::string>> expected = {
        {3, "Esausto"},  {4, "Nessuno"},  {5, "Si"}, {6, "Spiaggia"}, {7, "Mare"}, {8, "Didattico"}, {9, "Fotografia"},
        {10, "Tabelle"}, {11, "US Navy"}, {13, "X"}, {15, ""},        {35, "X"},   {41, "X"},        {42, "ASPIRINA"}};
    EXPECT_EQ(found, expected);
}

TEST(DayFormXmlScanTest, LinesAndTheirOddities) {
    struct Case {
        std::string text;
        std::vector<std::pair<int, std::string>> found;
    };
    // The form's data name their kind, so every ">" begins a line before the scan.
    const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<topmostSubform><TipoModulo>I</TipoModulo>\n";
    const Case cases[] = {
        // The medication's tag alone sets field 25; the oxygen partial pressure's does not.
        {decl + "<Pressione>1</Pressione>\n", {{25, "X"}}},
        {decl + "<PressioneParzialeOssigeno>1</PressioneParzialeOssigeno>\n", {}},
        // An empty element empties its field; a later one of the same element overwrites.
        {decl + "<StatoDiRiposoPrima></StatoDiRiposoPrima>\n<StatoDiRiposoPrima>Stanco</StatoDiRiposoPrima>",
         {{3, ""}, {3, "Stanco"}}},
        // A longer name beginning with an element's name counts as that element.
        {decl + "<AsmaBronchiale>1</AsmaBronchiale>", {{21, "X"}}},
        // Names are matched with their case.
        {decl + "<allergia>1</allergia>", {}},
        // Every code is an item of the field's list (a lake or quarry is the lake); a code of two characters
        // stays as it is.
        {decl + "<Ambiente>2</Ambiente><Posizione>12</Posizione>", {{7, "Lago"}, {6, "12"}}},
        // 0 takes the item of no answer; a character that is no digit stays.
        {decl + "<StatoDiRiposoPrima>0</StatoDiRiposoPrima><Ambiente>x</Ambiente>", {{3, "Riposato"}, {7, "x"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::pair<int, std::string>> found;
        for (const DayFormXmlValue& v : ScanFilledDayFormText(c.text, Digit, dl7::DayAnswerOfCode).Values)
            found.emplace_back(v.Field, v.Value);
        EXPECT_EQ(found, c.found);
    }
    // A long first line that is no declaration and no "TipoModulo": the lines are scanned as they stand, each
    // value read from the line's second character.
    const DayFormXmlScan asIs =
        ScanFilledDayFormText("<topmostSubform xmlns:xfa=\"x\">\r\n <Allergia>1</Allergia>\r\n", Digit);
    EXPECT_FALSE(asIs.Rewritten);
    ASSERT_EQ(asIs.Values.size(), 1u);
    EXPECT_EQ(asIs.Values[0].Value, "<Allergia>1");
    // The declaration without its ">" (37 characters) asks for the split too.
    EXPECT_TRUE(
        ScanFilledDayFormText("<?xml version=\"1.0\" encoding=\"UTF-8\"?\n><topmostSubform xmlns:xfa=\"x\">", Digit)
            .Rewritten);
}

TEST_F(DayFormImport, TheDiveFormAndTheDataFillTheNewDayFormAndTheDataFileGoes) {
    const std::string dive = WriteDiveForm(
        "2016-02-01 10-00-00 1",
        {{0, "Barca"}, {3, "Ricreativo"}, {10, "Riposato"}, {12, "No"}, {21, "AMOXICILLINA"}, {13, "TACHIPIRINA"}});
    WriteText(DataFile("2016-02-01"), kOneLine);
    Select("2016-02-01");
    ModuloGiorno g;
    g.ImportFilledFormXml(dive);
    const RecordValues v = Stored("2016-02-01");
    EXPECT_EQ(v[3], "Esausto");  // the data's answer over the dive form's
    EXPECT_EQ(v[5], "Si");
    EXPECT_EQ(v[6], "Spiaggia");   // a pier is the list's beach
    EXPECT_EQ(v[8], "Didattico");  // a value already in words
    EXPECT_EQ(v[13], "X");         // marked in the data, named nowhere
    EXPECT_EQ(v[14], "");
    EXPECT_EQ(v[15], "X");  // the dive form's medication wins over the data's "0"
    EXPECT_EQ(v[16], "AMOXICILLINA");
    EXPECT_EQ(v[25], "");
    EXPECT_EQ(v[41], "X");
    EXPECT_EQ(v[42], "TACHIPIRINA");
    EXPECT_FALSE(vcl::FileExists(DataFile("2016-02-01")));
    EXPECT_TRUE(DayForms().XmlFormImported);
    EXPECT_EQ(DayForms().CurrentDiveFormFile, dive);
    EXPECT_EQ(XmlForm->Memo.Lines().Count(), 0);
}

TEST_F(DayFormImport, WithoutTheBlankFormOrWithTheBufferInUseTheDataFileWaits) {
    const std::string dive = WriteDiveForm("2016-02-01 10-00-00 1", {{0, "Barca"}});
    WriteText(DataFile("2016-02-01"), kOneLine);
    std::filesystem::remove(Paths().DocumentsFolder + "/" + Paths().DiveFormName);
    Select("2016-02-01");
    ModuloGiorno g;
    g.ImportFilledFormXml(dive);
    EXPECT_EQ(Stored("2016-02-01")[6], "Barca");
    EXPECT_EQ(Stored("2016-02-01")[3], "");
    EXPECT_TRUE(vcl::FileExists(DataFile("2016-02-01")));

    // The XML buffer in use by another reader: it is left to it, and the data file waits for a later attempt.
    WriteText(Paths().DocumentsFolder + "/" + Paths().DiveFormName, "%PDF stand-in");
    XmlForm->Memo.Lines().Add("another reader's line");
    g.ImportFilledFormXml(dive);
    EXPECT_EQ(Stored("2016-02-01")[3], "");
    EXPECT_TRUE(vcl::FileExists(DataFile("2016-02-01")));
    EXPECT_EQ(XmlForm->Memo.Lines().Count(), 1);
    EXPECT_FALSE(DayForms().XmlFormImported);
}

TEST_F(DayFormImport, NoDiveFormNoChange) {
    Select("2016-02-01");
    ModuloGiorno g;
    g.ImportFilledFormXml(folder + "/missing.txt");
    EXPECT_EQ(DayForms().CurrentDiveFormFile, "");
    EXPECT_EQ(Stored("2016-02-01")[6], "");
}

TEST_F(DayFormImport, TranslationToItalian) {
    shared::State().Language.LanguageIndex = 1;
    Slots("Stanco", "Tired", "Fatigue'");
    AddTranslationRow();
    RecordValues v = Complete("2016-02-01", true);
    v[3] = "Tired";
    v[4] = "None";
    v[9] = "free text";
    Store("2016-02-01", v);
    Select("2016-02-01");
    ModuloGiorno g;
    g.TranslateToItalian();
    EXPECT_EQ(Stored("2016-02-01")[3], "Stanco");
    EXPECT_EQ(Stored("2016-02-01")[4], "Nessuno");
    EXPECT_EQ(Stored("2016-02-01")[9], "free text");
}

TEST_F(DayFormImport, CreateDayFormMakesOneFormADayOfDivesWithoutOne) {
    // Three dives on two days; the second day already has its form.
    const std::string first = "2016-02-01 09-00-00 1", second = "2016-02-01 14-00-00 2",
                      third = "2016-02-02 10-00-00 3";
    WriteDiveForm(first, {{0, "Barca"}, {14, "via terra"}});
    WriteDiveForm(second, {{0, "Spiaggia"}});
    WriteDiveForm(third, {{0, "Crociera"}});
    WriteText(doneList, first + "\r\n" + second + "\r\n" + third + "\r\n");
    RecordValues existing = Complete("2016-02-02", true);
    Store("2016-02-02", existing);
    UnsetHookCalls().clear();
    {
        Subacqueo d;
        d.CreateDayForm();
    }
    EXPECT_EQ(Stored("2016-02-01")[6], "Barca");  // the first dive of the day
    EXPECT_EQ(Stored("2016-02-02"), existing);
    EXPECT_EQ(Lines(dayList), std::vector<std::string>{"2016-02-01"});
    const auto& calls = UnsetHookCalls();
    // The first dive's altitude exposure goes to the diver's personal page.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "TPagesDlgMod.AltitudeBoxes"), calls.end());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ModuloImmersione " + folder + "/" + second + ".txt"), 0);
    Subacqueo d;
    EXPECT_TRUE(d.HasPendingDayForm);
    EXPECT_FALSE(DayForms().DayFormFromFirstDive);
}

TEST_F(DayFormImport, ALineTooShortForADayMakesNoDayForm) {
    WriteText(doneList, "\r\n2016-02\r\n");
    {
        Subacqueo d;
        d.CreateDayForm();
    }
    EXPECT_FALSE(vcl::FileExists(folder + "/.txt"));
    EXPECT_FALSE(vcl::FileExists(folder + "/2016-02.txt"));
    EXPECT_TRUE(Lines(dayList).empty());
}

TEST_F(DayFormImport, OnlyTheFirst255DivesAreLookedAt) {
    // One dive a day from 2016-01-01 on.
    std::string list;
    for (int i = 0; i < 300; ++i)
        list += DateOfDay(i) + " 10-00-00 1\r\n";
    WriteText(doneList, list);
    {
        Subacqueo d;
        d.CreateDayForm();
    }
    EXPECT_EQ(Lines(dayList).size(), 255u);
    EXPECT_TRUE(vcl::FileExists(FormOf(DateOfDay(254))));
    EXPECT_FALSE(vcl::FileExists(FormOf(DateOfDay(255))));
}

}  // namespace

// What a later dive's block gives a day form's values: the empty answers take it (a medication with its tick),
// a given answer stays and is named when it differs, an item in another language is the same answer, and the
// tables used are taken only under a plan by tables.
TEST_F(DayFormImport, ALaterDivesBlockFillsTheEmptyAnswersAndNamesTheOthersItGivesOtherwise) {
    shared::State().Language.LanguageIndex = 1;
    Slots("Si", "Yes", "Oui");
    AddTranslationRow();
    DiveFormBlock block;
    block.Found = true;
    block.Slots[10] = "Riposato";  // general state
    block.Slots[11] = "Leggero";   // exercise
    block.Slots[12] = "Si";        // alcohol
    block.Slots[0] = "Spiaggia";   // platform
    block.Slots[5] = "Tabelle";    // dive plan
    block.Slots[6] = "PADI";       // tables used
    block.Slots[21] = "Amoxicillina";
    block.Slots[13] = "Vitamine";
    RecordValues form{};
    form[3] = "Stanco";
    form[5] = "Yes";
    form[10] = "Computer";
    form[16] = "Tachipirina";
    const std::vector<DayAnswerDifference> differences = TakeDiveDayAnswers(form, block);
    EXPECT_EQ(form[3], "Stanco");
    EXPECT_EQ(form[4], "Leggero");
    EXPECT_EQ(form[5], "Yes");
    EXPECT_EQ(form[6], "Spiaggia");
    EXPECT_EQ(form[10], "Computer");
    EXPECT_EQ(form[11], "");  // no tables under a plan by computer
    EXPECT_EQ(form[15], "");  // the medication's tick stays as its given name
    EXPECT_EQ(form[16], "Tachipirina");
    EXPECT_EQ(form[41], "X");
    EXPECT_EQ(form[42], "Vitamine");
    ASSERT_EQ(differences.size(), 3u);
    EXPECT_EQ(differences[0].Field, 3);
    EXPECT_EQ(differences[0].Given, "Stanco");
    EXPECT_EQ(differences[0].OfDive, "Riposato");
    EXPECT_EQ(differences[1].Field, 10);
    EXPECT_EQ(differences[2].Field, 16);
    EXPECT_EQ(differences[2].OfDive, "Amoxicillina");
    // The same block again changes nothing more and names the same answers.
    const RecordValues once = form;
    EXPECT_EQ(TakeDiveDayAnswers(form, block).size(), 3u);
    EXPECT_EQ(form, once);
}
