// The chosen dive's summary: the dive-form answers a DL7 file carries (dive details, safety report, problem and
// malfunction flags, the diver's history). Coded answers are shown in the current language and kept in the
// dive's coded texts for the dive form, in its own vocabulary where it has one.
#include <optional>

#include "common/Normalisers.h"
#include "common/SharedState.h"
#include "dl7/DayAnswers.h"
#include "dl7/Dl7Codes.h"
#include "dl7/Dl7State.h"
#include "import/divelog/DiveLogSummary.h"

using namespace common;
using namespace dl7;

namespace imports {

namespace {

using Converter = std::string (*)(std::string);

// Texts in the order Italian, English, French, held as bare pointers so that a call can build the
// label in braces. Nothing is copied, so they should point to literals, and none may be null
// because each is turned into a std::string.
struct Label3 {
    const char *It, *En, *Fr;
};

// A coded answer: the converter's text, kept in `member` (when there is one) and brought into the dive form's
// vocabulary by `normalise`.
void CodedRow(SummaryLines& out, const Label3& l, const std::string& field, Converter convert, int member = 0,
              Converter normalise = nullptr) {
    // An empty field gives no row and leaves the kept text untouched, so the text then holds
    // whatever it had before this dive's answers were written.
    if (field.empty())
        return;
    const std::string label = SummaryLines::Label(l.It, l.En, l.Fr);
    std::string value = convert(field);
    // Zero stands for "no text to keep", so index 0 cannot be used as a real text here. In that
    // case the normaliser is not applied either, and the converter's text is shown as it comes.
    if (member != 0) {
        // A reference into the current dive's texts: the assignments below change the stored
        // answer itself, first to the converted text and then to its normalised form.
        std::string& kept = dl7::State().DiveDetailsDl7.Text(member);
        kept = value;
        if (normalise != nullptr)
            kept = normalise(kept);
        // The row shows the stored form, so the window and the dive form agree on the wording
        // after normalising.
        value = kept;
    }
    out.Row(label, value);
}

// A coded day answer: a code is the day form list's item it stands for (the one table of dl7/DayAnswers); a
// text goes the way of any coded answer.
void DayRow(SummaryLines& out, const Label3& l, const std::string& field, DayAnswer answer, Converter convert,
            int member, Converter normalise) {
    // An empty optional means that the field is not a code of this answer's list. CodedRow then
    // converts and normalises it, or writes nothing if it is empty.
    const std::optional<std::string> item = DayAnswerOfCode(answer, field);
    if (!item) {
        CodedRow(out, l, field, convert, member, normalise);
        return;
    }
    // The item is already in the day form's wording, so neither the converter nor the normaliser
    // runs. Unlike CodedRow, there is no test for zero here: the caller must pass a real text
    // index.
    dl7::State().DiveDetailsDl7.Text(member) = *item;
    out.Row(SummaryLines::Label(l.It, l.En, l.Fr), *item);
}

// Only shows the field; nothing is stored. A caller whose value is also needed by the dive form
// must put it into the details itself, as is done for the medication and the comments.
void PlainRow(SummaryLines& out, const Label3& l, const std::string& field, const std::string& suffix = "") {
    out.TextRow(l.It, l.En, l.Fr, field, suffix);
}

// A row whose suffix has a text per language: the suffix is taken from the slots before the label.
void RowWithSuffix(SummaryLines& out, const Label3& l, const std::string& field, const Label3& suffix) {
    // TextRow would drop the row anyway; testing here avoids loading the language slots for a
    // suffix that is not used.
    if (field.empty())
        return;
    // Held in a string of its own, because TextRow goes through the slots again for the label.
    const std::string s = Slots(suffix.It, suffix.En, suffix.Fr);
    PlainRow(out, l, field, s);
}

}  // namespace

void WriteDiveFormAnswerRows(SummaryLines& out, const dl7::StagedDive& d) {
    using namespace dl7;
    DiveDetailsDl7Data& details = State().DiveDetailsDl7;

    // Each of these calls names the same answer several times: the field, the DayAnswer list, the
    // converter, the text index and the normaliser. They must match, and the compiler cannot tell
    // a wrong pairing, since the fields are all strings and the converters all share one type.
    DayRow(out, {"Obiettivo:", "Purpose:", "Objectif:"}, d.Purpose, DayAnswer::Purpose, Dl7CodePurpose, PurposeText,
           NormaliseDivePurpose);
    DayRow(out, {"Programma:", "Program:", "Programme:"}, d.Program, DayAnswer::Program, Dl7CodeProgram, ProgramText,
           NormaliseDiveKind);
    DayRow(out, {"Ambiente:", "Environment:", "Environnement:"}, d.Environment, DayAnswer::Environment,
           Dl7CodeEnvironment, EnvironmentText, NormaliseEnvironment);
    DayRow(out, {"Partenza:", "Platform:", "Départ:"}, d.Platform, DayAnswer::Platform, Dl7CodePlatform, PlatformText,
           NormalisePlatform);
    DayRow(out, {"Pianificazione:", "Dive plan:", "Planification:"}, d.DivePlan, DayAnswer::DivePlan, Dl7CodeDivePlan,
           DivePlanText, NormaliseDecoMethod);
    DayRow(out, {"Tabelle:", "Dive table:", "Tables:"}, d.DiveTable, DayAnswer::DiveTable, Dl7CodeDiveTable,
           DiveTableText, NormaliseDecoAlgorithm);
    // From here the answers go straight to CodedRow, without a lookup in the day form's lists, so
    // every non-empty field passes through its converter.
    CodedRow(out, {"Muta:", "Dress:", "Combinaison:"}, d.Dress, Dl7CodeDress, DressText, NormaliseSuit);
    CodedRow(out, {"Attrezzatura:", "Apparatus:", "Equipement:"}, d.Apparatus, Dl7CodeApparatus, ApparatusText,
             NormaliseApparatus);
    CodedRow(out, {"Fonte di gas:", "Gas source:", "Source de gaz:"}, d.GasSource, Dl7CodeGasSource, GasSourceText,
             NormaliseGasSource);
    // No normaliser is given, so the converter's text is kept for the dive form exactly as it is
    // shown.
    CodedRow(out, {"Gas respirato:", "Breathing gas:", "Gaz respiré:"}, d.BreathingGas, Dl7CodeBreathingGas,
             BreathingGasText);
    CodedRow(out, {"Decompressione:", "Decompression:", "Décompression:"}, d.Decompression, Dl7CodeDecompression,
             DecompressionText);

    // The three medication fields are joined; a later one alone keeps the blank in front of it.
    std::string& medication = details.Text(MedicationText);
    // Assigned rather than appended, so the previous dive's medication is replaced even when this
    // dive has none. Fields "A", empty and "B" give "A B", as an empty one adds no blank.
    medication = d.MedicationBeforeDive1;
    for (const std::string* more : {&d.MedicationBeforeDive2, &d.MedicationBeforeDive3})
        if (!more->empty())
            medication += " " + *more;
    PlainRow(out, {"Medicinali prima:", "Medication before dive:", "Médicaments pris:"}, medication);

    CodedRow(out, {"Visibilità:", "Visibility:", "visibilité:"}, d.Visibility, Dl7CodeVisibility, VisibilityText);
    CodedRow(out, {"Corrente:", "Current:", "Courant:"}, d.Current, Dl7CodeCurrent, CurrentText);

    DayRow(out, {"Stato di riposo:", "State of rest before dive:", "Conditions de repos:"}, d.StateOfRestBeforeDive,
           DayAnswer::Rest, Dl7CodeStateOfRest, RestBeforeDiveText, NormaliseRest);
    // Alcohol has a block of its own because the field must pass through Dl7CodeAlcohol before the
    // lookup, while DayRow looks up the field as it stands.
    if (!d.AlcoholBeforeDive.empty()) {
        // Fetched before Dl7CodeAlcohol is called, as converters may overwrite the language slots.
        const std::string label = SummaryLines::Label("Alcol prima:", "Alcohol before dive:", "Alcool pris:");
        std::string& alcohol = details.Text(AlcoholBeforeDiveText);
        // A count of drinks: the list's yes or no, in every language.
        alcohol = DayAnswerOfCode(DayAnswer::Alcohol, Dl7CodeAlcohol(d.AlcoholBeforeDive)).value_or("");
        // Uses Row, not TextRow: when the lookup finds no item the stored text becomes empty, and
        // the label is still written with nothing after it. The line then shows that the file did
        // hold an answer.
        out.Row(label, alcohol);
    }
    DayRow(out, {"Esercizio fisico prima:", "Exercise before dive:", "Exercice physique:"}, d.ExerciseBeforeDive,
           DayAnswer::Exercise, Dl7CodeExercise, ExerciseBeforeDiveText, NormalisePreDiveExercise);
    CodedRow(out, {"Condizione termica:", "Thermal comfort:", "Condition thermique:"}, d.ThermalComfort,
             Dl7CodeThermalComfort, ThermalComfortText, NormaliseThermalComfort);
    CodedRow(out, {"Sforzo:", "Workload:", "Effort:"}, d.Workload, Dl7CodeWorkload, WorkloadText, NormaliseExertion);
    // The converter itself marks the problem of the code among the dive's problem texts.
    CodedRow(out, {"Problema principale:", "Problems:", "Problèmes:"}, d.Problems, Dl7CodeProblems);

    // The problem flags are shown just as the file gives them, without conversion, and are not
    // stored by this function. A flag left empty has no row.
    PlainRow(out, {"Problemi di compensazione:", "Problems Equalization:", "Problèmes de compensation:"},
             d.FlagProbEqualization);
    PlainRow(out, {"Problemi di vertigini:", "Problems Vertigo:", "Problèmes de vertiges:"}, d.FlagProbVertigo);
    PlainRow(out, {"Problemi di mal di mare:", "Problems Sea Sikness:", "Problèmes de mal de mer:"},
             d.FlagProbSeaSikness);
    PlainRow(out, {"Problemi di esaurimento aria:", "Problems Out Of Air:", "Problèmes d’air insuffisant:"},
             d.FlagProbOutOfAir);
    PlainRow(out, {"Problemi di assetto:", "Problems Buovancy:", "Problèmes d’équilibre hydrostatique:"},
             d.FlagProbBuovancy);
    PlainRow(out, {"Problemi di condivisione aria:", "Problems Shared Air:", "Problèmes de partage de l’air:"},
             d.FlagProbSharedAir);
    PlainRow(out, {"Problemi di risalita veloce:", "Problems Rapid Ascent;", "Problèmes de remontée:"},
             d.FlagProbRapidAscent);
    PlainRow(out,
             {"Problemi di decompressione omessa:", "Problems Deco Missing:", "Problèmes d’oubli de décompression:"},
             d.FlagProbDecoMissing);
    PlainRow(out, {"Problemi di mal di testa:", "Problems Headache:", "Problèmes de mal de tête:"}, d.FlagProbHeadache);
    PlainRow(out, {"Problemi non in elenco:", "Problems other:", "Autre type de problèmes:"}, d.FlagProbOther);
    PlainRow(out, {"Problema non in elenco:", "Problem other:", "Autre problème personnel:"}, d.FlagProbOtherProblem);

    // No text index is passed, so CodedRow itself keeps nothing of this answer. The malfunction
    // flags after it are handled like the problem flags above, each with its own row when filled.
    CodedRow(out,
             {"Problema principale alle attrezzature:", "Equipment principal malfunction:",
              "Problème principal d'équipement:"},
             d.EquipmentMalfunctions, Dl7CodeMalfunctions);
    PlainRow(out, {"Problemi alla maschera:", "Equipment malfunctions Face Mask:", "Problèmes avec le masque:"},
             d.FlagMalfFaceMask);
    PlainRow(out, {"Problemi alle pinne:", "Equipment malfunctions Fins:", "Problèmes avec les palmes:"},
             d.FlagMalfFins);
    PlainRow(out,
             {"Problemi alla zavorra:", "Equipment malfunctions Weight Belt:", "Problèmes avec la ceinture de plomb:"},
             d.FlagMalfWeightBelt);
    PlainRow(out, {"Problemi all'equilibratore:", "Equipment malfunctions GAV:", "Problèmes avec le gilet:"},
             d.FlagMalfBC);
    PlainRow(out,
             {"Problemi alla protezione termica:", "Equipment malfunctions Thermal Protection:",
              "Problèmes avec la protection thermique:"},
             d.FlagMalfThermalProtection);
    PlainRow(out,
             {"Problemi al computer subacqueo:", "Equipment malfunctions Computer:",
              "Problèmes avec l’ordinateur de plongée:"},
             d.FlagMalfDiveComputer);
    PlainRow(out,
             {"Problemi al profondimetro:", "Equipment malfunctions Depth Gauge:", "Problèmes avec le profondimètre:"},
             d.FlagMalfDepthGauge);
    PlainRow(out, {"Problemi al manometro:", "Equipment malfunctions Pressure Gauge:", "Problèmes avec le manomètre:"},
             d.FlagMalfPressureGauge);
    PlainRow(
        out,
        {"Problemi agli erogatori:", "Equipment malfunctions Breathing Apparatus:", "Problèmes avec le détendeur:"},
        d.FlagMalfBreathingApparatus);
    PlainRow(out, {"Problemi al boccaglio:", "Equipment malfunctions Mouthpiece:", "Problèmes avec l’embout:"},
             d.FlagMalfMouthpiece);
    PlainRow(out, {"Problemi non in elenco:", "Equipment malfunctions other:", "Autres problèmes avec l’équipement:"},
             d.FlagMalfOther);
    PlainRow(out, {"Problema non in elenco:", "Equipment malfunction other:", "Autres problème avec l’équipement:"},
             d.FlagMalfOtherMalfunction);

    // Symptoms and altitude exposure are stored as well as shown, unlike the flags before them.
    CodedRow(out, {"Sintomi:", "Any symptoms:", "Symptômes:"}, d.AnySymptoms, Dl7CodeSymptoms, SymptomsText);
    CodedRow(out, {"Esposizione ad alta quota:", "Exposure to altitude:", "Exposition altitude élevée:"},
             d.ExposureInAltitude, Dl7CodeAltitudeExposure, AltitudeExposureText);
    // The file's comments serve as the description of the symptoms. The test protects the stored
    // text, which an empty field would otherwise wipe; the row alone would not need it, since
    // TextRow skips empty values.
    if (!d.Comments.empty()) {
        details.Text(SymptomsDescriptionText) = d.Comments;
        PlainRow(out, {"Descrizione dei sintomi:", "Description of symptoms:", "Description des symptômes:"},
                 d.Comments);
    }

    // The leading blank is part of each suffix because Row adds none: "42" becomes "Age: 42
    // years".
    const Label3 years{" anni", " years", " années"};
    // The word for years changes with the language, so these two rows need RowWithSuffix; the
    // units " cm" and " kg" further down are the same in all three and go through PlainRow.
    RowWithSuffix(out, {"Età:", "Age:", "Age:"}, d.DiverAgeYears, years);
    RowWithSuffix(out, {"Attività:", "Activity:", "Activité:"}, d.DiverActivityYears, years);
    // The diver's history is read from the chosen dive, not from the file's header, so two dives
    // of one file can show different figures.
    PlainRow(out, {"Immersioni totali:", "Dives total number:", "Nombre total de plongées:"}, d.DiverDivesNumber);
    PlainRow(
        out,
        {"Immersioni negli ultimi 5 anni:", "Dives in the past 5 years:", "Plongées durant les 5 dernières années:"},
        d.DiverDivesNumber5Years);
    PlainRow(
        out,
        {"Immersioni negli ultimi 12 mesi:", "Dives in the past 12 months:", "Plongées durant les 12 derniers mois:"},
        d.DiverDivesNumber1Year);
    // The unit is only added as text and no conversion takes place, so the fields must already
    // hold centimetres, kilograms and litres a minute.
    PlainRow(out, {"Altezza:", "Height:", "Hauteur:"}, d.DiverHeightCm, " cm");
    PlainRow(out, {"Peso:", "Weight:", "Poids:"}, d.DiverWeightKg, " kg");
    PlainRow(out, {"Cintura di zavorra:", "Weight belt:", "Ceinture de plomb:"}, d.DiverWeightBeltKg, " kg");
    PlainRow(out, {"Ventilazione:", "Ventilation:", "Ventilation:"}, d.DiverVentilationLMin, " lt/'");
    // Converted for display only: without a text index the dive type is not kept, and the same
    // holds for the two mouthpiece rows at the end.
    CodedRow(out, {"Tipo di immersione:", "Dive type:", "Type de plongée:"}, d.Type, Dl7CodeDiveType);
    PlainRow(out, {"Nome dell'imbarcazione:", "Boat name:", "Nom de l'embarcation:"}, d.BoatName);
    PlainRow(out, {"Attrezzature:", "Equipments:", "Equipements:"}, d.Equipments);
    PlainRow(out, {"Servizi:", "Services:", "Services:"}, d.Services);
    CodedRow(out, {"Boccaglio:", "Mouthpiece:", "Embout:"}, d.Mouthpiece, Dl7CodeMouthpiece);
    CodedRow(out, {"Problemi al boccaglio:", "Mouthpiece problems:", "Problèmes avec l’embout::"}, d.MouthpieceProblems,
             Dl7CodeMouthpieceProblems);
}

}  // namespace imports
