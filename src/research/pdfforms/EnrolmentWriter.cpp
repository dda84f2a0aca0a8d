/*
 * Turns the staged diver and his first dive into the lines of an XML form data set and saves them
 * under a name built from the diver. WriteEnrollmentXml gathers the prepared values from the
 * import and DL7 state, EnrollmentXmlLines lets a local Writer lay the elements out in order, and
 * the lines then pass through a text buffer to the file. The staging area must therefore be filled
 * before the call. Some elements are dropped when their value is empty, others are written even
 * then.
 */
#include "research/pdfforms/EnrolmentWriter.h"

#include <array>
#include <utility>

#include "common/Reporter.h"
#include "common/SharedBuffers.h"
#include "dl7/Dl7State.h"
#include "import/roads/ImportState.h"
#include "vcl/StringList.h"

using namespace common;

namespace research {

namespace {

// std::string::substr throws when the start lies past the end, so a staged text that is too short
// gives an empty part instead; a part that is only partly there comes back shortened.
std::string Part(const std::string& text, std::size_t from, std::size_t count) {
    return from < text.size() ? text.substr(from, count) : std::string();
}

// A staged value that goes into a file name: what a file name cannot hold becomes a blank, so the data set
// always lies beside the name it was given.
std::string FileNamePart(std::string text) {
    // Replaced one for one, so the length stays the same: "Rossi/Bianchi" becomes "Rossi Bianchi".
    for (char& c : text)
        if (c == '\\' || c == '/' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|')
            c = ' ';
    return text;
}

class Writer {
public:
    // Starts with both opening tags already in place; whoever fills the Writer has to add the two
    // closing tags at the end.
    std::vector<std::string> lines{"<?xml version=\"1.0\" encoding=\"UTF-8\" ?>", "<TopmostSubform>", "<Page1>"};

    // An element takes two lines, broken before the ">" of its opening tag: NOME with "Mario"
    // gives "<NOME" and ">Mario</NOME>". An empty value still gives the element.
    void Always(const char* name, const std::string& value) {
        lines.push_back(std::string("<") + name);
        lines.push_back(">" + value + "</" + name + ">");
    }
    void NotEmpty(const char* name, const std::string& value) {
        if (!value.empty())
            Always(name, value);
    }
    // Both states are written out, so an unset flag appears as "0" and is not left out.
    void Flag(const char* name, bool on) { Always(name, on ? "1" : "0"); }
};

// A DL7 date-time yyyymmddhhnnss as the data set's date and time.
std::string DateOf(const std::string& t) {
    // "20240315143000" gives "15-03-2024". Missing digits leave their part empty but keep the
    // dashes, so "2024" gives "--2024".
    return Part(t, 6, 2) + "-" + Part(t, 4, 2) + "-" + Part(t, 0, 4);
}
std::string TimeOf(const std::string& t) {
    // "20240315143000" gives "14-30-00"; a text with the date alone gives "--".
    return Part(t, 8, 2) + "-" + Part(t, 10, 2) + "-" + Part(t, 12, 2);
}

// One row for each staged condition, matched by position and not by name.
struct ConditionElements {
    const char* Past;
    const char* Present;
    const char* Date;
};
// ADA fields 4 to 22; a null name is a part the form does not have.
constexpr std::array<ConditionElements, dl7::kConditions> kConditionElements = {{
    {nullptr, "NIENTE_DI_SIGNIFICANTE", nullptr},
    {"ALLERGIE_NEL_PASSATO", "ALLERGIA_PRESENTE", "DATA_ALLERGIA"},
    {"ASMA_PASSATO", "ASMA_PRESENTE", "DATA_ASMA"},
    {"DOLORI_AL_DORSO_IN_PASSATO", "DOLORI_AL_DORSO_PRESENTE", "DATA_DOLORI_AL_DORSO"},
    {"CHIRURGIA_ALLA_SCHIENA", nullptr, "DATA_CHIRURGIA_ALLA_SCHIENA"},
    {"FUMATORE_PASSATO", "FUMATORE_NEL_PRESENTE", "DATA_SMESSO_DI_FUMARE"},
    {"DIABETE_PASSATO", "DIABETE_PRESENTE", "DATA_DIABETE"},
    {"PROBLEMI_ORECCHIE-SENI_FRONTALI_NEL_PASSATO", "PROBLEMI_ORECCHIE-SENI_FRONTALI_NEL_PRESENTE",
     "DATA_PROBLEMI_ORECCHIE-SENI_FRONTALI_NEL_PASSATO"},
    {"CHIRURGIA_ORECCHIE-SENI_FRONTALI_NEL_PASSATO", nullptr, "DATA_CHIRURGIA_ORECCHIE-SENI_FRONTALI"},
    {nullptr, "INFLUENZA-RAFFREDDORE_NEL_PRESENTE", "DATA_INFLUENZA-RAFFREDDORE"},
    {"PROBLEMI_CUORE-PRESSIONE_NEL_PASSATO", "PROBLEMI_CUORE-PRESSIONE_NEL_PRESENTE", "DATA_PROBLEMI_CUORE-PRESSIONE"},
    {"DOLORI_GIUNTURE-MUSCOLI_IN_PASSATO", "DOLORI_GIUNTURE-MUSCOLI_NEL_PRESENTE",
     "DATA_DOLORI_GIUNTURE-MUSCOLI_IN_PASSATO"},
    {"DISORDINE_SISTEMA_NERVOSO_IN_PASSATO", "DISORDINE_SISTEMA_NERVOSO_NEL_PRESENTE",
     "DATA_DISORDINE_SISTEMA_NERVOSO_IN_PASSATO"},
    {"MALATTIA_VASCOLARE_PERIFERICA_NEL_PASSATO", "MALATTIA_VASCOLARE_PERIFERICA_NEL_PRESENTE",
     "DATA_MALATTIA_VASCOLARE_PERIFERICA_NEL_PASSATO"},
    {nullptr, "GRAVIDANZA", "DATA_ULTIMA_GRAVIDANZA"},
    {"EPISODI_PDD", nullptr, "DATA_EPISODI_PDD"},
    {"PROBLEMI_POLMONARI_IN_PASSATO", "PROBLEMI_POLMONARI_NEL_PRESENTE", "DATA_PROBLEMI_POLMONARI_IN_PASSATO"},
    {"MAL_DI_MARE_IN_PASSATO", "MAL_DI_MARE_NEL_PRESENTE", "DATA_MAL_DI_MARE_IN_PASSATO"},
    {nullptr, nullptr, "INDICARE_EVENTUALI_ALTRI_PROBLEMI_NON_INCLUSI_IN_ELENCO_INDICANDO_DATA"},
}};

}  // namespace

// The fallback also covers an empty code, so the result is never empty and the element can be
// written without a test.
std::string EnrollmentInterfaceText(const std::string& senderCode) {
    if (senderCode == "MARw22")
        return "MARES DIVEORGANIZER";
    if (senderCode == "DVSw01")
        return "DIVESYSTEM DIVELOGGER";
    return "DL7 (level 5)";
}

// The codes are compared as text, so "01" is not "1" and comes back as it is. An empty code stays
// empty, which makes the caller leave the level element out.
std::string EnrollmentLevelText(const std::string& code) {
    if (code == "1")
        return "ALLIEVO";
    if (code == "2")
        return "SUBACQUEO";
    if (code == "3" || code == "7" || code == "8" || code == "9" || code == "10")
        return "SUBACQUEO ESPERTO";
    if (code == "4" || code == "5")
        return "ACCOMPAGNATORE SUBACQUEO";
    if (code == "6")
        return "ISTRUTTORE O GRADO SUPERIORE";
    return code;
}

std::vector<std::string> EnrollmentXmlLines(const dl7::ImportStaging& s, const dl7::StagedDive& dive,
                                            const EnrollmentPrepared& prepared) {
    Writer w;
    w.NotEmpty("CODICE_RO", s.OperatorID);
    w.NotEmpty("CODICE_BASE", s.BaseID);
    w.NotEmpty("COMPUTER_MARCA_MODELLO", prepared.ComputerModel);
    w.Always("COMPUTER_INTERFACCIA", EnrollmentInterfaceText(prepared.SenderCode));
    w.NotEmpty("NUMERO_KEL_CARD", s.DiverKelMemberNumber);
    // Membership is derived from the card number alone: "1" with a number, "2" without one.
    w.Always("MEMBRO_KEL", s.DiverKelMemberNumber.empty() ? "2" : "1");
    w.NotEmpty("COGNOME", s.DiverNameFamilyName);
    w.NotEmpty("NOME", s.DiverNameGivenName);
    w.NotEmpty("INDIRIZZO", s.DiverAddressStreet);
    w.NotEmpty("CITTA", s.DiverAddressCity);
    w.NotEmpty("CAP", s.DiverAddressZip);
    w.NotEmpty("NAZIONE", s.DiverAddressCountry);
    w.NotEmpty("TELEFONO", s.DiverPhoneNumberHomeNumber);
    w.NotEmpty("CELLULARE", s.DiverPhoneNumberBusinessNumber);
    const std::string& birth = s.DiverDateOfBirth;
    // Slashes here, unlike the dashes of DateOf: "19800502" gives "02/05/1980".
    if (!birth.empty())
        w.Always("DATA_DI_NASCITA", Part(birth, 6, 2) + "/" + Part(birth, 4, 2) + "/" + Part(birth, 0, 4));
    // The DL7 codes the sexes the other way round from the form.
    const std::string& sex = s.DiverSex;
    // "1" and "2" change places; another code passes unchanged, and an empty one drops the
    // element.
    w.NotEmpty("SESSO", sex == "1" ? "2" : sex == "2" ? "1" : sex);
    w.NotEmpty("ALTEZZA", prepared.HeightCm);
    w.NotEmpty("PESO", prepared.WeightKg);
    w.NotEmpty("E-MAIL", s.DiverEmailAddress);
    w.NotEmpty("ANNO_CERTIFICAZIONE", s.DiverCertificationYear);
    w.NotEmpty("LIVELLO", EnrollmentLevelText(s.DiverCertificationLevel));
    if (!dive.PreviousDive48hDateTime.empty()) {
        w.Always("DATA_IMMERSIONE_48H", DateOf(dive.PreviousDive48hDateTime));
        w.Always("ORA_IMMERSIONE_48H", TimeOf(dive.PreviousDive48hDateTime));
    }
    if (!dive.AltitudeExposureDateTime.empty()) {
        w.Always("DATA_ALTITUDINE", DateOf(dive.AltitudeExposureDateTime));
        w.Always("ORA_ALTITUDINE", TimeOf(dive.AltitudeExposureDateTime));
    }
    // Stands outside the test above, so a staged duration is written even without an exposure
    // date.
    w.NotEmpty("TEMPO_ALTITUDINE", dive.AltitudeExposureDuration);
    const std::string& code = dive.ExposureInAltitude;
    // The three flags exclude each other, since they test one code; a code other than "1", "2" or
    // "4" leaves them all at "0".
    w.Flag("AEREO_PRESSURIZZATO", code == "1");
    w.Flag("VIA_TERRA", code == "4");
    w.Flag("AEREO_NON_PRESSURIZZATO", code == "2");
    // The one staged altitude goes to the element that fits the code. For other codes it is not
    // written.
    if (code == "4")
        w.NotEmpty("ALTITUDINE_VIA_TERRA", dive.AltitudeExposureAltitude);
    if (code == "2")
        w.NotEmpty("ALTITUDINE_NON_PRESSURIZZATO", dive.AltitudeExposureAltitude);

    // Pointers avoid copying the staged texts; they hold because the dive outlives this call.
    const std::pair<const std::string*, const char*> medicines[] = {
        {&dive.AntiAllergy, "PER_ALLERGIA"},
        {&dive.AntiBiotic, "ANTIBIOTICO"},
        {&dive.AntiDepressant, "ANTIDEPRESSIVO"},
        {&dive.AntiEpilectic, "ANTIEPILETTICO"},
        {&dive.AntiAsthma, "ASMA"},
        {&dive.AntiBirth, "CONTRACCETTIVO"},
        {&dive.AntiPressure, "PRESSIONE"},
        {&dive.AntiCongest, "DECONGESTIONANTE"},
        {&dive.AntiDiarrhea, "DIARREA"},
        {&dive.AntiFluCold, "INFLUENZA-RAFFREDDORE"},
        {&dive.AntiHeartCirculation, "CUORE-PRESSIONE"},
        {&dive.AntiDiabeticInsulin, "INSULINA"},
        {&dive.AntiDiabeticOral, "DIABETICO_ORALE"},
        {&dive.AntiPainRelief, "ANTIDOLORIFICO"},
    };
    for (const auto& [field, kind] : medicines) {
        // A medicine taken is "name*dose": the flag and the name before the first asterisk.
        const std::size_t star = field->find('*');
        // "Aspirina*100" gives flag "1" and the name "Aspirina". Without an asterisk the flag is
        // "0" and the name empty, whatever the field holds.
        const bool taken = star != std::string::npos;
        // The joined name is a temporary that lives until the call ends, which is enough because
        // Always copies it into the lines.
        w.Flag((std::string("FARMACO_") + kind).c_str(), taken);
        w.Always((std::string("NOME_FARMACO_") + kind).c_str(), taken ? field->substr(0, star) : std::string());
    }

    // Row i of the table describes Conditions[i], so a row added, removed or moved in one without
    // the other shifts the answers to the wrong elements.
    for (std::size_t i = 0; i < kConditionElements.size(); ++i) {
        const ConditionElements& e = kConditionElements[i];
        const dl7::Dl7Condition& c = s.Conditions[i];
        // Any text in the field sets the flag; its content is not looked at.
        if (e.Past != nullptr)
            w.Flag(e.Past, !c.InPast.empty());
        if (e.Present != nullptr)
            w.Flag(e.Present, !c.Today.empty());
        if (e.Date != nullptr)
            w.Always(e.Date, c.Date);
    }
    w.lines.push_back("</Page1>");
    w.lines.push_back("</TopmostSubform>");
    // A member of a local object is not moved by a plain return, so without std::move the lines
    // would be copied.
    return std::move(w.lines);
}

std::string EnrollmentXmlFileName(const std::string& given, const dl7::ImportStaging& s) {
    const std::string& last = s.DiverNameFamilyName;
    const std::string& first = s.DiverNameGivenName;
    const std::string& birth = s.DiverDateOfBirth;
    // All three parts are needed, or the name would not tell divers apart.
    if (last.empty() || first.empty() || birth.empty())
        return given;
    const std::size_t slash = given.find_last_of('/');
    // Keeps the trailing slash. For "out/form.xml", Rossi, Mario and "19800502" the result is
    // "out/Rossi Mario 1980-05-02.xml".
    const std::string folder = slash == std::string::npos ? std::string() : given.substr(0, slash + 1);
    // The parts go through FileNamePart one by one and the folder does not, as its slashes would
    // be blanked.
    return folder + FileNamePart(last) + " " + FileNamePart(first) + " " + FileNamePart(Part(birth, 0, 4)) + "-" +
           FileNamePart(Part(birth, 4, 2)) + "-" + FileNamePart(Part(birth, 6, 2)) + ".xml";
}

bool WriteEnrollmentXml(const std::string& fileName) {
    if (fileName.empty())
        return true;
    const dl7::ImportStaging& staging = dl7::State().ImportArea.Staging;
    const imports::ImportMainMembers& main = imports::State().Main;
    const dl7::DiveDetailsDl7Data& details = dl7::State().DiveDetailsDl7;
    // Filled by position, so the order must follow the fields of EnrollmentPrepared.
    const EnrollmentPrepared prepared{main.Level5SourceApplication, main.RecordedDiveComputerModel,
                                      details.Text(dl7::HeightText), details.Text(dl7::WeightText)};
    // The XML buffer is taken without a test: the import runs alone and ends the program right after.
    vcl::TStringList scratch;
    vcl::TStrings* shared = SharedLines(BufferHooks().XmlMemoLines);
    vcl::TStrings& buffer = shared != nullptr ? *shared : scratch;
    // Lines left by an earlier user of the shared buffer would otherwise end up in the file.
    buffer.Clear();
    for (std::string& line : EnrollmentXmlLines(staging, staging.Dives[0], prepared))
        buffer.Add(std::move(line));
    const std::string target = EnrollmentXmlFileName(fileName, staging);
    const bool saved = buffer.SaveToFile(target);
    // Emptied after a failed save too, so the diver's data does not stay in the shared buffer.
    buffer.Clear();
    if (!saved)
        Report(MakeFinding(FindingKind::FailedOperation, "File " + target + " not saved."));
    return saved;
}

}  // namespace research
