/*
 * Converts dive answers between the wording of the form and the values of a DL7 file, in both
 * directions. Most answers have a table of rows (code, Italian, English, French) and perhaps some
 * alternative labels, and all of these go through ConvertByTable, where the input itself decides
 * the direction: a known whole number gives a text in the current language, a text gives a code.
 * Visibility and current are classes of a measured value instead, read with ReadNumber and sorted
 * by thresholds. The table texts are thus both what is shown and what is recognised.
 */
#include "dl7/Dl7Codes.h"

#include <optional>
#include <vector>

#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/Reporter.h"
#include "dl7/Dl7CodesTable.h"
#include "vcl/Exceptions.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace dl7 {

// The steps run from the most to the least certain: label, code, empty text, exact wording,
// partial match, default. The row is handed back only when a code was turned into text; in the
// other direction the result is the code alone.
Conversion ConvertByTable(const CodeTable& table, std::string text) {
    // A label is replaced by the Italian wording of its row and then handled like any other text.
    // The loop goes on after a replacement, so an Italian wording must not itself be a label
    // further down unless a second replacement is wanted.
    for (const AltLabel& label : table.Labels) {
        if (text == label.Label)
            text = label.Italian;
    }
    // A stored code with a blank after it, or a lone "-", passes the character test but is no number: it is
    // read as a text like any other, never raised to the caller.
    int code = 0;
    // A number that is no code of the table is not an error. It falls through to the text steps
    // and normally ends at the default: "42" as a purpose gives "9".
    if (IsIntegerText(text) && vcl::TryStrToInt(text, code)) {
        for (const CodeRow& row : table.Rows) {
            if (row.Code == code)
                return {Slots(row.It, row.En, row.Fr), &row};
        }
    }
    // This comes before the row search because several tables have a code 0 with blank texts,
    // which an empty answer would otherwise match.
    if (text.empty())
        return {table.EmptyResult};
    // Rows sharing their texts give the later, higher code.
    const CodeRow* found = nullptr;
    for (const CodeRow& row : table.Rows) {
        // All three languages are tried whatever the current one is, so a form filled in French is
        // still understood by an Italian station. The comparison is exact, including capitals and
        // accents.
        if (text == row.It || text == row.En || text == row.Fr)
            found = &row;
    }
    if (found)
        return {vcl::IntToStr(found->Code)};
    // Reached only after the exact wordings have failed, so a loose match cannot take over a
    // listed answer.
    if (table.PartialMatch && table.PartialMatch(text))
        return {vcl::IntToStr(table.PartialCode)};
    return {table.Default};
}

namespace {

// Keeps the text and drops the row, which the converters below have no use for.
std::string Convert(const CodeTable& table, std::string text) {
    return dl7::ConvertByTable(table, std::move(text)).Result;
}

// Row 0 serves only the direction from code to text, where "0" becomes a blank answer. Since texts
// are compared exactly, a wording changed here is no longer recognised in its former spelling and
// falls to the default, unless a label is added for it.
const CodeRow kPurposeRows[] = {
    {0, "", "", ""},
    {1, "Esplorazione", "Sightseing", "Exploration"},
    {2, "Apprendimento", "Learning", "Apprentissage"},
    {3, "Insegnamento", "Teaching", "Enseignement"},
    {4, "Ricerca", "Research", "Recherche"},
    {5, "Fotografia", "Photography", "Photographie"},
    {6, "Pesca", "Spearfishing", "Chasse"},
    {7, "Addestramento", "Proficiency", "Entrainement"},
    {8, "Lavoro", "Work", "Travail"},
    {9, "Altro", "Other", "Autre"},
};
// The second text must equal an Italian wording of the rows to the letter: "Studio" becomes
// "Apprendimento" and so gives code 2.
const AltLabel kPurposeLabels[] = {
    {"Turismo", "Esplorazione"},
    {"Studio", "Apprendimento"},
    {"Student", "Apprendimento"},
    {"Etude", "Apprendimento"},
};

// The same word can have another code in another table: "Addestramento" is 2 here but 7 as a
// purpose. A text must therefore go to the converter of its own field.
const CodeRow kProgramRows[] = {
    {0, "", "", ""},
    {1, "Ricreativo", "Recreation", "Loisir"},
    {2, "Addestramento", "Training", "Entrainement"},
    {3, "Scientifico", "Scientific", "Scientifique"},
    {4, "Medico", "Medical", "Medical"},
    {5, "Commerciale", "Commercial", "Commercial"},
    {6, "Militare", "Military", "Militaire"},
    {7, "Agonistico", "Competitive", "Competition"},
    {8, "Altro", "Other", "Autre"},
};
const AltLabel kProgramLabels[] = {
    {"Didattico", "Addestramento"},
};

const CodeRow kEnvironmentRows[] = {
    {0, "", "", ""},
    {1, "Oceano/Mare", "Ocean/Sea", "Ocean/Mer"},
    {2, "Lago/Cava", "Lake/Quarry", "Lac"},
    {3, "Fiume/Acque dolci", "River/Spring", "Fleuve/Eau douce"},
    {4, "Grotta/Caverna", "Cave/Cavern", "Grotte/Caverne"},
    {5, "Piscina", "Pool", "Piscine"},
    {6, "Camera iperbarica", "Chamber", "Chambre hyperbare"},
    {7, "Sotto il ghiaccio", "Under ice", "Sous la glace"},
    {8, "Altro", "Other", "Autre"},
};
// Short forms of the listed wordings: "Mare" gives 1 and "Ghiaccio" gives 7.
const AltLabel kEnvironmentLabels[] = {
    {"Mare", "Oceano/Mare"},           {"Lago", "Lago/Cava"}, {"Lake", "Lago/Cava"}, {"Grotta", "Grotta/Caverna"},
    {"Ghiaccio", "Sotto il ghiaccio"},
};

// "Altro" is 9 here and 8 for the environment, so the catch-all code cannot be shared between
// tables.
const CodeRow kPlatformRows[] = {
    {0, "", "", ""},
    {1, "Spiaggia", "Beach/Shore", "Plage"},
    {2, "Molo", "Pier", "Mole"},
    {3, "Piccola barca", "Small boat", "Bateau"},
    {4, "Barca a noleggio", "Charter boat", "Bateu de plongee"},
    {5, "Barca da crociera", "Live-aboard", "Bateau de croisiere"},
    {6, "Chiatta", "Barge", "Barge"},
    {7, "Da terra", "Landside", "Depuis la terre"},
    {8, "Impianto iperbarico", "Hyperbaric facility", "Installation hyperbare"},
    {9, "Altro", "Other", "Autre"},
};
const AltLabel kPlatformLabels[] = {
    {"Beach/river", "Spiaggia"},       {"Barca", "Piccola barca"},           {"Noleggio", "Barca a noleggio"},
    {"Crociera", "Barca da crociera"}, {"Live aboard", "Barca da crociera"},
};

// "Nessuna" is a real answer with code 1, unlike the blank 0. The list has no "Altro", and a text
// it does not know gets 4, the code of "Un altro sub".
const CodeRow kDivePlanRows[] = {
    {0, "", "", ""},
    {1, "Nessuna", "None", "Aucune"},
    {2, "Tabelle", "Tables", "Tables"},
    {3, "Computer", "Computer", "Ordinateur"},
    {4, "Un altro sub", "Another diver", "Un autre plongeur"},
};
const AltLabel kDivePlanLabels[] = {
    {"Niente", "Nessuna"},
    {"Altro sub", "Un altro sub"},
    {"Tabella", "Tabelle"},
    {"Table", "Tabelle"},
};

// Code 10 repeats code 0: a text of theirs gives 10.
const CodeRow kDiveTableRows[] = {
    {0, "Nessuna", "None", "Aucune"},
    {1, "PADI", "PADI", "PADI"},
    {2, "NAUI", "NAUI", "NAUI"},
    {3, "BSAC", "BSAC", "BSAC"},
    {4, "Buehlmann", "Buehlmann", "Buehlmann"},
    {5, "DCIEM", "DCIEM", "DCIEM"},
    {6, "US Navy", "US Navy", "US Navy"},
    {7, "CSMD", "CSMD", "CSMD"},
    {8, "COMEX", "COMEX", "COMEX"},
    {9, "Altro", "Other", "Autre"},
    {10, "Nessuna", "None", "Aucune"},
};
const AltLabel kDiveTableLabels[] = {
    {"Buhlmann", "Buehlmann"},
};

// Code 0 is a real answer here, not a blank one, so "0" gives "Costume".
const CodeRow kDressRows[] = {
    {0, "Costume", "Swim suit", "Maillot de bain"},
    {1, "Tropicale", "Dive skin (Lycra)", "Tropical"},
    {2, "Umida", "Wet suit", "Humide"},
    {3, "Muta Stagna", "Dry suit", "Etanche"},
    {4, "Riscaldata", "Hot water suit", "Rechauffee"},
    {5, "Altro", "Other", "Autre"},
};
const AltLabel kDressLabels[] = {
    {"Stagna", "Muta Stagna"},
};

// "None_" keeps its underscore: a plain "None" is no answer of this field.
const CodeRow kApparatusRows[] = {
    {0, "Nessuna", "None_", "Aucune"},
    {1, "Circuito aperto", "Scuba Open", "Circuit ouvert"},
    {2, "Rebreather", "Rebreather", "Rebreather"},
    {3, "Alimentata dalla superficie", "Surface supplied", "Alimentee par la surface"},
    {4, "Camera iperbarica", "Chamber", "Chambre hyperbare"},
    {5, "Sperimentale", "Experimental", "Experimental"},
    {6, "Altro", "Other", "Autre"},
};
// All four labels lead to code 1.
const AltLabel kApparatusLabels[] = {
    {"Normale", "Circuito aperto"},
    {"Tecnica", "Circuito aperto"},
    {"Technical", "Circuito aperto"},
    {"Technique", "Circuito aperto"},
};

const CodeRow kGasSourceRows[] = {
    {0, "", "", ""},
    {1, "Bombola", "Diver carried tank", "Bouteille"},
    {2, "Compressore", "Compressor", "Compresseur"},
    {3, "Serbatoio aria", "Air banks", "Reservoir air"},
    {4, "Serbatoio gas", "Gas banks", "Reservoir gaz"},
    {5, "Miscelatore", "Mix maker", "Melangeur"},
    {6, "Altro", "Other", "Autre"},
};
// The spellings with and without the apostrophe need an entry each, as labels are compared
// exactly.
const AltLabel kGasSourceLabels[] = {
    {"Narghile'", "Compressore"},
    {"Narghile", "Compressore"},
    {"Narguile'", "Compressore"},
};

// Oxygen percentages are not understood on their own: "32" is a whole number but no code of this
// table and gives "7", while "2" gives "Nitrox".
const CodeRow kBreathingGasRows[] = {
    {0, "", "", ""},
    {1, "Aria", "Air", "Air"},
    {2, "Nitrox", "Nitrox", "Nitrox"},
    {3, "Eliox", "Heliox", "Heliox"},
    {4, "Trimix", "Trimix", "Trimix"},
    {5, "Ossigeno", "Oxygen", "Oxygene"},
    {6, "Gas multipli", "Combination", "Gaz divers"},
    {7, "Altro", "Other", "Autre"},
};

// Enriched-air mixes are written by name ("EAN32", "NN36"): any such text is the Nitrox answer.
bool IsEnrichedAirName(const std::string& text) {
    // Capitals matter: "EAN32" gives code 2, but "ean32" is not recognised and gets the default
    // "7".
    return text.find("EAN") != std::string::npos || text.find("NN") != std::string::npos;
}

// Code 5 repeats code 0: a text of theirs gives 5.
const CodeRow kDecompressionRows[] = {
    {0, "Nessuna", "None_", "Aucune"},     {1, "Sosta di sicurezza", "Safety stop", "Palier de securite'"},
    {2, "In acqua", "In water", "En eau"}, {3, "In camera", "In chamber", "En chambre hyperbare"},
    {4, "Altro", "Other", "Autre"},        {5, "Nessuna", "None_", "Aucune"},
};

// The two closing texts are the results for an empty and for an unknown answer. They are equal in
// every table except that of the dress.
const CodeTable kPurpose{kPurposeRows, kPurposeLabels, "9", "9"};
const CodeTable kProgram{kProgramRows, kProgramLabels, "8", "8"};
const CodeTable kEnvironment{kEnvironmentRows, kEnvironmentLabels, "8", "8"};
const CodeTable kPlatform{kPlatformRows, kPlatformLabels, "9", "9"};
const CodeTable kDivePlan{kDivePlanRows, kDivePlanLabels, "4", "4"};
// A table name that is not listed gives "0", while the text "Altro" gives 9.
const CodeTable kDiveTable{kDiveTableRows, kDiveTableLabels, "0", "0"};
const CodeTable kDress{kDressRows, kDressLabels, "", "5"};
const CodeTable kApparatus{kApparatusRows, kApparatusLabels, "6", "6"};
const CodeTable kGasSource{kGasSourceRows, kGasSourceLabels, "6", "6"};
// The empty braces mean no alternative labels. The last two values are the partial test and the
// code it leads to, used by this table alone.
const CodeTable kBreathingGas{kBreathingGasRows, {}, "7", "7", IsEnrichedAirName, 2};
const CodeTable kDecompression{kDecompressionRows, {}, "0", "0"};

// The number a class converter reads, or nothing when the text is no number. A refused character is still
// reported, as every number reading does, but once this reading is over.
std::optional<double> ReadNumber(const std::string& text) {
    // Findings are collected here while the text is being read, so that they do not reach the
    // caller's reporter in the middle of the conversion.
    std::vector<Finding> refused;
    double value = 0;
    try {
        // The collecting reporter lives only until the end of the try block. Reporting must wait
        // until after it, or the findings would come back into this same list.
        ScopedReporter keep([&refused](const Finding& finding) { refused.push_back(finding); });
        value = TextToDouble(text);
    } catch (const vcl::ConvertError&) {
        return std::nullopt;
    }
    for (const Finding& finding : refused)
        Report(finding);
    // A number obtained in spite of a refused character does not count, so the caller gives an
    // empty answer instead of a class based on a doubtful value.
    if (!refused.empty())
        return std::nullopt;
    return value;
}

}  // namespace

// Like the other table converters, it works both ways: "Research" gives "4", and "4" gives
// "Ricerca", "Research" or "Recherche" according to the current language.
std::string Dl7CodePurpose(std::string text) {
    return Convert(kPurpose, std::move(text));
}
std::string Dl7CodeProgram(std::string text) {
    return Convert(kProgram, std::move(text));
}
std::string Dl7CodeEnvironment(std::string text) {
    return Convert(kEnvironment, std::move(text));
}
std::string Dl7CodePlatform(std::string text) {
    return Convert(kPlatform, std::move(text));
}
std::string Dl7CodeDivePlan(std::string text) {
    return Convert(kDivePlan, std::move(text));
}
std::string Dl7CodeDiveTable(std::string text) {
    return Convert(kDiveTable, std::move(text));
}
std::string Dl7CodeDress(std::string text) {
    return Convert(kDress, std::move(text));
}
std::string Dl7CodeApparatus(std::string text) {
    return Convert(kApparatus, std::move(text));
}
std::string Dl7CodeGasSource(std::string text) {
    return Convert(kGasSource, std::move(text));
}
std::string Dl7CodeBreathingGas(std::string text) {
    return Convert(kBreathingGas, std::move(text));
}
std::string Dl7CodeDecompression(std::string text) {
    return Convert(kDecompression, std::move(text));
}

// There is no table for this answer, so the file carries the form's own wording.
std::string Dl7CodeMedication(std::string text) {
    return text;
}

// A label gives a number that lies inside its class, so the way back returns the same label: "3/10
// mt" gives 7.0, and 7.0 gives "3/10 mt". The labels must be tested first, as they are no numbers
// themselves.
std::string Dl7CodeVisibility(std::string text) {
    if (text == ">10 mt")
        return "11.0";
    if (text == "3/10 mt")
        return "7.0";
    if (text == "<3 mt")
        return "2.0";
    const std::optional<double> v = ReadNumber(text);
    if (!v)
        return "";
    // Exactly 0 takes the middle class, not the lowest.
    if (*v == 0)
        return "3/10 mt";
    // The limits belong to the class above them: 3 gives "3/10 mt" and 10 gives ">10 mt". Negative
    // values end up in the lowest class.
    if (*v < 3)
        return "<3 mt";
    if (*v < 10)
        return "3/10 mt";
    return ">10 mt";
}

// The numbers written for the three labels, 0.0, 1.5 and 2.5, fall back into their own classes
// when read. Changing one of them means checking it against the limits 1 and 2 below.
std::string Dl7CodeCurrent(std::string text) {
    if (text == "Nessuna" || text == "None_" || text == "Aucune")
        return "0.0";
    if (text == "Leggera" || text == "Slight" || text == "Legere")
        return "1.5";
    // Two comparisons are enough because Italian and French share the word "Forte".
    if (text == "Forte" || text == "Strong")
        return "2.5";
    const std::optional<double> v = ReadNumber(text);
    if (!v)
        return "";
    // Unlike visibility, 0 has no special case and belongs to the lowest class. Exactly 1 is
    // already "Leggera" and exactly 2 is "Forte".
    if (*v < 1)
        return Slots("Nessuna", "None_", "Aucune");
    if (*v < 2)
        return Slots("Leggera", "Slight", "Legere");
    return Slots("Forte", "Strong", "Forte");
}

}  // namespace dl7
