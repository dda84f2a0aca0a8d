/*
 * Checks the functions that turn the differing labels of dive records into the program's own
 * wording. A label can match a category row, whose three texts go through the language slots so
 * that the result follows LanguageIndex, or a fixed row, which gives one text in every language; a
 * label that matches neither comes back unchanged. The tests set the language before each call and
 * read the slots afterwards to tell the two kinds of row apart. NormaliseYesNo works from a number
 * instead, and NormaliseTravel also shows its result in a box.
 */
#include <gtest/gtest.h>

#include "common/Language.h"
#include "common/Normalisers.h"
#include "common/SharedState.h"
#include "support/fixture.h"
#include "vcl/Modal.h"

using namespace vcl;
using namespace common;

class Normalisers : public PelagorTest {};

using Normaliser = std::string (*)(std::string);

// One label of every row, with the result in Italian, English and French (equal for a fixed row).
TEST_F(Normalisers, EveryRowInEveryLanguage) {
    // An empty label is a row of its own, and its meaning depends on the function:
    // NormaliseDivePurpose gives "Turismo", NormalisePlatform "Barca", but NormaliseDecoAlgorithm
    // "Altro".
    struct Case {
        // The function is part of the case because one label can mean different things:
        // "Impegnativo" becomes "Pesante" as exercise before the dive and "Severo" as exertion.
        Normaliser normalise;
        const char* label;
        // Indexed by LanguageIndex, so the order must stay Italian, English, French.
        std::array<const char*, 3> result;
    } cases[] = {
        {NormaliseDivePurpose, "Sightseing", {"Turismo", "Sightseing", "Tourisme"}},
        {NormaliseDivePurpose, "", {"Turismo", "Sightseing", "Tourisme"}},
        {NormaliseDivePurpose, "Proficiency", {"Studio", "Student", "Etude"}},
        {NormaliseDivePurpose, "Lavoro", {"Altro", "Other", "Autre"}},
        {NormaliseDiveKind, "Scientifico", {"Didattico", "Didattico", "Didattico"}},
        {NormaliseDiveKind, "Military", {"Altro", "Other", "Autre"}},
        {NormaliseDiveKind, "", {"Ricreativo", "Recreation", "Loisir"}},
        {NormaliseEnvironment, "Ocean/Sea", {"Mare", "Ocean/sea", "Mer"}},
        {NormaliseEnvironment, "Fiume/Acque dolci", {"Lago", "Lake", "Lac"}},
        {NormaliseEnvironment, "Cave/Cavern", {"Grotta", "Cave/cavern", "Grotte"}},
        {NormaliseEnvironment, "Sotto il ghiaccio", {"Ghiaccio", "Under ice", "Sous la glace"}},
        {NormaliseEnvironment, "Hyperbaric chamber", {"Altro", "Other", "Autre"}},
        {NormalisePlatform, "Landside", {"Spiaggia", "Beach/river", "Plage"}},
        {NormalisePlatform, "", {"Barca", "Small boat", "Bateau"}},
        {NormalisePlatform, "Chiatta", {"Noleggio", "Charter", "Location"}},
        {NormalisePlatform, "Live-aboard", {"Crociera", "Live aboard", "Croisiere"}},
        {NormalisePlatform, "Hyperbaric facility", {"Altro", "Other", "Autre"}},
        {NormaliseDecoMethod, "Tabella", {"Tabelle", "Tabelle", "Tabelle"}},
        {NormaliseDecoMethod, "Table", {"Tables", "Tables", "Tables"}},
        {NormaliseDecoMethod, "None", {"Niente", "Nothing", "Rien"}},
        {NormaliseDecoMethod, "Un altro sub", {"Altro sub", "Altro sub", "Altro sub"}},
        {NormaliseDecoAlgorithm, "Buehlmann", {"Buhlmann", "Buhlmann", "Buhlmann"}},
        {NormaliseDecoAlgorithm, "DCIEM", {"Altro", "Other", "Autre"}},
        {NormaliseDecoAlgorithm, "", {"Altro", "Other", "Autre"}},
        {NormaliseSuit, "Dive skin (Lycra)", {"Umida", "Wet suit", "Humide"}},
        {NormaliseSuit, "Muta Stagna", {"Stagna", "Dry suit", "Etanche"}},
        {NormaliseSuit, "Swim suit", {"Umida", "Wet suit", "Humide"}},
        {NormaliseApparatus, "None_", {"Normale", "Scuba Open", "Normale"}},
        {NormaliseApparatus, "", {"Normale", "Scuba Open", "Normale"}},
        {NormaliseApparatus, "Chamber", {"Tecnica", "Technical", "Technique"}},
        {NormaliseGasSource, "Mix maker", {"Narghile'", "Narghile", "Narguile'"}},
        {NormaliseGasSource, "", {"Bombola", "Tanks", "Bouteille"}},
        {NormaliseRest, "", {"Riposato", "Rested", "Repose'"}},
        {NormalisePreDiveExercise, "Impegnativo", {"Pesante", "Pesante", "Pesante"}},
        {NormalisePreDiveExercise, "", {"Nessuno", "None", "Aucun"}},
        {NormaliseThermalComfort, "Piacevole", {"Adeguata", "Adeguata", "Adeguata"}},
        {NormaliseThermalComfort, "Pleasant", {"Comfortable", "Comfortable", "Comfortable"}},
        {NormaliseThermalComfort, "", {"Adeguata", "Comfortable", "Adequate"}},
        {NormaliseExertion, "Riposo", {"Nessuno", "Nessuno", "Nessuno"}},
        {NormaliseExertion, "Impegnativo", {"Severo", "Severo", "Severo"}},
        {NormaliseExertion, "Spossante", {"Estenuante", "Estenuante", "Estenuante"}},
        {NormaliseExertion, "", {"Nessuno", "Resting", "Aucun"}},
    };
    for (const auto& c : cases) {
        for (int language = 0; language < 3; ++language) {
            // The language is read during the call, so it has to be set before normalising.
            shared::State().Language.LanguageIndex = language;
            EXPECT_EQ(c.normalise(c.label), c.result[static_cast<size_t>(language)])
                << "\"" << c.label << "\" in language " << language;
        }
    }
}

TEST_F(Normalisers, LabelsMatchOnlyWhole) {
    // Each label is a near miss: a lower-case first letter, a trailing blank, or "None" where the
    // apparatus row is "None_". "Ricreativo" is itself a result of NormaliseDiveKind, so a value
    // already normalised in Italian is not translated again.
    struct Case {
        Normaliser normalise;
        const char* label;
    } cases[] = {
        {NormaliseDivePurpose, "esplorazione"},
        {NormaliseDivePurpose, "Esplorazione "},
        {NormaliseDiveKind, "Ricreativo"},
        {NormaliseApparatus, "None"},
        {NormaliseRest, "Stanco"},
        {NormaliseEnvironment, "Oceano"},
        {NormaliseDecoMethod, "Tabella "},
        {NormaliseEnvironment, "Lac"},  // French labels pass unchanged
    };
    // English is selected so that a wrong match would show: if "Ricreativo" were taken for the
    // recreation category, the result would be "Recreation".
    shared::State().Language.LanguageIndex = 1;
    for (const auto& c : cases)
        EXPECT_EQ(c.normalise(c.label), c.label);
}

TEST_F(Normalisers, CategoryRowsLeaveTheirTextsInTheSlotsFixedRowsDoNot) {
    shared::State().Language.LanguageIndex = 2;
    NormaliseEnvironment("Under ice");
    EXPECT_EQ(shared::State().Language.LanguageSlots,
              (std::array<std::string, 3>{"Ghiaccio", "Under ice", "Sous la glace"}));
    // Both calls hit fixed rows, which bypass the slots, so the texts of the earlier environment
    // call must survive. After a normaliser, use its return value and not the current slot.
    NormaliseDiveKind("Scientifico");
    NormaliseThermalComfort("Pleasant");
    EXPECT_EQ(shared::State().Language.LanguageSlots,
              (std::array<std::string, 3>{"Ghiaccio", "Under ice", "Sous la glace"}));
}

TEST_F(Normalisers, YesNoFromACount) {
    // Only a number above zero means yes, so "-1" gives no. An empty text counts as no without any
    // message, and a leading blank, as in " 1", is accepted.
    struct Case {
        const char* count;
        bool yes;
    } cases[] = {{"", false}, {"0", false}, {"-1", false}, {"2", true}, {" 1", true}};
    const std::array<std::string, 3> yes{"Si", "Yes", "Oui"}, no{"No", "No", "Non"};
    for (int language = 0; language < 3; ++language) {
        shared::State().Language.LanguageIndex = language;
        for (const auto& c : cases) {
            EXPECT_EQ(NormaliseYesNo(c.count), (c.yes ? yes : no)[static_cast<size_t>(language)]) << c.count;
            // All three texts are left in the slots, so a caller can still get the answer in
            // another language.
            EXPECT_EQ(shared::State().Language.LanguageSlots, c.yes ? yes : no);
        }
    }
    shared::State().Language.LanguageIndex = 0;
    modal::Answer(mrOk);
    // Text that is no number brings up an error box, which needs the queued answer, and then
    // counts as no.
    EXPECT_EQ(NormaliseYesNo("abc"), "No");
    EXPECT_EQ(modal::Records().back().text, "La stringa abc non rappresenta un numero intero valido(>a<).\n");
}

TEST_F(Normalisers, TravelShowsItsResult) {
    // "No" and the empty label both give an empty text, while "Nave" matches no row and passes
    // through.
    struct Case {
        const char* label;
        const char* result;
    } cases[] = {
        {"Aereo di linea", "aereo pressurizzato"},
        {"Trasporto terrestre", "via terra"},
        {"Aeroambulanza", "aereo non pressurizzato"},
        {"Aereo non pressurizzato", "aereo non pressurizzato"},
        {"No", ""},
        {"", ""},
        {"Nave", "Nave"},
    };
    // English is selected, yet the expected results stay Italian: these are fixed texts, and only
    // the box title follows the language.
    shared::State().Language.LanguageIndex = 1;
    for (const auto& c : cases) {
        // An answer is needed in every round, because the box appears even when the result is
        // empty.
        modal::Answer(mrOk);
        EXPECT_EQ(NormaliseTravel(c.label), c.result);
        EXPECT_EQ(modal::Records().back().text, c.result);
        EXPECT_EQ(modal::Records().back().title, "Information");
    }
}
