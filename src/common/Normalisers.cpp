/*
 * Maps imported dive labels, written in Italian or English, onto the program's own categories.
 * Each public function but the yes/no one holds a table of rows and passes its text with that
 * table to Apply, which swaps a recognised label for the row's result. A translated result goes
 * through Slots, so a call can also change the shared language slots, while a fixed or unmatched
 * label leaves there whatever an earlier call put. An empty text counts as a label wherever a row
 * lists "", which gives a missing field its default category.
 */
#include "common/Normalisers.h"
#include "common/NumberConversion.h"

#include <algorithm>
#include <vector>

#include "common/Language.h"

namespace common {

namespace {

// A row of a normaliser: the labels it recognises and its result. A fixed result (given in one text) is the
// same in every language and leaves the slots alone.
struct Row {
    // The number of texts after the labels picks the constructor: one text makes a fixed row,
    // three a translated one. Here only the Italian text is filled, so such a result must not go
    // through Slots.
    Row(std::vector<std::string> labels, std::string fixed)
        : labels(std::move(labels)), result{std::move(fixed), {}, {}} {}
    Row(std::vector<std::string> labels, std::string italian, std::string english, std::string french)
        : labels(std::move(labels)),
          result{std::move(italian), std::move(english), std::move(french)},
          translated(true) {}

    // Compared whole and with case, so "Ocean/Sea" matches its row but "Ocean/sea" does not.
    std::vector<std::string> labels;
    Text3 result;
    bool translated = false;
};
using Table = std::vector<Row>;

// Rows apply in order to the current text, so a later row sees an earlier row's result, not the input.
std::string Apply(std::string text, const Table& rows) {
    // There is no exit after a match. In the present tables no result is a label of a later row,
    // so at most one row changes a text; a new row whose label equals an earlier result would
    // chain.
    for (const Row& row : rows) {
        if (std::find(row.labels.begin(), row.labels.end(), text) == row.labels.end())
            continue;
        // The label's language does not matter here: with Italian in force "Pool" becomes "Altro",
        // with English "Piscina" becomes "Other".
        text = row.translated ? Slots(row.result) : row.result.It;
    }
    return text;
}

}  // namespace

std::string NormaliseDivePurpose(std::string text) {
    // Built once, on the first call. It can outlive a change of language because a translated row
    // keeps all three texts and the choice is made at each match.
    static const Table rows = {
        {{"Esplorazione", "", "Sightseing"}, "Turismo", "Sightseing", "Tourisme"},
        {{"Apprendimento", "Insegnamento", "Addestramento", "Learning", "Teaching", "Proficiency"},
         "Studio",
         "Student",
         "Etude"},
        {{"Pesca", "Lavoro", "Spearfishing", "Work"}, "Altro", "Other", "Autre"},
    };
    return Apply(std::move(text), rows);
}

// "Addestramento" gives "Didattico" here but the study category in NormaliseDivePurpose, so the
// tables cannot be merged.
std::string NormaliseDiveKind(std::string text) {
    static const Table rows = {
        {{"Addestramento", "Scientifico"}, "Didattico"},
        {{"Agonistico", "Militare", "Commerciale", "Competitive", "Military", "Commercial"}, "Altro", "Other", "Autre"},
        {{""}, "Ricreativo", "Recreation", "Loisir"},
    };
    return Apply(std::move(text), rows);
}

std::string NormaliseEnvironment(std::string text) {
    static const Table rows = {
        {{"Oceano/Mare", "", "Ocean/Sea"}, "Mare", "Ocean/sea", "Mer"},
        {{"Lago/Cava", "Fiume/Acque dolci", "Lake/Quarry", "River/Spring"}, "Lago", "Lake", "Lac"},
        {{"Grotta/Caverna", "Cave/Cavern"}, "Grotta", "Cave/cavern", "Grotte"},
        {{"Sotto il ghiaccio", "Under ice"}, "Ghiaccio", "Under ice", "Sous la glace"},
        {{"Piscina", "Camera iperbarica", "Pool", "Hyperbaric chamber"}, "Altro", "Other", "Autre"},
    };
    return Apply(std::move(text), rows);
}

std::string NormalisePlatform(std::string text) {
    static const Table rows = {
        {{"Spiaggia", "Molo", "Da terra", "Beach/Shore", "Pier", "Landside"}, "Spiaggia", "Beach/river", "Plage"},
        {{"Piccola barca", "", "Small boat"}, "Barca", "Small boat", "Bateau"},
        {{"Barca diving", "Chiatta", "Charter boat", "Barge"}, "Noleggio", "Charter", "Location"},
        {{"Barca da crociera", "Live-aboard"}, "Crociera", "Live aboard", "Croisiere"},
        {{"Impianto iperbarico", "Hyperbaric facility"}, "Altro", "Other", "Autre"},
    };
    return Apply(std::move(text), rows);
}

// The singular forms have a fixed row each, so "Table" becomes "Tables" even when Italian or
// French is in force.
std::string NormaliseDecoMethod(std::string text) {
    static const Table rows = {
        {{"Tabella"}, "Tabelle"},
        {{"Table"}, "Tables"},
        {{"Nessuna", "", "None"}, "Niente", "Nothing", "Rien"},
        {{"Un altro sub"}, "Altro sub"},
    };
    return Apply(std::move(text), rows);
}

std::string NormaliseDecoAlgorithm(std::string text) {
    static const Table rows = {
        {{"Buehlmann"}, "Buhlmann"},
        {{"DCIEM", "CSMD", "COMEX", ""}, "Altro", "Other", "Autre"},
    };
    return Apply(std::move(text), rows);
}

// "Dry suit" is both a label and its row's English result; listing it lets the match fill the
// slots for the other languages too.
std::string NormaliseSuit(std::string text) {
    static const Table rows = {
        {{"Tropicale", "Riscaldata", "", "Dive skin (Lycra)", "Hot water suit"}, "Umida", "Wet suit", "Humide"},
        {{"Muta Stagna", "Dry suit"}, "Stagna", "Dry suit", "Etanche"},
        {{"Costume", "Swim suit"}, "Umida", "Wet suit", "Humide"},
    };
    return Apply(std::move(text), rows);
}

// "None_" matches only with its underscore; a plain "None" comes back unchanged.
std::string NormaliseApparatus(std::string text) {
    static const Table rows = {
        {{"Circuito aperto", "Nessuna", "Scuba Open", "None_", ""}, "Normale", "Scuba Open", "Normale"},
        {{"Alimentata dalla superficie", "Sperimentale", "Camera iperbarica", "Surface supplied", "Experimental",
          "Chamber"},
         "Tecnica",
         "Technical",
         "Technique"},
    };
    return Apply(std::move(text), rows);
}

std::string NormaliseGasSource(std::string text) {
    static const Table rows = {
        {{"Compressore", "Serbatoio aria", "Serbatoio gas", "Miscelatore", "Compressor", "Air banks", "Gas banks",
          "Mix maker"},
         "Narghile'",
         "Narghile",
         "Narguile'"},
        {{"Bombola", "", "Diver carried tank"}, "Bombola", "Tanks", "Bouteille"},
    };
    return Apply(std::move(text), rows);
}

std::string NormaliseRest(std::string text) {
    static const Table rows = {
        {{""}, "Riposato", "Rested", "Repose'"},
    };
    return Apply(std::move(text), rows);
}

// "3" gives yes; "0", "-1" and an empty text give no. A text with a refused character, such as
// "abc", is reported by TextToInt and also gives no, while "1-2" passes the character check and
// its ConvertError reaches the caller.
std::string NormaliseYesNo(std::string text) {
    const std::string count = text.empty() ? std::string("0") : std::move(text);
    if (TextToInt(count, std::string()) > 0)
        return Slots("Si", "Yes", "Oui");
    return Slots("No", "No", "Non");
}

std::string NormalisePreDiveExercise(std::string text) {
    static const Table rows = {
        {{"Impegnativo"}, "Pesante"},
        {{""}, "Nessuno", "None", "Aucun"},
    };
    return Apply(std::move(text), rows);
}

std::string NormaliseThermalComfort(std::string text) {
    static const Table rows = {
        {{"Piacevole"}, "Adeguata"},
        {{"Pleasant"}, "Comfortable"},
        {{""}, "Adeguata", "Comfortable", "Adequate"},
    };
    return Apply(std::move(text), rows);
}

// "Impegnativo" becomes "Severo" here but "Pesante" in NormalisePreDiveExercise: the two scales
// name their levels differently.
std::string NormaliseExertion(std::string text) {
    static const Table rows = {
        {{"Riposo"}, "Nessuno"},
        {{"Impegnativo"}, "Severo"},
        {{"Spossante"}, "Estenuante"},
        {{""}, "Nessuno", "Resting", "Aucun"},
    };
    return Apply(std::move(text), rows);
}

// All rows are fixed, so the slots are never touched. "No" becomes an empty text, and an empty
// input stays empty because this table has no row for it.
std::string NormaliseTravel(std::string text) {
    static const Table rows = {
        {{"Aereo di linea"}, "aereo pressurizzato"},
        {{"Trasporto terrestre"}, "via terra"},
        {{"Aeroambulanza", "Aereo non pressurizzato"}, "aereo non pressurizzato"},
        {{"No"}, ""},
    };
    std::string result = Apply(std::move(text), rows);
    // Runs on every call, also when the label was not recognised or the result is empty.
    ShowInformation(result);
    return result;
}

}  // namespace common
