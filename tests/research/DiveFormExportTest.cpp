/*
 * Checks three changes made to a dive form: a session text put in front of its Doppler notes, its
 * answers turned back into Italian, and a day form's answers copied into its data block. The first
 * two work on a form in memory, with the translation led by the shared language index and table.
 * The third needs a stored day form, reads it through the diver's folder, and writes the block to
 * its file when the day form is validated.
 */
#include <gtest/gtest.h>

#include <string>

#include "DayFormFixture.h"
#include "common/SharedState.h"
#include "research/forms/ModuloImmersione.h"
#include "support/fixture.h"

using namespace dayform_test;
using namespace common;

namespace {

class DiveFormExportValues : public PelagorTest {};

TEST_F(DiveFormExportValues, DopplerNotesGetTheSessionTextInFrontOnceAndAreCutTo255) {
    const std::string ten = "ABC OPERAT";
    struct Case {
        std::string notes, expected;
    };
    // With the ten characters of the session text and a space this makes 261, so the last six are
    // cut.
    const std::string long250(250, 'n');
    // The session text is already inside, so nothing goes in front, but the 300 characters are
    // still cut to 255.
    const std::string long300 = std::string(100, 'a') + ten + std::string(190, 'b');
    const Case cases[] = {
        {"", ten + " "},
        {"bolle", ten + " bolle"},
        {ten + " bolle", ten + " bolle"},
        {"prima " + ten + " dopo", "prima " + ten + " dopo"},
        {"abc operat", ten + " abc operat"},  // the search heeds letter case
        {long250, (ten + " " + long250).substr(0, 255)},
        {long300, long300.substr(0, 255)},
    };
    for (const Case& c : cases) {
        research::ModuloImmersione form;
        form.values[85] = c.notes;
        // A neighbouring field, to show that the change touches field 85 alone.
        form.values[84] = "keep";
        form.PrependToDopplerNotes(ten);
        EXPECT_EQ(form.values[85], c.expected) << c.notes.substr(0, 20);
        EXPECT_EQ(form.values[84], "keep");
    }
}

TEST_F(DiveFormExportValues, AnswersTurnBackIntoItalianExceptMixtureCodesVisibilityAndWaves) {
    auto& language = shared::State().Language;
    auto& table = language.TranslationTable;
    // Each row holds one entry in Italian and two other languages. The table is indexed by
    // language first and row second, and LanguageIndex chooses the column searched.
    const char* rows[][3] = {{"Aria", "Air", "Air"},          {"Umida", "Wet", "Humide"},
                             {"Nessuna", "None", "Aucune"},   {"Trimix", "Trimix", "Trimix"},
                             {"3/10 mt", "3/10 m", "3/10 m"}, {"Leggero", "Light", "Léger"}};
    for (int r = 0; r < 6; ++r)
        for (int l = 0; l < 3; ++l)
            table[static_cast<std::size_t>(l)][static_cast<std::size_t>(r)] = rows[r][l];
    language.LanguageIndex = 1;
    research::ModuloImmersione form;
    // An entry must match the whole value: "Air" inside a longer mixture text is not replaced.
    form.values[17] = "EAN32 Air";
    form.values[19] = "Trimix 18/45 Air";
    form.values[30] = "Wet";
    form.values[34] = "3/10 m";
    form.values[35] = "None";
    // Both this text and the "Light" of field 68 have entries in the table, yet they stay, because
    // these two fields are left out of the translation.
    form.values[60] = "Light";
    form.values[63] = "None";
    form.values[68] = "Light";
    form.values[66] = "Aria";
    form.TranslateValuesToItalian();
    EXPECT_EQ(form.values[17], "EAN32 Air");
    EXPECT_EQ(form.values[19], "Trimix 18/45 Air");  // no such entry: unchanged
    EXPECT_EQ(form.values[30], "Umida");
    EXPECT_EQ(form.values[34], "3/10 m");
    EXPECT_EQ(form.values[35], "Nessuna");
    EXPECT_EQ(form.values[60], "Leggero");
    EXPECT_EQ(form.values[63], "Nessuna");  // the table's entry comes first
    EXPECT_EQ(form.values[68], "Light");
    EXPECT_EQ(form.values[66], "Aria");

    // The mixture fields do take part once their whole value is an entry.
    form.values[19] = "Air";
    form.values[17] = "Air";
    form.values[63] = "Aucun";  // not in the table: the fixed word still makes it Italian
    language.LanguageIndex = 2;
    form.TranslateValuesToItalian();
    EXPECT_EQ(form.values[17], "Aria");
    EXPECT_EQ(form.values[19], "Aria");
    EXPECT_EQ(form.values[63], "Nessuno");

    // Index 0 is Italian itself, so nothing is looked up and "Wet" stays.
    language.LanguageIndex = 0;
    form.values[30] = "Wet";
    form.TranslateValuesToItalian();
    EXPECT_EQ(form.values[30], "Wet");
}

class DiveFormDayCopy : public DayForm {
protected:
    void SetUp() override {
        DayForm::SetUp();
        form.SetFormFile(folder + "/2016-02-01 10-25-00.txt");
        form.values[1] = "2016-02-01";
        // Gives every slot a text of its own, so a slot left alone can be told from one filled or
        // emptied.
        for (int i = 0; i < research::kDiveDataBlockSlots; ++i)
            form.DiveDataBlock[static_cast<std::size_t>(i)] = "old" + std::to_string(i);
        form.DiveDataBlock[9] = "DL7 (level 5)";
    }
    research::ModuloImmersione form;
};

TEST_F(DiveFormDayCopy, ValidatedDayFormFillsItsSlotsAndWritesTheBlock) {
    // The X in the first field, set by validated, is what lets the copy go ahead.
    research::RecordValues day = Complete("2016-02-01", true);
    // Names the medications in fields 14, 16 and so on to 40; field 42 keeps "ASPIRINA". Most of
    // their tick fields stay empty, so the copy goes by the name and not by the tick.
    for (int k = 0; k < 14; ++k)
        day[static_cast<std::size_t>(14 + 2 * k)] = "MED" + std::to_string(k);
    Store("2016-02-01", day);
    form.CopyDayFormAnswers(folder);
    EXPECT_EQ(research::DayForms().CurrentDayFormFile, FormOf("2016-02-01"));
    const auto& b = form.DiveDataBlock;
    EXPECT_EQ(b[0], "Barca");
    EXPECT_EQ(b[2], "Mare");
    EXPECT_EQ(b[3], "Ricreativo");
    EXPECT_EQ(b[4], "Turismo");
    EXPECT_EQ(b[5], "Tabelle");
    EXPECT_EQ(b[6], "PADI");
    EXPECT_EQ(b[10], "Stanco");
    EXPECT_EQ(b[11], "Leggero");
    EXPECT_EQ(b[12], "No");
    EXPECT_EQ(b[13], "ASPIRINA");
    // These slots have no answer in this day form and are emptied, not left with the dive's old
    // text.
    for (int slot : {1, 7, 8, 9, 14})
        EXPECT_EQ(b[static_cast<std::size_t>(slot)], "") << slot;
    // Field 14 + 2k goes to slot 20 + k, so field 40 ends in slot 33.
    for (int k = 0; k < 14; ++k)
        EXPECT_EQ(b[static_cast<std::size_t>(20 + k)], "MED" + std::to_string(k));
    // Slots outside the copied ones keep their text, which shows that the block is not wiped as a
    // whole.
    for (int slot : {15, 19, 34, 69})
        EXPECT_EQ(b[static_cast<std::size_t>(slot)], "old" + std::to_string(slot));
    ASSERT_TRUE(vcl::FileExists(form.DataBlockFile));
    const std::vector<std::string> lines = Lines(form.DataBlockFile);
    ASSERT_FALSE(lines.empty());
    // The block is stored unscrambled, its slots separated by tabs from slot 0 on.
    EXPECT_EQ(lines[0].substr(0, 6), "Barca\t");
}

TEST_F(DiveFormDayCopy, MissingOrOpenDayFormLeavesTheBlockButSetsTheDayPath) {
    const auto before = form.DiveDataBlock;
    form.CopyDayFormAnswers(folder);
    EXPECT_EQ(research::DayForms().CurrentDayFormFile, FormOf("2016-02-01"));
    EXPECT_EQ(form.DiveDataBlock, before);
    // The form now exists but is not validated, the second way for the copy to be refused.
    Store("2016-02-01", Complete("2016-02-01", false));
    form.CopyDayFormAnswers(folder);
    EXPECT_EQ(form.DiveDataBlock, before);
    // A refused copy must not write the block's file either.
    EXPECT_FALSE(vcl::FileExists(form.DataBlockFile));
}

}  // namespace
