// The converters of the safety (ZSR), additional-data (ADD) and site (GPS) fields.
#include <array>

#include "common/Language.h"
#include "common/NumberConversion.h"
#include "dl7/Dl7Codes.h"
#include "dl7/Dl7CodesTable.h"
#include "dl7/Dl7State.h"

using namespace common;

namespace dl7 {

namespace {

// Keeps the answer and drops the row, which suits the tables whose codes mark nothing in the dive
// details. Problems and malfunctions call ConvertByTable themselves because they need the row.
std::string Convert(const CodeTable& table, std::string text) {
    return dl7::ConvertByTable(table, std::move(text)).Result;
}

// Code 0 is the unanswered field. Because it has a row, "0" gives an empty text and not the
// table's default.
const CodeRow kStateOfRestRows[] = {
    {0, "", "", ""},
    {1, "Riposato", "Rested", "Repose'"},
    {2, "Stanco", "Tired", "Fatigue'"},
    {3, "Esausto", "Exhausted", "Extenue'"},
};

const CodeRow kExerciseRows[] = {
    {0, "", "", ""},
    {1, "Nessuno", "None", "Aucun"},
    {2, "Leggero", "Light", "Leger"},
    {3, "Moderato", "Moderate", "Modere'"},
    {4, "Impegnativo", "Heavy", "Pesant"},
};
// A label leads to the Italian text of a row, whatever the current language: "Pesante" is read as
// "Impegnativo" and gives "4". If a row's Italian text changes, the labels that point at it must
// change too, or they no longer find it.
const AltLabel kExerciseLabels[] = {
    {"Pesante", "Impegnativo"},
};

const CodeRow kThermalComfortRows[] = {
    {0, "", "", ""},
    {1, "Piacevole", "Pleasant", "Agreable"},
    {2, "Freddo", "Cold", "Froid"},
    {3, "Molto freddo", "Very cold", "Tres froid"},
    {4, "Caldo", "Hot", "Chaud"},
};
// Two of these labels are English, yet they also lead to the Italian text: "Comfortable" is read
// as "Piacevole" and gives "1".
const AltLabel kThermalComfortLabels[] = {
    {"Adeguata", "Piacevole"},
    {"Comfortable", "Piacevole"},
    {"Adequate", "Piacevole"},
};

const CodeRow kWorkloadRows[] = {
    {0, "", "", ""},
    {1, "Riposo", "Resting", "Repos"},
    {2, "Leggero", "Light", "Leger"},
    {3, "Moderato", "Moderate", "Modere'"},
    {4, "Impegnativo", "Severe", "Severe"},
    {5, "Spossante", "Exhausting", "Extenuante"},
};
// "Nessuno" has no row of its own here, unlike in the exercise table, and counts as rest: it gives
// "1". "Estenuante" gives "5".
const AltLabel kWorkloadLabels[] = {
    {"Nessuno", "Riposo"},
    {"Severo", "Impegnativo"},
    {"Estenuante", "Spossante"},
};

// Code 10 repeats code 0: a text of theirs gives 10.
const CodeRow kProblemsRows[] = {
    {0, "Nessuno", "None", "Aucun"},
    {1, "Compensazione", "Equalization", "Compensation"},
    {2, "Vertigini", "Vertigo", "Vertiges"},
    {3, "Esaurimento Aria", "Out of air", "Epuisement de l'air"},
    {4, "Assetto", "Buovancy", "Equilibre hydrostatique"},
    {5, "Condivisione aria", "Shared air", "Partage air"},
    {6, "Risalita veloce", "Rapid ascent", "Remontee rapide"},
    {7, "Mal di mare", "Sea sikness", "Mal de mer"},
    {8, "NC", "NC", "NC"},
    {9, "Altro", "Other", "Autre"},
    {10, "Nessuno", "None", "Aucun"},
};
using KindText = std::string DiveDetailsDl7Data::*;
// The problem-kind text each code marks, by code; "NC" (8) marks none.
const std::array<KindText, 11> kProblemKindOfCode = {
    &DiveDetailsDl7Data::FlagProbNone,
    &DiveDetailsDl7Data::FlagProbEqualization,
    &DiveDetailsDl7Data::FlagProbVertigo,
    &DiveDetailsDl7Data::FlagProbOutOfAir,
    &DiveDetailsDl7Data::FlagProbBuovancy,
    &DiveDetailsDl7Data::FlagProbSharedAir,
    &DiveDetailsDl7Data::FlagProbRapidAscent,
    &DiveDetailsDl7Data::FlagProbSeaSikness,
    nullptr,
    &DiveDetailsDl7Data::FlagProbOther,
    &DiveDetailsDl7Data::FlagProbNone,
};
// The texts to empty before a new answer is marked. The list is wider than the codes: missed
// decompression and headache have no code, so they are emptied here but not set.
// FlagProbOtherProblem is not listed and keeps its text.
const KindText kProblemKinds[] = {
    &DiveDetailsDl7Data::FlagProbNone,        &DiveDetailsDl7Data::FlagProbEqualization,
    &DiveDetailsDl7Data::FlagProbVertigo,     &DiveDetailsDl7Data::FlagProbSeaSikness,
    &DiveDetailsDl7Data::FlagProbOutOfAir,    &DiveDetailsDl7Data::FlagProbBuovancy,
    &DiveDetailsDl7Data::FlagProbSharedAir,   &DiveDetailsDl7Data::FlagProbRapidAscent,
    &DiveDetailsDl7Data::FlagProbDecoMissing, &DiveDetailsDl7Data::FlagProbHeadache,
    &DiveDetailsDl7Data::FlagProbOther,
};

// Code 10 repeats code 0: a text of theirs gives 10.
const CodeRow kMalfunctionsRows[] = {
    {0, "Nessuno", "None", "Aucun"},
    {1, "Maschera", "Face mask", "Masque"},
    {2, "Pinne", "Fins", "Palmes"},
    {3, "Cintura di zavorra", "Weight belt", "Ceinture de plombs"},
    {4, "Equilibratore", "BC", "Equilibreur"},
    {5, "Protezione termica", "Thermal protection", "Protection thermique"},
    {6, "Computer", "Dive computer", "Ordinateur"},
    {7, "Profondimetro", "Depth gauge", "Profondimetre"},
    {8, "Manometro", "Pressure gauge", "Manometre"},
    {9, "Erogazione", "Breathing apparatus", "Detendeur"},
    {10, "Nessuno", "None", "Aucun"},
    {11, "Altro", "Other", "Autre"},
    {12, "Mulinello", "Deco reel", "Tourbillon"},
};
// The malfunction text each code marks, with the code as the index, so the order must follow the
// codes of the rows. Codes 0 and 10 share the "none" text, and 11 and 12 share the "other" text,
// as the deco reel has no text of its own.
const std::array<KindText, 13> kMalfunctionKindOfCode = {
    &DiveDetailsDl7Data::FlagMalfNone,
    &DiveDetailsDl7Data::FlagMalfFaceMask,
    &DiveDetailsDl7Data::FlagMalfFins,
    &DiveDetailsDl7Data::FlagMalfWeightBelt,
    &DiveDetailsDl7Data::FlagMalfBC,
    &DiveDetailsDl7Data::FlagMalfThermalProtection,
    &DiveDetailsDl7Data::FlagMalfDiveComputer,
    &DiveDetailsDl7Data::FlagMalfDepthGauge,
    &DiveDetailsDl7Data::FlagMalfPressureGauge,
    &DiveDetailsDl7Data::FlagMalfBreathingApparatus,
    &DiveDetailsDl7Data::FlagMalfNone,
    &DiveDetailsDl7Data::FlagMalfOther,
    &DiveDetailsDl7Data::FlagMalfOther,
};
// The mouthpiece's text belongs to the additional-data answers and is left as it is.
const KindText kMalfunctionKinds[] = {
    &DiveDetailsDl7Data::FlagMalfNone,
    &DiveDetailsDl7Data::FlagMalfFaceMask,
    &DiveDetailsDl7Data::FlagMalfFins,
    &DiveDetailsDl7Data::FlagMalfWeightBelt,
    &DiveDetailsDl7Data::FlagMalfBC,
    &DiveDetailsDl7Data::FlagMalfThermalProtection,
    &DiveDetailsDl7Data::FlagMalfDiveComputer,
    &DiveDetailsDl7Data::FlagMalfDepthGauge,
    &DiveDetailsDl7Data::FlagMalfPressureGauge,
    &DiveDetailsDl7Data::FlagMalfBreathingApparatus,
    &DiveDetailsDl7Data::FlagMalfOther,
};

const CodeRow kSymptomsRows[] = {
    {0, "No", "No", "Non"},
    {1, "Si", "Yes", "Oui"},
};
// Older files store "no symptoms" as 2.
const AltLabel kSymptomsLabels[] = {
    {"2", "0"},
};

// Code 6 repeats code 0: a text of theirs gives 6.
const CodeRow kAltitudeExposureRows[] = {
    {0, "No", "No", "Non"},
    {1, "Aereo di linea", "Commercial aircraft", "Avion de ligne"},
    {2, "Aereo non pressurizzato", "Unpressurized aircraft", "Avion non pressurise'"},
    {3, "Aeroambulanza", "MedEvac aircraft", "Avion ambulance"},
    {4, "Trasporto terrestre", "Ground transportation", "Transport terrestre"},
    {5, "Elicottero", "Helicopter", "Helicoptere"},
    {6, "No", "No", "Non"},
};
// The lower-case "aereo non pressurizzato" is an older wording of the air ambulance; the capitalised one is
// code 2's own Italian text and stays code 2, so that the answer reads back as it was shown.
const AltLabel kAltitudeExposureLabels[] = {
    {"aereo pressurizzato", "Aereo di linea"},
    {"aereo non pressurizzato", "Aeroambulanza"},
    {"via terra", "Trasporto terrestre"},
};

// There is no row for 0, so "0" is not a code of this table and goes the way of a text that
// matches nothing.
const CodeRow kMouthpieceRows[] = {
    {1, "Standard", "Standard", "Standard"},
    {2, "Su misura dentista", "Custom made", "Sur mesure dentaire"},
    {3, "Altro", "Other", "Autre"},
};

// No row for 0: "0" is read as a text and gives the default.
const CodeRow kMouthpieceProblemsRows[] = {
    {1, "Nessuno", "None", "Aucun"},
    {2, "Dolori e/o irritazioni gengivali", "Pain and/or Gum irritation", "Douleurs et/ou irritations gingivales"},
    {3, "Dolore e/o affaticamento muscoli", "Pain and/or fatigue of mounth muscles",
     "Douleur et/ou fatigue musculaire"},
    {4, "Scricchiolii dell'articolazione dentale", "Cracking noise of temporomandibular joint",
     "Craquements de la machoire"},
    {5, "Dolori cervicali", "Cervical pain", "Douleurs cervicales"},
};

// The accented letter is given as a single byte, so the encoding of the source file cannot change
// it. The same word in UTF-8 would hold two bytes there and would be a different string.
const CodeRow kDiveTypeRows[] = {
    {0, "", "", ""},
    {1, "normale", "normal", "normale"},
    {2, "notturna", "night", "nocturne"},
    {3, "con visibilit\xE0 limitata", "with limited visibility", "avec visibilite' limitee"},
    {4, "in corrente", "in drift", "avec courant"},
    {5, "su relitti", "on wrecks", "sur epaves"},
    {6, "su secche", "on shoals", "sur bancs"},
    {7, "in grotta", "in cave", "en grotte"},
    {8, "sotto i ghiacci", "under the ices", "sous la glace"},
    {9, "in quota", "in altitude", "en altitude"},
    {10, "fuori curva", "with deco", "avec decompression"},
    {11, "con ARO", "with ARO", "avec ARO"},
    {12, "con miscele", "with mixed gas", "avec melanges"},
    {13, "con rebreather", "with rebreather", "avec rebreather"},
};

// The figure is part of each text: "3" alone is the code and gives "3 Gentle breeze" in English,
// while that whole text gives "3" back. Code 0 is a real answer here, calm, and not an unanswered
// field.
const CodeRow kWindForceRows[] = {
    {0, "0 Calma", "0 Calm", "0 Calme"},
    {1, "1 Bava di vento", "1 Light air", "1 Air leger"},
    {2, "2 Brezza leggera", "2 Light breeze", "2 Brise legere"},
    {3, "3 Brezza tesa", "3 Gentle breeze", "3 Brise douce"},
    {4, "4 Vento moderato", "4 Moderate breeze", "4 Vent modere'"},
    {5, "5 Vento teso", "5 Fresh breeze", "5 Vent frais"},
    {6, "6 Vento fresco", "6 Strong breeze", "6 Vent fort"},
    {7, "7 Vento forte", "7 Near gale", "7 Vent tres fort"},
    {8, "8 Burrasca", "8 Gale", "8 Bourrasque"},
    {9, "9 Burrasca forte", "9 Strong gale", "9 Bourrasque forte"},
    {10, "10 Tempesta", "10 Storm", "10 Tempete"},
    {11, "11 Tempesta violenta", "11 Violent storm", "11 Tempete violente"},
    {12, "12 Uragano", "12 Hurricane", "12 Ouragan"},
};

// The last two values are what an empty text and an unknown text give. Both are "1" here, so an
// answer that cannot be read counts as rested. The empty text shown for code 0 therefore comes
// back as "1", not "0".
const CodeTable kStateOfRest{kStateOfRestRows, {}, "1", "1"};
const CodeTable kExercise{kExerciseRows, kExerciseLabels, "1", "1"};
const CodeTable kThermalComfort{kThermalComfortRows, kThermalComfortLabels, "1", "1"};
const CodeTable kWorkload{kWorkloadRows, kWorkloadLabels, "1", "1"};
// An empty or unknown text gives "0", while the written answer "None" gives "10", so code that
// tests for no problems has to accept both.
const CodeTable kProblems{kProblemsRows, {}, "0", "0"};
const CodeTable kMalfunctions{kMalfunctionsRows, {}, "0", "0"};
// The label for "2" leads to a code and not to an Italian text, so "2" goes on as "0", the code
// for no symptoms.
const CodeTable kSymptoms{kSymptomsRows, kSymptomsLabels, "0", "0"};
// The fallback is 6 and not 0, which agrees with what the text "No" gives in this table.
const CodeTable kAltitudeExposure{kAltitudeExposureRows, kAltitudeExposureLabels, "6", "6"};
// The fallback "0" is no code of the rows. It marks an answer that is not known, and converting it
// again gives "0" once more.
const CodeTable kMouthpiece{kMouthpieceRows, {}, "0", "0"};
const CodeTable kMouthpieceProblems{kMouthpieceProblemsRows, {}, "1", "1"};
// An empty or unknown text stays empty, so no dive type is made up for it.
const CodeTable kDiveType{kDiveTypeRows, {}, "", ""};
// The fallback is empty because "0" would claim a calm sea wind that nobody recorded.
const CodeTable kWindForce{kWindForceRows, {}, "", ""};

}  // namespace

std::string Dl7CodeStateOfRest(std::string text) {
    return Convert(kStateOfRest, std::move(text));
}

// Works without a table, so it leaves LanguageSlots alone and does not turn a number into a text:
// "1" comes back as "1", not as "Yes".
std::string Dl7CodeAlcohol(std::string text) {
    if (text == "0")
        text = "No";
    // The words of all three languages are accepted, whichever is current. The comparison is
    // exact, so "yes" in lower case is not taken as a yes.
    if (text == "Si" || text == "Yes" || text == "Oui")
        return "1";
    if (text == "No" || text == "Non")
        return "0";
    // A number passes through unchanged, even one other than 0 and 1: "2" gives "2".
    if (IsIntegerText(text))
        return text;
    return "0";
}

std::string Dl7CodeExercise(std::string text) {
    return Convert(kExercise, std::move(text));
}
std::string Dl7CodeThermalComfort(std::string text) {
    return Convert(kThermalComfort, std::move(text));
}
std::string Dl7CodeWorkload(std::string text) {
    return Convert(kWorkload, std::move(text));
}

// Converts the answer and keeps the problem texts in step with it. The English text "Out of air"
// gives "3" and leaves the problem texts empty; the code "4" with English current gives "Buovancy"
// and stores that in FlagProbBuovancy as well.
std::string Dl7CodeProblems(std::string text) {
    DiveDetailsDl7Data& details = dl7::State().DiveDetailsDl7;
    // Emptying comes before the conversion, so that a problem marked by an earlier call cannot
    // stay beside the new one. The parameter is a copy, so a caller may pass details.Problems
    // itself although it is emptied here.
    for (KindText kind : kProblemKinds)
        details.*kind = "";
    details.Problems = "";
    const dl7::Conversion conversion = dl7::ConvertByTable(kProblems, std::move(text));
    // The row is null when a text was turned into a code, and then no problem is marked.
    if (conversion.Row) {
        // Code 8 has a null entry, so "NC" is returned but marks nothing. A row added to the table
        // needs an entry in the array too, as at() throws for a code past its end.
        if (KindText kind = kProblemKindOfCode.at(static_cast<size_t>(conversion.Row->Code)))
            details.*kind = conversion.Result;
    }
    return conversion.Result;
}

// Follows the same steps as Dl7CodeProblems: empty the old marks, convert, then mark the
// malfunction of a code. FlagMalfOtherMalfunction is not in the emptied list and keeps its text.
std::string Dl7CodeMalfunctions(std::string text) {
    DiveDetailsDl7Data& details = dl7::State().DiveDetailsDl7;
    for (KindText kind : kMalfunctionKinds)
        details.*kind = "";
    details.EquipmentMalfunctions = "";
    const dl7::Conversion conversion = dl7::ConvertByTable(kMalfunctions, std::move(text));
    // No null test is needed, because the array names a member for each code from 0 to 12. An
    // entry set to nullptr would need one, as for the problems. Code "12" with English current
    // stores "Deco reel" in FlagMalfOther.
    if (conversion.Row)
        details.*kMalfunctionKindOfCode.at(static_cast<size_t>(conversion.Row->Code)) = conversion.Result;
    return conversion.Result;
}

std::string Dl7CodeSymptoms(std::string text) {
    return Convert(kSymptoms, std::move(text));
}
std::string Dl7CodeAltitudeExposure(std::string text) {
    return Convert(kAltitudeExposure, std::move(text));
}
std::string Dl7CodeMouthpiece(std::string text) {
    return Convert(kMouthpiece, std::move(text));
}
// "0", an empty text and an unknown text all give "1", the code for no problems.
std::string Dl7CodeMouthpieceProblems(std::string text) {
    return Convert(kMouthpieceProblems, std::move(text));
}
std::string Dl7CodeDiveType(std::string text) {
    return Convert(kDiveType, std::move(text));
}
std::string Dl7CodeWindForce(std::string text) {
    return Convert(kWindForce, std::move(text));
}

}  // namespace dl7
