// The session's XML summary: one 81-line record per exported dive, element names in the interface's language.
#include <gtest/gtest.h>

#include <QXmlStreamReader>
#include <string>
#include <vector>

#include "DiverKeys.h"
#include "common/SharedState.h"
#include "research/closing/XmlSummary.h"
#include "research/records/RecordLine.h"
#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace common;
using namespace research;

namespace {

// The values set here either pass into the record unchanged or show a conversion, such as a weight
// losing its unit. The others stay empty, and the golden test expects empty elements for them.
std::string DiveLine(const std::string& key = kRossiKey) {
    RecordValues v{};
    v[0] = "X";
    v[1] = "2015-06-01";
    v[2] = "01/06/2015";
    v[5] = "10:30";
    v[9] = " 18,0";
    v[17] = "EAN28";
    v[31] = "12 kg";
    v[34] = "3/10 mt";
    v[64] = "Bella <vista> & pesci";
    v[86] = "ITALIA";
    return "\"" + key + "\"\t" + BuildRecordLine(v, 91, RecordLineForm::Quoted);
}

// Values[0] feeds row 79 of the record, 6 and 7 feed rows 3 and 4, and 125 feeds row 21. The tests
// give DiveLine the same key, so both sources name one diver.
XmlSummaryDiver Diver(const std::string& key = kRossiKey) {
    XmlSummaryDiver d;
    d.Values[0] = "RO1";
    d.Values[6] = "ROSSI";
    d.Values[7] = "MARIO";
    d.Values[125] = "40";
    d.BirthDate = "1970-05-31";
    d.DiverKey = key;
    return d;
}

// The first six texts land in rows 68 to 73 in this order; the golden test expects rows 74 to 77
// to be empty.
DayTexts Day() {
    return {"Barca", "Delfino", "Mare", "Ricreativo", "Turismo", "Computer", "", "", "", ""};
}

// The element names of rows 1 to 81 in Italian, as the data centre reads them.
const char* const kItalian[81] = {"Pelagor",
                                  "ID",
                                  "Cognome",
                                  "Nome",
                                  "DataNascita",
                                  "LocalitaNascita",
                                  "CodiceFiscale",
                                  "Indirizzo",
                                  "Cap",
                                  "CittaProvincia",
                                  "NazioneResidenza",
                                  "Telefono1",
                                  "Telefono2",
                                  "Fax",
                                  "EMail",
                                  "Professione",
                                  "AnnoPrimoBrevetto",
                                  "Didattica",
                                  "LivelloBrevetto",
                                  "EstremiBrevetto",
                                  "AbilitazioneMt",
                                  "CentroPelagor",
                                  "DataOraImmersione",
                                  "AzotoResiduoPrecedente",
                                  "IntervalloPrecedenteOreMin",
                                  "OraInizioOreMin",
                                  "OraFineOreMin",
                                  "DurataTotaleOreMin",
                                  "AzotoResiduo",
                                  "ProfonditaMassimaMt",
                                  "TempoDiFondoOreMin",
                                  "TemperaturaAriaC",
                                  "TemperaturaAcquaC",
                                  "PressioneInizialeBar",
                                  "PressioneFinaleBar",
                                  "VolumeBomboleLt",
                                  "VentilazioneLtMin",
                                  "MiscelaDiFondo",
                                  "PressioneParO2Bar",
                                  "MiscelaDeco",
                                  "Latitudine",
                                  "Longitudine",
                                  "DistanzaPortoMiglia",
                                  "AltezzaSlmMt",
                                  "BarometroMillibar",
                                  "PuntoImmersione",
                                  "PrimaSostaProfondaMt",
                                  "ProfonditaSostaSicurezzaMt",
                                  "DurataSostaSicurezzaMin",
                                  "TipoMuta",
                                  "ZavorraKg",
                                  "TipoAttrezzatura",
                                  "FonteGas",
                                  "VisibilitaMt",
                                  "Corrente",
                                  "Commento",
                                  "CompagnoGuida",
                                  "TipoImmersione",
                                  "ForzaVentoBeaufort",
                                  "AltezzaOndeMtDouglas",
                                  "ComputerSub",
                                  "FilesComputerSub",
                                  "Nazione",
                                  "Regione",
                                  "Provincia",
                                  "Comune",
                                  "Porto",
                                  "Posizione",
                                  "NomeImbarcazione",
                                  "Ambiente",
                                  "Programma",
                                  "Proposito",
                                  "Pianificazione",
                                  "TabelleUsate",
                                  "AttrezzatureNoleggiate",
                                  "ServiziRichiesti",
                                  "NoteAggiuntive",
                                  "FilesDoppler",
                                  "Operatore",
                                  "SubacqueoID",
                                  "Pelagor"};

class XmlSummary : public PelagorTest {};

// Takes what lies between the first > and the last </, so the line needs both tags. For <A>x</A>
// open is 2 and close is 4, which gives one character from index 3: x.
std::string ValueOf(const std::string& line) {
    const std::size_t open = line.find('>');
    const std::size_t close = line.rfind("</");
    return line.substr(open + 1, close - open - 1);
}

}  // namespace

TEST_F(XmlSummary, GoldenItalianRecord) {
    const std::vector<std::string> lines = XmlSummaryRecord(DiveLine(), Day(), Diver(), "a.wav b.wav ");
    ASSERT_EQ(lines.size(), 81U);
    EXPECT_EQ(lines[0], "<Pelagor>");
    EXPECT_EQ(lines[80], "</Pelagor>");
    // The identifier joins date and start time with T, adds seconds 00, then a zero position, as
    // the dive sets no coordinates, and last the diver key.
    EXPECT_EQ(lines[1], "<ID>2015-06-01T10:30:00 00 00,00 N 000 00,00 E ROSSI MARIO 1970-05-31</ID>");
    // Index k stands for row k + 1. Entries left empty are a check too: a row without a value must
    // still be written as an empty element.
    std::vector<std::string> values(81);
    values[2] = "ROSSI";
    values[3] = "MARIO";
    values[4] = "1970-05-31";
    values[20] = "40";
    values[22] = "01/06/2015";
    values[25] = "10:30";
    values[29] = " 18,0";
    values[37] = "EAN28";
    values[50] = "12";
    values[53] = "da 3 a 10";
    // < becomes "meno di ", > becomes "piu' di " and & becomes e. The blank that followed > in the
    // source comes after the one in the replacement, hence two blanks before e.
    values[55] = "Bella meno di vistapiu' di  e pesci";
    values[62] = "ITALIA";
    const std::vector<std::string> day = {"Barca", "Delfino", "Mare", "Ricreativo", "Turismo", "Computer"};
    for (std::size_t k = 0; k < day.size(); ++k)
        values[67 + k] = day[k];
    values[77] = "a.wav b.wav ";
    values[78] = "RO1";
    values[79] = kRossiKey;
    // Rows 1, 2 and 81 are checked above; the first and last are a single tag without a value. The
    // message counts rows from 1.
    for (std::size_t row = 2; row < 80; ++row)
        EXPECT_EQ(lines[row], "<" + std::string(kItalian[row]) + ">" + values[row] + "</" + kItalian[row] + ">")
            << row + 1;
}

// Element names must match letter for letter, AbilitationMt, BarometherMillibar and
// PressionInizialeBar included. Rows 11 and 63 share one name in both languages, so a row is known
// by its position, not by its name.
TEST_F(XmlSummary, EnglishAndFrenchNamesKeepTheirSpellings) {
    const struct {
        int language;
        std::vector<std::pair<int, const char*>> rows;
    } cases[] = {
        {1,
         {{1, "DivesGen"},
          {11, "Country"},
          {63, "Country"},
          {21, "AbilitationMt"},
          {45, "BarometherMillibar"},
          {34, "StartPressureBar"},
          {81, "DivesGen"},
          {54, "VisibilityMt"}}},
        {2,
         {{1, "Plongees"},
          {11, "Pays"},
          {63, "Pays"},
          {34, "PressionInizialeBar"},
          {47, "PremierPalierProfond"},
          {72, "Theme"},
          {80, "PlongeurID"}}},
    };
    for (const auto& c : cases) {
        // XmlSummaryRecord has no language argument and follows the shared state, so this must
        // come before the call.
        shared::State().Language.LanguageIndex = c.language;
        const std::vector<std::string> lines = XmlSummaryRecord(DiveLine(), Day(), Diver(), "");
        ASSERT_EQ(lines.size(), 81U);
        for (const auto& [row, name] : c.rows) {
            const std::string& line = lines[static_cast<std::size_t>(row - 1)];
            if (row == 1) {
                EXPECT_EQ(line, "<" + std::string(name) + ">");
            } else if (row == 81) {
                EXPECT_EQ(line, "</" + std::string(name) + ">");
            } else {
                EXPECT_EQ(line.substr(0, line.find('>') + 1), "<" + std::string(name) + ">") << row;
                EXPECT_EQ(line.substr(line.rfind("</")), "</" + std::string(name) + ">") << row;
            }
        }
        // Index 53 is row 54, the visibility: the words around 3 and 10 follow the language too.
        EXPECT_EQ(ValueOf(lines[53]), c.language == 1 ? "from 3 to 10" : "de 3 a' 10");
    }
}

TEST_F(XmlSummary, WeightAndVisibilityCutsAndFieldsWithoutQuotes) {
    // The first and last characters of a field are cut whether or not they are quotes: abc gives
    // b, and a bare pair of quotes gives an empty text.
    std::vector<std::string> fields = XmlSummaryFields("\"K\"\t\"\"\tabc\t\"12 kg\"");
    EXPECT_EQ(fields, (std::vector<std::string>{"K", "", "b", "12 kg"}));
    RecordValues v{};
    // There is no unit to cut here and no slash to split below: 12 stays as it is, and 10 mt
    // becomes 10 without the words of a range.
    v[31] = "12";
    v[34] = "10 mt";
    const std::vector<std::string> lines = XmlSummaryRecord(
        "\"" + kRossiKey + "\"\t" + BuildRecordLine(v, 91, RecordLineForm::Quoted), Day(), Diver(), "");
    EXPECT_EQ(lines[50], "<ZavorraKg>12</ZavorraKg>");
    EXPECT_EQ(lines[53], "<VisibilitaMt>10</VisibilitaMt>");
}

TEST_F(XmlSummary, AKeyWithAnAmpersandIsEscapedInTheIdentifierOnly) {
    const std::string key = "R&D <X> 1970-05-31";
    const std::vector<std::string> lines = XmlSummaryRecord(DiveLine(key), Day(), Diver(key), "");
    // Entities give back the key's own characters when the XML is read. Row 80 uses the words
    // instead, so R&D turns into ReD there.
    EXPECT_EQ(lines[1], "<ID>2015-06-01T10:30:00 00 00,00 N 000 00,00 E R&amp;D &lt;X&gt; 1970-05-31</ID>");
    EXPECT_EQ(lines[79], "<SubacqueoID>ReD meno di Xpiu' di  1970-05-31</SubacqueoID>");
}

TEST_F(XmlSummary, TwoDiversAppendThreeRecordsDopplerOnlyInEachDiversFirst) {
    const std::string file = WriteText(Scratch("Riepilogo dati delle immersioni xml.txt"), "");
    // Two dive lines go with two day texts. The Doppler text goes into the first record of a call
    // and leaves that row empty in the next.
    ASSERT_TRUE(AppendXmlSummary(file, {DiveLine(), DiveLine()}, {Day(), Day()}, Diver(), "a.wav "));
    const std::string other = "VERDI LUCA 1980-01-01";
    ASSERT_TRUE(AppendXmlSummary(file, {DiveLine(other)}, {Day()}, Diver(other), "b.wav "));
    vcl::TStringList l;
    l.LoadFromFile(file);
    // Three records of 81 lines. Record r, counted from 0, starts at 81 * r, so its Doppler row is
    // at 81 * r + 77: 77, 158 and 239.
    ASSERT_EQ(l.Count(), 243);
    EXPECT_EQ(l[77], "<FilesDoppler>a.wav </FilesDoppler>");
    EXPECT_EQ(l[81 + 77], "<FilesDoppler></FilesDoppler>");
    EXPECT_EQ(l[162 + 77], "<FilesDoppler>b.wav </FilesDoppler>");
    EXPECT_EQ(l[162 + 79], "<SubacqueoID>VERDI LUCA 1980-01-01</SubacqueoID>");
    EXPECT_EQ(ReadText(file).substr(0, 11), "<Pelagor>\r\n");
    // A missing file is not created.
    EXPECT_TRUE(AppendXmlSummary(Scratch("none.txt"), {DiveLine()}, {Day()}, Diver(), ""));
    // The call above still returns true, so a missing file does not count as a failure.
    EXPECT_FALSE(vcl::FileExists(Scratch("none.txt")));
}

TEST_F(XmlSummary, RecordsWrappedInARootParse) {
    const std::string key = "R&D <X> 1970-05-31";
    // An XML document has one root element, while the summary is a row of records; without a
    // wrapper the reader would report an error at the second one.
    std::string text = "<dataroot>";
    for (const std::string& line : XmlSummaryRecord(DiveLine(key), Day(), Diver(key), "a@b.wav "))
        text += line + "\n";
    for (const std::string& line : XmlSummaryRecord(DiveLine(), Day(), Diver(), ""))
        text += line + "\n";
    text += "</dataroot>";
    QXmlStreamReader reader(vcl::ToQString(text));
    int records = 0;
    while (!reader.atEnd()) {
        // Start elements alone are counted, because the end tag has the same name and would double
        // the number.
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QStringLiteral("Pelagor"))
            ++records;
    }
    // The loop also stops on an error, as atEnd is then true, so this check tells a full read from
    // a broken one.
    EXPECT_FALSE(reader.hasError()) << vcl::FromQString(reader.errorString());
    EXPECT_EQ(records, 2);
}
