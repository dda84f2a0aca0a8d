/*
 * Table-driven checks of the Dl7Code converters, functions from string to string that mostly work
 * both ways: a code naming a table row gives that row's text, and a text gives a code. The current
 * language and three text slots live in the shared state, and the problem and malfunction
 * converters also write to the current dive's details, so the tests prepare that state before a
 * call and inspect it afterwards. Separate tests cover the round trip from code to text and back,
 * the byte encoding of an accent, the report made for an unreadable number, and the dive fields
 * that a code marks.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "dl7/Dl7Codes.h"
#include "dl7/Dl7State.h"
#include "support/fixture.h"

using namespace common;
using namespace dl7;

namespace {

using Convert = std::string (*)(std::string);
using Box = std::array<std::string, 3>;  // Italian, English, French
// Filler that differs from the row texts expected below, so a slot still holding it was not
// written. Empty strings would not do: code "-0" of Purpose writes three empty texts, which must
// be told apart from no write at all.
const Box kUntouched = {"slot it", "slot en", "slot fr"};

// The converter's name for the failure messages, then the converter.
#define CONV(name) #name, Dl7Code##name

// A call whose input selects a row. The position in texts doubles as the language index (0
// Italian, 1 English, 2 French), so one box serves as the expected return value in each language
// and as the expected content of the slots.
struct CodeCase {
    // Must stay directly before convert: CONV(Purpose) expands to "Purpose", Dl7CodePurpose and
    // fills the two members by position.
    const char* name;
    Convert convert;
    std::string code;
    Box texts;
};

// A call that must leave the slots alone. One result is enough because the answer may not depend
// on the current language: "Lac" gives "2" even while Italian is selected.
struct TextCase {
    const char* name;
    Convert convert;
    std::string text;
    std::string result;
};

}  // namespace

// Adds nothing to PelagorTest; it only gives these tests a suite name of their own.
class Dl7Codes : public PelagorTest {};

// A code gives its row's text of the current language and leaves the three texts in the slots.
TEST_F(Dl7Codes, CodesGiveTheirTextsInEachLanguage) {
    // Leading blanks and zeros are accepted, so " 3" and "03" select row 3, and "-0" selects row
    // 0, whose texts may be empty. Current takes a decimal number and sorts it into classes that
    // start at 1 and 2: "0.5" and "-3" fall in the lowest, "1,9" (a comma works as the decimal
    // sign) is still slight, and "2" is strong. The accented literal of DiveType has to compile to
    // the single byte that the Windows-1252 test below demands, so changing this file's encoding
    // can break the comparison.
    const CodeCase cases[] = {
        {CONV(Purpose), "3", {"Insegnamento", "Teaching", "Enseignement"}},
        {CONV(Purpose), " 3", {"Insegnamento", "Teaching", "Enseignement"}},
        {CONV(Purpose), "03", {"Insegnamento", "Teaching", "Enseignement"}},
        {CONV(Purpose), "-0", {"", "", ""}},
        {CONV(Program), "2", {"Addestramento", "Training", "Entrainement"}},
        {CONV(Environment), "3", {"Fiume/Acque dolci", "River/Spring", "Fleuve/Eau douce"}},
        {CONV(Platform), "4", {"Barca a noleggio", "Charter boat", "Bateu de plongee"}},
        {CONV(DivePlan), "3", {"Computer", "Computer", "Ordinateur"}},
        {CONV(DivePlan), "0", {"", "", ""}},
        {CONV(DiveTable), "0", {"Nessuna", "None", "Aucune"}},
        {CONV(DiveTable), "10", {"Nessuna", "None", "Aucune"}},
        {CONV(Dress), "0", {"Costume", "Swim suit", "Maillot de bain"}},
        {CONV(Dress), "1", {"Tropicale", "Dive skin (Lycra)", "Tropical"}},
        {CONV(Apparatus), "0", {"Nessuna", "None_", "Aucune"}},
        {CONV(GasSource), "01", {"Bombola", "Diver carried tank", "Bouteille"}},
        {CONV(BreathingGas), "3", {"Eliox", "Heliox", "Heliox"}},
        {CONV(Decompression), "1", {"Sosta di sicurezza", "Safety stop", "Palier de securite'"}},
        {CONV(Current), "0.5", {"Nessuna", "None_", "Aucune"}},
        {CONV(Current), "-3", {"Nessuna", "None_", "Aucune"}},
        {CONV(Current), "1", {"Leggera", "Slight", "Legere"}},
        {CONV(Current), "1,9", {"Leggera", "Slight", "Legere"}},
        {CONV(Current), "2", {"Forte", "Strong", "Forte"}},
        {CONV(StateOfRest), "0", {"", "", ""}},
        {CONV(StateOfRest), "3", {"Esausto", "Exhausted", "Extenue'"}},
        {CONV(Exercise), "4", {"Impegnativo", "Heavy", "Pesant"}},
        {CONV(ThermalComfort), "1", {"Piacevole", "Pleasant", "Agreable"}},
        {CONV(Workload), "05", {"Spossante", "Exhausting", "Extenuante"}},
        {CONV(Problems), "8", {"NC", "NC", "NC"}},
        {CONV(Problems), "7", {"Mal di mare", "Sea sikness", "Mal de mer"}},
        {CONV(Malfunctions), "12", {"Mulinello", "Deco reel", "Tourbillon"}},
        {CONV(Symptoms), "2", {"No", "No", "Non"}},
        {CONV(Symptoms), "1", {"Si", "Yes", "Oui"}},
        {CONV(AltitudeExposure), "2", {"Aereo non pressurizzato", "Unpressurized aircraft", "Avion non pressurise'"}},
        {CONV(Mouthpiece), "2", {"Su misura dentista", "Custom made", "Sur mesure dentaire"}},
        {CONV(MouthpieceProblems), "5", {"Dolori cervicali", "Cervical pain", "Douleurs cervicales"}},
        {CONV(DiveType), "3", {"con visibilità limitata", "with limited visibility", "avec visibilite' limitee"}},
        {CONV(DiveType), "0", {"", "", ""}},
        {CONV(WindForce), "0", {"0 Calma", "0 Calm", "0 Calme"}},
        {CONV(WindForce), "12", {"12 Uragano", "12 Hurricane", "12 Ouragan"}},
    };
    for (const CodeCase& c : cases) {
        for (int language = 0; language < 3; ++language) {
            shared::State().Language.LanguageIndex = language;
            // Reset for each language, since the slots filled by the previous call would otherwise
            // satisfy the slot check even if this call wrote nothing.
            shared::State().Language.LanguageSlots = kUntouched;
            EXPECT_EQ(c.convert(c.code), c.texts[static_cast<size_t>(language)])
                << c.name << " \"" << c.code << "\" language " << language;
            // The slots must hold all three texts whichever language is selected; the index
            // affects only the returned one.
            EXPECT_EQ(shared::State().Language.LanguageSlots, c.texts) << c.name << " \"" << c.code << "\"";
        }
    }
}

// Any other text gives a code (or the table's empty-text result or default) whatever the language, and leaves
// the slots alone. Stored codes that only look like numbers ("3 ", "-") are such texts, never an error.
TEST_F(Dl7Codes, TextsGiveTheirCodesInAnyLanguage) {
    // Matching is exact in case and blanks: "ricerca" and "Ricerca " both fall to the default "9",
    // and "Aereo non pressurizzato" gives "2" where the lower-case spelling gives "3".
    // "2147483648" is one above the largest 32-bit int and must also end at the default.
    // Visibility runs the other way round: a class text gives a number (">10 mt" gives "11.0") and
    // a number gives its class, with bounds at 3 and 10, so "9.9" is "3/10 mt" and "2,5" is "<3
    // mt"; "0" is the exception and gives the middle class. Medication returns its input
    // unchanged.
    const TextCase cases[] = {
        {CONV(Purpose), "Turismo", "1"},
        {CONV(Purpose), "Sightseing", "1"},
        {CONV(Purpose), "Exploration", "1"},
        {CONV(Purpose), "Etude", "2"},
        {CONV(Purpose), "", "9"},
        {CONV(Purpose), "+3", "9"},
        {CONV(Purpose), "3.0", "9"},
        {CONV(Purpose), "10", "9"},
        {CONV(Purpose), "-1", "9"},
        {CONV(Purpose), "3 ", "9"},
        {CONV(Purpose), "-", "9"},
        {CONV(Purpose), "  ", "9"},
        {CONV(Purpose), "3-", "9"},
        {CONV(Purpose), "2147483648", "9"},
        {CONV(Purpose), "Ricerca ", "9"},
        {CONV(Purpose), "ricerca", "9"},
        {CONV(Program), "Didattico", "2"},
        {CONV(Program), "Competition", "7"},
        {CONV(Program), "", "8"},
        {CONV(Environment), "Mare", "1"},
        {CONV(Environment), "Lake", "2"},
        {CONV(Environment), "Lac", "2"},
        {CONV(Environment), "Ghiaccio", "7"},
        {CONV(Environment), "Under ice", "7"},
        {CONV(Environment), "Lago/cava", "8"},
        {CONV(Platform), "Live aboard", "5"},
        {CONV(Platform), "Live-aboard", "5"},
        {CONV(Platform), "Beach/river", "1"},
        {CONV(Platform), "Bateu de plongee", "4"},
        {CONV(Platform), "", "9"},
        {CONV(DivePlan), "Ordinateur", "3"},
        {CONV(DivePlan), "", "4"},
        {CONV(DivePlan), "Niente", "1"},
        {CONV(DivePlan), "niente", "4"},
        {CONV(DivePlan), "Table", "2"},
        {CONV(DivePlan), "Altro sub", "4"},
        {CONV(DiveTable), "Buhlmann", "4"},
        {CONV(DiveTable), "None", "10"},
        {CONV(DiveTable), "Aucune", "10"},
        {CONV(DiveTable), "", "0"},
        {CONV(DiveTable), "Other", "9"},
        {CONV(Dress), "", ""},
        {CONV(Dress), "Stagna", "3"},
        {CONV(Dress), "Swim suit", "0"},
        {CONV(Dress), "Lycra", "5"},
        {CONV(Dress), "3 ", "5"},
        {CONV(Apparatus), "None", "6"},
        {CONV(Apparatus), "None_", "0"},
        {CONV(Apparatus), "Technique", "1"},
        {CONV(Apparatus), "Normale", "1"},
        {CONV(Apparatus), "", "6"},
        {CONV(GasSource), "Narghile'", "2"},
        {CONV(GasSource), "Narguile'", "2"},
        {CONV(GasSource), "Reservoir gaz", "4"},
        {CONV(GasSource), "", "6"},
        {CONV(BreathingGas), "EAN32", "2"},
        {CONV(BreathingGas), "NN36", "2"},
        {CONV(BreathingGas), "Nitrox", "2"},
        {CONV(BreathingGas), "nitrox", "7"},
        {CONV(BreathingGas), "Air", "1"},
        {CONV(BreathingGas), "Gaz divers", "6"},
        {CONV(BreathingGas), "", "7"},
        {CONV(Decompression), "None_", "5"},
        {CONV(Decompression), "Nessuna", "5"},
        {CONV(Decompression), "En eau", "2"},
        {CONV(Decompression), "", "0"},
        {CONV(Decompression), "None", "0"},
        {CONV(Medication), "Aspirina 500", "Aspirina 500"},
        {CONV(Medication), "", ""},
        {CONV(Medication), "3", "3"},
        {CONV(Visibility), ">10 mt", "11.0"},
        {CONV(Visibility), "3/10 mt", "7.0"},
        {CONV(Visibility), "<3 mt", "2.0"},
        {CONV(Visibility), "10", ">10 mt"},
        {CONV(Visibility), " 12", ">10 mt"},
        {CONV(Visibility), "9.9", "3/10 mt"},
        {CONV(Visibility), "3", "3/10 mt"},
        {CONV(Visibility), "2,5", "<3 mt"},
        {CONV(Visibility), "0", "3/10 mt"},
        {CONV(Visibility), "-1", "<3 mt"},
        {CONV(Visibility), "", ""},
        {CONV(Visibility), "-", ""},
        {CONV(Current), "Strong", "2.5"},
        {CONV(Current), "Forte", "2.5"},
        {CONV(Current), "None_", "0.0"},
        {CONV(Current), "Legere", "1.5"},
        {CONV(Current), "", ""},
        {CONV(Current), "-", ""},
        {CONV(StateOfRest), "", "1"},
        {CONV(StateOfRest), "4", "1"},
        {CONV(StateOfRest), "-1", "1"},
        {CONV(StateOfRest), "riposato", "1"},
        {CONV(StateOfRest), "Stanco", "2"},
        {CONV(StateOfRest), "Extenue'", "3"},
        {CONV(Alcohol), "0", "0"},
        {CONV(Alcohol), "No", "0"},
        {CONV(Alcohol), "Non", "0"},
        {CONV(Alcohol), "Si", "1"},
        {CONV(Alcohol), "Yes", "1"},
        {CONV(Alcohol), "Oui", "1"},
        {CONV(Alcohol), "2", "2"},
        {CONV(Alcohol), " -", " -"},
        {CONV(Alcohol), "", "0"},
        {CONV(Alcohol), "si", "0"},
        {CONV(Exercise), "Pesante", "4"},
        {CONV(Exercise), "Aucun", "1"},
        {CONV(ThermalComfort), "Comfortable", "1"},
        {CONV(ThermalComfort), "Adeguata", "1"},
        {CONV(ThermalComfort), "Tres froid", "3"},
        {CONV(Workload), "Nessuno", "1"},
        {CONV(Workload), "Severo", "4"},
        {CONV(Workload), "Severe", "4"},
        {CONV(Workload), "Estenuante", "5"},
        {CONV(Problems), "Nessuno", "10"},
        {CONV(Problems), "None", "10"},
        {CONV(Problems), "NC", "8"},
        {CONV(Problems), "11", "0"},
        {CONV(Problems), "", "0"},
        {CONV(Problems), "3 ", "0"},
        {CONV(Malfunctions), "Deco reel", "12"},
        {CONV(Malfunctions), "Altro", "11"},
        {CONV(Malfunctions), "Aucun", "10"},
        {CONV(Malfunctions), "13", "0"},
        {CONV(Symptoms), "Oui", "1"},
        {CONV(Symptoms), "Non", "0"},
        {CONV(Symptoms), "Forse", "0"},
        {CONV(Symptoms), "", "0"},
        {CONV(AltitudeExposure), "aereo pressurizzato", "1"},
        {CONV(AltitudeExposure), "via terra", "4"},
        {CONV(AltitudeExposure), "aereo non pressurizzato", "3"},
        {CONV(AltitudeExposure), "Aereo non pressurizzato", "2"},
        {CONV(AltitudeExposure), "Unpressurized aircraft", "2"},
        {CONV(AltitudeExposure), "No", "6"},
        {CONV(AltitudeExposure), "", "6"},
        {CONV(Mouthpiece), "0", "0"},
        {CONV(Mouthpiece), "4", "0"},
        {CONV(Mouthpiece), "Standard", "1"},
        {CONV(Mouthpiece), "", "0"},
        {CONV(MouthpieceProblems), "Cervical pain", "5"},
        {CONV(MouthpieceProblems), "0", "1"},
        {CONV(MouthpieceProblems), "6", "1"},
        {CONV(MouthpieceProblems), "", "1"},
        {CONV(DiveType), "14", ""},
        {CONV(DiveType), "", ""},
        {CONV(DiveType), "with deco", "10"},
        {CONV(DiveType), "con visibilità limitata", "3"},
        {CONV(WindForce), "0 Calm", "0"},
        {CONV(WindForce), "12 Ouragan", "12"},
        {CONV(WindForce), "Calm", ""},
        {CONV(WindForce), "13", ""},
        {CONV(WindForce), "", ""},
    };
    for (const TextCase& c : cases) {
        for (int language = 0; language < 3; ++language) {
            shared::State().Language.LanguageIndex = language;
            // Without this, slots filled by an earlier test would make the check below fail for a
            // converter that rightly wrote nothing.
            shared::State().Language.LanguageSlots = kUntouched;
            EXPECT_EQ(c.convert(c.text), c.result) << c.name << " \"" << c.text << "\" language " << language;
            EXPECT_EQ(shared::State().Language.LanguageSlots, kUntouched) << c.name << " \"" << c.text << "\"";
        }
    }
}

// Every row's text, shown in any language and read back, gives its code again: only rows that repeat another
// row's texts and empty rows give something else, as their tables say.
TEST_F(Dl7Codes, EveryShownTextReadsBackAsItsCode) {
    // One converter and the codes to send through it twice. Current is absent because it cannot
    // return its input: "1" shows as slight, which reads back as "1.5".
    struct Table {
        const char* name;
        Convert convert;
        // Both ends are included. Mouthpiece and MouthpieceProblems start at 1 because "0" selects
        // no row there, and Symptoms stops at 1 because code 2 also shows as no, which reads back
        // as "0".
        int first, top;
        // Codes whose text belongs to another code as well. DiveTable row 0 shows the same texts
        // as row 10 and reads back as "10"; Purpose row 0 is empty and reads back as "9", the
        // result for an empty text.
        std::map<int, std::string> readBackAs;
    } tables[] = {
        {CONV(Purpose), 0, 9, {{0, "9"}}},
        {CONV(Program), 0, 8, {{0, "8"}}},
        {CONV(Environment), 0, 8, {{0, "8"}}},
        {CONV(Platform), 0, 9, {{0, "9"}}},
        {CONV(DivePlan), 0, 4, {{0, "4"}}},
        {CONV(DiveTable), 0, 10, {{0, "10"}}},
        {CONV(Dress), 0, 5, {}},
        {CONV(Apparatus), 0, 6, {}},
        {CONV(GasSource), 0, 6, {{0, "6"}}},
        {CONV(BreathingGas), 0, 7, {{0, "7"}}},
        {CONV(Decompression), 0, 5, {{0, "5"}}},
        {CONV(StateOfRest), 0, 3, {{0, "1"}}},
        {CONV(Exercise), 0, 4, {{0, "1"}}},
        {CONV(ThermalComfort), 0, 4, {{0, "1"}}},
        {CONV(Workload), 0, 5, {{0, "1"}}},
        {CONV(Problems), 0, 10, {{0, "10"}}},
        {CONV(Malfunctions), 0, 12, {{0, "10"}}},
        {CONV(Symptoms), 0, 1, {}},
        {CONV(AltitudeExposure), 0, 6, {{0, "6"}}},
        {CONV(Mouthpiece), 1, 3, {}},
        {CONV(MouthpieceProblems), 1, 5, {}},
        {CONV(DiveType), 0, 13, {{0, ""}}},
        {CONV(WindForce), 0, 12, {}},
    };
    for (const Table& t : tables) {
        for (int code = t.first; code <= t.top; ++code) {
            const std::string codeText = std::to_string(code);
            const auto special = t.readBackAs.find(code);
            // A code not listed as an exception must come back as itself.
            const std::string expected = special == t.readBackAs.end() ? codeText : special->second;
            for (int language = 0; language < 3; ++language) {
                shared::State().Language.LanguageIndex = language;
                const std::string shown = t.convert(codeText);
                // The second call receives the text the first one returned. The slots need no
                // reset here because only return values are compared.
                EXPECT_EQ(t.convert(shown), expected) << t.name << " code " << code << " language " << language;
            }
        }
    }
}

// The accent must be one byte on the way out and be recognised as that byte on the way in.
TEST_F(Dl7Codes, AccentedDiveTypeIsOneWindows1252Byte) {
    shared::State().Language.LanguageIndex = 0;
    const std::string shown = Dl7CodeDiveType("3");
    // Thirteen bytes up to the t, one for the accented letter, one blank and eight for the last
    // word make 23; in UTF-8 the letter would take two bytes and the size would be 24.
    EXPECT_EQ(shown.size(), 23u);
    // Offset 12 is the t before the accent, so the three bytes pin down the letter together with
    // both neighbours.
    EXPECT_EQ(shown.substr(12, 3), "t\xE0 ");
    EXPECT_EQ(Dl7CodeDiveType("con visibilit\xE0 limitata"), "3");
}

// A refused character is still reported to the caller's reporter, and no class is made of it.
TEST_F(Dl7Codes, UnreadableNumbersAreReportedAndGiveNoClass) {
    // Both converters read decimal numbers. Their empty result alone would not show the refusal,
    // since an empty input gives the same, so the finding has to be checked too.
    for (Convert convert : {Dl7CodeVisibility, Dl7CodeCurrent}) {
        // Created before the call so that the report lands in it, and inside the loop so that each
        // converter starts with an empty list and the count of one holds for both.
        CollectedFindings found;
        shared::State().Language.LanguageSlots = kUntouched;
        EXPECT_EQ(convert("m3"), "");
        // An ASSERT rather than an EXPECT, because the next line reads element 0 and must not run
        // on an empty list.
        ASSERT_EQ(found.Findings().size(), 1u);
        EXPECT_EQ(found.Findings()[0].Text.En, ">m3< it is not a valid double number");
        EXPECT_EQ(shared::State().Language.LanguageSlots, kUntouched);
    }
}

namespace {

using Details = dl7::DiveDetailsDl7Data;
using Field = std::string Details::*;

// The fields that Dl7CodeProblems empties, reached by name through member pointers. The names
// serve as keys in the snapshot and in the marked column below, so they must be unique across the
// three maps. A field left out of all three is not watched by the test.
const std::map<std::string, Field> kProblemFields = {
    {"FlagProbNone", &Details::FlagProbNone},
    {"FlagProbEqualization", &Details::FlagProbEqualization},
    {"FlagProbVertigo", &Details::FlagProbVertigo},
    {"FlagProbSeaSikness", &Details::FlagProbSeaSikness},
    {"FlagProbOutOfAir", &Details::FlagProbOutOfAir},
    {"FlagProbBuovancy", &Details::FlagProbBuovancy},
    {"FlagProbSharedAir", &Details::FlagProbSharedAir},
    {"FlagProbRapidAscent", &Details::FlagProbRapidAscent},
    {"FlagProbDecoMissing", &Details::FlagProbDecoMissing},
    {"FlagProbHeadache", &Details::FlagProbHeadache},
    {"FlagProbOther", &Details::FlagProbOther},
    {"Problems", &Details::Problems},
};
// The counterpart for Dl7CodeMalfunctions. A problem code must leave these as they were, and a
// malfunction code must leave the problem fields.
const std::map<std::string, Field> kMalfunctionFields = {
    {"FlagMalfNone", &Details::FlagMalfNone},
    {"FlagMalfFaceMask", &Details::FlagMalfFaceMask},
    {"FlagMalfFins", &Details::FlagMalfFins},
    {"FlagMalfWeightBelt", &Details::FlagMalfWeightBelt},
    {"FlagMalfBC", &Details::FlagMalfBC},
    {"FlagMalfThermalProtection", &Details::FlagMalfThermalProtection},
    {"FlagMalfDiveComputer", &Details::FlagMalfDiveComputer},
    {"FlagMalfDepthGauge", &Details::FlagMalfDepthGauge},
    {"FlagMalfPressureGauge", &Details::FlagMalfPressureGauge},
    {"FlagMalfBreathingApparatus", &Details::FlagMalfBreathingApparatus},
    {"FlagMalfOther", &Details::FlagMalfOther},
    {"EquipmentMalfunctions", &Details::EquipmentMalfunctions},
};
// Texts neither converter may change.
const std::map<std::string, Field> kKeptFields = {
    {"FlagProbOtherProblem", &Details::FlagProbOtherProblem},
    {"FlagMalfMouthpiece", &Details::FlagMalfMouthpiece},
    {"FlagMalfOtherMalfunction", &Details::FlagMalfOtherMalfunction},
};

// Copies the watched fields of the current dive into one map by name. The values are copies, so a
// snapshot taken before a conversion still shows the earlier state afterwards.
std::map<std::string, std::string> Snapshot() {
    std::map<std::string, std::string> values;
    for (const auto* fields : {&kProblemFields, &kMalfunctionFields, &kKeptFields}) {
        for (const auto& [name, field] : *fields)
            values[name] = dl7::State().DiveDetailsDl7.*field;
    }
    return values;
}

}  // namespace

// Each call empties its own kind texts, then a code marks the one its row names; the other converter's texts
// and the free texts stay.
TEST_F(Dl7Codes, ProblemsAndMalfunctionsMarkTheKindOfTheCurrentDive) {
    // Only a code marks a field, and the mark is the returned text: "7" in English puts "Sea
    // sikness" in FlagProbSeaSikness. Several codes may share a field, as "0" and "10" do for
    // none, and "11" and "12" for other malfunctions. "8" is a valid code that marks nothing.
    // "Nessuno" returns a code, yet it still empties the fields and marks none. The summary fields
    // Problems and EquipmentMalfunctions are emptied and stay empty in every case.
    struct {
        Convert convert;
        const std::map<std::string, Field>* cleared;
        int language;
        std::string in;
        std::string marked;  // the kind text set to the result; empty for none
    } cases[] = {
        {Dl7CodeProblems, &kProblemFields, 1, "7", "FlagProbSeaSikness"},
        {Dl7CodeProblems, &kProblemFields, 0, "0", "FlagProbNone"},
        {Dl7CodeProblems, &kProblemFields, 2, "10", "FlagProbNone"},
        {Dl7CodeProblems, &kProblemFields, 0, "3", "FlagProbOutOfAir"},
        {Dl7CodeProblems, &kProblemFields, 0, "9", "FlagProbOther"},
        {Dl7CodeProblems, &kProblemFields, 0, "8", ""},
        {Dl7CodeProblems, &kProblemFields, 0, "Nessuno", ""},
        {Dl7CodeProblems, &kProblemFields, 0, "3 ", ""},
        {Dl7CodeMalfunctions, &kMalfunctionFields, 1, "12", "FlagMalfOther"},
        {Dl7CodeMalfunctions, &kMalfunctionFields, 0, "11", "FlagMalfOther"},
        {Dl7CodeMalfunctions, &kMalfunctionFields, 2, "10", "FlagMalfNone"},
        {Dl7CodeMalfunctions, &kMalfunctionFields, 0, "4", "FlagMalfBC"},
        {Dl7CodeMalfunctions, &kMalfunctionFields, 0, "9", "FlagMalfBreathingApparatus"},
        {Dl7CodeMalfunctions, &kMalfunctionFields, 1, "Deco reel", ""},
        {Dl7CodeMalfunctions, &kMalfunctionFields, 0, "-", ""},
    };
    for (const auto& c : cases) {
        shared::State().Language.LanguageIndex = c.language;
        // Every watched field gets a visible value first, so a missed clearing and an unwanted one
        // both show up.
        for (const auto* fields : {&kProblemFields, &kMalfunctionFields, &kKeptFields}) {
            for (const auto& [name, field] : *fields)
                dl7::State().DiveDetailsDl7.*field = "before";
        }
        // The expectation is built from the filled state in the order the converter must follow:
        // empty the group, then mark. Marking first would lose the mark.
        std::map<std::string, std::string> expected = Snapshot();
        for (const auto& [name, field] : *c.cleared)
            expected[name] = "";
        const std::string result = c.convert(c.in);
        // A misspelt name in the marked column would add a new key here and fail the comparison,
        // so it cannot pass unnoticed.
        if (!c.marked.empty())
            expected[c.marked] = result;
        // Comparing whole maps also catches a write to a field the case does not mention,
        // including those of the other converter.
        EXPECT_EQ(Snapshot(), expected) << "\"" << c.in << "\" language " << c.language;
    }
}
