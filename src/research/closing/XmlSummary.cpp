/*
 * Turns a diver's dive lines into XML records of fixed length and adds them to the summary file. A
 * dive line is cut into fields, and the record is filled row by row from those fields, the diver's
 * values and the day's texts, with tables choosing what goes into which row. Since the rows are
 * counted, a value that is absent still gives its element, empty. The appending joins an open
 * SummaryBatch or opens one of its own, and only in the second case is the outcome of the write
 * known here.
 */
#include "research/closing/XmlSummary.h"

#include <cstddef>
#include <optional>
#include <utility>

#include "common/CoordinateTexts.h"
#include "common/Language.h"
#include "common/XmlSafeText.h"
#include "research/closing/SummaryFiles.h"

using namespace common;

namespace research {

namespace {

struct ElementName {
    const char* it;
    const char* en;
    const char* fr;
};

// Rows 1 to 81 of a record (index 0 unused). The names are the data centre's, spellings included.
const ElementName kNames[kXmlSummaryRecordLines + 1] = {
    {"", "", ""},
    {"Pelagor", "DivesGen", "Plongees"},
    {"ID", "ID", "ID"},
    {"Cognome", "SurName", "Nom"},
    {"Nome", "FirstName", "Prenom"},
    {"DataNascita", "BirthDate", "DateDeNaissance"},
    {"LocalitaNascita", "BirthCity", "LieuDeNaissance"},
    {"CodiceFiscale", "FiscalCode", "IdentificationFiscale"},
    {"Indirizzo", "Address", "Adresse"},
    {"Cap", "ZipCode", "CodePostal"},
    {"CittaProvincia", "CityProvince", "VilleDepartement"},
    {"NazioneResidenza", "Country", "Pays"},
    {"Telefono1", "Phone1", "Telephone1"},
    {"Telefono2", "Phone2", "Telephone2"},
    {"Fax", "Fax", "Fax"},
    {"EMail", "EMail", "EMail"},
    {"Professione", "Profession", "Profession"},
    {"AnnoPrimoBrevetto", "YearFirstCertificate", "AnneeDuPremierBrevet"},
    {"Didattica", "Didactics", "Formation"},
    {"LivelloBrevetto", "CertificateLevel", "NiveauBrevet"},
    {"EstremiBrevetto", "CertificateData", "DetailsBrevet"},
    {"AbilitazioneMt", "AbilitationMt", "AutorisationMt"},
    {"CentroPelagor", "DivingCenter", "CentrePlongees"},
    {"DataOraImmersione", "DiveDateHour", "DateHeurePlongee"},
    {"AzotoResiduoPrecedente", "PreviousResidualNitrogen", "AzoteResiduelPrecedent"},
    {"IntervalloPrecedenteOreMin", "PreviousIntervalHM", "IntervallePrecedentHM"},
    {"OraInizioOreMin", "StartHourHM", "HeureDebutHM"},
    {"OraFineOreMin", "EndHourHM", "HeureFinHM"},
    {"DurataTotaleOreMin", "TotalTimeHM", "DureeTotaleHM"},
    {"AzotoResiduo", "ResidualNitrogen", "AzoteResiduel"},
    {"ProfonditaMassimaMt", "GreatestDepthMt", "ProfondeurMaximaleMt"},
    {"TempoDiFondoOreMin", "BottomTimeHM", "TempsDeFondHM"},
    {"TemperaturaAriaC", "AirTemperatureC", "TemperatureAirC"},
    {"TemperaturaAcquaC", "WaterTemperatureC", "TemperatureEauC"},
    {"PressioneInizialeBar", "StartPressureBar", "PressionInizialeBar"},
    {"PressioneFinaleBar", "EndPressureBar", "PressionFinaleBar"},
    {"VolumeBomboleLt", "TanksVolumeLt", "VolumeBouteillesLt"},
    {"VentilazioneLtMin", "RespiratoryVolumeLtMin", "VentilationLtMin"},
    {"MiscelaDiFondo", "BottomMix", "MelangeDeFond"},
    {"PressioneParO2Bar", "PartialPressureO2Bar", "PressionPartialeO2Bar"},
    {"MiscelaDeco", "DecoMix", "MelangeDeco"},
    {"Latitudine", "Latitude", "Latitude"},
    {"Longitudine", "Longitude", "Longitude"},
    {"DistanzaPortoMiglia", "DistanceMiles", "DistancePortMilles"},
    {"AltezzaSlmMt", "HeightAslMt", "HauteurSlMt"},
    {"BarometroMillibar", "BarometherMillibar", "BarometreMillibar"},
    {"PuntoImmersione", "DivePoint", "SitePlongee"},
    {"PrimaSostaProfondaMt", "FirstDepthStopMt", "PremierPalierProfond"},
    {"ProfonditaSostaSicurezzaMt", "SafetyStopDepthMt", "ProfondeurPalierSecuriteMt"},
    {"DurataSostaSicurezzaMin", "SafetyStopDurationMin", "DureePalierSecuriteMin"},
    {"TipoMuta", "DressType", "TypeCombinaison"},
    {"ZavorraKg", "WeightKg", "CeintureDePlombKg"},
    {"TipoAttrezzatura", "EquipmentType", "TypeEquipement"},
    {"FonteGas", "GasSource", "SourceGaz"},
    {"VisibilitaMt", "VisibilityMt", "VisibiliteMt"},
    {"Corrente", "WaterCurrent", "Courant"},
    {"Commento", "Comment", "Commentaire"},
    {"CompagnoGuida", "BuddyDivemaster", "CompagnonGuide"},
    {"TipoImmersione", "DiveType", "TypePlongee"},
    {"ForzaVentoBeaufort", "WindForceBeaufort", "ForceVentBeaufort"},
    {"AltezzaOndeMtDouglas", "WavesHeightMtDouglas", "HauteurVaguesMtDouglas"},
    {"ComputerSub", "DiveComputer", "OrdinateurDePlongee"},
    {"FilesComputerSub", "DiveComputerFiles", "FichiersOrdinateurDePlongee"},
    {"Nazione", "Country", "Pays"},
    {"Regione", "Region", "Region"},
    {"Provincia", "Province", "Departement"},
    {"Comune", "Town", "Ville"},
    {"Porto", "Port", "Port"},
    {"Posizione", "Position", "Position"},
    {"NomeImbarcazione", "BoatName", "NomEmbarcation"},
    {"Ambiente", "Environment", "Milieu"},
    {"Programma", "Program", "Programme"},
    {"Proposito", "Purpose", "Theme"},
    {"Pianificazione", "DivePlan", "Planification"},
    {"TabelleUsate", "UsedTables", "TablesUtilisees"},
    {"AttrezzatureNoleggiate", "RentedEquipments", "EquipementLoue"},
    {"ServiziRichiesti", "ServicesDemands", "ServicesDemandes"},
    {"NoteAggiuntive", "AdditionalNotes", "NotesSupplementaires"},
    {"FilesDoppler", "FilesDoppler", "FichiersDoppler"},
    {"Operatore", "Operator", "Operateur"},
    {"SubacqueoID", "DiverID", "PlongeurID"},
    {"Pelagor", "DivesGen", "Plongees"},
};

// Rows 3 to 22: the diver value each one writes (-1: the birth date yyyy-mm-dd) and whether it is translated.
struct DiverElement {
    int value;
    bool translate;
};
// Entry k belongs to row 3 + k, so the order must follow kNames: entry 2 is the birth date, and
// row 5 is "DataNascita".
const DiverElement kDiverElements[20] = {{6, false},   {7, false},   {-1, false},  {119, false}, {120, false},
                                         {8, false},   {10, false},  {9, false},   {11, true},   {12, false},
                                         {13, false},  {121, false}, {18, false},  {122, true},  {19, false},
                                         {123, false}, {20, false},  {124, false}, {125, false}, {126, false}};

// The fields of the dive line (field n is dive value n-1) written as rows 23 to 67, in field order.
const int kDiveElementFields[45] = {3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                    18, 19, 20, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33,
                                    34, 35, 36, 65, 66, 67, 68, 69, 72, 73, 87, 88, 89, 90, 91};
// Rows 68 to 77: whether the day text is translated (the boat and the last three are the diver's own words).
const bool kDayTranslated[10] = {true, false, true, true, true, true, true, false, false, false};

constexpr std::size_t kMaxFields = 127;
// Positions in the dive line, not rows: field 32 is written as row 51 and field 35 as row 54,
// whose names already carry the unit, "ZavorraKg" and "VisibilitaMt".
constexpr std::size_t kWeightField = 32;
constexpr std::size_t kVisibilityField = 35;

// The value goes in as it is, so the caller must have escaped it.
std::string Element(const std::string& name, const std::string& value) {
    return "<" + name + ">" + value + "</" + name + ">";
}

// Drops the unit and all that follows it: "12 kg" cut at " kg" gives "12", while a text without
// the unit comes back whole.
std::string Cut(const std::string& text, const char* unit) {
    const std::size_t at = text.find(unit);
    return at == std::string::npos ? text : text.substr(0, at);
}

// A line with fewer fields than the record asks for gives empty values here instead of a read past
// the end.
std::string Field(const std::vector<std::string>& fields, std::size_t i) {
    return i < fields.size() ? fields[i] : std::string();
}

}  // namespace

std::string XmlSummaryElementName(int row, int language) {
    if (row < 1 || row > kXmlSummaryRecordLines)
        return std::string();
    const ElementName& n = kNames[row];
    // A language number other than 1 or 2 gives the Italian name.
    return language == 1 ? n.en : language == 2 ? n.fr : n.it;
}

std::vector<std::string> XmlSummaryFields(const std::string& diveLine) {
    // Starting with one field means that an empty line still gives field 0.
    std::vector<std::string> fields(1);
    for (char c : diveLine) {
        if (c != '\t') {
            fields.back() += c;
            continue;
        }
        // A dive line holds 92 fields; what lies beyond the record's 127 is dropped.
        if (fields.size() == kMaxFields)
            break;
        fields.emplace_back();
    }
    // The first and last characters are dropped without a look at what they are, so the fields
    // must come quoted: a quoted 12 kg gives 12 kg, and a field of a single character ends up
    // empty.
    for (std::string& f : fields) {
        if (f == "\"\"")
            f.clear();
        else
            f = f.size() >= 2 ? f.substr(1, f.size() - 2) : std::string();
    }
    return fields;
}

// Expects fields already unquoted. With "10:30" in field 6 the part after the "T" is "10:30:00 ",
// the seconds being fixed. The result is not escaped yet.
std::string XmlSummaryIdentifier(const std::vector<std::string>& fields) {
    return Field(fields, 2) + "T" + Field(fields, 6) + ":00 " + FormatLatitude(Field(fields, 22)) + " " +
           FormatLongitude(Field(fields, 23)) + " " + Field(fields, 0);
}

// The blocks follow the rows of kNames: 1 opens the record, 2 is the identifier, 3 to 22 come from
// the diver, 23 to 67 from the dive line, 68 to 77 from the day, and 81 closes it. With rows 78 to
// 80 that makes 1 + 1 + 20 + 45 + 10 + 3 + 1 = 81 lines; a change to one block must keep the sum
// and the offsets of the others.
std::vector<std::string> XmlSummaryRecord(const std::string& diveLine, const DayTexts& day,
                                          const XmlSummaryDiver& diver, const std::string& dopplerFiles) {
    const int language = CurrentLanguage();
    const auto name = [language](int row) { return XmlSummaryElementName(row, language); };
    std::vector<std::string> lines;
    lines.reserve(kXmlSummaryRecordLines);
    lines.push_back("<" + name(1) + ">");
    std::vector<std::string> fields = XmlSummaryFields(diveLine);
    // The identifier is not cleaned (an accented name stays), only escaped so that a key with "&" or "<" keeps
    // the register well-formed.
    lines.push_back(Element(name(2), EscapeXmlText(XmlSummaryIdentifier(fields), false, false)));
    for (int k = 0; k < 20; ++k) {
        const DiverElement& e = kDiverElements[k];
        std::string value = e.value < 0 ? diver.BirthDate : diver.Values[static_cast<std::size_t>(e.value)];
        if (e.translate)
            value = TranslateToCurrent(value);
        lines.push_back(Element(name(3 + k), MakeXmlSafeText(value)));
    }
    // The units must go before the loop below reads these fields. The size is checked because a
    // short line may not have them.
    if (fields.size() > kWeightField)
        fields[kWeightField] = Cut(fields[kWeightField], " kg");
    if (fields.size() > kVisibilityField)
        fields[kVisibilityField] = Cut(fields[kVisibilityField], " mt");
    for (int k = 0; k < 45; ++k) {
        // Row 23 + k takes field kDiveElementFields[k]: for k = 18 that is row 41, the latitude,
        // from field 22. The jumps in the table keep fields such as 21 and 37 to 64 out of the
        // record.
        const std::string value = Field(fields, static_cast<std::size_t>(kDiveElementFields[k]));
        // The translation comes first, so that it looks up the plain text and not one with escapes
        // in it.
        lines.push_back(Element(name(23 + k), MakeXmlSafeText(TranslateToCurrent(value))));
    }
    for (int k = 0; k < 10; ++k) {
        const std::string& text = day[static_cast<std::size_t>(k)];
        lines.push_back(Element(name(68 + k), MakeXmlSafeText(kDayTranslated[k] ? TranslateToCurrent(text) : text)));
    }
    lines.push_back(Element(name(78), MakeXmlSafeText(dopplerFiles)));
    lines.push_back(Element(name(79), MakeXmlSafeText(diver.Values[0])));
    lines.push_back(Element(name(80), MakeXmlSafeText(diver.DiverKey)));
    lines.push_back("</" + name(81) + ">");
    return lines;
}

std::vector<std::string> XmlSummaryRecords(const std::vector<std::string>& diveLines, const std::vector<DayTexts>& days,
                                           const XmlSummaryDiver& diver, std::string dopplerFiles) {
    std::vector<std::string> lines;
    lines.reserve(diveLines.size() * kXmlSummaryRecordLines);
    for (std::size_t p = 0; p < diveLines.size(); ++p) {
        // The days run parallel to the dive lines; a dive without an entry gets ten empty texts,
        // so its record keeps its length.
        const DayTexts day = p < days.size() ? days[p] : DayTexts{};
        for (std::string& line : XmlSummaryRecord(diveLines[p], day, diver, dopplerFiles))
            lines.push_back(std::move(line));
        // Only the diver's first record lists his Doppler files.
        dopplerFiles.clear();
    }
    return lines;
}

bool AppendXmlSummary(const std::string& path, const std::vector<std::string>& diveLines,
                      const std::vector<DayTexts>& days, const XmlSummaryDiver& diver, std::string dopplerFiles) {
    // Stays empty while a batch is already open. Once filled, its destructor closes the batch at
    // the end of this function.
    std::optional<SummaryBatch> own;
    // Asked before an own batch is made, since the constructor makes the new one the current
    // batch.
    SummaryBatch* batch = SummaryBatch::Current();
    if (batch == nullptr)
        batch = &own.emplace();
    const SummaryRead read = batch->Take(path);
    // A missing file counts as success, there being no summary to add to; an unreadable one gives
    // false.
    if (read != SummaryRead::Ready)
        return read == SummaryRead::Missing;
    batch->Append(path, XmlSummaryRecords(diveLines, days, diver, std::move(dopplerFiles)));
    // In a batch opened elsewhere, true means only that the lines were gathered; the write and its
    // failure belong to whoever opened it. An own batch is written here, and the path Write
    // returns is empty on success.
    return !own || own->Write().empty();
}

}  // namespace research
