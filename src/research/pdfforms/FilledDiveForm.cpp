/*
 * Finds the filled electronic form that belongs to a recorded dive and takes its answers into the
 * dive form's fields. FindFilledFormXml looks for the expected file and its "_dati" variant, then
 * offers the documents folder's XML files to ImportFilledFormXml, which checks diver, date and
 * start time, may ask the user, and copies a match to the expected path. ReadFilledFormXml then
 * goes through such a file line by line and stores each known element in the numbered values.
 * AdoptedFormXml links the offers, so one form takes over a single candidate. A few answers are
 * also mirrored in DiveDataBlock.
 */
#include "research/pdfforms/FilledDiveForm.h"

#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/XmlSafeText.h"
#include "research/forms/ModuloImmersione.h"
#include "vcl/FileUtils.h"

using namespace common;

namespace research {

namespace {

// The recorded start at the end of the form XML path: "yyyy-mm-dd hh-nn-ss" and ".xml".
constexpr std::size_t kRecordedStartLength = 19;
// Cut off by length: the last four characters of the path are taken to be ".xml" without a look at
// them.
constexpr std::size_t kXmlExtensionLength = 4;

}  // namespace

// Tries the sources in order of preference and stops at the first file present. The path returned
// at the end may still name no file, when no candidate was adopted.
std::string ModuloImmersione::FindFilledFormXml(const std::string& formXml) {
    if (vcl::FileExists(formXml))
        return formXml;
    // "dive.xml" becomes "dive_dati.xml". A path shorter than the extension is kept whole, as the
    // subtraction would wrap around.
    const std::string variant = formXml.size() >= kXmlExtensionLength
                                    ? formXml.substr(0, formXml.size() - kXmlExtensionLength) + "_dati.xml"
                                    : formXml;
    if (vcl::FileExists(variant))
        return variant;
    const std::string& documents = shared::State().ProgramPaths.DocumentsFolder;
    if (vcl::FileExists(vcl::JoinPath(documents, kBlankDiveFormPdf))) {
        // Offered in name order; every candidate is offered, also after one was adopted.
        for (const std::string& name : vcl::ListFolder(documents, "*.xml")) {
            const std::string path = vcl::JoinPath(documents, name);
            // Empty files are left out here, so they raise no question and no message.
            if (!name.empty() && vcl::FileSize(path) > 0)
                ImportFilledFormXml(path, formXml);
        }
    }
    return formXml;
}

// Passes over a candidate silently when it is not this dive's form; a message appears only when
// the file cannot be read. The candidate is deleted after a successful copy or when the user
// agrees to it.
void ModuloImmersione::ImportFilledFormXml(const std::string& candidate, const std::string& formXml) {
    if (!vcl::FileExists(candidate) || candidate == FilledFormDataXml)
        return;
    std::vector<std::string> lines;
    bool reflowed = false;
    if (!ReadFilledFormLines(candidate, lines, reflowed)) {
        Report(MakeFinding(FindingKind::FailedOperation,
                           Text3{"Non è stato possibile leggere il file " + vcl::ExtractFileName(candidate) + ".",
                                 "Impossible to read the file " + vcl::ExtractFileName(candidate) + ".",
                                 "Ce n'est pas possible lire le fichier " + vcl::ExtractFileName(candidate) + "."}));
        return;
    }
    if (lines.empty())
        return;
    // The lines are joined so that the words are found wherever they stand. The search is
    // case-sensitive, and one missing word is enough to pass the file over.
    std::string whole;
    for (const std::string& l : lines)
        whole += l;
    for (const char* word :
         {"topmostSubform", "Cognome", "Nome", "AnnoNascita", "MeseNascita", "GiornoNascita", "Data", "Ora"})
        if (whole.find(word) == std::string::npos)
            return;
    // Set before the diver and dive are compared, so a candidate refused further down leaves it
    // set too.
    if (reflowed)
        DiveForms().FormXmlImported = true;
    // 19 + 4 = 23 characters: from a path ending in "2024-03-15 14-30-00.xml" this takes
    // "2024-03-15 14-30-00". A shorter path gives an empty start.
    const std::size_t tail = kRecordedStartLength + kXmlExtensionLength;
    const std::string recorded =
        formXml.size() >= tail ? formXml.substr(formXml.size() - tail, kRecordedStartLength) : std::string();
    const FilledFormIdentity id = ReadFilledFormIdentity(lines, recorded);
    // The key, such as "ROSSI MARIO 1980-05-02 2024-03-15", must occur in the form's path. Refused
    // as well are a second candidate for a form already served, one whose path is as long as the
    // form's, and a start too far from the recorded one.
    if (formXml.find(id.FormKey) == std::string::npos || AdoptedFormXml == formXml ||
        candidate.size() == formXml.size() || id.Difference >= kFilledFormStartTolerance)
        return;
    // An equal start needs no question. The date is turned round for display, "2024-03-15" to
    // "15/03/2024", with the size tests keeping substr from starting past the end.
    if (id.Difference != 0) {
        const std::string day = id.Date.size() >= 10 ? id.Date.substr(8, 2) : std::string();
        const std::string month = id.Date.size() >= 7 ? id.Date.substr(5, 2) : std::string();
        const std::string year = id.Date.substr(0, 4);
        const std::string date = day + "/" + month + "/" + year;
        // The last eight characters of the recorded start are its time, "14-30-00" in the example
        // above.
        const std::string recordedTime = recorded.size() >= 8 ? recorded.substr(recorded.size() - 8) : recorded;
        const bool keepComputerTime = AskQuestion(Slots(
            "Il sub " + id.Identity +
                "\n\nha indicato che l'orario approssimativo d'inizio di questa sua immersione "
                "del giorno " +
                date + " è\n\n" + id.DeclaredTime +
                ",\n\nmentre il suo computer subacqueo ha registrato come orario esatto d'inizio della stessa "
                "immersione\n\n" +
                recordedTime + ".\n\nVuoi confermare l'orario d'inizio immersione indicato dal computer subacqueo?",
            "The diver " + id.Identity + "\n\nit declared that it now approximate of beginning of its day of the day " +
                date + " is\n\n" + id.DeclaredTime +
                "\n\nwhile its underwater computer indicates like of beginning of the same dive\n\n" + recordedTime +
                ".\n\nDo you want to confirm the hour indicated from the underwater computer?",
            "Le plongeur " + id.Identity + "\n\nil a indiqué que l'horaire approximatif de sa plongèe du jour " + date +
                " c'est\n\n" + id.DeclaredTime +
                "\n\npendant que son ordinateur sous-marin a enregistré comme horaire de la même plongèe\n\n" +
                recordedTime + ".\n\nVoulez vous confirmer l'horaire indiqué par l'ordinateur sous-marin?"));
        // Rejecting the computer's time means the file is not adopted, whether or not it is then
        // deleted.
        if (!keepComputerTime) {
            const std::string name = "\"" + vcl::ExtractFileName(candidate) + "\"";
            if (AskQuestion(Slots(
                    "Vuoi eliminare il file " + name + " che contiene l'orario d'inizio immersione incongruente?",
                    "Do you want to delete the file " + name + "?", "Voulez-vous éliminer le fichier " + name + "?")))
                vcl::DeleteFile(candidate);
            return;
        }
    }
    // The candidate is deleted only once its copy exists. After a failed copy it stays where it
    // is, and AdoptedFormXml is not set, so a later candidate can still be taken.
    if (CopyFileChecked(candidate, formXml)) {
        vcl::DeleteFile(candidate);
        AdoptedFormXml = formXml;
    }
}

namespace {

// A one-character code (above 0) through its table; any other value as it is.
std::string Coded(const std::string& value, std::initializer_list<std::pair<int, const char*>> codes) {
    // Longer texts such as "10" and the code "0" come back as they are, so a table can only use
    // the codes 1 to 9.
    if (value.size() != 1 || StoredTextToInt(value, value) <= 0)
        return value;
    const int code = value[0] - '0';
    for (const auto& [n, text] : codes)
        if (n == code)
            return text;
    // A code without an entry stays a digit: "4" is still "4" with a table that has 2, 3 and 5.
    return value;
}

// Accepts the gas name in several languages and gives it in the current one, where 0 selects the
// Italian text. The comparison is exact, so a mixture such as "Nitrox" passes unchanged.
std::string GasName(const std::string& value) {
    const int language = CurrentLanguage();
    for (const char* air : {"Aria", "Air", "Aire", "Luft"})
        if (value == air)
            return language == 0 ? "Aria" : "Air";
    for (const char* oxygen : {"Ossigeno", "Oxygen", "Oxigene", "Oxígeno", "Sauerstoff"})
        if (value == oxygen)
            return language == 0 ? "Ossigeno" : language == 1 ? "Oxygen" : "Oxygene";
    return value;
}

// Element names and the field each one fills. The numbers are not continuous: 47 and 58 have no
// entry, so this table leaves those fields alone.
const std::pair<const char*, int> kCheckBoxElements[] = {
    {"Nessuno", 36},   {"Compensazione", 37},     {"Vertigini", 38},      {"MalDiMare", 39},       {"AriaEsaurita", 40},
    {"Assetto", 41},   {"CondivisoAria", 42},     {"RisalitaRapida", 43}, {"OmissioneDiDeco", 44}, {"MalDiTesta", 45},
    {"Altro_9", 46},   {"Nessuno_2", 48},         {"Maschera", 49},       {"Pinne", 50},           {"Zavorra", 51},
    {"Gav", 52},       {"ProtezioneTermica", 53}, {"Computer", 54},       {"Profondimetro", 55},   {"Erogatori", 56},
    {"Boccaglio", 57}, {"Altro_10", 59}};

}  // namespace

void ModuloImmersione::ReadFilledFormXml(const std::string& path) {
    std::vector<std::string> lines;
    bool reflowed = false;
    if (!ReadFilledFormLines(path, lines, reflowed)) {
        const std::string name = vcl::ExtractFileName(path);
        Report(MakeFinding(FindingKind::FailedOperation, Text3{"Non è stato possibile leggere il file " + name + ".",
                                                               "Impossible to read the file " + name + ".",
                                                               "Ce n'est pas possible lire le fichier " + name + "."}));
        // Nothing has been changed at this point, and the default for field 63 at the end is
        // skipped too.
        return;
    }
    if (reflowed)
        DiveForms().FormXmlImported = true;
    // A value equal to the field's leaves it alone; the steps on change run only for a different one.
    const auto take = [this](int field, const std::string& value) {
        // The result tells whether the field changed, so derived values can be tied to it with &&.
        if (values[field] == value)
            return false;
        values[field] = value;
        return true;
    };
    std::string v;
    // Each line is tested against all the names, so the order of elements in the file does not
    // matter. FilledFormElement sets v only when it finds the name.
    for (const std::string& line : lines) {
        if (FilledFormElement(line, "Punto", v))
            take(26, v);
        // The pressure in field 25 follows from the altitude and is recalculated only when that
        // changes; otherwise the value already there is kept.
        if (FilledFormElement(line, "AltezzaSlm", v) && take(24, v))
            values[25] = std::to_string(PressureAtAltitude(StoredTextToInt(values[24], values[24])));
        if (FilledFormElement(line, "CoefficienteFineImmersione", v))
            take(8, v);
        if (FilledFormElement(line, "TempoDiFondoConvalidato", v)) {
            // Minutes in the file; the form and the save want hh:mm.
            std::string hm = MinutesToHoursMinutes(v);
            if (hm.empty())
                hm = "00:" + (v.size() == 1 ? "0" + v : v);
            take(10, hm);
            // Copied whether or not the field changed, unlike the two pressures below, which reach
            // the block only on a change.
            DiveDataBlock[16] = values[10];
        }
        if (FilledFormElement(line, "TemperaturaAria", v)) {
            // "21" becomes "21,00" and "5" becomes " 5,00", padded to five characters. A text that
            // is no number is kept, with ",00" added if it has no comma.
            std::string fixed = FixedCommaForm(v, 2);
            if (fixed.empty())
                fixed = v.find(',') == std::string::npos ? v + ",00" : v;
            take(11, fixed);
        }
        if (FilledFormElement(line, "MiscelaDiFondo", v))
            take(17, GasName(v));
        if (FilledFormElement(line, "PressioneParzialeOssigeno", v)) {
            take(18, v);
            // A whole number gets one decimal, "1" becoming "1,0".
            if (values[18].find(',') == std::string::npos)
                values[18] += ",0";
        }
        if (FilledFormElement(line, "MiscelaDiDecompressione", v))
            take(19, GasName(v));
        if (FilledFormElement(line, "PressioneInizialeConvalidata", v) && take(13, v))
            DiveDataBlock[17] = v;
        if (FilledFormElement(line, "PressioneFinaleConvalidata", v) && take(14, v))
            DiveDataBlock[18] = v;
        if (FilledFormElement(line, "VolumeBomboleConvalidato", v)) {
            take(15, v);
            DiveDataBlock[19] = values[15];
        }
        if (FilledFormElement(line, "TipoDiMuta", v)) {
            take(30, Coded(v, {{2, "Umida"}, {3, "Stagna"}, {5, "Altro"}}));
            // Code 5 is translated to "Altro" first and renamed here, so a file that holds the
            // word itself ends with the same text.
            if (values[30] == "Altro")
                values[30] = "Semistagna";
        }
        if (FilledFormElement(line, "ZavorraInKg", v))
            take(31, v + " kg");
        if (FilledFormElement(line, "TipoDiAttrezzatura", v))
            take(32, Coded(v, {{1, "Normale"}, {2, "Rebreather"}, {6, "Tecnica"}}));
        if (FilledFormElement(line, "FonteDiGas", v))
            take(33, Coded(v, {{1, "Bombola"}, {6, "Altro"}}));
        if (FilledFormElement(line, "Visibilita", v)) {
            // Three numbers stand for the form's three ranges; another value leaves the field as
            // it was.
            if (v == "11" || v == "11,0" || v == "11.0")
                take(34, ">10 mt");
            else if (v == "7" || v == "7,0" || v == "7.0")
                take(34, "3/10 mt");
            else if (v == "2" || v == "2,0" || v == "2.0")
                take(34, "<3 mt");
        }
        if (FilledFormElement(line, "Corrente", v)) {
            // Known numbers are replaced in v itself, and any other text goes into the field as it
            // is.
            if (v == "0" || v == "0,0" || v == "0.0")
                v = "Nessuna";
            else if (v == "1" || v == "1,5" || v == "1.5")
                v = "Leggera";
            else if (v == "2" || v == "2,5" || v == "2.5")
                v = "Forte";
            take(35, v);
        }
        // "1" becomes "X" and "0" clears the field. "Nessuno" does not also catch "Nessuno_2",
        // because FilledFormElement compares whole names.
        for (const auto& [name, field] : kCheckBoxElements)
            if (FilledFormElement(line, name, v))
                take(field, v == "1" ? "X" : v == "0" ? "" : v);
        if (FilledFormElement(line, "SforzoFisico", v))
            take(60, Coded(v, {{1, "Nessuno"}, {2, "Leggero"}, {3, "Moderato"}, {4, "Severo"}, {5, "Estenuante"}}));
        if (FilledFormElement(line, "CondizioneTermica", v))
            take(61, Coded(v, {{1, "Adeguata"}, {2, "Freddo"}, {3, "Molto freddo"}, {4, "Caldo"}}));
        if (FilledFormElement(line, "TipoDiBoccaglio", v))
            take(62, Coded(v, {{1, "Standard"}, {2, "Su misura dentista"}, {3, "Altro"}}));
        // Code 1 has no entry and would be stored as "1".
        if (FilledFormElement(line, "ProblemiAlBoccaglio", v))
            take(63, Coded(v, {{2, "Dolori e/o irritazioni gengivali"},
                               {3, "Dolore e/o affaticamento Muscoli"},
                               {4, "Scricchiolii dell'articolazione dentale"},
                               {5, "Dolori cervicali"}}));
        if (FilledFormElement(line, "CommentiDelSub", v)) {
            const std::string text = DecodeXmlEntities(v);
            std::string comment = values[64];
            // Added to the existing comment and not put in its place; a text already contained in
            // it is not added again, so reading a file twice does not double it.
            if (text.empty() || comment.find(text) == std::string::npos)
                comment += " " + text;
            // Cut before MakeXmlSafeText, so the limit counts the characters of the plain comment.
            if (comment.size() > kClosedSessionCommentLimit)
                comment.resize(kClosedSessionCommentLimit);
            values[64] = MakeXmlSafeText(comment);
        }
        if (FilledFormElement(line, "NomiDopplerCollegati", v))
            DiveForms().LinkedDopplerNotes = DecodeXmlEntities(v);
    }
    // Has to wait until the whole file is read, as a later line may still fill the field.
    if (values[63].empty())
        values[63] = "Nessuno";
}

}  // namespace research
