/*
 * Keeps one survey of a dive in a text file of its own and ties it to the survey window. The
 * constructor derives the file name from the dive's file and the instant, then reads the file or,
 * when opened to store, makes it from the window's data and enters it in the researcher's list.
 * Refresh copies the fields to the window, and Modifica copies the window back and saves, so the
 * window must already show this survey when Modifica runs. The stepping between surveys rests on
 * the sorted order of that list.
 */
#include "observations/Rilevamento.h"

#include "observations/SurveyList.h"

#include <algorithm>
#include <exception>

#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "common/XmlSafeText.h"
#include "observations/ObservationState.h"
#include "research/records/LineScrambler.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace common;

namespace observations {
namespace {

// The field table of a survey: keys in Italian, English and French, print position on the card, and for fields
// 26 to 53 the captions in the three languages (fields 0 to 25 have "|").
struct SurveyFieldRow {
    const char* It;
    const char* En;
    const char* Fr;
    int X, Y;
};

// A row's place is its field number in Key, Value and the print positions, and Value is written to
// the file as a whole. Rows with empty keys hold their number's place, so removing one would shift
// the fields after it and misread surveys already stored. Some numbers, such as 35, 47, 52 and 53,
// are also written out in the methods below.
constexpr SurveyFieldRow kFieldRows[kSurveyFieldCount] = {
    {"Nome", "FirstName", "Prenom", 50, 310},
    {"Cognome", "SurName", "Nom", 225, 310},
    {"DataNascita", "BirthDate", "DateNaissance", 0, 0},
    {"Telefono1", "Phone1", "Telephone1", 400, 310},
    {"Didattica", "Didactics", "Didactique", 50, 337},
    {"Professione", "Profession", "Profession", 225, 337},
    {"Conoscenza", "Knowledge", "Connaissance", 400, 337},
    {"Indirizzo", "Address", "Adres", 50, 364},
    {"CittaProvincia", "CityProvince", "VilleDepartement", 225, 364},
    {"Cap", "ZipCode", "CodePostal", 400, 364},
    {"Telefono2", "Phone2", "Telephone2", 50, 390},
    {"Fax", "Fax", "Fax", 225, 390},
    {"EMail", "EMail", "EMail", 400, 390},
    {"CentroPelagor", "DivingCenter", "CentrePlongees", 50, 526},
    {"", "", "", 0, 0},
    {"", "", "", 0, 0},
    {"Nazione", "Country", "Pais", 0, 0},
    {"Regione", "Region", "Region", 0, 0},
    {"Provincia", "Province", "Departememnt", 188, 499},
    {"Comune", "Town", "Ville", 50, 499},
    {"Porto", "Port", "Port", 0, 0},
    {"", "", "", 0, 0},
    {"", "", "", 0, 0},
    {"PuntoImmersione", "DivePoint", "PointPlongee", 188, 526},
    {"ScopoImmersione", "DivePurpose", "ButPlongee", 0, 0},
    {"DistanzaPortoMiglia", "DistanceMiles", "DistanceMilles", 330, 526},
    {"", "", "", 0, 0},
    {"", "", "", 0, 0},
    {"", "", "", 0, 0},
    {"Data", "Date", "Date", 50, 473},
    {"OraInizioOreMinSec", "StartHourHMS", "DebutHMS", 188, 473},
    {"TempoOreMinSec", "TimeHMS", "TempsHMS", 0, 0},
    {"Latitudine", "Latitude", "Latitude", 370, 499},
    {"Longitudine", "Longitude", "Longitude", 505, 499},
    {"Coordinate", "Coordinates", "Coordonnees", 0, 499},
    {"AltezzaSlmMt", "HeightAslMt", "HauteurSlmMt", 0, 499},
    {"TemperaturaAriaC", "AirTemperatureC", "AirTemperatureC", 0, 499},
    {"ForzaVentoBeaufort", "WindForceBeaufort", "ForceVentBeaufort", 0, 499},
    {"AltezzaOndeMtDouglas", "WavesHeightMtDouglas", "HauteurVaguesMt", 0, 499},
    {"TemperaturaAcquaC", "WaterTemperatureC", "TemperatureEauC", 0, 499},
    {"VisibilitaMt", "WaterVisibilityMt", "VisibiliteeEauMt", 0, 499},
    {"Corrente", "WaterCurrent", "CourantEau", 0, 499},
    {"ProfonditaMt", "DepthMt", "ProfondeurMt", 535, 517},
    {"TipoFondo", "BottomType", "TypeFond", 0, 0},
    {"ProfonditaFondoMt", "BottomDepthMt", "ProfondeurFondMt", 0, 0},
    {"ElementiNaturali", "NaturalElements", "ElementsNaturels", 0, 0},
    {"HabitatBiologico", "BiologicalHabitat", "HabitatBiologique", 195, 665},
    {"RelittiReperti", "WrecksFinds", "EpavesFouilles", 0, 0},
    {"Commenti", "Comments", "commentaires", 0, 0},
    {"Flora", "Flora", "Flora", 0, 0},
    {"Fauna", "Fauna", "Faune", 0, 0},
    {"FotoVideo", "PhotoVideo", "PhotoVideo", 0, 0},
    {"DenominazioniLocali", "LocalDenominations", "NomsLocaux", 0, 0},
    {"NoteAggiuntive", "AdditionalNotes", "NotesSupplementaires", 0, 0},
};

// Captions of fields 26 to 53.
const Text3 kFieldCaptions[28] = {
    {"Rilevamento convalidato|", "Checked survey|", "Relevé validé|"},
    {"File di computer|", "File of computer|", "Fichier d’ordinateur|"},
    {"Numero Intervallo|", "Number Interval|", "Numéro Intervalle|"},
    {"Data di inizio immersione|", "Date of beginning dive|", "Date début de la plongée|"},
    {"Ora di inizio immersione|", "Hour of beginning dive|", "Heure début de la plongée|"},
    {"Istante del rilevamento|", "Moment of the survey|", "Instant du relevé|"},
    {"Latitudine del rilevamento|", "Latitude of the survey|", "Latitude du relevé|"},
    {"Longitudine del rilevamento|", "Longitude of the survey|", "Longitude du relevé|"},
    {"Coordinate del rilevamento|", "Coordinated of the survey|", "Coordonnées du relevé|"},
    {"Altezza slm della superficie|", "Height slm of the surface|", "Hauteur slm de la surface|"},
    {"Temperatura dell'aria in superficie|", "Temperature of the air in surface|",
     "Température de l’air à la surface|"},
    {"Forza del vento|", "Wind force|", "Force du vent|"},
    {"Altezza delle onde|", "Height of the waves|", "Hauteur des vagues|"},
    {"Temperatura dell'acqua|", "Temperature of the water|", "Température de l’eau|"},
    {"Visibilità|", "Visibility|", "Visibilité|"},
    {"Corrente|", "Water current|", "Courant|"},
    {"Profondità del rilevamento|", "Depth of the survey|", "Profondeur du relevé|"},
    {"Tipo di fondo|Introdurre il tipo di fondo", "Type of bottom|Enter the type of bottom",
     "Type de fond|Insérez le type de fond"},
    {"Profondità del fondo|Introdurre la profondità del fondo espressa in metri",
     "Depth of the bottom|Enter the depth of the bottom expressed in meters",
     "Profondeur du fond|Insérez la profondeur du fond exprimée en mètres"},
    {"Elementi naturali sommersi|Introdurre il tipo di elemento naturale sommerso",
     "Submerged natural elements|Enter the type of submerged natural element",
     "Elements naturels submergés|Insérez le type d’élément naturel submergé"},
    {"Tipo di habitat biologico|Introdurre la classificazione biologica del tipo di habitat",
     "Type of biological habitat|Enter the biological classification of the type of habitat",
     "Type d’habitat biologique|Insérez la classification biologique du type d’habitat"},
    {"Eventuali ostacoli relitti o reperti|Introdurre l'eventuale tipo di ostacolo relitto o reperto",
     "Eventual obstacles wrecks or finds|Enter the eventual obstacle wreck or find type",
     "Eventuels obstacles épaves et fouilles|Insérez l’éventue type d’obstacle épave ou fouille"},
    {"Note relative al rilevamento|Introdurre eventuali note relative al rilevamento",
     "Relative notes to the survey|Enter eventual relative notes to the survey",
     "Notes relatives au relevé|Insérez d’éventuelles notes relatives au relevé"},
    {"Elenco della flora rilevata|Introdurre l'elenco della flora rilevata",
     "List of the found flora|Enter the list of the found flora",
     "Liste de la flore relevée|Insérez la liste de la flore relevée"},
    {"Elenco della fauna rilevata|Introdurre l'elenco della fauna rilevata",
     "List of the found fauna|Enter the list of the found fauna",
     "Liste de la faune relevée|Insérez la liste de la faune relevée"},
    {"Elenco delle foto e dei video da allegare|Introdurre l'elenco delle foto e dei video che si vogliono "
     "allegare",
     "List of the photos and the video to enclose|Enter the list of the photos and the video that are wanted to "
     "be enclosed",
     "Liste de photos et des vidéos à joindre|Insérez la liste des photos et des vidéos que vous voulez joindre"},
    {"Elenco dei nomi locali|Introdurre i nomi attribuiti localmente alle specie vegetali o animali",
     "List of the local names|Enter the names attributed locally to the species vegetables or animals",
     "Liste des noms locaux|Insérez les noms donnés localement aux espèces végétales ou animales"},
    {"Note addizionali relative al rilevamento|Introdurre eventuali note addizionali relative al rilevamento",
     "Notes add them relative to the survey|Enter eventual notes adds them relative to the survey",
     "Notes supplémentaires relatives au relevé|Insérez éventuelles notes supplémentaires relatives au relevé"},
};

bool Diagnostic() {
    return shared::State().DiagnosticMode;
}

// Without diagnostic mode this does nothing, so a method that finds its file missing just returns.
// Save, SetDepth and ShowPosition call Report themselves and are heard in either mode.
void ReportDiagnostic(const std::string& text) {
    if (Diagnostic())
        Report(MakeFinding(FindingKind::FailedOperation, text));
}

// Fills up a short instant: a bare number counts minutes; a text of no known length is the dive's start.
std::string NormaliseInstant(std::string instant) {
    // "5" becomes "05:00" here and "00:05:00" two steps on. An empty text becomes "0:00" and then
    // "0:00:00", whose seven characters end as the dive's start.
    if (instant.size() < 2)
        instant = "0" + instant + ":00";
    // Two digits enter here: "12" becomes "12:00", which the next step turns into "00:12:00".
    if (instant.size() < 5)
        instant += ":00";
    // Five characters are minutes and seconds, never hours: "12:34" gives "00:12:34".
    if (instant.size() == 5)
        instant = "00:" + instant;
    // The result has eight characters whatever came in, and the constructor cuts it at fixed
    // positions without testing its length. Only the length is looked at, so "00-05-00" passes
    // with its dashes, while "1:30" has grown to seven characters and falls back to the start.
    if (instant.size() != 8)
        instant = "00:00:00";
    return instant;
}

std::string DiveStartStamp(const std::string& base) {
    // The stamp is the 19 characters before a four-character extension, hence the 23. A shorter
    // name has no stamp and gives an empty text.
    return base.size() >= 23 ? base.substr(base.size() - 23, 19) : std::string();
}

std::string WithoutLast(const std::string& text) {
    // Drops the last character whatever it is. An empty text is returned first, because size() - 1
    // is unsigned and would wrap round.
    return text.empty() ? text : text.substr(0, text.size() - 1);
}

SurveySpeciesTexts& SpeciesTexts() {
    // A reference into the shared state, not a copy: what Refresh writes through it is what
    // Modifica later reads back.
    return State().Species.Survey;
}

}  // namespace

// Puts the list's title between the part of the name before the stamp and the stamp itself, so the
// list stays in the dive file's folder and carries the same stamp. A name too short to hold a
// stamp gives an empty text, which a caller must expect.
std::string SurveyListFileName(const std::string& base) {
    if (base.size() < 23)
        return {};
    return base.substr(0, base.size() - 23) + "Elenco dei files di rilevamento " + DiveStartStamp(base) + ".txt";
}

// Cuts the name as SurveyListFileName does, with another title, so that a dive's list and index
// differ only in those words.
std::string SurveyIndexFileName(const std::string& base) {
    if (base.size() < 23)
        return {};
    return base.substr(0, base.size() - 23) + "Indice dei files di rilevamento " + DiveStartStamp(base) + ".txt";
}

// Undoes the naming done in the constructor: a blank, eight characters of instant and ".txt" make
// the 13 characters taken off. "Dive 00-05-00.txt" gives the base "Dive.txt" and the instant
// "00-05-00". With a shorter path the result is false and both outputs keep their former values.
bool SplitSurveyPath(const std::string& surveyFile, std::string& base, std::string& instant) {
    if (surveyFile.size() < 13)
        return false;
    base = surveyFile.substr(0, surveyFile.size() - 13) + ".txt";
    // Starts one character later than the cut above, to leave out the blank. The dashes stay, and
    // the constructor accepts them.
    instant = surveyFile.substr(surveyFile.size() - 12, 8);
    return true;
}

// Opens the survey of one instant. An existing file is read in either kind of opening; a new one
// is made only for Store. Only Store touches the window's hints, caption, time box and position,
// so a survey can be opened otherwise for its data without disturbing the one on show.
Rilevamento::Rilevamento(const std::string& surveyFileBase, const std::string& instantGiven, SurveyOpening opening) {
    SurveyWindowState& window = SurveyWindow();
    const bool store = opening == SurveyOpening::Store;
    const int language = CurrentLanguage();
    for (int i = 0; i < kSurveyFieldCount; ++i) {
        const SurveyFieldRow& row = kFieldRows[i];
        Key[i] = language == 1 ? row.En : language == 2 ? row.Fr : row.It;
        // The caption table begins at field 26, hence the shift: field 43 takes entry 17, the type
        // of bottom.
        Caption[i] = i < 26 ? std::string("|") : kFieldCaptions[i - 26].In(language);
        PrintX[i] = row.X;
        PrintY[i] = row.Y;
    }
    FieldCount = kSurveyFieldCount;
    if (store) {
        // The window's boxes and buttons take the field captions as hints.
        for (int b = 0; b < kClassificationBoxes; ++b)
            window.Controls.Hints[b] = Caption[kSurveyBottomType + b];
        for (int b = 0; b < 4; ++b)
            window.Controls.Hints[kClassificationBoxes + b] = Caption[kSurveyComments + b];
    }

    // A typed instant is filled up before it is held to the dive's end: compared as typed, "5" (five minutes)
    // sorts after "00:45:00". An instant taken from a file name (HH-MM-SS) names a stored survey and stays.
    std::string instant = NormaliseInstant(instantGiven);
    // The comparison is one of text, which follows time only while both sides have the form
    // HH:MM:SS. With a duration of "00:45:00", a typed "50" has become "00:50:00", sorts after it
    // and is brought back to "00:45:00".
    if (!window.DiveDuration.empty() && instant[2] == ':' && instant > window.DiveDuration) {
        instant = NormaliseInstant(window.DiveDuration);
        if (store)
            window.Controls.TimeBox = instant;
    }
    // The cuts skip whatever stands at positions 2 and 5, so instants with colons and with dashes
    // give the same file name. Colons cannot stay, as Windows does not allow them in file names.
    InstantText = instant.substr(0, 2) + "-" + instant.substr(3, 2) + "-" + instant.substr(6, 2);
    // Takes off the four-character extension, so that "Dive.txt" at five minutes leads to "Dive
    // 00-05-00.txt". SplitSurveyPath counts on exactly this form.
    const std::string stem = surveyFileBase.size() >= 4 ? surveyFileBase.substr(0, surveyFileBase.size() - 4) : "";
    SurveyFile = stem + " " + InstantText + ".txt";
    const std::string stamp = DiveStartStamp(surveyFileBase);
    const std::string depth = window.Controls.DepthBox;
    if (store)
        window.Controls.Caption = Slots("Rilevamento " + stamp + " " + InstantText,
                                        "Survey " + stamp + " " + InstantText, "Relevé " + stamp + " " + InstantText);

    // A stored survey wins over the window: its fields come from the file, and the data in the
    // window are used only for a file that does not exist yet.
    if (vcl::FileExists(SurveyFile)) {
        Leggi();
    } else if (store) {
        // The first 26 context entries go to the fields of the same number. The six after them
        // belong to fields 36 to 41, which explains the shift by 10 further down: entry 26 goes to
        // field 36, entry 31 to field 41.
        for (int i = 0; i <= 25; ++i)
            Value[i] = window.SurveyContext[i];
        Value[kSurveyLinkedFile] = window.LinkedProfileFile;
        // The interval number has a meaning only within a linked profile, so without one the field
        // stays empty.
        Value[kSurveyInterval] = window.LinkedProfileFile.empty() ? "" : std::to_string(window.SurveyNumber);
        Value[kSurveyDate] = window.DiveDate;
        Value[kSurveyStartTime] = window.DiveStartTime + ":00";
        // Always HH:MM:SS, whichever form named the survey.
        Value[kSurveyInstant] =
            InstantText.substr(0, 2) + ":" + InstantText.substr(3, 2) + ":" + InstantText.substr(6, 2);
        Value[kSurveyLatitude] = window.SurveyLatitude;
        Value[kSurveyLongitude] = window.SurveyLongitude;
        Value[35] = window.SurveyAltitude;
        for (int i = 36; i <= 41; ++i)
            Value[i] = window.SurveyContext[i - 10];
        // This is the depth read from the window's box earlier; a survey read from its file keeps
        // its stored depth instead.
        Value[kSurveyDepth] = depth;
        // A survey at the dive's start is no survey: it is neither stored nor listed.
        // Nor is one without the dive's file names: it would land beside the program, outside any researcher.
        if (InstantText != "00-00-00" && surveyFileBase.size() >= 23) {
            // Saving must come first, because AggiungiRilevamentoInElenco refuses a survey whose
            // file does not exist.
            Save();
            AggiungiRilevamentoInElenco();
        }
    }
    // Both values are taken after the file was read or the fields were filled, so they hold for an
    // old and a new survey alike.
    SavedDepth = Value[kSurveyDepth];
    Validated = !Value[kSurveyValidated].empty();
    if (store)
        ShowPosition();
}

// Reads the file into Value. A missing or unreadable file leaves only a diagnostic behind, and no
// result tells the caller, who has to look at the fields.
void Rilevamento::Leggi() {
    if (!vcl::FileExists(SurveyFile)) {
        ReportDiagnostic("Leggi() error file " + SurveyFile + " not exists.");
        return;
    }
    try {
        std::string text;
        if (!research::ReadRecordText(SurveyFile, research::RecordTake::AllLines, text)) {
            ReportDiagnostic("Leggi() error in file " + SurveyFile + ".");
            return;
        }
        // A text that begins with a double quote is taken as plain and is not descrambled, so
        // plain records can still be read after scrambling has been switched on. The test for an
        // empty text has to precede the look at its first character.
        if (SurveyWindow().SurveyFilesScrambled && !text.empty() && text[0] != '"')
            text = research::DeCriptoLinea(text);
        research::SplitRecordLine(text, Value, research::RecordLineForm::Quoted);
    } catch (const std::exception&) {
        ReportDiagnostic("Leggi() error in file " + SurveyFile + ".");
    }
}

// Joins the fields in the same Quoted form that Leggi splits; the two must change together.
// Scrambling comes last and covers the whole line. A failed write is reported rather than
// returned, so callers go on as usual.
void Rilevamento::Save() {
    std::string line = research::BuildRecordLine(Value, FieldCount, research::RecordLineForm::Quoted);
    if (SurveyWindow().SurveyFilesScrambled)
        line = research::CriptoLinea(line);
    if (!research::WriteRecordFile(SurveyFile, line))
        Report(MakeFinding(FindingKind::FailedOperation, "Error writing file " + SurveyFile + "."));
    SavedDepth = Value[kSurveyDepth];
}

// Copies the stored fields to the window and the shared species texts, the opposite way to
// Modifica. Nothing is written to the file, so a classification filled in from the last one chosen
// is stored only by a later Modifica.
void Rilevamento::Refresh() {
    if (!vcl::FileExists(SurveyFile)) {
        ReportDiagnostic("Refresh() error file " + SurveyFile + " not exists.");
        return;
    }
    SurveyWindowState& window = SurveyWindow();
    // Without a saved depth the boxes stay enabled or disabled as they were; otherwise the mark
    // "X" set by Validate locks them.
    if (!SavedDepth.empty())
        window.Controls.ClassificationEnabled = Value[kSurveyValidated] != "X";
    // The boxes follow the fields from kSurveyBottomType on in unbroken order, so a box number is
    // simply added to it. Modifica uses the same pairing.
    for (int b = 0; b < kClassificationBoxes; ++b)
        window.Controls.Classification[b] = Value[kSurveyBottomType + b];
    window.Controls.NotesMemo = Value[kSurveyComments];
    SurveySpeciesTexts& texts = SpeciesTexts();
    texts.FloraText = Value[kSurveyFlora];
    texts.FaunaText = Value[kSurveyFauna];
    window.PhotoListText = Value[kSurveyPhotos];
    texts.LocalNamesText = Value[52];
    texts.AdditionalNotesText = Value[53];
    // A survey still open to changes starts from the last classification chosen.
    if (Value[kSurveyValidated].empty())
        for (int b = 0; b < kClassificationBoxes; ++b)
            if (window.Controls.Classification[b].empty() && !window.LastClassification[b].empty())
                window.Controls.Classification[b] = window.LastClassification[b];
}

// Takes the context, the classification, the notes and the species texts from the window and saves
// them. Instant, depth, date, linked file and validation mark are left alone; depth and mark have
// their own methods. Since every field named here is overwritten, text of another survey still in
// the window would end up in this file.
void Rilevamento::Modifica() {
    if (!vcl::FileExists(SurveyFile)) {
        ReportDiagnostic("Modifica() error file " + SurveyFile + " not exists.");
        return;
    }
    const SurveyWindowState& window = SurveyWindow();
    for (int i = 0; i <= 25; ++i)
        Value[i] = window.SurveyContext[i];
    Value[kSurveyLatitude] = window.SurveyLatitude;
    Value[kSurveyLongitude] = window.SurveyLongitude;
    Value[35] = window.SurveyAltitude;
    for (int i = 36; i <= 41; ++i)
        Value[i] = window.SurveyContext[i - 10];
    for (int b = 0; b < kClassificationBoxes; ++b)
        Value[kSurveyBottomType + b] = window.Controls.Classification[b];
    // Of the texts taken here only the notes pass through MakeXmlSafeText; the others are stored
    // as they stand.
    Value[kSurveyComments] = MakeXmlSafeText(window.Controls.NotesMemo);
    const SurveySpeciesTexts& texts = SpeciesTexts();
    Value[kSurveyFlora] = texts.FloraText;
    Value[kSurveyFauna] = texts.FaunaText;
    Value[kSurveyPhotos] = window.PhotoListText;
    Value[52] = texts.LocalNamesText;
    Value[53] = texts.AdditionalNotesText;
    Save();
}

// Removes the file only. A listed survey must first go through EliminaRilevamentoInElenco, which
// does nothing once the file is gone and would leave the entry behind.
void Rilevamento::DeleteSurveyFile() {
    if (vcl::FileExists(SurveyFile))
        vcl::DeleteFile(SurveyFile);
}

// Puts the survey's path into the researcher's list at its sorted place. If the list cannot be
// read nothing is written, so a list that failed to load is not replaced by a single line.
void Rilevamento::AggiungiRilevamentoInElenco() {
    if (!vcl::FileExists(SurveyFile)) {
        ReportDiagnostic("AggiungiRilevamentoInElenco() error file " + SurveyFile + " not exists.");
        return;
    }
    const std::string& listFile = SurveyWindow().ResearcherSurveyList;
    std::vector<std::string> lines;
    if (!ReadSurveyList(listFile, lines))
        return;
    // The search needs a list already sorted by this same comparison. Instants have a fixed width,
    // so within one dive the order of the names is the order of time: "Dive 00-10-00.txt" goes
    // between 00-05-00 and 00-20-00. An equal path is not looked for, and a second adding would
    // give a second entry after the first.
    const auto at =
        std::upper_bound(lines.begin(), lines.end(), SurveyFile,
                         [](const std::string& a, const std::string& b) { return vcl::AnsiCompareText(a, b) < 0; });
    lines.insert(at, SurveyFile);
    WriteSurveyList(listFile, lines);
}

// Takes one entry out of the list, and needs the survey's file to be still there. The survey file
// itself is not touched.
void Rilevamento::EliminaRilevamentoInElenco() {
    if (!vcl::FileExists(SurveyFile)) {
        ReportDiagnostic("EliminaRilevamentoInElenco() error file " + SurveyFile + " not exists.");
        return;
    }
    SurveyWindowState& window = SurveyWindow();
    std::vector<std::string> lines;
    if (ReadSurveyList(window.ResearcherSurveyList, lines)) {
        // A negative result means the path is not listed; then the list is written back with the
        // same lines.
        const int i = FindSurveyInList(lines, SurveyFile);
        if (i >= 0)
            lines.erase(lines.begin() + i);
        WriteSurveyList(window.ResearcherSurveyList, lines);
    }
    // The boxes are emptied even when the list could not be read, but not when the survey file was
    // missing.
    window.Controls.DepthBox.clear();
    window.Controls.TimeBox.clear();
}

// Shows the survey's place in the researcher's list, counted from 1: index 2 of 7 lines reads
// "Num. 3 su 7". An unlisted survey has index -1 and so shows 0. An empty or unreadable list
// leaves the former caption standing.
void Rilevamento::ShowPosition() {
    if (!vcl::FileExists(SurveyFile)) {
        Report(MakeFinding(FindingKind::FailedOperation, SurveyFile + " not exists!"));
        return;
    }
    SurveyWindowState& window = SurveyWindow();
    std::vector<std::string> lines;
    if (!ReadSurveyList(window.ResearcherSurveyList, lines))
        return;
    const int count = static_cast<int>(lines.size());
    if (count < 1)
        return;
    const int index = FindSurveyInList(lines, SurveyFile);
    const std::string place = std::to_string(index + 1);
    const std::string total = std::to_string(count);
    window.Controls.PositionCaption =
        Slots("Num. " + place + " su " + total, "Num. " + place + " to " + total, "Num. " + place + " sur " + total);
    // Stepping is disabled only when this survey is the sole entry, since there is then no other
    // to go to. A hidden stepper keeps its state.
    if (window.Controls.StepperVisible)
        window.Controls.StepperEnabled = !(index == 0 && count == 1);
}

// Stores a new depth at once, without going through Modifica, so the rest of the window's content
// is not saved with it. A missing file leaves both Value and SavedDepth unchanged.
void Rilevamento::SetDepth(const std::string& depth) {
    if (!vcl::FileExists(SurveyFile)) {
        Report(MakeFinding(FindingKind::FailedOperation, SurveyFile + " non esiste!"));
        return;
    }
    Value[kSurveyDepth] = depth;
    SavedDepth = depth;
    Save();
}

// Marks the survey as checked, saves it and locks the classification boxes. The mark has to be
// exactly "X", because Refresh compares with that text when it decides whether the boxes are open.
void Rilevamento::Validate() {
    Value[kSurveyValidated] = "X";
    Validated = true;
    Save();
    SurveyWindow().Controls.ClassificationEnabled = false;
}

// Gives the instant of the next survey for a positive direction and of the previous one for a
// negative, as HH:MM:SS. The text is empty at either end of the list, for direction 0, and when
// the list is unreadable or lacks this survey.
std::string Rilevamento::NeighbourSurveyTime(int direction) const {
    std::vector<std::string> lines;
    if (!ReadSurveyList(SurveyWindow().ResearcherSurveyList, lines))
        return {};
    const int count = static_cast<int>(lines.size());
    const int i = FindSurveyInList(lines, SurveyFile);
    if (i < 0)
        return {};
    // Starting from the survey's own path makes "no neighbour" easy to see: in a list of three,
    // index 2 with direction 1 fails the bound, and the unchanged candidate gives an empty text.
    std::string candidate = SurveyFile;
    if (direction > 0 && i + 1 <= count - 1)
        candidate = lines[static_cast<std::size_t>(i + 1)];
    else if (direction < 0 && i - 1 >= 0)
        candidate = lines[static_cast<std::size_t>(i - 1)];
    if (candidate == SurveyFile || candidate.size() < 12)
        return {};
    // The 12 characters are the instant and ".txt", so "Dive 00-20-00.txt" yields "00-20-00" and
    // then "00:20:00". Another dive's survey looks the same here, as only the instant is returned.
    const std::string t = candidate.substr(candidate.size() - 12, 8);
    return t.substr(0, 2) + ":" + t.substr(3, 2) + ":" + t.substr(6, 2);
}

// Builds the lines of a readable summary from this object's fields and InstantText, without
// changing the window. Blocks are parted by a line of 39 dashes. Empty classifications are left
// out, whereas the flora, fauna and photo lines appear even with nothing after their label.
std::vector<std::string> Rilevamento::WriteDescription() const {
    // Each line is built in the three languages, as every message is.
    const auto pick = [](const Text3& text) { return Slots(text); };
    const std::string separator(39, '-');
    std::vector<std::string> memo;

    Text3 instantLine{"Istante del rilevamento ", "Moment of the survey ", "Instant du relevé "};
    const Text3 units[3] = {{" ore ", " hou ", " heu "}, {" min ", " min ", " min "}, {" sec ", " sec ", " sec "}};
    for (int part = 0; part < 3; ++part) {
        // The parts of HH-MM-SS start at 0, 3 and 6. Parts that are "00" are skipped and the
        // number loses its leading zero, so "00-05-30" reads "5 min 30 sec". At the dive's start
        // no number follows the label.
        const std::string digits = InstantText.size() >= 8 ? InstantText.substr(part * 3, 2) : "00";
        if (digits == "00")
            continue;
        const std::string number = std::to_string(StoredTextToInt(digits, ""));
        instantLine.It += number + units[part].It;
        instantLine.En += number + units[part].En;
        instantLine.Fr += number + units[part].Fr;
    }
    memo.push_back(pick(instantLine));
    const std::string& depth = Value[kSurveyDepth];
    memo.push_back(
        pick({"Profondità del rilevamento " + depth, "Depth of the survey " + depth, "Profondeur du relevé " + depth}));
    memo.push_back(separator);
    const Text3 labels[4] = {{"Qualità del fondo ", "Quality of the bottom ", "Qualità du fond "},
                             {"Profondità del fondo ", "Depth of the bottom ", "Profondeur du fond "},
                             {"Elementi naturali ", "Natural elements ", "Eléments naturels "},
                             {"Tipi ambiente ", "Environmentals types ", "Types de milieu "}};
    for (int b = 0; b < 4; ++b) {
        const std::string& v = Value[kSurveyBottomType + b];
        if (!v.empty())
            memo.push_back(pick({labels[b].It + v, labels[b].En + v, labels[b].Fr + v}));
    }
    // Field 47, obstacles, wrecks or finds, follows the four labelled lines without a label of its
    // own.
    if (!Value[47].empty())
        memo.push_back(Value[47]);
    memo.push_back(separator);
    // The lists of the described survey itself, not of the one the window happens to show.
    const std::string flora = WithoutLast(Value[kSurveyFlora]);
    memo.push_back(pick({"Flora rilevata: " + flora, "Found flora: " + flora, "Flore relevée: " + flora}));
    memo.push_back(separator);
    const std::string fauna = WithoutLast(Value[kSurveyFauna]);
    memo.push_back(pick({"Fauna rilevata: " + fauna, "Found fauna: " + fauna, "Faune relevée; " + fauna}));
    memo.push_back(separator);
    const std::string photos = WithoutLast(Value[kSurveyPhotos]);
    memo.push_back(pick({"Files foto e video allegati: " + photos, "Files photo and video encloses to you: " + photos,
                         "Fichiers photo et vidéo joints: " + photos}));
    memo.push_back(separator);
    memo.push_back(pick({"Note:", "Notes:", "Notes:"}));
    if (!Value[kSurveyComments].empty())
        memo.push_back(Value[kSurveyComments]);
    return memo;
}

}  // namespace observations
