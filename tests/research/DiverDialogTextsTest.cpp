/*
 * Checks two tables of dialog texts, one applied on creation and one on activation: first their
 * counts and a full dump against a stored file, then what applying them does to a form's captions,
 * hints, menus and lists. NamedForm is built from the tables themselves, so a full application
 * finds all its targets, while other tests use a partly filled form or the real dialog. The tests
 * share the global language state: the language index, the three slots and the translation rows
 * that lookups search. Row numbers depend on what was recorded before, so the main window's rows
 * must go in ahead of the dialog's.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/Language.h"
#include "common/SharedState.h"
#include "research/windows/diver/DiverDialogTexts.h"
#include "research/windows/diver/PagesDlgMod.h"
#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/Forms.h"
#include "vcl/ListControls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using namespace common;
using research::ApplyDialogTexts;
using research::DialogText;
using research::DiverDialogActivationTexts;
using research::DiverDialogTexts;
using research::RecordDiverDialogTranslationRows;

namespace {

using K = research::DialogTextKind;

// Both kinds address one entry of a choice box: an Item entry supplies a line of a list that is
// filled anew, a Replacement entry overwrites the line at its Position.
bool IsList(K kind) {
    return kind == K::Item || kind == K::Replacement;
}
bool IsMenu(K kind) {
    return kind == K::MenuCaption || kind == K::MenuHint;
}

// The main window's seven rows, recorded at start-up before the diver dialog's.
void RecordMainWindowRows() {
    const Text3 rows[] = {{"nessuno", "none", "aucun"},
                          {"In curva", "No stop", "Dans la courbe"},
                          {"Decompressione", "Decompression", "Décompression"},
                          {"Risalita unica", "Single ascent", "Remontée unique"},
                          {"Risalite multiple", "Multiple ascent", "Remontées multiples"},
                          {"Acqua dolce", "Fresh water", "Eau douce"},
                          {"Acqua di mare", "Sea water", "Eau de mer"}};
    for (const Text3& row : rows) {
        // Slots loads the three texts and AddTranslationRow then records what the slots hold, so
        // the two calls must stay paired and in this order. After the loop rows 0 to 6 are taken,
        // and the dialog's first row, D1, lands at index 7.
        Slots(row);
        AddTranslationRow();
    }
}

// A plain form holding a control of the right kind for every name both tables use: a choice box for a list,
// an item of a popup menu for a menu entry, an edit for the site name, a label for the rest. The gas lists
// come with the 83 and 81 items they are designed with.
struct NamedForm {
    // The form comes first because the popup and the controls are built on it, and members are
    // destroyed in reverse order, so it outlives them. The two maps own the controls and menu
    // items; the form and popup only refer to them.
    vcl::TForm form;
    vcl::TPopupMenu popup{&form};
    std::map<std::string, std::unique_ptr<vcl::TControl>> controls;
    std::map<std::string, std::unique_ptr<vcl::TMenuItem>> items;

    NamedForm() {
        form.SetName("PagesDlgMod");
        form.SetPopupMenu(&popup);
        // The creation table is walked first, so for a name found in both tables its kind there
        // decides which class of control is made.
        for (const auto* table : {&DiverDialogTexts(), &DiverDialogActivationTexts()}) {
            for (const DialogText& t : *table) {
                // Skips entries that only record a row and name no control, the form itself, and
                // names already made. A list has one table entry per line, so without the two
                // lookups the same choice box would be created again for each of its items.
                if (t.Control.empty() || t.Control == "PagesDlgMod" || controls.count(t.Control) ||
                    items.count(t.Control))
                    continue;
                if (IsMenu(t.Kind)) {
                    auto item = std::make_unique<vcl::TMenuItem>();
                    item->SetName(t.Control);
                    // The popup gets a plain pointer and the map takes ownership on the next line.
                    // Moving the unique_ptr does not move the item, so the pointer stays valid.
                    popup.Items().Add(item.get());
                    items[t.Control] = std::move(item);
                    continue;
                }
                std::unique_ptr<vcl::TControl> control;
                if (IsList(t.Kind))
                    control = std::make_unique<vcl::TComboBox>(&form);
                else if (t.Control == "Edit86")
                    control = std::make_unique<vcl::TEdit>(&form);
                else
                    control = std::make_unique<vcl::TLabel>(&form);
                control->SetName(t.Control);
                controls[t.Control] = std::move(control);
            }
        }
        // These lists need their designed contents because Replacement entries overwrite a line at
        // a fixed position; an empty list would have nothing at position 80.
        Combo("ComboBoxEdit77").Items().Assign(GasList(83));
        Combo("ComboBoxEdit79").Items().Assign(GasList(81));
        // A leftover that applying the texts must remove: the list is later expected to hold
        // exactly its two table items, which shows that Item entries replace the contents instead
        // of adding to them.
        Combo("ComboBoxEdit5").Items().Add("designed item");
    }
    // Frees the controls and menu items while the form and the popup they are attached to still
    // exist.
    ~NamedForm() {
        controls.clear();
        items.clear();
    }

    // Throws if the name was never created or belongs to something other than a choice box, so a
    // wrong name in a test fails at once.
    vcl::TComboBox& Combo(const std::string& name) { return dynamic_cast<vcl::TComboBox&>(*controls.at(name)); }
    // Copies the list into a vector so that a whole list, with its order and length, can be
    // compared in one expectation.
    std::vector<std::string> ItemsOf(const std::string& name) {
        std::vector<std::string> out;
        for (int i = 0; i < Combo(name).Items().Count(); ++i)
            out.push_back(Combo(name).Items()[i]);
        return out;
    }
    // The form is not in the map, so its name is handled apart. Menu items are not there either:
    // asking for one here throws, and tests read them through items instead.
    std::string CaptionOf(const std::string& name) {
        return name == "PagesDlgMod" ? form.Caption() : controls.at(name)->Caption();
    }

    // Builds the 83 lines "Aria", 79 mixes from 21 to 99, then "Ossigeno", "Trimix" and "Heliox",
    // and cuts from the end down to count. A mix p sits at index p - 20, so "NN32" is at 12 and
    // "Ossigeno" at 80. With a count of 81 the last two go and "Ossigeno" becomes the final line.
    static vcl::TStringList GasList(int count) {
        vcl::TStringList list;
        list.Add("Aria");
        for (int p = 21; p <= 99; ++p)
            list.Add(p == 32 || p == 36 ? "NN" + std::to_string(p) : "EAN" + std::to_string(p));
        list.Add("Ossigeno");
        list.Add("Trimix");
        list.Add("Heliox");
        while (list.Count() > count)
            list.Delete(list.Count() - 1);
        return list;
    }
};

// The quotes make leading and trailing blanks visible, as in "CODE ", and writing a line break as
// \n keeps each entry on one line of the dump. No other character is escaped.
std::string InQuotes(const std::string& text) {
    std::string out = "\"";
    for (char c : text)
        out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out + "\"";
}

// One line per entry: where it is applied, its kind, its control (with the replaced position), the row it
// records (Dn, counted from the dialog's first row) and its three texts.
std::string Dump() {
    // Indexed by the numeric value of the kind, so the names must stay in the order in which
    // DialogTextKind declares its values; a new kind needs its name at the matching place.
    const char* const kinds[] = {"caption", "menu-caption", "menu-hint", "item", "replace", "row", "hint"};
    std::ostringstream out;
    // Runs on across both tables and goes up only for entries that record a row, so Dn in the dump
    // matches the order of recording: D1 is the first such entry, not the first entry.
    int row = 0;
    for (const auto& [section, table] :
         {std::pair{"create", &DiverDialogTexts()}, std::pair{"activate", &DiverDialogActivationTexts()}}) {
        for (const DialogText& t : *table) {
            out << section << '\t' << kinds[static_cast<int>(t.Kind)] << '\t' << t.Control;
            if (t.Kind == K::Replacement)
                out << '[' << t.Position << ']';
            out << '\t' << (t.RecordsRow ? "D" + std::to_string(++row) : "-");
            out << '\t' << InQuotes(t.Text.It) << '\t' << InQuotes(t.Text.En) << '\t' << InQuotes(t.Text.Fr) << '\n';
        }
    }
    // The conversion runs once over the finished text, after InQuotes has gone through the table
    // texts one char at a time.
    return vcl::Cp1252ToUtf8(out.str());
}

// Some tests below expect exact row counts without resetting the language state themselves, so
// they rely on starting with no rows recorded.
class DiverDialogTextsTest : public PelagorTest {};

TEST_F(DiverDialogTextsTest, TablesHoldEveryCaptionListAndRow) {
    std::map<K, int> kinds;
    std::set<std::string> lists, replacedLists;
    int rows = 0;
    for (const DialogText& t : DiverDialogTexts()) {
        ++kinds[t.Kind];
        // RecordsRow counts as 0 or 1. Rows are counted apart from kinds because entries that fill
        // a control can record a row too: only 6 entries are of kind Row, yet 138 rows are
        // recorded.
        rows += t.RecordsRow;
        if (t.Kind == K::Item)
            lists.insert(t.Control);
        if (t.Kind == K::Replacement)
            replacedLists.insert(t.Control);
    }
    EXPECT_EQ(kinds[K::Caption], 122);
    EXPECT_EQ(kinds[K::MenuCaption], 16);
    EXPECT_EQ(kinds[K::MenuHint], 1);
    EXPECT_EQ(kinds[K::Item], 143);
    EXPECT_EQ(lists.size(), 23u);
    EXPECT_EQ(kinds[K::Replacement], 4);
    EXPECT_EQ(replacedLists, (std::set<std::string>{"ComboBoxEdit77", "ComboBoxEdit79"}));
    EXPECT_EQ(kinds[K::Row], 6);
    EXPECT_EQ(rows, 138);

    std::map<K, int> activation;
    for (const DialogText& t : DiverDialogActivationTexts()) {
        ++activation[t.Kind];
        EXPECT_FALSE(t.RecordsRow) << t.Control;
    }
    EXPECT_EQ(activation[K::Caption], 86);
    EXPECT_EQ(activation[K::Hint], 26);
    // The map gains a key only for a kind that was met or asked for, so a size of 2 proves that
    // the activation table holds captions and hints and nothing else.
    EXPECT_EQ(activation.size(), 2u);
}

// Every caption, item and hint of both tables, in the three languages, as the reviewed file holds them.
TEST_F(DiverDialogTextsTest, GoldenDumpOfEveryText) {
    const std::string path = std::string(PELAGOR_TEST_DATA_DIR) + "/research/diver-dialog-texts.txt";
    // Opened in binary so that line ends are compared byte for byte on any platform. If the file
    // cannot be opened, expected stays empty and the test fails with a fresh dump.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream expected;
    expected << in.rdbuf();
    const std::string actual = Dump();
    if (actual != expected.str()) {
        // The temporary stream is closed at the end of this statement, so the dump is complete on
        // disk before FAIL leaves the test.
        std::ofstream(ArtifactDir() + "/diver-dialog-texts.txt", std::ios::binary) << actual;
        FAIL() << "the texts differ from " << path << "; the current dump is in " << ArtifactDir();
    }
}

TEST_F(DiverDialogTextsTest, CreationAppliesEveryTextInEachLanguage) {
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(language);
        // Clears the rows left by the previous pass; otherwise the second language would start
        // recording at row 145 and the indexes below would not fit.
        shared::State().Language = LanguageServiceState{};
        shared::State().Language.LanguageIndex = language;
        RecordMainWindowRows();
        NamedForm f;
        EXPECT_EQ(ApplyDialogTexts(f.form, DiverDialogTexts(), language), std::vector<std::string>{});

        // Captions, menus and lists read as the table says, lists in the table's order; the rows are 7 to 144.
        const auto& table = shared::State().Language.TranslationTable;
        // Collects the expected items of each list in table order. They are compared only after
        // the loop, as whole lists, so a missing, extra or misplaced item shows up.
        std::map<std::string, std::vector<std::string>> lists;
        int row = 7;
        for (const DialogText& t : DiverDialogTexts()) {
            const std::string& shown = t.Text.In(language);
            if (t.Kind == K::Caption) {
                EXPECT_EQ(f.CaptionOf(t.Control), shown) << t.Control;
            } else if (t.Kind == K::MenuCaption) {
                EXPECT_EQ(f.items.at(t.Control)->Caption(), shown) << t.Control;
            } else if (t.Kind == K::MenuHint) {
                EXPECT_EQ(f.items.at(t.Control)->Hint(), shown) << t.Control;
            } else if (t.Kind == K::Item) {
                lists[t.Control].push_back(shown);
            } else if (t.Kind == K::Replacement) {
                EXPECT_EQ(f.ItemsOf(t.Control).at(static_cast<size_t>(t.Position)), shown) << t.Control;
            }
            // Rows hold all three languages whichever one is shown, so each column is checked in
            // every pass. The first index of the table is the language, the second the row.
            if (t.RecordsRow) {
                EXPECT_EQ(table[0][static_cast<size_t>(row)], t.Text.It) << row;
                EXPECT_EQ(table[1][static_cast<size_t>(row)], t.Text.En) << row;
                EXPECT_EQ(table[2][static_cast<size_t>(row)], t.Text.Fr) << row;
                ++row;
            }
        }
        // The 7 main window rows plus the 138 of the dialog; the same number must come from
        // walking the table and from the shared count.
        EXPECT_EQ(row, 145);
        EXPECT_EQ(shared::State().Language.TranslationRowCount, 145);
        for (const auto& [name, items] : lists)
            EXPECT_EQ(f.ItemsOf(name), items) << name;

        // The gas lists keep their designed items around the two replaced ones.
        EXPECT_EQ(f.ItemsOf("ComboBoxEdit77").size(), 83u);
        EXPECT_EQ(f.ItemsOf("ComboBoxEdit79").size(), 81u);
        // Positions 0 and 80 are the replaced ones. Their neighbours, such as "EAN21" at 1 and
        // "NN32" at 12, must come through untouched.
        EXPECT_EQ(f.ItemsOf("ComboBoxEdit79")[0], (Text3{"Aria", "Air", "Air"}.In(language)));
        EXPECT_EQ(f.ItemsOf("ComboBoxEdit79")[80], (Text3{"Ossigeno", "Oxygen", "Oxygene"}.In(language)));
        EXPECT_EQ(f.ItemsOf("ComboBoxEdit77")[1], "EAN21");
        EXPECT_EQ(f.ItemsOf("ComboBoxEdit77")[12], "NN32");
        EXPECT_EQ(f.ItemsOf("ComboBoxEdit5").size(), 2u);

        // The slots are left with the last entry's texts.
        EXPECT_EQ(shared::State().Language.LanguageSlots, (std::array<std::string, 3>{"Altro", "Other", "Autre"}));
    }
}

// Pins texts that look like slips, such as doubled or trailing blanks, missing accents and empty
// captions, so that tidying one in the table fails here. Some make sense only as a pair: in French
// "PRE" and "NOM *" stand in two neighbouring labels.
TEST_F(DiverDialogTextsTest, TextsThatLookOddStayAsWritten) {
    struct Case {
        int language;
        const char* control;
        const char* caption;
    } const cases[] = {
        {1, "LabelEdit6a", "LAST*"},
        {1, "LabelEdit6b", "NAME"},
        {1, "LabelEdit7a", "FIRST*"},
        {1, "LabelEdit7b", "NAME"},
        {2, "LabelEdit6a", "NOM *"},
        {2, "LabelEdit6b", ""},
        {2, "LabelEdit7a", "PRE"},
        {2, "LabelEdit7b", "NOM *"},
        {2, "LabelEdit3", "ORDINATEUR DE PLONGEE"},
        {2, "LabelEdit10a", "CODE "},
        {0, "LabelQuandoSeiUscito", "quando sei uscito dall'ultima immersione?  Data:"},
        {1, "LabelQuandoFinita", "When did this exposure end?   Date:"},
        {0, "CheckBox26b", "aereo pressurizzato (2440 mt)"},
        {2, "LabelEdit36", "Problèmes oreilles/sinus"},
        {2, "CheckBox48", "Allergie"},
        {2, "CheckBox23", "Allergie"},
        {1, "CheckBox62", "Other"},
        {1, "CheckBox37", "Other"},
    };
    for (int language = 0; language < 3; ++language) {
        shared::State().Language = LanguageServiceState{};
        NamedForm f;
        ApplyDialogTexts(f.form, DiverDialogTexts(), language);
        for (const Case& c : cases) {
            if (c.language == language) {
                EXPECT_EQ(f.CaptionOf(c.control), c.caption) << c.control;
            }
        }
        if (language == 1) {
            EXPECT_EQ(f.ItemsOf("ComboBoxEdit95"), (std::vector<std::string>{"None_", "Slight", "Strong"}));
            EXPECT_EQ(f.items.at("Istruzioni1")->Caption(), "Data import instructions");
            // In VCL hints the part before the bar is the short hint and the part after it the
            // long one. A leading bar therefore means there is no short part, and it must be kept.
            EXPECT_EQ(f.items.at("Importalepelagordalfile1")->Hint().substr(0, 4), "|If ");
        }
        if (language == 0) {
            EXPECT_EQ(f.ItemsOf("ComboBoxEdit95"), (std::vector<std::string>{"Nessuna", "Leggera", "Forte"}));
        }
        const std::vector<std::string> zones = f.ItemsOf("ComboBoxEdit136");
        // An ASSERT, not an EXPECT, because the fixed indexes below would run past the end of a
        // shorter list. These checks sit outside the language branches: the zones read the same in
        // all three.
        ASSERT_EQ(zones.size(), 32u);
        EXPECT_EQ(zones[0], "GMT - 12:00");
        EXPECT_EQ(zones[11], "GMT - 01:00");
        EXPECT_EQ(zones[12], "GMT   00:00");  // three blanks
        EXPECT_EQ(zones[21], "GMT + 05:45");
        EXPECT_EQ(zones[31], "GMT + 13:00");
        EXPECT_EQ(f.ItemsOf("ComboBoxEdit11").front(), "");
        EXPECT_EQ(f.ItemsOf("ComboBoxEdit20").front(), "");
        EXPECT_EQ(f.CaptionOf("Edit86"), "");
    }
}

// The lookups take the first matching row, so the rows' order decides between "Nessuno"'s two rows.
TEST_F(DiverDialogTextsTest, TranslationsGoThroughTheDialogsRows) {
    RecordMainWindowRows();
    NamedForm f;
    ApplyDialogTexts(f.form, DiverDialogTexts(), 0);
    const auto& table = shared::State().Language.TranslationTable;
    // Dn sits at index 6 + n, after main window rows 0 to 6, so D32 is at 38 and D44 at 50. Both
    // have "Nessuno" in Italian but differ in English.
    EXPECT_EQ(table[2][6 + 32], "Aucun");
    EXPECT_EQ(table[1][6 + 32], "Resting");
    EXPECT_EQ(table[1][6 + 44], "None");

    struct Case {
        int language;
        // Chooses the direction: true goes from the current language to Italian, false from a text
        // in any of the three languages to the current one. Case matters in the lookup: "none"
        // finds row 0, "None" finds D44.
        bool toItalian;
        const char* text;
        const char* result;
    } const cases[] = {
        {2, true, "Aucun", "Nessuno"},        // D32, before D44
        {1, true, "None", "Nessuno"},         // D44
        {1, true, "Resting", "Nessuno"},      // D32
        {1, true, "None_", "Nessuna"},        // D25
        {2, true, "Narguile'", "Narghile'"},  // D29
        {1, true, "1.4", "1,4"},              // D17, a row without a control
        {1, true, "GMT + 05:45", "GMT + 05:45"},
        {1, true, "Rebreather", "Rebreather"},  // no row: unchanged
        {1, true, "none", "nessuno"},           // the main window's row 0
        {0, true, "Aucun", "Aucun"},            // Italian runs translate nothing
        {2, false, "None", "Aucun"},            // English "None" finds D44
        {0, false, "None", "Nessuno"},
        {1, false, "Nessuno", "Resting"},  // Italian "Nessuno" finds D32 first
        {1, false, "Aucun", "Resting"},
        {1, false, "SI", "YES"},
        {2, false, "ISTRUTTORE O GRADO SUPERIORE", "MONITEUR OU PLUS"},
        {0, false, "Oxygen", "Ossigeno"},
        {1, false, "Other", "Other"},  // already the current language
    };
    for (const Case& c : cases) {
        // Changing the index is enough to switch language between cases, since the recorded rows
        // already hold all three texts.
        shared::State().Language.LanguageIndex = c.language;
        EXPECT_EQ(c.toItalian ? TranslateToItalian(c.text) : TranslateToCurrent(c.text), c.result)
            << c.language << " " << c.text;
    }
}

// A dialog whose pages are not all built yet: the missing names are listed once each, the controls present get
// their texts, and the rows are all recorded all the same.
TEST_F(DiverDialogTextsTest, MissingControlsAreListedAndRowsStillRecorded) {
    // Declared before the controls so that it is destroyed after them.
    vcl::TForm form;
    form.SetName("PagesDlgMod");
    vcl::TComboBox membership(&form);
    membership.SetName("ComboBoxEdit5");
    membership.Items().Add("designed");
    vcl::TComboBox bottomMix(&form);
    bottomMix.SetName("ComboBoxEdit77");
    // With a single line, the replacement at position 0 succeeds and the one at 80 has no target.
    // It is then reported with its position, as "ComboBoxEdit77[80]", while the bare name is not
    // listed because the control exists.
    bottomMix.Items().Add("Aria");
    vcl::TLabel notAList(&form);
    // A label under a list's name: a control of the wrong kind must be reported like one that is
    // absent.
    notAList.SetName("ComboBoxEdit11");
    vcl::TLabel surname(&form);
    surname.SetName("LabelEdit6a");

    const std::vector<std::string> missing = ApplyDialogTexts(form, DiverDialogTexts(), 1);
    EXPECT_EQ(form.Caption(), "Title");
    EXPECT_EQ(surname.Caption(), "LAST*");
    ASSERT_EQ(membership.Items().Count(), 2);
    EXPECT_EQ(membership.Items()[0], "YES");
    EXPECT_EQ(bottomMix.Items()[0], "Air");
    // No main window rows were recorded here, so the count is the dialog's own 138.
    EXPECT_EQ(shared::State().Language.TranslationRowCount, 138);

    const std::set<std::string> listed(missing.begin(), missing.end());
    // Equal sizes mean that no name was reported twice, although a missing list has many entries
    // that need it.
    EXPECT_EQ(listed.size(), missing.size());
    for (const char* name : {"TabSheet1", "ComboBoxEdit11", "ComboBoxEdit20", "ComboBoxEdit77[80]", "ComboBoxEdit79",
                             "Eliminaimmersione1", "Importalepelagordalfile1", "ComboBoxEdit136"})
        EXPECT_TRUE(listed.count(name)) << name;
    // The empty name belongs to entries that only record a row; having no control, they must not
    // count as missing.
    for (const char* name : {"PagesDlgMod", "ComboBoxEdit5", "LabelEdit6a", "ComboBoxEdit77", ""})
        EXPECT_FALSE(listed.count(name)) << name;
}

TEST_F(DiverDialogTextsTest, ActivationTextsInEachLanguage) {
    struct Case {
        int language;
        const char* control;
        const char* caption;
    } const cases[] = {
        {0, "Label7", "T.e\n°C"},
        {1, "Label7", "T.a\n°C"},
        {2, "Label7", "T.e\n°C "},
        {0, "Label8", "T.a\n°C"},
        {1, "Label8", "T.w\n°C"},
        {1, "Label35", "     Problems due"},
        {2, "Label15", "Località de plongée"},
        {2, "Label40", "Localité de plongée"},
        {1, "SpeedButtonOkModificheImm", "Do you confirm the \nchanges?"},
        {1, "SpeedButtonOkModificheGio", "Do you confirm the \nchanges?"},
        {0, "SpeedButtonDop", ""},
        {2, "SpeedButtonDiving", "Données supplémentaires"},
    };
    for (int language = 0; language < 3; ++language) {
        shared::State().Language = LanguageServiceState{};
        NamedForm f;
        EXPECT_EQ(ApplyDialogTexts(f.form, DiverDialogActivationTexts(), language), std::vector<std::string>{});
        // Activation texts may be applied again and again, so they must add no rows; a repeat
        // would otherwise lengthen the translation table.
        EXPECT_EQ(shared::State().Language.TranslationRowCount, 0);
        for (const DialogText& t : DiverDialogActivationTexts()) {
            // Looks only among the controls, so a menu entry in the activation table would throw
            // here. The table's two kinds, caption and hint, are told apart on the next line.
            const vcl::TControl& control = *f.controls.at(t.Control);
            EXPECT_EQ(t.Kind == K::Caption ? control.Caption() : control.Hint(), t.Text.In(language)) << t.Control;
        }
        for (const Case& c : cases) {
            if (c.language == language) {
                EXPECT_EQ(f.CaptionOf(c.control), c.caption) << c.control;
            }
        }
    }
    // The two confirm buttons share their English caption, not their hint.
    std::map<std::string, std::string> englishHints;
    for (const DialogText& t : DiverDialogActivationTexts())
        if (t.Kind == K::Hint)
            englishHints[t.Control] = t.Text.En;
    EXPECT_EQ(englishHints["SpeedButtonOkModificheGio"], "Confirms the changes|Press the button to validate them");
    EXPECT_NE(englishHints["SpeedButtonOkModificheImm"], englishHints["SpeedButtonOkModificheGio"]);
}

// The dialog applies its creation texts when it is built, in the language of the run; the names of the controls
// still to be built are saved for the reviewer.
TEST_F(DiverDialogTextsTest, TheDiverDialogAppliesItsTextsWhenBuilt) {
    RecordMainWindowRows();
    // Must be set before the dialog is constructed, because the constructor picks its texts by
    // this index; 2 gives the French captions checked below.
    shared::State().Language.LanguageIndex = 2;
    research::TPagesDlgMod dialog;
    EXPECT_EQ(dialog.Caption(), "Titre");
    EXPECT_EQ(dialog.TabSheet1.Caption(), "Données personnelles");
    EXPECT_EQ(dialog.TabSheet6.Caption(), "Dossier des fichiers");
    // The dialog's rows are the start's to record, whether or not the dialog is ever built.
    EXPECT_EQ(shared::State().Language.TranslationRowCount, 7);
    // Adds the 138 dialog rows after the 7 already there. Building the dialog left the count at 7,
    // so without this call lookups would not find the dialog's texts.
    RecordDiverDialogTranslationRows();
    EXPECT_EQ(shared::State().Language.TranslationRowCount, 145);
    EXPECT_EQ(TranslateToItalian("Aucun"), "Nessuno");

    // Applies the texts again to the finished dialog, this time to obtain the names that were not
    // found.
    std::vector<std::string> missing = ApplyDiverDialogTexts(dialog, 2);
    const std::vector<std::string> activationMissing = ApplyDiverDialogActivationTexts(dialog, 2);
    EXPECT_EQ(dialog.Dive.Label13.Caption(), "PO2");
    // Each call lists a name once, but one missing for both tables appears twice in the joined
    // list, and so in the saved file.
    missing.insert(missing.end(), activationMissing.begin(), activationMissing.end());
    std::ofstream out(ArtifactDir() + "/diver-dialog-controls-missing.txt", std::ios::binary);
    for (const std::string& name : missing)
        out << name << '\n';
    // Only these names must be present; the others are written out without failing the test, so
    // pages can be added step by step.
    for (const char* name : {"PagesDlgMod", "TabSheet1", "TabSheet4", "TabSheet6", "Label13"})
        EXPECT_EQ(std::count(missing.begin(), missing.end(), name), 0) << name;
}

}  // namespace
