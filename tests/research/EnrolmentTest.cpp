// Enrolment data sets: the writer's files byte for byte, its code tables, the reader on the form program's
// exports, and the diver record made from a data set in the documents folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ResearchFixture.h"
#include "common/SharedBuffers.h"
#include "common/StationFileLimit.h"
#include "dl7/Dl7State.h"
#include "import/roads/EnrolmentServices.h"
#include "import/roads/ImportState.h"
#include "research/diver/PersonalPassword.h"
#include "research/pdfforms/EnrolmentImport.h"
#include "research/pdfforms/EnrolmentReader.h"
#include "research/pdfforms/EnrolmentWriter.h"
#include "research/session/Sessione.h"
#include "support/run_tool.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"
#include "vcl/StringList.h"

using namespace common;

namespace {

using research::EnrolmentImportResult;
using research::EnrolmentReading;

// Returns a reference into the shared import state, so whatever a test sets through it is what
// WriteEnrollmentXml later reads.
dl7::ImportStaging& StagingArea() {
    return dl7::State().ImportArea.Staging;
}

// The staging area of a level-5 file with every enrolment field the writer reads.
void StageFullDiver() {
    dl7::ImportStaging& s = StagingArea();
    s.OperatorID = "XYZ123";
    s.BaseID = "F001";
    s.DiverKelMemberNumber = "12345";
    s.DiverNameFamilyName = "Rossi";
    s.DiverNameGivenName = "Anna";
    s.DiverAddressStreet = "Via Roma 1";
    s.DiverAddressCity = "Forlì";  // a byte outside ASCII, written as it is held
    s.DiverAddressZip = "47121";
    s.DiverAddressCountry = "ITALIA";
    s.DiverPhoneNumberHomeNumber = "0543123456";
    s.DiverPhoneNumberBusinessNumber = "3331234567";
    // Staged as yyyymmdd. The file name takes it as 1970-05-21, while the reader gives it back as
    // 21-05-1970 at position 15.
    s.DiverDateOfBirth = "19700521";
    s.DiverSex = "1";
    s.DiverEmailAddress = "anna.rossi@example.org";
    s.DiverCertificationYear = "1995";
    s.DiverCertificationLevel = "4";
    // Fills every condition alike first; the two assignments after the loop then replace entries 0
    // and 18, so they must stay behind it.
    for (std::size_t i = 0; i < s.Conditions.size(); ++i)
        s.Conditions[i] = {"1", "0", "2001"};
    s.Conditions[0] = {"", "X", ""};
    s.Conditions[18] = {"", "", "Emicrania 2010"};
    dl7::StagedDive& d = s.Dives[0];
    // yyyymmddhhmmss, which the reader later returns in two positions: 12-06-2015 and 14-30-00.
    d.PreviousDive48hDateTime = "20150612143000";
    d.AltitudeExposureDateTime = "20150613080000";
    d.AltitudeExposureDuration = "3";
    // Code 4 is the exposure by land, so the 1500 below is written as the land altitude only.
    d.ExposureInAltitude = "4";
    d.AltitudeExposureAltitude = "1500";
    // The four medicines cover the forms a staged value can take: name and amount around "*", a
    // name without "*", and "*" alone. Only those with "*" count as taken, so Amoxicillina leaves
    // no mark in the round trip below.
    d.AntiAllergy = "Cetirizina*10";
    d.AntiBiotic = "Amoxicillina";
    d.AntiDepressant = "*";
    d.AntiAsthma = "Ventolin*2";
    imports::ImportMainMembers& main = imports::State().Main;
    main.Level5SourceApplication = "MARw22";
    main.RecordedDiveComputerModel = "MARES PUCK";
    // Height and weight are not in the staging area; the writer takes them from the dive details.
    dl7::State().DiveDetailsDl7.Text(dl7::HeightText) = "170";
    dl7::State().DiveDetailsDl7.Text(dl7::WeightText) = "60";
}

// The value of an element among written lines, or "absent".
std::string Element(const std::vector<std::string>& lines, const std::string& name) {
    // An element takes two lines, "<NAME" and ">value</NAME>". Writing the bound as i + 1 keeps
    // the value line in range and also copes with an empty list, where size() - 1 would wrap
    // around.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i] == "<" + name) {
            const std::string& v = lines[i + 1];
            // Drops the leading ">" and the closing tag, which is the name plus the three
            // characters "</" and ">". For ">1</SESSO>" that is 10 - 1 - 5 - 3 = 1 character, "1".
            return v.substr(1, v.size() - 1 - name.size() - 3);
        }
    // Kept apart from "", which means that the element was written with nothing in it.
    return "absent";
}

// Uses EXPECT because ASSERT can only be used in functions returning void. If the file cannot be
// read, the message names it and the caller's comparison goes on.
std::string GoldenFile(const std::string& name) {
    std::string bytes;
    EXPECT_TRUE(vcl::ReadFileBytes(std::string(PELAGOR_TEST_DATA_DIR) + "/enrolment/" + name, bytes)) << name;
    return bytes;
}

// A data set as the writer lays it out, with the elements given in order.
std::string DataSet(const std::vector<std::pair<std::string, std::string>>& elements) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<TopmostSubform>\r\n<Page1>\r\n";
    // Values go in unescaped, so a test can pass entities such as "&amp;" and have the reader
    // decode them.
    for (const auto& [name, value] : elements)
        text += "<" + name + "\r\n>" + value + "</" + name + ">\r\n";
    return text + "</Page1>\r\n</TopmostSubform>\r\n";
}

// Positions count from 1, as in the diver record, while Values counts from 0. Position 0 would
// wrap to a huge index.
std::string Value(const EnrolmentReading& r, int position) {
    return r.Values[static_cast<std::size_t>(position - 1)];
}

class EnrolmentTest : public ResearchTest {
protected:
    void SetUp() override {
        ResearchTest::SetUp();
        // Only the path is set. A test that expects an import to succeed must create the list
        // itself, even if empty, since a missing one ends in NoNamesList.
        Paths().NameListFile = Paths().DataFolder + "/Elenco dei nomi.txt";
        // The program's XML buffer, so that a test sees it taken and left empty.
        BufferHooks().XmlMemoLines = [this]() -> vcl::TStrings* { return &xmlBuffer; };
    }
    void OpenSession() {
        research::Sessione session;
        // A failed ASSERT leaves this helper only; the calling test carries on.
        ASSERT_TRUE(session.Loaded);
    }
    // Gives back the full path, which the tests pass to the import and then use to see whether the
    // data set was deleted or kept.
    std::string Document(const std::string& name, const std::string& text) {
        return WriteText(documentsDir + "/" + name, text);
    }
    std::string RecordFile(const std::string& key) { return Paths().DataFolder + "/Sub " + key + ".txt"; }
    // Collects every message box text since the records were last cleared. Comparing the whole
    // vector also proves that no further message appeared.
    static std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        for (const auto& r : vcl::modal::Records())
            texts.push_back(r.text);
        return texts;
    }
    vcl::TStringList xmlBuffer;
};

// The order matters: other tests change entry 0, the computer, and entry 2, the surname, by index.
const std::vector<std::pair<std::string, std::string>> kAnna = {
    {"COMPUTER_MARCA_MODELLO", "Puck"},
    {"COMPUTER_INTERFACCIA", "Mares Diveorganizer"},
    {"COGNOME", "Rossi"},
    {"NOME", "Anna"},
    {"DATA_DI_NASCITA", "21/05/1970"},
};
// Surname and first name in capitals, then the birth date turned from dd/mm/yyyy into yyyy-mm-dd.
// It names the diver in the names list and in the name of the record file.
constexpr const char* kAnnaKey = "ROSSI ANNA 1970-05-21";

// The record line of a diver with only the given positions set, as the import writes it (plain, CR LF).
std::string PlainRecord(std::map<int, std::string> set) {
    // The map is taken by value, so these additions stay local, and emplace leaves a position
    // alone if the caller gave it. The codes at 1 and 3 are not in the data set: the reader leaves
    // both positions empty and the import fills them.
    set.emplace(1, "XYZ");
    set.emplace(3, "F001");
    set.emplace(123, " ");
    set.emplace(124, " ");
    set.emplace(127, " ");
    std::string line;
    // All 127 positions are written, each in quotes with a TAB between, so an empty one still
    // takes two characters and later ones keep their place.
    for (int p = 1; p <= 127; ++p)
        line += (p > 1 ? "\t\"" : "\"") + (set.count(p) ? set[p] : std::string()) + "\"";
    return line + "\r\n";
}

const char kAnnaSoftwareIt[] =
    "Il sub ROSSI ANNA 1970-05-21 dispone del software \"MARES DIVEORGANIZER\"\n\nper scaricare i profili "
    "d'immersione dal computer subacqueo \"PUCK\".";

}  // namespace

// ---- The writer ----

TEST_F(EnrolmentTest, AnEmptyStagingAreaWritesTheElementsWrittenAlwaysByteForByte) {
    // With nothing staged there is no diver key, so the file keeps the name it was given.
    const std::string given = documentsDir + "/EnrollmentIT.xml";
    EXPECT_TRUE(research::WriteEnrollmentXml(given));
    EXPECT_EQ(ReadText(given), GoldenFile("empty-staging.xml"));
    EXPECT_EQ(vcl::SplitLines(ReadText(given)).size(), 167u);
    // The shared XML buffer must be handed back empty, since an import that finds lines in it
    // gives up with NotRead.
    EXPECT_EQ(xmlBuffer.Count(), 0);
}

TEST_F(EnrolmentTest, AFullStagingAreaIsWrittenUnderTheDiversKeyByteForByte) {
    StageFullDiver();
    const std::string given = documentsDir + "/EnrollmentIT.xml";
    // An older data set of the same diver is replaced.
    WriteText(documentsDir + "/Rossi Anna 1970-05-21.xml", "old");
    EXPECT_TRUE(research::WriteEnrollmentXml(given));
    // The name given only supplies the folder here: the file is written under the diver's names
    // and birth date, and nothing appears under the original name.
    EXPECT_FALSE(vcl::FileExists(given));
    const std::string written = ReadText(documentsDir + "/Rossi Anna 1970-05-21.xml");
    EXPECT_EQ(written, GoldenFile("full-staging.xml"));
    // Every element but the altitude of the exposure not chosen: one code never gives both.
    EXPECT_EQ(vcl::SplitLines(written).size(), 217u);
}

TEST_F(EnrolmentTest, AnEmptyFileNameWritesNothingAndLeavesTheBuffer) {
    xmlBuffer.Add("someone else's line");
    // No file name counts as nothing to do, not as a failure. The return comes before the buffer
    // is touched, so another user's line in it survives.
    EXPECT_TRUE(research::WriteEnrollmentXml(""));
    EXPECT_EQ(xmlBuffer.Count(), 1);
    EXPECT_TRUE(std::filesystem::is_empty(documentsDir));
}

TEST_F(EnrolmentTest, TheFileIsNamedAfterTheKeyOnlyWithBothNamesAndABirthDate) {
    dl7::ImportStaging& s = StagingArea();
    const std::string given = "/docs/EnrollmentIT.xml";
    s.DiverNameFamilyName = "Rossi";
    s.DiverNameGivenName = "Anna";
    // Both names are set but the birth date is still missing, so the given path comes back
    // unchanged.
    EXPECT_EQ(research::EnrollmentXmlFileName(given, s), given);
    s.DiverDateOfBirth = "19700521";
    EXPECT_EQ(research::EnrollmentXmlFileName(given, s), "/docs/Rossi Anna 1970-05-21.xml");
    // A name that would leave the folder stays in it.
    s.DiverNameFamilyName = "../x/..\\y:*?\"<>|";
    // Every character a file name cannot hold becomes one blank, while dots stay. The seven from
    // ":" to "|" give seven blanks, and the one that joins the names makes eight before "Anna".
    // With no separator left, ".." cannot climb out of the folder.
    EXPECT_EQ(research::EnrollmentXmlFileName(given, s), "/docs/.. x .. y        Anna 1970-05-21.xml");
    s.DiverNameGivenName.clear();
    EXPECT_EQ(research::EnrollmentXmlFileName(given, s), given);
}

TEST_F(EnrolmentTest, CodeTables) {
    const struct {
        const char* code;
        const char* text;
    } levels[] = {{"1", "ALLIEVO"},
                  {"2", "SUBACQUEO"},
                  {"3", "SUBACQUEO ESPERTO"},
                  {"4", "ACCOMPAGNATORE SUBACQUEO"},
                  {"5", "ACCOMPAGNATORE SUBACQUEO"},
                  {"6", "ISTRUTTORE O GRADO SUPERIORE"},
                  {"7", "SUBACQUEO ESPERTO"},
                  {"8", "SUBACQUEO ESPERTO"},
                  {"9", "SUBACQUEO ESPERTO"},
                  {"10", "SUBACQUEO ESPERTO"},
                  {"11", "11"},
                  {"03", "03"},
                  {"0", "0"},
                  {"", ""}};
    // Codes are matched as text, not as numbers: "03" is not "3" and passes through unchanged, as
    // do "0" and "11".
    for (const auto& l : levels)
        EXPECT_EQ(research::EnrollmentLevelText(l.code), l.text) << l.code;
    const struct {
        const char* code;
        const char* text;
    } senders[] = {{"MARw22", "MARES DIVEORGANIZER"},
                   {"DVSw01", "DIVESYSTEM DIVELOGGER"},
                   {"marw22", "DL7 (level 5)"},
                   {"PLGw01", "DL7 (level 5)"},
                   {"", "DL7 (level 5)"}};
    // The match is exact, case included, so "marw22" gets the same general text as a sender not in
    // the table.
    for (const auto& c : senders)
        EXPECT_EQ(research::EnrollmentInterfaceText(c.code), c.text) << c.code;

    // Sex, membership, altitude exposure and medicines as written.
    const struct {
        const char* sex;
        const char* written;
    } sexes[] = {{"1", "2"}, {"2", "1"}, {"3", "3"}, {"", "absent"}};
    // The codes 1 and 2 change places between the staged file and the form, any other value shown
    // passes as it is, and an empty one writes no element at all.
    for (const auto& c : sexes) {
        // A fresh local staging area per case, so nothing carries over from the one before or from
        // the shared state.
        dl7::ImportStaging s;
        s.DiverSex = c.sex;
        EXPECT_EQ(Element(research::EnrollmentXmlLines(s, s.Dives[0], {}), "SESSO"), c.written) << c.sex;
    }
    const struct {
        const char* code;
        const char* pressurised;
        const char* land;
        const char* unpressurised;
        const char* landAltitude;
        const char* unpressurisedAltitude;
    } exposures[] = {
        {"1", "1", "0", "0", "absent", "absent"},  {"2", "0", "0", "1", "absent", "1500"},
        {"3", "0", "0", "0", "absent", "absent"},  {"4", "0", "1", "0", "1500", "absent"},
        {"5", "0", "0", "0", "absent", "absent"},  {"0", "0", "0", "0", "absent", "absent"},
        {"01", "0", "0", "0", "absent", "absent"}, {"", "0", "0", "0", "absent", "absent"},
    };
    // The altitude is staged in every case but written only with codes 2 and 4, each to its own
    // element. The three flags are always written, as "0" where they do not apply, and "01" is not
    // taken for "1".
    for (const auto& c : exposures) {
        dl7::ImportStaging s;
        s.Dives[0].ExposureInAltitude = c.code;
        s.Dives[0].AltitudeExposureAltitude = "1500";
        const auto lines = research::EnrollmentXmlLines(s, s.Dives[0], {});
        EXPECT_EQ(Element(lines, "AEREO_PRESSURIZZATO"), c.pressurised) << c.code;
        EXPECT_EQ(Element(lines, "VIA_TERRA"), c.land) << c.code;
        EXPECT_EQ(Element(lines, "AEREO_NON_PRESSURIZZATO"), c.unpressurised) << c.code;
        EXPECT_EQ(Element(lines, "ALTITUDINE_VIA_TERRA"), c.landAltitude) << c.code;
        EXPECT_EQ(Element(lines, "ALTITUDINE_NON_PRESSURIZZATO"), c.unpressurisedAltitude) << c.code;
    }
    const struct {
        const char* staged;
        const char* flag;
        const char* name;
    } medicines[] = {{"Cetirizina*10", "1", "Cetirizina"}, {"Cetirizina", "0", ""}, {"*", "1", ""}, {"", "0", ""}};
    // "*" is what marks a medicine as taken, and the name is what stands before it. Without "*"
    // flag and name are written as not given, even if a name was staged; "*" alone sets the flag
    // with an empty name.
    for (const auto& c : medicines) {
        dl7::ImportStaging s;
        s.Dives[0].AntiPainRelief = c.staged;
        const auto lines = research::EnrollmentXmlLines(s, s.Dives[0], {});
        EXPECT_EQ(Element(lines, "FARMACO_ANTIDOLORIFICO"), c.flag) << c.staged;
        EXPECT_EQ(Element(lines, "NOME_FARMACO_ANTIDOLORIFICO"), c.name) << c.staged;
    }
    // A date-time of eight digits gives the date and a time of two hyphens.
    dl7::ImportStaging s;
    // The time is cut from the digits after the eighth. With none there, hours, minutes and
    // seconds are empty and only the hyphens between them remain.
    s.Dives[0].PreviousDive48hDateTime = "20150612";
    s.DiverKelMemberNumber = "7";
    const auto lines = research::EnrollmentXmlLines(s, s.Dives[0], {});
    EXPECT_EQ(Element(lines, "DATA_IMMERSIONE_48H"), "12-06-2015");
    EXPECT_EQ(Element(lines, "ORA_IMMERSIONE_48H"), "--");
    // The membership flag is derived from the number: any staged card number shown here sets it to
    // "1".
    EXPECT_EQ(Element(lines, "MEMBRO_KEL"), "1");
    EXPECT_EQ(Element(lines, "NUMERO_KEL_CARD"), "7");
}

// Runs writer and reader against each other on the full staging area, so a change to element
// names, layout or code texts on one side alone shows up here.
TEST_F(EnrolmentTest, WhatTheWriterWritesTheReaderReadsBack) {
    StageFullDiver();
    ASSERT_TRUE(research::WriteEnrollmentXml(documentsDir + "/EnrollmentIT.xml"));
    const EnrolmentReading r = research::ReadEnrolmentText(ReadText(documentsDir + "/Rossi Anna 1970-05-21.xml"));
    ASSERT_EQ(r.Result, EnrolmentReading::Outcome::Read);
    EXPECT_EQ(r.DiverKey, "ROSSI ANNA 1970-05-21");
    EXPECT_EQ(r.Software, "MARES DIVEORGANIZER");
    // Keyed by record position. Text comes back in capitals and an accented letter as letter and
    // apostrophe. The card number and both telephone numbers gain a leading "_", while the
    // postcode does not.
    std::map<int, std::string> expected = {
        {4, "MARES PUCK"},
        {5, "_12345"},
        {6, "SI"},
        {7, "ROSSI"},
        {8, "ANNA"},
        {9, "VIA ROMA 1"},
        {10, "FORLI'"},
        {11, "47121"},
        {12, "ITALIA"},
        {13, "_0543123456"},
        {14, "_3331234567"},
        {15, "21-05-1970"},
        {16, "F"},
        {17, "170"},
        {18, "60"},
        {19, "ANNA.ROSSI@EXAMPLE.ORG"},
        {20, "1995"},
        {21, "ACCOMPAGNATORE SUBACQUEO"},
        {22, "12-06-2015"},
        {23, "14-30-00"},
        {24, "13-06-2015"},
        {25, "08-00-00"},
        {26, "3"},
        {29, "X"},
        {30, "1500"},
        {90, "X"},
        {91, "CETIRIZINA"},
        {94, "X"},
        {98, "X"},
        {99, "VENTOLIN"},
        {34, "X"},
        {45, "X"},
        {47, "2001"},
        {57, "X"},
        {59, "2001"},
        {61, "X"},
        {62, "2001"},
        {76, "X"},
        {77, "2001"},
        {78, "X"},
        {80, "2001"},
        {87, "X"},
        {89, "EMICRANIA 2010"},
        {123, " "},
        {124, " "},
        {127, " "},
    };
    // The conditions with a past, a present and a date.
    for (int first : {36, 39, 42, 48, 51, 54, 63, 66, 69, 72, 81, 84}) {
        // Three positions in a row per condition: 36 and 37 hold the marks and 38 the date. The
        // conditions with fewer fields are listed one by one above. The staged "1" and "0" both
        // come back as "X".
        expected[first] = "X";
        expected[first + 1] = "X";
        expected[first + 2] = "2001";
    }
    // Goes through the whole record and not just the map, so a value landing in a position that
    // should be empty fails too.
    for (int p = 1; p <= research::kEnrolmentRecordValues; ++p)
        EXPECT_EQ(Value(r, p), expected.count(p) ? expected[p] : std::string()) << "position " << p;
}

// ---- The reader ----

TEST_F(EnrolmentTest, AOneLineFormExportIsCutAtEveryAngleBracket) {
    // Everything on one line, with each tag closed where it stands, unlike the writer's two lines
    // per element. The reader has to cut the text at the brackets before it can find any value.
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><topmostSubform><TipoModulo>Iscrizione</TipoModulo><Page1>"
        "<COGNOME>Rossi</COGNOME><NOME>Anna</NOME><DATA_DI_NASCITA>21/05/1970</DATA_DI_NASCITA>"
        "<COMPUTER_INTERFACCIA>Nessuno</COMPUTER_INTERFACCIA><FARMACO_ASMA>1</FARMACO_ASMA><FARMACO_PRESSIONE/>"
        "<AEREO_PRESSURIZZATO>0</AEREO_PRESSURIZZATO><SESSO>M</SESSO><LIVELLO>3</LIVELLO></Page1></topmostSubform>";
    const EnrolmentReading r = research::ReadEnrolmentText(text);
    ASSERT_EQ(r.Result, EnrolmentReading::Outcome::Read);
    EXPECT_EQ(r.DiverKey, kAnnaKey);
    EXPECT_EQ(r.Software, "Nessuno");
    EXPECT_EQ(Value(r, 98), "X");
    EXPECT_EQ(Value(r, 102), "");  // self-closing: absent
    // A flag of "0" leaves its position empty, exactly as a missing element does; only a set flag
    // gives "X".
    EXPECT_EQ(Value(r, 27), "");
    EXPECT_EQ(Value(r, 28), "");
    EXPECT_EQ(Value(r, 16), "M");
    EXPECT_EQ(Value(r, 21), "SUBACQUEO ESPERTO");
}

TEST_F(EnrolmentTest, TheDeclarationWithoutItsClosingBracketAlsoCutsTheText) {
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?\r\n"
        "><topmostSubform><Page1>\r\n<COGNOME>Rossi</COGNOME>\r\n<NOME>Anna</NOME>\r\n"
        "<DATA_DI_NASCITA>21/05/1970</DATA_DI_NASCITA>\r\n"
        "<COMPUTER_INTERFACCIA>X</COMPUTER_INTERFACCIA>\r\n</Page1></topmostSubform>\r\n";
    EXPECT_EQ(research::ReadEnrolmentText(text).DiverKey, kAnnaKey);
    // Laid out so without the declaration's cut, the lines are taken as they stand and give other values.
    std::string uncut = text;
    // The first 37 characters are the declaration up to its "?". Replacing them with a complete
    // one removes the sign that makes the reader cut the text, while the elements stay the same.
    uncut.replace(0, 37, "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>");
    // On an uncut line the first character is dropped as if it were the ">" that opens a value
    // line. That leaves "COGNOME>Rossi", and the cleaning spells ">" as "PIU' DI ".
    EXPECT_EQ(Value(research::ReadEnrolmentText(uncut), 7), "COGNOMEPIU' DI ROSSI");
}

TEST_F(EnrolmentTest, DuplicatesNamesAndDates) {
    // Repeated elements follow different rules. Names and birth date keep the first value that is
    // not empty, a flag once set stays set, and weight and condition dates take the last value,
    // even an empty one.
    const EnrolmentReading r = research::ReadEnrolmentText(DataSet({
        {"COMPUTER_INTERFACCIA", "X"},
        {"DATA_DI_NASCITA", "21/05/1970"},  // before the names: the key still has them
        {"COGNOME", ""},
        {"COGNOME", "  Rossi "},
        {"COGNOME", "Bianchi"},
        {"NOME", "Anna"},
        {"DATA_DI_NASCITA", "01/01/1980"},
        {"DIABETE_PASSATO", "1"},
        {"DIABETE_PASSATO", "0"},
        {"DATA_DIABETE", "2001"},
        {"DATA_DIABETE", ""},
        {"PESO", "60"},
        {"PESO", "61"},
        {"PROVINCIA", "FC"},
        {"CITTA", "Forli"},
        {"NAZIONE", "espagna"},
    }));
    EXPECT_EQ(r.DiverKey, kAnnaKey);
    EXPECT_EQ(Value(r, 7), "ROSSI");  // the first value that is not empty, trimmed
    EXPECT_EQ(Value(r, 15), "21-05-1970");
    EXPECT_EQ(Value(r, 51), "X");
    // The second, empty date replaced "2001".
    EXPECT_EQ(Value(r, 53), "");
    EXPECT_EQ(Value(r, 18), "61");
    EXPECT_EQ(Value(r, 10), "FORLI");  // the province came first: nothing joined
    EXPECT_EQ(Value(r, 12), "ESPANA");
}

TEST_F(EnrolmentTest, ABlankOnlyLastNameGivesNoKey) {
    const EnrolmentReading r = research::ReadEnrolmentText(DataSet(
        {{"COMPUTER_INTERFACCIA", "X"}, {"COGNOME", "   "}, {"NOME", "Anna"}, {"DATA_DI_NASCITA", "21/05/1970"}}));
    // Read means only that the text was a data set. It can still have no diver key, so a caller
    // must check DiverKey as well before storing anything.
    EXPECT_EQ(r.Result, EnrolmentReading::Outcome::Read);
    EXPECT_EQ(Value(r, 7), " ");  // blanks only keep one blank
    EXPECT_EQ(r.DiverKey, "");
}

TEST_F(EnrolmentTest, ATagIsMatchedOnlyWhole) {
    // Without a first name, a medicine's name no longer becomes it.
    EnrolmentReading r = research::ReadEnrolmentText(DataSet({{"COMPUTER_INTERFACCIA", "X"},
                                                              {"COGNOME", "Rossi"},
                                                              {"NOME_FARMACO_ASMA", "Ventolin"},
                                                              {"NOME_ALTRO_FARMACO", "Aspirina"},
                                                              {"DATA_DI_NASCITA", "21/05/1970"}}));
    // "NOME" also begins NOME_FARMACO_ASMA and NOME_ALTRO_FARMACO. Matching by prefix would make
    // "Ventolin" the diver's first name and give a key for the wrong person.
    EXPECT_EQ(Value(r, 8), "");
    EXPECT_EQ(Value(r, 99), "VENTOLIN");
    EXPECT_EQ(Value(r, 119), "ASPIRINA");
    EXPECT_EQ(r.DiverKey, "");
    // A closing tag with blanks before its ">" still counts; one in another letter case does not.
    r = research::ReadEnrolmentText(
        "<TopmostSubform>\r\n<COMPUTER_INTERFACCIA\r\n>X</COMPUTER_INTERFACCIA>\r\n<NOME\r\n>Anna</NOME >\r\n"
        "<PESO\r\n>60</peso>\r\n");
    EXPECT_EQ(Value(r, 8), "ANNA");
    // "</peso>" does not close PESO, and an element without its own closing tag yields no value.
    EXPECT_EQ(Value(r, 18), "");
}

TEST_F(EnrolmentTest, EntitiesAndReferencesAreDecodedBeforeTheCleaning) {
    // The order shows in the results: "&#48;" must already be "0" to count as an unset flag, and
    // "&#x2F;" must be "/" before the date is split.
    const EnrolmentReading r = research::ReadEnrolmentText(DataSet({
        {"COMPUTER_INTERFACCIA", "Mares &amp; Co"},
        {"COGNOME", "D&apos;Angelo"},
        {"NOME", "Nicol&#242;"},
        {"DATA_DI_NASCITA", "21&#x2F;05/1970"},
        {"E-MAIL", "anna&#64;x.it\t\"x\""},
        {"FARMACO_ASMA", "&#48;"},
        {"NOME_FARMACO_ASMA", "A &lt; B &#9731;"},
        {"PROFESSIONE", "studente"},
    }));
    // The software name is decoded but not put in capitals; the import does that when it builds
    // its message.
    EXPECT_EQ(r.Software, "Mares & Co");
    EXPECT_EQ(r.DiverKey, "D'ANGELO NICOLO' 1970-05-21");
    // TAB and quotes become blanks, since the record line uses exactly these to separate and
    // enclose its values. TAB and opening quote give the two blanks before "X", the closing quote
    // the one after.
    EXPECT_EQ(Value(r, 19), "ANNA@X.IT  X ");
    EXPECT_EQ(Value(r, 98), "");
    // "<" is spelled "MENO DI " with its own blank, and the blank from the text follows it, hence
    // two before "B". The character 9731 becomes a single blank at the end.
    EXPECT_EQ(Value(r, 99), "A MENO DI  B  ");
    EXPECT_EQ(Value(r, 123), "ALLIEVO");
}

TEST_F(EnrolmentTest, WhatIsNoDataSetOrHasNoUsableBirthDate) {
    // Without the root's name or the interface element it is no data set, whatever else it holds.
    for (const char* text : {"<topmostsubform><COMPUTER_INTERFACCIA>X</COMPUTER_INTERFACCIA>",
                             "<TopmostSubform><COGNOME>Rossi</COGNOME></TopmostSubform>", ""})
        EXPECT_EQ(research::ReadEnrolmentText(text).Result, EnrolmentReading::Outcome::NotADataSet) << text;
    const struct {
        const char* date;  // nullptr: no element
        const char* position15;
    } dates[] = {{nullptr, ""}, {"", "--"}, {"1970-05-21", "19-0--5-21"}, {"21/05/70", "21-05-70"}};
    // The date is cut by place and not checked at that point: digits 1-2, 4-5 and from 7 on.
    // "1970-05-21" therefore gives "19", "0-" and "5-21", joined as "19-0--5-21". Position 15
    // keeps such a value, but no key is made from it.
    for (const auto& c : dates) {
        std::vector<std::pair<std::string, std::string>> e = {
            {"COMPUTER_INTERFACCIA", "X"}, {"COGNOME", "Rossi"}, {"NOME", "Anna"}};
        if (c.date != nullptr)
            e.push_back({"DATA_DI_NASCITA", c.date});
        const EnrolmentReading r = research::ReadEnrolmentText(DataSet(e));
        EXPECT_EQ(r.Result, EnrolmentReading::Outcome::Read);
        EXPECT_EQ(r.DiverKey, "") << (c.date ? c.date : "none");
        EXPECT_EQ(Value(r, 15), c.position15);
    }
}

// ---- The diver record made from a data set ----

TEST_F(EnrolmentTest, ANewDiverIsListedAndStoredPlainAndTheDataSetDeleted) {
    OpenSession();
    // The list must exist, even if empty, for a diver to be added to it.
    WriteText(Paths().NameListFile, "");
    const std::string file = Document("EnrollmentIT.xml", DataSet(kAnna));
    // One answer is enough: a new diver brings no update question, only the equipment message.
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_EQ(research::ImportDiverFormXml(file), EnrolmentImportResult::Stored);
    EXPECT_EQ(Shown(), std::vector<std::string>{kAnnaSoftwareIt});
    EXPECT_EQ(ReadText(Paths().NameListFile), std::string(kAnnaKey) + "\r\n");
    EXPECT_EQ(ReadText(RecordFile(kAnnaKey)),
              PlainRecord({{4, "PUCK"}, {7, "ROSSI"}, {8, "ANNA"}, {15, "21-05-1970"}}));
    // The data set goes only after the diver was stored; every failing case below checks that it
    // is still there.
    EXPECT_FALSE(vcl::FileExists(file));
    EXPECT_EQ(xmlBuffer.Count(), 0);
}

TEST_F(EnrolmentTest, TheEquipmentMessageInEachLanguage) {
    OpenSession();
    const struct {
        int language;
        const char* software;
        const char* text;
    } cases[] = {
        {1, "Mares", "The diver ROSSI ANNA 1970-05-21 will use the software \"MARES\"."},
        {2, "", "Le plongeur ROSSI ANNA 1970-05-21 utilisera le software \"\"."},
        {0, "Nessuno", "Il sub ROSSI ANNA 1970-05-21 dispone del computer subacqueo \"PUCK\"."},
        {1, "Nessun software", "The diver ROSSI ANNA 1970-05-21 will use the computer \"PUCK\"."},
        {2, "nessuno", "Le plongeur ROSSI ANNA 1970-05-21 utilisera le software \"NESSUNO\"."},
        {2, "Nessuno", "Le plongeur ROSSI ANNA 1970-05-21 utilisera l'ordinateur de plongée \"PUCK\"."},
    };
    for (const auto& c : cases) {
        // Emptying the list makes the diver new again, although his record from the round before
        // is still on disk. The list alone decides whether the update question is asked.
        WriteText(Paths().NameListFile, "");
        shared::State().Language.LanguageIndex = c.language;
        vcl::modal::ClearRecords();
        vcl::modal::Answer(vcl::mrOk);
        research::ImportDiverFormXml(Document("a.xml", DataSet({{"COMPUTER_MARCA_MODELLO", "Puck"},
                                                                {"COMPUTER_INTERFACCIA", c.software},
                                                                {"COGNOME", "Rossi"},
                                                                {"NOME", "Anna"},
                                                                {"DATA_DI_NASCITA", "21/05/1970"}})));
        // A software text that means "none" switches the message to the computer. "Nessuno" and
        // "Nessun software" do so, but "nessuno" in small letters is taken as the name of a
        // program.
        EXPECT_EQ(Shown(), std::vector<std::string>{c.text}) << c.software;
    }
}

TEST_F(EnrolmentTest, AStoredDiverIsReplacedAfterOk) {
    OpenSession();
    WriteText(Paths().NameListFile, "BIANCHI LUCA 1960-01-01\r\n" + std::string(kAnnaKey) + "\r\n");
    WriteText(RecordFile(kAnnaKey), "old record\r\n");
    const std::string file = Document("EnrollmentIT.xml", DataSet(kAnna));
    // Two boxes are expected, in this order: the question whether to update the diver, then the
    // equipment message.
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_EQ(research::ImportDiverFormXml(file), EnrolmentImportResult::Stored);
    EXPECT_EQ(Shown(), (std::vector<std::string>{
                           "Il sub ROSSI ANNA 1970-05-21 è già compreso nell'elenco dei sub.\n\nVuoi aggiornare i "
                           "suoi dati usando quelli pervenuti tramite il modulo pdf o tramite il file DL7 (level 5)?",
                           kAnnaSoftwareIt}));
    // The key is not entered a second time, and the other diver's line is untouched.
    EXPECT_EQ(ReadText(Paths().NameListFile), "BIANCHI LUCA 1960-01-01\r\n" + std::string(kAnnaKey) + "\r\n");
    EXPECT_EQ(ReadText(RecordFile(kAnnaKey)),
              PlainRecord({{4, "PUCK"}, {7, "ROSSI"}, {8, "ANNA"}, {15, "21-05-1970"}}));
    EXPECT_FALSE(vcl::FileExists(file));
}

TEST_F(EnrolmentTest, CancelKeepsTheStoredDiverDeletesTheMarkerAndTheDataSet) {
    OpenSession();
    WriteText(Paths().NameListFile, std::string(kAnnaKey) + "\r\n");
    WriteText(RecordFile(kAnnaKey), "old record\r\n");
    const std::string marker = Paths().DataFolder + "/Upd " + kAnnaKey + ".txt";
    for (bool withMarker : {true, false}) {
        if (withMarker)
            WriteText(marker, "20260305093000\r\n");
        // Written anew in each round, because declining deletes the data set. The second round
        // shows that a missing marker is no obstacle.
        const std::string file = Document("EnrollmentIT.xml", DataSet(kAnna));
        vcl::modal::ClearRecords();
        vcl::modal::Answer(vcl::mrCancel);
        EXPECT_EQ(research::ImportDiverFormXml(file), EnrolmentImportResult::Declined);
        // Only the question appears; after Cancel there is no equipment message.
        EXPECT_EQ(Shown().size(), 1u);
        EXPECT_FALSE(vcl::FileExists(marker));
        EXPECT_FALSE(vcl::FileExists(file));
        EXPECT_EQ(ReadText(RecordFile(kAnnaKey)), "old record\r\n");
        EXPECT_EQ(ReadText(Paths().NameListFile), std::string(kAnnaKey) + "\r\n");
    }
}

TEST_F(EnrolmentTest, AKeyThatEndsAnotherListedKeyIsANewDiver) {
    OpenSession();
    // The listed line ends with the whole key of the new diver, so a search for the key within the
    // text would wrongly find him. Lines must be compared whole.
    WriteText(Paths().NameListFile, "DEROSSI ANNA 1970-05-21\r\n");
    vcl::modal::Answer(vcl::mrOk);  // the equipment message only: no question
    EXPECT_EQ(research::ImportDiverFormXml(Document("a.xml", DataSet(kAnna))), EnrolmentImportResult::Stored);
    EXPECT_EQ(Shown(), std::vector<std::string>{kAnnaSoftwareIt});
    EXPECT_EQ(ReadText(Paths().NameListFile), "DEROSSI ANNA 1970-05-21\r\n" + std::string(kAnnaKey) + "\r\n");
}

TEST_F(EnrolmentTest, ALineOf899CharactersIsStoredOneOf900IsRefusedAndItsDataSetKept) {
    OpenSession();
    // 391 characters of quotes, TABs, LF, session codes and blanks, 19 of names and date, "X" at 87 and 255 of
    // other problems (the cleaning's limit): the medicine's name fills the line to 900 or 901 with its LF.
    for (const auto& [filler, stored] : {std::pair{234, true}, std::pair{235, false}}) {
        WriteText(Paths().NameListFile, "");
        std::vector<std::pair<std::string, std::string>> e = kAnna;
        // A computer name would fill position 4 and upset the count below.
        e[0].second.clear();  // no computer
        e.push_back({"INDICARE_EVENTUALI_ALTRI_PROBLEMI_NON_INCLUSI_IN_ELENCO_INDICANDO_DATA", std::string(300, 'A')});
        // The 391 are 254 quotes, 126 TABs, 1 LF, 7 characters of session codes and 3 blanks.
        // Adding 19, 1, 255 and the filler of 234 gives 900 with the LF, so 899 without it; a
        // filler of 235 goes one over.
        e.push_back({"NOME_ALTRO_FARMACO", std::string(static_cast<std::size_t>(filler), 'B')});
        const std::string file = Document("a.xml", DataSet(e));
        vcl::modal::ClearRecords();
        vcl::modal::Answer(vcl::mrOk);
        if (stored) {
            EXPECT_EQ(research::ImportDiverFormXml(file), EnrolmentImportResult::Stored);
            // The line itself plus CR and LF.
            EXPECT_EQ(ReadText(RecordFile(kAnnaKey)).size(), 899u + 2u);
            EXPECT_FALSE(vcl::FileExists(file));
            // Removes the record of the first round, or the check in the second that none was
            // written would fail.
            vcl::DeleteFile(RecordFile(kAnnaKey));
        } else {
            EXPECT_EQ(research::ImportDiverFormXml(file), EnrolmentImportResult::TooLong);
            EXPECT_EQ(Shown(), std::vector<std::string>{
                                   "I dati pervenuti tramite il modulo pdf del sub ROSSI ANNA 1970-05-21 sono troppo "
                                   "numerosi (901) e quindi non possono essere utilizzati."});
            // Nothing of the diver is stored, the list is untouched and the data set waits.
            EXPECT_FALSE(vcl::FileExists(RecordFile(kAnnaKey)));
            EXPECT_EQ(ReadText(Paths().NameListFile), "");
            EXPECT_TRUE(vcl::FileExists(file));
        }
    }
}

TEST_F(EnrolmentTest, ARecordThatCannotBeWrittenKeepsTheDataSet) {
    OpenSession();
    WriteText(Paths().NameListFile, "");
    // A directory of that name makes writing the record fail while the names list stays writable,
    // which separates the two steps.
    std::filesystem::create_directories(RecordFile(kAnnaKey));  // a folder where the record goes
    const std::string file = Document("EnrollmentIT.xml", DataSet(kAnna));
    // Answers the failure message; the equipment message is not reached.
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_EQ(research::ImportDiverFormXml(file), EnrolmentImportResult::Failed);
    // The record is what failed, and it is named; the names list lists no diver without a record.
    EXPECT_EQ(Shown(), std::vector<std::string>{"Impossibile registrare il file \"" + RecordFile(kAnnaKey) + "\"."});
    EXPECT_EQ(ReadText(Paths().NameListFile), "");
    EXPECT_TRUE(vcl::FileExists(file));
    EXPECT_EQ(xmlBuffer.Count(), 0);
}

// A data set far larger than any form (a sparse file here) is told once, by name, and not read; it stays.
TEST_F(EnrolmentTest, ADataSetBeyondTheStationFileLimitIsToldAndLeftAlone) {
    OpenSession();
    WriteText(Paths().NameListFile, "");
    const std::string file = Document("EnrollmentIT.xml", DataSet(kAnna));
    // Enlarging the file leaves its valid beginning in place, so only the size, one byte over the
    // limit, can be the reason for the refusal.
    std::filesystem::resize_file(vcl::NativePath(file), static_cast<std::uintmax_t>(common::kLargestStationFile) + 1);
    vcl::modal::Answer(vcl::mrOk);
    // The same result as for a file that is no data set, but here the user is told, since those
    // are passed over in silence.
    EXPECT_EQ(research::ImportDiverFormXml(file), EnrolmentImportResult::NotRead);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NE(Shown()[0].find("supera 64 MB"), std::string::npos);
    EXPECT_EQ(ReadText(Paths().NameListFile), "");
    EXPECT_TRUE(vcl::FileExists(file));
}

// A surname too long for the names of the diver's files is refused before anything is listed, and the data set
// waits; a second import of it, answered No, finds no listed diver and so deletes nothing.
TEST_F(EnrolmentTest, ANameTooLongForTheDiversFilesIsRefusedBeforeItIsListed) {
    OpenSession();
    WriteText(Paths().NameListFile, "");
    auto elements = kAnna;
    // Entry 2 is the surname. With the rest of the key and the words around it, 250 letters go
    // past what a file name may hold.
    elements[2].second = std::string(250, 'R');
    const std::string file = Document("EnrollmentIT.xml", DataSet(elements));
    // The second round must end exactly like the first. Had the first one listed the diver, the
    // second would ask whether to update him.
    for (int round = 0; round < 2; ++round) {
        vcl::modal::Answer(vcl::mrOk);
        EXPECT_EQ(research::ImportDiverFormXml(file), EnrolmentImportResult::KeyRefused);
        ASSERT_EQ(Shown().size(), 1u);
        EXPECT_NE(Shown()[0].find("sono troppo lunghi per i nomi dei suoi files"), std::string::npos);
        EXPECT_EQ(ReadText(Paths().NameListFile), "");
        EXPECT_TRUE(vcl::FileExists(file));
        vcl::modal::ClearRecords();
    }
    // Accented letters take two bytes each on disk: 120 of them are too long too, 100 are not.
    for (const auto& [letters, fits] : {std::pair{120, false}, std::pair{100, true}}) {
        // Counted in bytes on disk: "Dati " and the rest take 25, so 120 letters of two bytes make
        // 265 and 100 make 225, on either side of the usual limit of 255.
        EXPECT_EQ(vcl::FitsFileNameLimit("Dati " + std::string(letters, '\xC8') + " ANNA 1970-05-21.txt"), fits);
    }
}

TEST_F(EnrolmentTest, AProtectedDiverGivesHisPasswordBeforeTheUpdate) {
    OpenSession();
    WriteText(Paths().NameListFile, std::string(kAnnaKey) + "\r\n");
    WriteText(RecordFile(kAnnaKey), "old record\r\n");
    std::string password = "segreto";
    ASSERT_TRUE(research::WriteDiverPasswordFile(kAnnaKey, research::HashPersonalPassword(password)));
    std::vector<std::string> asked;
    std::string typed;
    // Captures the test's locals by reference, so the hook must not be called once this test has
    // returned. Recording each key shows how often and for whom the import asked.
    research::EnrolmentHooks().EnterPersonalPassword = [&](const std::string& key) {
        asked.push_back(key);
        return typed;
    };
    const std::string file = Document("EnrollmentIT.xml", DataSet(kAnna));
    // Refused (a wrong password, or none): no question, nothing changes, the data set waits.
    for (const char* attempt : {"sbagliato", ""}) {
        typed = attempt;
        EXPECT_EQ(research::ImportDiverFormXml(file), EnrolmentImportResult::PasswordRefused);
        // The password comes before any message. A refusal therefore ends the import with nothing
        // shown, and no answer needs to be queued for these rounds.
        EXPECT_TRUE(Shown().empty());
        EXPECT_EQ(ReadText(RecordFile(kAnnaKey)), "old record\r\n");
        EXPECT_TRUE(vcl::FileExists(file));
    }
    typed = "segreto";
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_EQ(research::ImportDiverFormXml(file), EnrolmentImportResult::Stored);
    // Asked once per import: two refused attempts and the accepted one.
    EXPECT_EQ(asked, (std::vector<std::string>{kAnnaKey, kAnnaKey, kAnnaKey}));
    // The update question and the equipment message, both only after the right password.
    EXPECT_EQ(Shown().size(), 2u);
    EXPECT_FALSE(vcl::FileExists(file));
}

TEST_F(EnrolmentTest, WhatIsNotImportedStaysInTheDocumentsFolder) {
    OpenSession();
    WriteText(Paths().NameListFile, "");
    // No birth date, a name a key cannot hold, another XML file: nothing shown but the key check's message.
    const std::string noDate =
        Document("a.xml", DataSet({{"COMPUTER_INTERFACCIA", "X"}, {"COGNOME", "Rossi"}, {"NOME", "Anna"}}));
    // The text is read as a data set but yields no key, and the import reports that as NotRead
    // too.
    EXPECT_EQ(research::ImportDiverFormXml(noDate), EnrolmentImportResult::NotRead);
    const std::string other = Document("b.xml", "<?xml version=\"1.0\"?>\r\n<gpx><COGNOME>Rossi</COGNOME></gpx>\r\n");
    EXPECT_EQ(research::ImportDiverFormXml(other), EnrolmentImportResult::NotRead);
    EXPECT_TRUE(Shown().empty());
    const std::string refused = Document("c.xml", DataSet({{"COMPUTER_INTERFACCIA", "X"},
                                                           {"COGNOME", "Rossi."},
                                                           {"NOME", "Anna"},
                                                           {"DATA_DI_NASCITA", "21/05/1970"}}));
    vcl::modal::Answer(vcl::mrOk);
    // The dot reaches the key from the surname and is refused there, with a message, unlike the
    // two files before.
    EXPECT_EQ(research::ImportDiverFormXml(refused), EnrolmentImportResult::KeyRefused);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Il carattere \".\" non è consentito."});
    // A busy buffer, and no names list: the file waits too.
    const std::string good = Document("d.xml", DataSet(kAnna));
    // Lines in the shared buffer mean that someone else is using it. The import then leaves it as
    // it is, which is why the test has to clear it itself.
    xmlBuffer.Add("busy");
    EXPECT_EQ(research::ImportDiverFormXml(good), EnrolmentImportResult::NotRead);
    xmlBuffer.Clear();
    vcl::DeleteFile(Paths().NameListFile);
    EXPECT_EQ(research::ImportDiverFormXml(good), EnrolmentImportResult::NoNamesList);
    // Includes the good data set, which was turned away twice for reasons outside the file and can
    // be imported later.
    for (const std::string& f : {noDate, other, refused, good})
        EXPECT_TRUE(vcl::FileExists(f)) << f;
    EXPECT_FALSE(vcl::FileExists(RecordFile(kAnnaKey)));
}

TEST_F(EnrolmentTest, TheImportReachesTheServicesThroughItsHooks) {
    // Not installed: the import is told so, and nothing is written.
    vcl::modal::Answer(vcl::mrOk);
    // Goes through the import's hook and not straight to the research function the other tests
    // call. With no service behind the hook, the user gets a message and the folder stays empty.
    imports::WriteEnrollmentXml(documentsDir + "/EnrollmentIT.xml");
    EXPECT_EQ(Shown(), std::vector<std::string>{"No service is installed for the enrolment data set."});
    EXPECT_TRUE(std::filesystem::is_empty(documentsDir));
}

TEST_F(EnrolmentTest, TheDumpPrintsTheValuesTheImportWouldStoreOrWhyNot) {
    // The path is put in single quotes so that a blank in it does not split it into two arguments.
    const auto run = [](const std::string& file) { return RunTool("enrolment-dump", "'" + file + "'"); };
    const auto [status, out] = run(std::string(PELAGOR_TEST_DATA_DIR) + "/enrolment/full-staging.xml");
    EXPECT_EQ(status, 0);
    // Searching backwards from position 0 can match only there, so this checks how the output
    // begins. Positions 1 and 2 are printed although empty.
    EXPECT_EQ(out.rfind("key\tROSSI ANNA 1970-05-21\nsoftware\tMARES DIVEORGANIZER\n1\t\n2\t\n", 0), 0u);
    EXPECT_NE(out.find("\n10\tFORLI'\n"), std::string::npos);
    // A position holding one blank is printed with that blank, which sets it apart from an empty
    // one.
    EXPECT_NE(out.find("\n127\t \n"), std::string::npos);
    const std::string noKey = Document("a.xml", DataSet({{"COMPUTER_INTERFACCIA", "X"}, {"COGNOME", "Rossi"}}));
    EXPECT_EQ(run(noKey), std::make_pair(1, "enrolment-dump: " + noKey +
                                                ": names no diver: a last name, a first name and a birth date "
                                                "dd/mm/yyyy are needed\n"));
    EXPECT_EQ(run(Document("b.xml", "<gpx/>")).first, 1);
    EXPECT_EQ(run(Scratch("missing.xml")).first, 1);
    // Exit status 2 is for a call without a file; a file that cannot be used or does not exist
    // gives 1.
    EXPECT_EQ(RunTool("enrolment-dump", "").first, 2);
}

TEST_F(EnrolmentTest, EveryDataSetOfTheDocumentsFolderIsImportedAndOtherFilesLeft) {
    OpenSession();
    WriteText(Paths().NameListFile, "");
    // The extension in capitals makes no difference to the outcome: the file holds no data set, so
    // it stays where it is.
    const std::string gpx = Document("track.XML", "<gpx/>");
    const std::string empty = Document("empty.xml", "");
    Document("Rossi Anna 1970-05-21.xml", DataSet(kAnna));
    vcl::modal::Answer(vcl::mrOk);
    research::ImportEnrolmentDataSets();
    // One message for three files: the two that are not data sets are passed over silently, and
    // they do not keep the real one from being imported.
    EXPECT_EQ(Shown(), std::vector<std::string>{kAnnaSoftwareIt});
    EXPECT_TRUE(vcl::FileExists(RecordFile(kAnnaKey)));
    EXPECT_FALSE(vcl::FileExists(documentsDir + "/Rossi Anna 1970-05-21.xml"));
    EXPECT_TRUE(vcl::FileExists(gpx));
    EXPECT_TRUE(vcl::FileExists(empty));
}
