// The gas a dive was breathed with, on every import road: each file is imported through File-Open and the
// program's own readers, stored as a profile and reopened, and the stored profile is read back: the mixture its
// report says the dive began with ("iniziata con ...") and the nitrogen fraction the computation used at every
// sample. The expected figures are the gas table's rows (air 0.78, nitrox n 1 - n/100, oxygen 0.001, heliox 0)
// or the file's own numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "MainWindowFixture.h"
#include "import/MemoryLogRecord.h"
#include "import/windows/SelectForm.h"
#include "profile/GfsFixtures.h"
#include "profile/computation/Immersione.h"
#include "profile/files/GfsFile.h"
#include "profile/windows/ChildWin.h"
#include "profile/windows/tracing/ComputerForm1.h"
#include "vcl/Charset.h"
#include "vcl/Clipping.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;
using namespace app;

namespace {

const std::string kData = std::string(PELAGOR_TEST_DATA_DIR) + "/import/";
const std::string kDone = "the walk of the import is over";

// "m:ss" in 8 characters, a depth in 7 and a temperature in 6, as a SmartTrak text has them.
std::string SmartTrakLine(int seconds, double depth, const std::string& gas) {
    char line[64];
    std::snprintf(line, sizeof line, "%5d:%02d,%7.2f,  20,0,       ", seconds / 60, seconds % 60, depth);
    std::string text = line;
    for (char& c : text)
        if (c == '.')
            c = ',';
    return text + gas + "\r\n";
}

// A SmartTrak text of 4-second lines (the interval of a text whose header names the temperature) along (minutes,
// depth) corners, every line naming `gas`.
std::string SmartTrakText(const std::vector<std::pair<float, float>>& corners, const std::string& gas) {
    std::string text =
        "Tempo d'immersione,m,\xB0"
        "C\r\n";
    const std::vector<float> depths = gfsfixtures::Strokes(corners, 4);
    for (std::size_t i = 0; i < depths.size(); ++i)
        text += SmartTrakLine(static_cast<int>(i) * 4, depths[i], gas);
    return text;
}

// A 12 m dive of 10 minutes.
const std::vector<std::pair<float, float>> kShallowDive = {{0, 0}, {1, 12}, {10, 12}, {11, 0}};

// The program's own XML record of the second dive of two_dives.xml, named `mixture`, with the inert share `inert`
// (none when empty) and without its per-sample gas arrays; `whole` gives it the air's weight and the tank sensor's
// range too, which that record takes from the first.
std::string OwnXml(const std::string& mixture, const std::string& inert, bool whole = false) {
    const std::string tank = whole ? "<Specific_weight_of_air_gram_on_normal_liter>1.2584704"
                                     "</Specific_weight_of_air_gram_on_normal_liter>\r\n"
                                     "<Maximum_value_in_output_of_the_sensor_pressure_in_bottles>10000"
                                     "</Maximum_value_in_output_of_the_sensor_pressure_in_bottles>\r\n"
                                     "<Maximum_value_pressure_in_bottles_kilogram_on_square_centimeter>300"
                                     "</Maximum_value_pressure_in_bottles_kilogram_on_square_centimeter>\r\n"
                                   : "";
    const std::string inertShare =
        inert.empty() ? std::string()
                      : "<Percentage_in_volume_of_inert_gas>" + inert + "</Percentage_in_volume_of_inert_gas>\r\n";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<dataroot>\r\n<ZeviVaz>\r\n" + tank +
           "<Interval_between_samplings_seconds>10</Interval_between_samplings_seconds>\r\n"
           "<Number_of_samplings>2</Number_of_samplings>\r\n"
           "<Number_of_sensors>2</Number_of_sensors>\r\n"
           "<Specific_weight_of_water_kilogram_on_liter>1.000</Specific_weight_of_water_kilogram_on_liter>\r\n"
           "<Maximum_value_in_output_of_the_sensor_immersion_pressure>10000"
           "</Maximum_value_in_output_of_the_sensor_immersion_pressure>\r\n"
           "<Maximum_value_immersion_pressure_kilogram_on_square_centimeter>10"
           "</Maximum_value_immersion_pressure_kilogram_on_square_centimeter>\r\n" +
           inertShare +
           "<Values_of_the_samplings_of_sensor_immersion_pressure>  1033  2000"
           "</Values_of_the_samplings_of_sensor_immersion_pressure>\r\n"
           "<Date_and_hour>2016-04-01 08-05-00</Date_and_hour>\r\n"
           "<Name_of_the_gas_mixture>" +
           mixture +
           "</Name_of_the_gas_mixture>\r\n"
           "<Latitude_and_longitude>Lat 0  0  0.00 N-Lon  0  0  0.00 E</Latitude_and_longitude>\r\n"
           "</ZeviVaz>\r\n</dataroot>\r\n";
}

// A DL7 dive of five samples at `hour` (each its own stored profile), the first with the gas code `code`, the fourth
// with `switched` when given.
std::string Dl7File(const std::string& code, const std::string& hour, const std::string& switched = {}) {
    return "FSH|^~\\&{}|PLGw01^MARw22^B|ZXL|20160201123000+0100^S|\r\n"
           "ZRH|^~\\&{}|Computer||MFWG|ThM|C|bar|L|\r\n"
           "ZPD|7^^^^1|||||||19800101||2|150^1|70^1|\r\n"
           "ZDH|1|1|I|Q10S|20160201" +
           hour +
           "0000||12|||\r\nZDP{\r\n"
           "|0.00|1|" +
           code + "|\r\n|0.17|10|\r\n|0.33|20|\r\n|0.50|10|" + switched + (switched.empty() ? "" : "|") +
           "\r\n|0.67|1|\r\nZDP}\r\n"
           "ZDT|1|1|20|20160201" +
           hour + "0040|18|150|\r\n";
}

// A strokes file of the designer: down to 20 m, 5 minutes there, up, every stroke breathing `gas`.
std::string StrokesXml(const std::string& gas) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<dataroot>\r\n";
    const char* strokes[][4] = {{"1", "10", "2", "20"}, {"2", "0", "5", "20"}, {"3", "-10", "2", "0"}};
    for (const auto& s : strokes)
        text += std::string("<Stroke_of_the_dive>\r\n<n>") + s[0] + "</n>\r\n<Speed_mt_min>" + s[1] +
                "</Speed_mt_min>\r\n<Time_minutes>" + s[2] + "</Time_minutes>\r\n<Depth_meters>" + s[3] +
                "</Depth_meters>\r\n<Gas_breathed>" + gas + "</Gas_breathed>\r\n</Stroke_of_the_dive>\r\n";
    return text + "</dataroot>\r\n";
}

// A dive computer's CSV export of one dive (its line of 45 columns, "Oxygen Percent" the 43rd, `oxygen`) and its
// profile file of four 20-second segments.
std::string CsvExportLine(const std::string& oxygen, const std::string& date = "\"2016-01-31\"",
                          const std::string& time = "\"10:30:00\"") {
    std::vector<std::string> fields(45);
    fields[0] = "11", fields[1] = "\"Dive 7\"", fields[2] = date, fields[3] = time;
    fields[4] = "1", fields[5] = "7", fields[6] = "100", fields[7] = "3600", fields[8] = "18", fields[9] = "9";
    fields[13] = "20", fields[29] = "12", fields[32] = "200", fields[33] = "50", fields[34] = "0", fields[35] = "1";
    fields[41] = "0", fields[42] = oxygen, fields[43] = "0", fields[44] = "0";
    std::string line;
    for (const std::string& field : fields)
        line += field + ",";
    line.pop_back();
    return line + "\r\n";
}
// A dive computer's memory log of one 12 m dive of 20-second samples, its gas given by the record's gas bits.
std::string MemoryLog(int gas) {
    logtest::LogRecord dive;
    dive.Gas = gas;
    std::vector<int> depths;  // in 10/64 m
    for (int s = 0; s < 33; ++s)
        depths.push_back(s < 3 ? 26 * s : s < 30 ? 77 : 26 * (32 - s));
    dive.Profile = logtest::ProfileBlock(22, 1, depths);
    return std::string(6, '\0') + logtest::Word(1) + std::string(4, '\0') + dive.Bytes() + std::string(2, '\0');
}

const std::string kCsvExportProfile = "11,1,3.5,0\r\n11,2,12.5,0\r\n11,3,6,0\r\n11,4,0,0\r\n";

const std::string kNoGas =
    "Il file non indica la miscela respirata: l'immersione \xE8 calcolata ed indicata come fatta ad aria.";

const std::string kNoNitrogen =
    "La miscela respirata non contiene azoto: la massima profondit\xE0 narcotica non si "
    "applica ai campioni senza azoto.";

struct RoadCase {
    std::string what;
    std::string name, content;
    int item;
    std::string label;  // the Italian name the report gives
    float nitrogen;     // at every sample
    std::string told;   // what the import says of a file without a gas it reads (nothing when empty)
    std::string companion = {}, companionContent = {};
    // When not 0, the sample whose line switches to the gas of nitrogen `switched`: the samples after it breathe it.
    int switchedAt = 0;
    float switched = 0;
    // A text a line of the report holds (nothing when empty).
    std::string reported = {};
};

// A case as the test's name and failures show it: what it tries, not the file's bytes.
void PrintTo(const RoadCase& c, std::ostream* out) {
    *out << c.what;
}

class ImportedGas : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Start(Language());
        ShowFrame();
    }
    // The language the user chose at the first start.
    virtual int Language() const { return 0; }

    // Every dialog of the import answered as a user who takes the list's item `item` and stores the dive under
    // `stored`; the message boxes' texts are kept. The answer queues the next one, up to kDone.
    void Respond(int item, const std::string& stored, const std::string& stem) {
        vcl::modal::Script([this, item, stored, stem](vcl::ModalRequest& r) {
            if (r.text == kDone)
                return static_cast<int>(vcl::mrOk);
            Respond(item, stored, stem);
            if (imports::SelectForm && r.subject == imports::SelectForm) {
                imports::SelectForm->ListBox.SetItemIndex(item);
                return static_cast<int>(vcl::mrOk);
            }
            if (auto* save = dynamic_cast<vcl::TSaveDialog*>(r.subject)) {
                // The strokes' SmartTrak text is offered the strokes file's name: kept, beside the profile.
                const std::string offered = save->FileName;
                offeredNames.push_back(offered);
                save->FileName = offered == stem ? vcl::ExtractFilePath(stored) + offered + ".txt" : stored;
                return static_cast<int>(vcl::mrOk);
            }
            if (r.kind == vcl::ModalKind::MessageBox)
                boxes.push_back(r.text);
            return static_cast<int>(vcl::mrOk);
        });
    }

    // The file imported through File-Open, stored and reopened: the reopened profile.
    Immersione* Import(const std::string& name, const std::string& content, int item = 0,
                       const std::string& companion = {}, const std::string& companionContent = {}) {
        const std::string folder = Scratch("dives");
        vcl::ForceDirectories(folder);
        const std::string file = WriteText(folder + "/" + name, content);
        if (!companion.empty())
            WriteText(folder + "/" + companion, companionContent);
        const std::string stored = folder + "/stored " + std::to_string(++imports_) + ".gfs";
        boxes.clear();
        offeredNames.clear();
        const int open = MainForm->MDIChildCount();
        Respond(item, stored, vcl::ChangeFileExt(name, ""));
        MainForm->OpenDialog.FileName = file;
        MainForm->FileOpen1Execute(nullptr);
        vcl::ShowMessage(kDone);
        EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
        if (MainForm->MDIChildCount() != open + 1) {
            ADD_FAILURE() << name << " opened no profile; boxes: " << ::testing::PrintToString(boxes);
            return nullptr;
        }
        auto* child = dynamic_cast<TMDIChild*>(MainForm->MDIChildren(MainForm->MDIChildCount() - 1));
        return child ? child->Profile.get() : nullptr;
    }

    // The mixture the report says the dive began with.
    static std::string BegunWith(const Immersione& doc) {
        for (const std::string& line : doc.ReportLines)
            for (const std::string begun : {" iniziata con ", " begun with ",
                                            " commenc\xE9"
                                            "e avec "}) {
                const std::size_t at = line.find(begun);
                if (at == std::string::npos)
                    continue;
                const std::size_t from = at + begun.size(), end = line.find(',', from);
                return line.substr(from, end == std::string::npos ? std::string::npos : end - from);
            }
        return "<no opening line>";
    }

    // The marine computer's XML: the fixture with its mixture's oxygen share set to `percent` (none when empty).
    static std::string MarineXml(const std::string& fixture, const std::string& percent) {
        std::string text = ReadText(kData + "xml/" + fixture);
        const std::size_t at = text.find("<MIX_NITROX>");
        if (at != std::string::npos) {
            const std::size_t end = text.find("</MIX_NITROX>", at);
            text.replace(at, end + 13 - at,
                         percent.empty() ? std::string() : "<MIX_NITROX>" + percent + "</MIX_NITROX>");
        }
        return text;
    }

    // The logbook fixture with `from` replaced by `to`.
    static std::string Logbook(const std::string& from, const std::string& to) {
        std::string text = ReadText(kData + "divelog/logbook.csv");
        if (!from.empty())
            text.replace(text.find(from), from.size(), to);
        return text;
    }

    // The file imported as a user does, then its label, its nitrogen at every sample and what the import said; the
    // reopened profile, or none where the import opened none.
    Immersione* ImportAndCheck(const RoadCase& c) {
        SCOPED_TRACE(c.what);
        Immersione* doc = Import(c.name, c.content, c.item, c.companion, c.companionContent);
        if (!doc)
            return nullptr;
        EXPECT_EQ(BegunWith(*doc), c.label);
        const int n = doc->Record.Number_of_samplings;
        if (n <= 1) {
            ADD_FAILURE() << "the stored profile has " << n << " samples";
            return doc;
        }
        for (int s = 0; s < n; ++s)
            if (c.switchedAt == 0 || s != c.switchedAt) {
                EXPECT_NEAR(doc->NitrogenFraction(s), c.switchedAt > 0 && s > c.switchedAt ? c.switched : c.nitrogen,
                            1e-6)
                    << "sample " << s << " at " << doc->SampleDepth[s] << " m";
            }
        // Only a gas without nitrogen is said to have none (the roads that lost it said so of a nitrox).
        const auto nitrogenless = std::count(boxes.begin(), boxes.end(), kNoNitrogen);
        if (c.nitrogen > 0 && (c.switchedAt == 0 || c.switched > 0))
            EXPECT_EQ(nitrogenless, 0) << ::testing::PrintToString(boxes);
        else
            EXPECT_GE(nitrogenless, 1) << ::testing::PrintToString(boxes);
        // Told once, for the dive imported, and only where the file gives no gas.
        for (const std::string& notice : {kNoGas, c.told})
            if (!notice.empty())
                EXPECT_EQ(std::count(boxes.begin(), boxes.end(), notice), notice == c.told ? 1 : 0)
                    << ::testing::PrintToString(boxes);
        if (!c.reported.empty())
            EXPECT_TRUE(
                std::any_of(std::begin(doc->ReportLines), std::end(doc->ReportLines),
                            [&c](const std::string& line) { return line.find(c.reported) != std::string::npos; }))
                << c.reported;
        return doc;
    }

    std::vector<std::string> boxes;
    std::vector<std::string> offeredNames;  // the names the save dialog offered
    int imports_ = 0;
};

}  // namespace

TEST_F(ImportedGas, EveryRoadComputesTheGasItLabels) {
    const float air = 0.78f, nn32 = 1 - 0.32f, nn36 = 1 - 0.36f, oxygen = 0.001f;
    const std::vector<RoadCase> cases = {
        {"SmartTrak, a name",
         "SmartTrak 2016-02-01 10-00-00.txt",
         SmartTrakText(kShallowDive, "EAN32 12,00 lt"),
         0,
         "NN32",
         nn32,
         {}},
        {"SmartTrak, oxygen only",
         "SmartTrak 2016-02-01 11-00-00.txt",
         SmartTrakText(kShallowDive, "32,00%O2 12,00 lt"),
         0,
         "NN32",
         nn32,
         {}},
        {"SmartTrak, both shares",
         "SmartTrak 2016-02-01 12-00-00.txt",
         SmartTrakText(kShallowDive, "32,00%O2 68,00%N2"),
         0,
         "NN32",
         nn32,
         {}},
        {"SmartTrak, nothing readable", "SmartTrak 2016-02-01 13-00-00.txt", SmartTrakText(kShallowDive, "Miscela"), 0,
         "Aria", air, kNoGas},
        {"own XML, Air without arrays", "two_dives.xml", ReadText(kData + "xml/two_dives.xml"), 1, "Aria", 0.64f, {}},
        {"own XML, NN32 without arrays", "nn32.xml", OwnXml("NN32", "68,00"), 0, "NN32", 0.68f, {}},
        {"marine XML (model), 32", "model32.xml", MarineXml("mares_model.xml", "32"), 0, "NN32", nn32, {}},
        {"marine XML (model), 36", "model36.xml", MarineXml("mares_model.xml", "36"), 0, "NN36", nn36, {}},
        {"marine XML (model), none", "model.xml", MarineXml("mares_model.xml", ""), 0, "Aria", air, kNoGas},
        {"marine XML (2.2), 36", "v22.xml", MarineXml("mares_v22.xml", "36"), 1, "NN36", nn36, {}},
        {"CSV logbook, FO2 100", "logbook.csv", Logbook("FO2(%),21,", "FO2(%),100,"), 0, "Ossigeno", oxygen, {}},
        {"CSV logbook, FO2 21", "logbook21.csv", Logbook("", ""), 0, "Aria", air, {}},
        {"CSV logbook, FO2 50", "logbook50.csv", Logbook("FO2(%),21,", "FO2(%),50,"), 0, "EAN50", 0.50f, {}},
        {"CSV logbook, FO2Mix1 32", "logbook2.csv", Logbook("", ""), 1, "NN32", nn32, {}},
        {"CSV export, 32",
         "Export32.CSV",
         CsvExportLine("32"),
         0,
         "NN32",
         nn32,
         {},
         "Export32$PRO.CSV",
         kCsvExportProfile},
        {"CSV export, 36",
         "Export36.CSV",
         CsvExportLine("36"),
         0,
         "NN36",
         nn36,
         {},
         "Export36$PRO.CSV",
         kCsvExportProfile},
        {"CSV export, none", "Export.CSV", CsvExportLine(""), 0, "Aria", air, kNoGas, "Export$PRO.CSV",
         kCsvExportProfile},
        // The log's gas bits: air, and "Nitrox" with no oxygen share (the log gives none) computed and named air.
        {"memory log, air", "Air.log", MemoryLog(0x00), 0, "Aria", air, {}},
        {"memory log, nitrox", "Nitrox.log", MemoryLog(0x01), 0, "Aria", air,
         "Il file indica la miscela \"Nitrox\" senza la sua composizione: l'immersione \xE8 calcolata ed indicata "
         "come fatta ad aria."},
        {"DL7 heliox", "heliox.zxl", Dl7File("3.", "10"), 0, "Heliox", 0, {}},
        {"DL7 heliox 20/80", "heliox2080.zxl", Dl7File("3.200800", "11"), 0, "Heliox", 0, {}},
        {"DL7 nitrox", "nitrox.zxl", Dl7File("2.32", "12"), 0, "NN32", nn32, {}},
        {"DL7 oxygen", "oxygen.zxl", Dl7File("2.100", "13"), 0, "Ossigeno", oxygen, {}},
        // The codes read right before, kept so, and a switch of gas within the dive.
        {"DL7 air", "air.zxl", Dl7File("1.21", "14"), 0, "Aria", air, {}},
        {"DL7 nitrox 21", "nitrox21.zxl", Dl7File("2.21", "15"), 0, "EAN21", 0.79f, {}},
        {"DL7 nitrox 36", "nitrox36.zxl", Dl7File("2.36", "16"), 0, "NN36", nn36, {}},
        {"DL7 nitrox 40", "nitrox40.zxl", Dl7File("2.40", "17"), 0, "EAN40", 0.60f, {}},
        {"DL7 oxygen code", "oxygen99.zxl", Dl7File("1.99", "18"), 0, "Ossigeno", oxygen, {}},
        {"DL7 trimix 18/45", "trimix.zxl", Dl7File("6.180370", "19"), 0, "Trimix", 0.37f, {}},
        {"DL7 air to NN36", "switch.zxl", Dl7File("1.21", "20", "2.36"), 0, "Aria", air, {}, {}, {}, 3, nn36},
        {"strokes, NN32", "SmartTrak 2016-03-01 10-00-00.xml", StrokesXml("NN32"), 0, "NN32", nn32, {}},
        {"strokes, a description",
         "SmartTrak 2016-03-01 11-00-00.xml",
         StrokesXml("EAN32 12,00 lt"),
         0,
         "NN32",
         nn32,
         {}},
        {"strokes, the fixture's words",
         "SmartTrak 2016-03-01 12-00-00.xml",
         StrokesXml("Nitrox &amp; 32"),
         0,
         "NN32",
         nn32,
         {}},
        {"strokes, oxygen in French",
         "SmartTrak 2016-03-01 13-00-00.xml",
         StrokesXml("Oxyg\xC3\xA8ne 99,90%O2 0,10%N2 12,00 lt"),
         0,
         "Ossigeno",
         oxygen,
         {}},
    };
    // The cases in their order, then again the other way round in the same program, each after other files than the
    // first time: an import reads its own file alone, so both store the same record.
    std::vector<std::vector<char>> stored(cases.size());
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const std::size_t k = pass == 0 ? i : cases.size() - 1 - i;
            SCOPED_TRACE(pass == 0 ? "after the cases before it" : "after those after it");
            const Immersione* doc = ImportAndCheck(cases[k]);
            if (!doc)
                continue;
            const char* bytes = reinterpret_cast<const char*>(&doc->Record);
            if (pass == 0)
                stored[k].assign(bytes, bytes + sizeof doc->Record);
            else
                EXPECT_TRUE(std::equal(stored[k].begin(), stored[k].end(), bytes, bytes + sizeof doc->Record))
                    << "the stored record differs from the one imported after other files";
        }
}

// The ways files spell a gas, on every road that carries a gas text: spaced, glued, in any case, decimal, three
// digits, trimix and heliox by their shares, a share below 1 in a percentage field, and what no reader reads. Each
// file is imported in a program started afresh (a test of its own). The expected nitrogen is 1 - the oxygen (and
// helium) the text gives, air's 0.78 or oxygen's 0.001 from the table.
class ImportedGasText : public ImportedGas, public ::testing::WithParamInterface<RoadCase> {
public:
    static std::vector<RoadCase> Cases();
};

std::vector<RoadCase> ImportedGasText::Cases() {
    const float air = 0.78f, nn32 = 1 - 0.32f, oxygen = 0.001f, decimal = 1 - 0.325f;
    const std::string nitroxSaid =
        "Il file indica la miscela \"Nitrox\" senza la sua composizione: l'immersione \xE8 calcolata ed indicata "
        "come fatta ad aria.";
    auto smartTrak = [n = 0](const std::string& gas) mutable {
        return std::pair{"SmartTrak 2017-02-01 1" + std::to_string(n++) + "-00-00.txt",
                         SmartTrakText(kShallowDive, gas)};
    };
    auto strokes = [n = 0](const std::string& gas) mutable {
        return std::pair{"SmartTrak 2017-03-01 1" + std::to_string(n++) + "-00-00.xml", StrokesXml(gas)};
    };
    std::vector<RoadCase> cases;
    for (const auto& [gas, label, nitrogen, told] :
         std::vector<std::tuple<std::string, std::string, float, std::string>>{
             {"EAN 32 12,00 lt", "NN32", nn32, ""},
             {"EANx32 12,00 lt", "NN32", nn32, ""},
             {"ean 36", "NN36", 1 - 0.36f, ""},
             {"EAN 32% 12,00 lt", "NN32", nn32, ""},
             {"Nitrox 32,5% 12,00 lt", "EAN33", decimal, ""},
             {"EAN100", "Ossigeno", oxygen, ""},
             {"100,00%O2 7,00 lt", "Ossigeno", 0, ""},
             {"100.00%O2 7.00 lt", "Ossigeno", 0, ""},
             {"Trimix 21/35 12,00 lt", "Trimix", 0.44f, ""},
             {"Heliox 21/79 12,00 lt", "Heliox", 0, ""},
             {"AIR 12,00 lt", "Aria", air, ""},
             {"aria 12,00 lt", "Aria", air, ""},
             {"EAN 150 12,00 lt", "Aria", air, kNoGas},
         }) {
        const auto [name, content] = smartTrak(gas);
        cases.push_back({"SmartTrak " + gas, name, content, 0, label, nitrogen, told});
    }
    for (const auto& [gas, label, nitrogen] : std::vector<std::tuple<std::string, std::string, float>>{
             {"EAN 32", "NN32", nn32},
             {"Nitrox 32,5%", "EAN33", decimal},
             {"EAN100", "Ossigeno", oxygen},
             {"Trimix 21/35", "Trimix", 0.44f},
             {"Heliox 21/79", "Heliox", 0},
         }) {
        const auto [name, content] = strokes(gas);
        cases.push_back({"strokes " + gas, name, content, 0, label, nitrogen, {}});
    }
    const std::vector<RoadCase> others = {
        // The own XML: a mixture named so is its mixture, labelled in the user's language.
        {"own XML, EAN 32", "ean32.xml", OwnXml("EAN 32", "", true), 0, "NN32", nn32, {}},
        {"own XML, Nitrox 32,5", "nitrox325.xml", OwnXml("Nitrox 32,5", "", true), 0, "EAN33", decimal, {}},
        {"own XML, EAN100", "ean100.xml", OwnXml("EAN100", "", true), 0, "Ossigeno", oxygen, {}},
        {"own XML, Oxygène", "oxygene.xml", OwnXml("Oxyg\xC3\xA8ne", "", true), 0, "Ossigeno", oxygen, {}},
        {"own XML, TX21/35", "tx.xml", OwnXml("TX21/35", "", true), 0, "Trimix", 0.44f, {}},
        {"own XML, Heliox 21/79", "hx.xml", OwnXml("Heliox 21/79", "", true), 0, "Heliox", 0, {}},
        // The CSV logbook's FO2 is a percentage, a share below 1 read as one; an empty or unreadable one is told.
        {"CSV logbook, FO2 spaced", "logbook32.csv", Logbook("FO2(%),21,", "FO2(%), 32,"), 0, "NN32", nn32, {}},
        {"CSV logbook, FO2 0.32", "logbook032.csv", Logbook("FO2(%),21,", "FO2(%),0.32,"), 0, "NN32", nn32, {}},
        {"CSV logbook, FO2 empty", "logbookempty.csv", Logbook("FO2(%),21,", "FO2(%),,"), 0, "Aria", air, kNoGas},
        {"CSV logbook, FO2 unreadable", "logbookx.csv", Logbook("FO2(%),21,", "FO2(%),abc,"), 0, "Aria", air, kNoGas},
        // The dive computer's CSV export: its oxygen field with a blank, a "-", a share and three digits.
        {"CSV export, 32 and a blank",
         "ExportB.CSV",
         CsvExportLine("32 "),
         0,
         "NN32",
         nn32,
         {},
         "ExportB$PRO.CSV",
         kCsvExportProfile},
        {"CSV export, -", "ExportM.CSV", CsvExportLine("-"), 0, "Aria", air, kNoGas, "ExportM$PRO.CSV",
         kCsvExportProfile},
        {"CSV export, 0.32",
         "ExportS.CSV",
         CsvExportLine("0.32"),
         0,
         "NN32",
         nn32,
         {},
         "ExportS$PRO.CSV",
         kCsvExportProfile},
        {"CSV export, 32.5",
         "ExportD.CSV",
         CsvExportLine("32.5"),
         0,
         "EAN33",
         decimal,
         {},
         "ExportD$PRO.CSV",
         kCsvExportProfile},
        {"CSV export, 100",
         "ExportO.CSV",
         CsvExportLine("100"),
         0,
         "Ossigeno",
         0,
         {},
         "ExportO$PRO.CSV",
         kCsvExportProfile},
        // The marine computer's MIX_NITROX: a share below 1, a decimal and three digits.
        {"marine XML, 0.32", "model032.xml", MarineXml("mares_model.xml", "0.32"), 0, "NN32", nn32, {}},
        {"marine XML, 32.5", "model325.xml", MarineXml("mares_model.xml", "32.5"), 0, "EAN33", decimal, {}},
        {"marine XML, 100", "model100.xml", MarineXml("mares_model.xml", "100"), 0, "Ossigeno", 0, {}},
        // DL7: a code no rule reads, first or as a switch, is air and told; no code at all is air by the format.
        {"DL7 X", "x.zxl", Dl7File("X", "10"), 0, "Aria", air, kNoGas},
        {"DL7 NN36 to X", "switchx.zxl", Dl7File("2.36", "11", "X"), 0, "NN36", 1 - 0.36f, kNoGas, {}, {}, 3, air},
        {"DL7 no code", "none.zxl", Dl7File("", "12"), 0, "Aria", air, {}},
        {"DL7 heliox 20/80",
         "heliox2080.zxl",
         Dl7File("3.200800", "13"),
         0,
         "Heliox",
         0,
         {},
         {},
         {},
         0,
         0,
         "contenenti Heliox (20.00%O2 80.00%He)"},
        // The memory log gives a word without its share.
        {"memory log, nitrox", "Nitrox.log", MemoryLog(0x01), 0, "Aria", air, nitroxSaid},
    };
    cases.insert(cases.end(), others.begin(), others.end());
    return cases;
}

TEST_P(ImportedGasText, EveryRoadReadsItAsADiverDoes) {
    ImportAndCheck(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Spellings, ImportedGasText, ::testing::ValuesIn(ImportedGasText::Cases()),
                         [](const ::testing::TestParamInfo<RoadCase>& info) {
                             std::string name = std::to_string(info.index) + "_";
                             for (unsigned char c : info.param.what)
                                 name += vcl::IsAsciiLetter(c) || vcl::IsDigit(c) ? static_cast<char>(c) : '_';
                             return name;
                         });

// A 40 m dive of 24 minutes given as "32,00%O2" is computed on NN32: it needs stops, as the same dive on air does
// (method Bh16: 9 m 1', 6 m 4', 3 m 10' at the end of the bottom), and none longer or deeper than air's.
TEST_F(ImportedGas, AFortyMetreNitroxDiveGivenByItsOxygenShareNeedsItsStops) {
    const std::vector<std::pair<float, float>> deep = {{0, 0}, {2, 40}, {24, 40}, {28, 0}};
    constexpr int kBh16 = 9;
    const Immersione* air = Import("SmartTrak 2016-05-01 10-00-00.txt", SmartTrakText(deep, "Aria 12,00 lt"));
    ASSERT_NE(air, nullptr);
    ASSERT_EQ(BegunWith(*air), "Aria");
    const int end = 24 * 60 / air->Record.Interval_between_samplings_seconds;
    ASSERT_NEAR(air->SampleDepth[end], 40, 0.01);
    ASSERT_EQ(air->MethodDeepestStop[kBh16][end], 3);
    const int airMinutes[] = {0, 10, 4, 1};  // by level, 3 m a level
    for (int level = 1; level <= 3; ++level)
        EXPECT_EQ(std::lround(air->StopTime[kBh16][end][level] / 60), airMinutes[level]) << level;

    const Immersione* nitrox = Import("SmartTrak 2016-05-01 12-00-00.txt", SmartTrakText(deep, "32,00%O2 12,00 lt"));
    ASSERT_NE(nitrox, nullptr);
    EXPECT_EQ(BegunWith(*nitrox), "NN32");
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), kNoNitrogen), 0) << ::testing::PrintToString(boxes);
    ASSERT_EQ(nitrox->Record.Number_of_samplings, air->Record.Number_of_samplings);
    const int deepest = nitrox->MethodDeepestStop[kBh16][end];
    EXPECT_GE(deepest, 1);
    EXPECT_LE(deepest, 3);
    float nitroxTotal = 0, airTotal = 0;
    for (int level = 1; level <= 3; ++level) {
        EXPECT_LE(nitrox->StopTime[kBh16][end][level], air->StopTime[kBh16][end][level]) << level;
        nitroxTotal += nitrox->StopTime[kBh16][end][level];
        airTotal += air->StopTime[kBh16][end][level];
    }
    EXPECT_GT(nitroxTotal, 0);
    EXPECT_LT(nitroxTotal, airTotal);
}

// A marine computer's dive (20-second samples) that stops at 6 m and ends with its last samples at the surface: the
// report writes the stop at 6 m and none at the surface, and the dive's times on a line of their own.
TEST_F(ImportedGas, AMarineDiveEndingAtTheSurfaceHasNoStopThere) {
    std::vector<float> depths = {0, 3, 6, 9, 12, 15, 18};
    depths.insert(depths.end(), 30, 18.0f);
    for (float d : {15.0f, 12.0f, 9.0f, 6.0f})
        depths.push_back(d);
    depths.insert(depths.end(), 9, 6.0f);
    for (float d : {3.0f, 0.0f, 0.0f, 0.0f})
        depths.push_back(d);
    std::string samples;
    for (float d : depths)
        samples += vcl::Sprintf("%04d00", static_cast<int>(d * 10));
    const Immersione* doc =
        Import("surfacing.xml",
               "<?xml version=\"1.0\"?>\r\n<LOGBOOK>\r\n<Model>\r\n<DATE>2011-07-03</DATE><TIME_HH>10"
               "</TIME_HH><TIME_MM>0</TIME_MM><SAMPLE>" +
                   samples +
                   "</SAMPLE><ACTIVITY>2</ACTIVITY><MIX_NITROX>21</MIX_NITROX>\r\n</Model>\r\n"
                   "</LOGBOOK>\r\n");
    ASSERT_NE(doc, nullptr);
    int stops = 0, entries = 0;
    for (const std::string& line : doc->ReportLines) {
        if (line.rfind("Sosta ", 0) == 0) {
            ++stops;
            EXPECT_NE(line.find(" a 6.0 mt, con inizio a "), std::string::npos) << line;
            EXPECT_NE(line.find("fine sosta a"), std::string::npos) << line;
        }
        if (line.find("Ora di entrata ") != std::string::npos) {
            ++entries;
            EXPECT_EQ(line.rfind("Ora di entrata ", 0), 0u) << line;
        }
    }
    EXPECT_EQ(stops, 1) << ::testing::PrintToString(std::vector<std::string>(doc->ReportLines, doc->ReportLines + 40));
    EXPECT_EQ(entries, 1);
}

// An oxygen dive's narcotic depth lies far past any dive (its 0.1 % of nitrogen) and a heliox has none: the panel's
// box says that it does not apply, whole, where it showed a cut figure; a nitrox dive's box keeps its figure.
TEST_F(ImportedGas, TheNarcoticDepthBoxOfAnOxygenOrHelioxDiveSaysItDoesNotApply) {
    for (const auto& [name, code, hour, shown] : {std::tuple{"oxygen.zxl", "2.100", "10", "------"},
                                                  {"heliox.zxl", "3.200800", "11", "------"},
                                                  {"nn32.zxl", "2.32", "12", ""}}) {
        SCOPED_TRACE(name);
        Import(name, Dl7File(code, hour));
        auto* window = dynamic_cast<TMDIChild*>(MainForm->MDIChildren(MainForm->MDIChildCount() - 1));
        ASSERT_NE(window, nullptr);
        Press(*window);
        ASSERT_NE(ComputerForm1, nullptr);
        const vcl::TPanel& box = ComputerForm1->Panel21;
        if (std::string(shown).empty())
            EXPECT_NE(box.Caption().find(" mt"), std::string::npos) << box.Caption();
        else
            EXPECT_EQ(box.Caption(), shown);
        EXPECT_TRUE(vcl::ClippedControls(box).empty()) << box.Caption();
    }
}

// The user is told in the language chosen at the start, once, that a file without a gas the program reads is
// computed and labelled as air; a nitrox given by its oxygen share alone is the same dive in every language.
class ImportedGasInEachLanguage : public ImportedGas, public ::testing::WithParamInterface<int> {
protected:
    int Language() const override { return GetParam(); }
};

TEST_P(ImportedGasInEachLanguage, NoReadableGasIsAirAndSaysSo) {
    const std::string notices[3] = {
        kNoGas, "The file does not give the breathing mixture: the dive is computed and labelled as an air dive.",
        "Le fichier n'indique pas le m\xE9lange respir\xE9 : la plong\xE9"
        "e est calcul\xE9"
        "e et indiqu\xE9"
        "e comme une plong\xE9"
        "e \xE0 l'air."};
    const std::string air[3] = {"Aria", "Air", "Air"};
    const int language = GetParam();
    Immersione* doc = Import("SmartTrak 2016-02-01 13-00-00.txt", SmartTrakText(kShallowDive, "Miscela"));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(BegunWith(*doc), air[language]);
    for (int s = 0; s < doc->Record.Number_of_samplings; ++s)
        EXPECT_NEAR(doc->NitrogenFraction(s), 0.78, 1e-6) << "sample " << s;
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), notices[language]), 1) << ::testing::PrintToString(boxes);

    doc = Import("SmartTrak 2016-02-01 14-00-00.txt", SmartTrakText(kShallowDive, "32,00%O2 12,00 lt"));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(BegunWith(*doc), "NN32");
    for (int s = 0; s < doc->Record.Number_of_samplings; ++s)
        EXPECT_NEAR(doc->NitrogenFraction(s), 0.68, 1e-6) << "sample " << s;
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), notices[language]), 0) << ::testing::PrintToString(boxes);

    // The own XML's "Oxygène" is labelled with the oxygen's name in the user's language.
    const std::string oxygen[3] = {"Ossigeno", "Oxygen", "Oxygene"};
    doc = Import("oxygene.xml", OwnXml("Oxyg\xC3\xA8ne", "", true));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(BegunWith(*doc), oxygen[language]);
    for (int s = 0; s < doc->Record.Number_of_samplings; ++s)
        EXPECT_NEAR(doc->NitrogenFraction(s), 0.001, 1e-6) << "sample " << s;
}

// A dive computer's CSV export keeps its dive's start, written as the export writes it or as an ISO date: the
// stored record's date and hour, the name the profile is offered under and the report's first line give it; a
// line without a date is stored without one, and the user is told in his language.
TEST_P(ImportedGasInEachLanguage, ACsvExportStoresTheStartItsLineGives) {
    const int language = GetParam();
    const std::string may[3] = {" 1 Maggio 2024 10:00", " 1 May 2024 10:00", " 1 Mai 2024 10:00"};
    const std::string unknown[3] = {"Sconosciuto", "Unknown", "Inconnu"};
    const std::string startSentence[3] = {"Data e ora di inizio delle immersioni ", "Date and hour of dives start ",
                                          "Date et heure de d\xE9"
                                          "but des plong\xE9"
                                          "es "};
    const std::string noStart[3] = {
        "Il file non indica la data e l'ora di inizio dell'immersione: il profilo \xE8 memorizzato senza di esse.",
        "The file does not give the date and time the dive began: the profile is stored without them.",
        "Le fichier n'indique pas la date et l'heure de d\xE9"
        "but de la plong\xE9"
        "e : le profil est enregistr\xE9 sans elles."};
    const std::string start = "2024-05-01 10-00-00";
    int n = 0;
    for (const auto& [date, time, stored] : {std::tuple{"\"01/05/2024\"", "\"10:00:00\"", start},
                                             {"\"2024-05-01\"", "\"10:00\"", start},
                                             {"01/05/24", "10:00", start},
                                             {"\"\"", "\"10:00:00\"", std::string()},
                                             {"\"31/02/2024\"", "\"10:00:00\"", std::string()}}) {
        SCOPED_TRACE(std::string(date) + " " + time);
        const std::string list = "Export" + std::to_string(++n);
        const Immersione* doc =
            Import(list + ".CSV", CsvExportLine("32", date, time), 0, list + "$PRO.CSV", kCsvExportProfile);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(std::string(doc->Record.Date_and_hour), stored);
        ASSERT_EQ(offeredNames.size(), 1u);
        EXPECT_EQ(offeredNames[0], stored.empty() ? list + ".gfs" : stored);
        std::string opening = "<no start line>";
        for (const std::string& line : doc->ReportLines)
            if (line.find(startSentence[language]) != std::string::npos)
                opening = line;
        if (!stored.empty()) {
            EXPECT_NE(opening.find(may[language]), std::string::npos) << opening;
            EXPECT_EQ(opening.find(unknown[language]), std::string::npos) << opening;
        }
        EXPECT_EQ(std::count(boxes.begin(), boxes.end(), noStart[language]), stored.empty() ? 1 : 0)
            << ::testing::PrintToString(boxes);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ImportedGasInEachLanguage, ::testing::Values(0, 1, 2));
