// A DL7 dive through the reader, the summary and the profile conversion to the stored record: each unit of the
// file is converted once, and the record's pressures are the ones the file recorded.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DiveLogFixture.h"
#include "common/SharedState.h"
#include "dl7/Dl7RecordedDive.h"
#include "dl7/Dl7State.h"
#include "import/divelog/DiveLogImport.h"
#include "import/profiles/StoreImportedProfile.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportFrame.h"
#include "import/roads/ImportState.h"
#include "import/windows/SelectForm.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"

using namespace common;
using namespace profile;
using namespace imports;

namespace {

// A sample line: time, depth and, where given, gas (field 3), temperature (8), tank pressure (10) and tank
// volume (15).
std::string Dl7SampleLine(const std::string& time, const std::string& depth, const std::string& gas = "",
                          const std::string& temperature = "", const std::string& pressure = "",
                          const std::string& volume = "") {
    std::vector<std::string> fields(16);
    fields[1] = time;
    fields[2] = depth;
    fields[3] = gas;
    fields[8] = temperature;
    fields[10] = pressure;
    fields[15] = volume;
    std::string line;
    for (std::size_t f = 1; f < fields.size(); ++f)
        line += "|" + fields[f];
    return line + "|";
}

class ImportedDiveUnitsTest : public DiveLogTest {
protected:
    void SetUp() override {
        DiveLogTest::SetUp();
        vcl::Application().CreateForm(SelectForm);
    }
    void TearDown() override {
        delete SelectForm;
        SelectForm = nullptr;
        DiveLogTest::TearDown();
    }

    // The file's header with its depth, altitude, temperature, tank pressure and tank volume units.
    static std::string Header(const std::string& depth, const std::string& altitude, const std::string& temperature,
                              const std::string& pressure, const std::string& volume) {
        return "FSH|^~\\&{}|XXXw01^YYYw01^B|ZXL|20160201123000+0100|\nZRH|^~\\&{}|Computer||" + depth + "|" + altitude +
               "|" + temperature + "|" + pressure + "|" + volume + "|\n";
    }

    // Dive `n` of the DL7 text imported as File-Open does it: the listing call, then the call for the dive.
    void Import(const std::string& text, int n = 1) {
        const std::string file = WriteText(Scratch("dives.zxl"), text);
        imports::FileState().ImportedDiveLabel.clear();
        ASSERT_GE(ImportDiveLogFile(file, "FileTxt", 0), n);
        ASSERT_GE(ImportDiveLogFile(file, "FileTxt", n), n);
        imports::FileState().ImportExtensionKey = "zxl";
        imports::FileState().SelectedDiveNumber = n;
    }

    static const GfsRecord& Record() { return imports::FileState().StagedGfsRecord; }
    static std::vector<std::string> Summary() { return SelectForm->RichEditSelect.Lines().Lines(); }
    static std::string Row(const std::string& label) {
        for (const std::string& line : Summary())
            if (line.rfind(label, 0) == 0)
                return line;
        return "(no row " + label + ")";
    }
    static std::string& Current(int n) { return imports::State().Main.CurrentDiveValues[n]; }

    // The ambient pressure of record sample i, kg/cm², and the width of one raw step of its channel.
    static double Ambient(int i) {
        const GfsRecord& r = Record();
        return dl7::SensorCalibration{r.SensorMinOutput[1], r.SensorMaxOutput[1], r.SensorMinValue[1],
                                      r.SensorMaxValue[1]}
            .Value(r.Samples[1][i]);
    }
    static double AmbientStep() {
        const GfsRecord& r = Record();
        return (r.SensorMaxValue[1] - r.SensorMinValue[1]) / (r.SensorMaxOutput[1] - r.SensorMinOutput[1]);
    }
};

}  // namespace

TEST_F(ImportedDiveUnitsTest, TheSiteAltitudeIsConvertedOnceInEveryUnit) {
    // 500 m above the sea in each unit: the site's pressure 1.03323 x exp(-0.13 x 0.5) kg/cm².
    const struct {
        const char* unit;
        const char* altitude;
        const char* row;
    } cases[] = {
        {"m", "500", "Altitude of the dive site: 500 m"},
        {"ft", "1640.42", "Altitude of the dive site: 1640.42 ft"},
        {"ThM", "0.5", "Altitude of the dive site: 0.5x1000 m"},
        {"ThFt", "1.64042", "Altitude of the dive site: 500,0 m"},  // the reader gives metres
        {"FL", "16.4042", "Altitude of the dive site: 500,0 m"},
    };
    const double site = 1.03323 * std::exp(-0.13 * 0.5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        Import(Header("MSWG", c.unit, "C", "bar", "L") + "ZDH|1|1|I|Q10S|20160201100000|||||" + c.altitude +
               "|\nZDP{\n" + Dl7SampleLine("0.00", "0") + "\n" + Dl7SampleLine("0.17", "10") + "\n" +
               Dl7SampleLine("0.33", "1") + "\nZDP}\nZDT|1|1|10|20160201101000|\n");
        EXPECT_EQ(Row("Altitude of the dive site:"), c.row);
        EXPECT_EQ(Current(imports::ImmCorStrAltezza), "500");
        // The stored record keeps the site's pressure as its offset from 1.033 kg/cm², still in sea water.
        EXPECT_NEAR(Record().Initial_Value0, site - 1.033, 1e-4);
        EXPECT_FLOAT_EQ(Record().Specific_weight_of_water_kilogram_on_liter, 1.0256426f);
        EXPECT_NEAR(Ambient(0), site, AmbientStep());
    }
}

TEST_F(ImportedDiveUnitsTest, TheStoredDepthsAreMetresOfTheDivesWaterAndItsPressuresTheRecordedOnes) {
    // The deepest sample of each file and the gauge pressure it stands for, kg/cm².
    const struct {
        const char* unit;
        const char* deepest;
        double pressure;
        const char* row;     // the summary's maximum depth
        double storedDepth;  // metres of the dive's water (sea water at sea level)
    } cases[] = {
        {"MSWG", "15.0", 15.0 * 1.02564265408 * 0.1, "Maximum depth:  15,0 m", 15.00},
        {"FSWG", "49.2126", 49.2126 * 0.304801 * 1.02564265408 * 0.1, "Maximum depth:  15,0 m", 15.00},
        {"MFWA", "15.0", 1.5, "Maximum depth:  14,6 m", 15.0 / 1.0256426},
        {"bar", "1.5", 1.5 * 1.019718726868986, "Maximum depth:  14,9 m", 15.3023 / 1.0256426},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        Import(Header(c.unit, "ThM", "C", "bar", "L") + "ZDH|1|1|I|Q10S|20160201100000|\nZDP{\n" +
               Dl7SampleLine("0.00", "0") + "\n" + Dl7SampleLine("0.17", "5") + "\n" +
               Dl7SampleLine("0.33", c.deepest) + "\n" + Dl7SampleLine("0.50", "5") + "\n" +
               Dl7SampleLine("0.67", "1") + "\nZDP}\nZDT|1|1|" + c.deepest + "|20160201101000|\n");
        EXPECT_EQ(Row("Maximum depth:"), c.row);
        const GfsRecord& r = Record();
        ASSERT_FLOAT_EQ(r.Specific_weight_of_water_kilogram_on_liter, 1.0256426f);
        const double pressure = Ambient(2) - Ambient(0);
        EXPECT_NEAR(pressure, c.pressure, 0.001 + AmbientStep());
        EXPECT_NEAR(pressure * 10 / r.Specific_weight_of_water_kilogram_on_liter, c.storedDepth,
                    0.01 + 10 * AmbientStep());
    }
}

TEST_F(ImportedDiveUnitsTest, TheSummaryLabelsEachValueInTheUnitItHolds) {
    const struct {
        const char* units;  // depth, altitude, temperature, tank pressure, tank volume
        std::string header;
        std::string dive;
        std::vector<std::string> rows;
        const char* airKept;
        const char* volumeKept;
        const char* dropKept;
        bool volumeMessage;
    } cases[] = {
        {"metric",
         Header("MSWG", "ThM", "C", "bar", "L"),
         "ZDH|1|1|I|Q10S|20160201100000|25|12|||0.5|\nZDP{\n" + Dl7SampleLine("0.00", "0", "1.21", "18", "200") + "\n" +
             Dl7SampleLine("0.17", "10", "", "15", "150") + "\n" + Dl7SampleLine("0.33", "1", "", "", "100") +
             "\nZDP}\nZDT|1|1|10|20160201101000|15|100|\n",
         {"Air temperature: 25,00 \xB0"
          "C",
          "Tank volume: 12 L", "Altitude of the dive site: 0.5x1000 m",
          "Minimum water temperature: 15,00 \xB0"
          "C",
          "Maximum pressure: 200 bar", "Minimum pressure: 100 bar", "Pressure drop: 100 bar"},
         "25,00",
         "12",
         "100",
         false},
        {"imperial",
         Header("FSWG", "ThFt", "F", "PSIA", "CF"),
         "ZDH|1|1|I|Q10S|20160201100000|77|80|||1.64042|\nZDP{\n" + Dl7SampleLine("0.00", "0", "1.21", "64.4", "2901") +
             "\n" + Dl7SampleLine("0.17", "33", "", "59", "2176") + "\n" + Dl7SampleLine("0.33", "3", "", "", "1451") +
             "\nZDP}\nZDT|1|1|33|20160201101000|59|1451|\n",
         {"Air temperature: 25,00 \xB0"
          "C",
          "Tank volume: 80 CF", "Altitude of the dive site: 500,0 m",
          "Minimum water temperature: 15,00 \xB0"
          "C",
          "Maximum pressure: 200 bar", "Minimum pressure: 100 bar", "Pressure drop: 100 bar"},
         "25,00",
         "11",  // an "80" tank holds 80 cubic feet of air at its 200 bar: 11 litres of water
         "100",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units);
        vcl::modal::ClearRecords();
        if (c.volumeMessage)
            vcl::modal::Answer(vcl::mrOk);
        Import(c.header + c.dive);
        std::vector<std::string> rows;
        for (const std::string& row : c.rows)
            rows.push_back(Row(row.substr(0, row.find(':') + 1)));
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(Current(imports::ImmCorStrTemperaturaAria), c.airKept);
        // Litres of water capacity, and no tank above 72 of them.
        EXPECT_EQ(Current(imports::ImmCorStrVolumeBomboleInLt), c.volumeKept);
        EXPECT_EQ(vcl::Trim(dl7::State().DiveDetailsDl7.Text(dl7::PressureDropText)), c.dropKept);
        EXPECT_EQ(BoxTexts(),
                  c.volumeMessage ? std::vector<std::string>{"Tank volume ecessive."} : std::vector<std::string>{});
    }
}

TEST_F(ImportedDiveUnitsTest, TheRecordedDiveCarriesTheTankVolumesAndEndPressureTheReaderKept) {
    shared::State().OptionFlags.ScrambleDl7 = false;
    // Dive 2 breathes air from a first tank, then EAN50 from a second one; the first tank ends at 120 bar.
    const struct {
        const char* unit;
        const char* first;
        const char* second;
        std::vector<std::string> switches;  // gas code and tank volume of every sample line with a gas
    } cases[] = {
        {"L", "12", "7", {"1.21 12.00", "2.50 7"}},
        // The copy has no unit header: its volumes are litres.
        {"CF", "0.5", "0.25", {"1.21 14.10", "2.50  7.08"}},
        // Tanks named by the cubic feet of air they hold: the water they hold at the common working pressure of
        // 3000 psi, the dive's start of 200 bar being a part fill (the first from the profile, whose reader keeps
        // one decimal: 11.1).
        {"CF", "80", "40", {"1.21 11.10", "2.50  5.55"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        const std::string text =
            Header("MFWA", "ThM", "C", "bar", c.unit) + "ZDH|1|1|I|Q10S|20160201080000|\nZDP{\n" +
            Dl7SampleLine("0.00", "0") + "\n" + Dl7SampleLine("0.17", "5") + "\n" + Dl7SampleLine("0.33", "1") +
            "\nZDP}\nZDT|1|1|5|20160201081000|\n" + "ZDH|2|2|I|Q10S|20160201100000||||||\nZDP{\n" +
            Dl7SampleLine("0.00", "0", "1.21", "18", "200", c.first) + "\n" +
            Dl7SampleLine("0.17", "20", "", "", "160") + "\n" + Dl7SampleLine("0.33", "20", "", "", "120") + "\n" +
            Dl7SampleLine("0.50", "6", "2.50", "", "190", c.second) + "\n" + Dl7SampleLine("0.67", "5", "", "", "150") +
            "\n" + Dl7SampleLine("0.83", "4", "", "", "100") + "\n" + Dl7SampleLine("1.00", "3", "", "", "90") + "\n" +
            Dl7SampleLine("1.17", "1", "", "", "80") + "\nZDP}\nZDT|2|2|20|20160201101000|\n";
        Import(text, 2);
        const std::string folder =
            vcl::IncludeTrailingPathDelimiter(Scratch(std::string("logbook ") + c.unit + " " + c.first));
        vcl::ForceDirectories(folder);
        imports::State().BatchConversionActive = true;
        imports::State().Main.ReopenAfterBatchStore = 0;
        imports::FileState().BatchLogbookFolder = folder;
        imports::FileState().BatchDiveName = "2016-02-01 10-00-00";
        imports::StoreImportedProfile();
        imports::State().BatchConversionActive = false;

        const std::vector<std::string> lines = Lines(folder + "2016-02-01 10-00-00.zxl");
        ASSERT_GE(lines.size(), 5u);
        std::vector<std::string> switches;
        for (const std::string& line : lines) {
            if (line.empty() || line[0] != '|')
                continue;
            std::vector<std::string> f;
            std::size_t at = 0;
            while (at < line.size()) {
                const std::size_t bar = line.find('|', at + 1);
                f.push_back(line.substr(at + 1, bar == std::string::npos ? std::string::npos : bar - at - 1));
                at = bar == std::string::npos ? line.size() : bar;
            }
            if (f.size() > 15 && !f[2].empty())
                switches.push_back(f[2] + " " + f[14]);
        }
        EXPECT_EQ(switches, c.switches);
        // The drop is the first tank's: 200 less its end, 120, not less the lowest pressure of the dive (the
        // second tank's). The deepest sample, 20 m of fresh water, stays 20 m of fresh water, the unit of the DL7 files
        // the program writes, though the record holds it as 19.50 m of the sea it is in.
        const std::string& trailer = lines.back();
        EXPECT_EQ(trailer.substr(0, 13), "ZDT|1|| 20.00");
        EXPECT_EQ(trailer.substr(trailer.size() - 9), "| 18| 80|");
        EXPECT_EQ(dl7::State().ReaderTables.Dl7FirstTankEndPressures[2], 0);  // used once
    }
}

// Depths of sea water become the station copy's metres of fresh water cut from their exact value (x 1.02564265408),
// not a centimetre less: 5.00 m of sea water, 5.1282 m of fresh water, is 5.12, not 5.11.
TEST_F(ImportedDiveUnitsTest, TheStationCopyCutsTheExactFreshWaterDepth) {
    shared::State().OptionFlags.ScrambleDl7 = false;
    const struct {
        const char* sea;
        const char* fresh;
    } depths[] = {{"0.29", "  0.29"}, {"5.00", "  5.12"}, {"8.80", "  9.02"}, {"27.81", " 28.52"}, {"39.99", " 41.01"}};
    // Ten seconds apart, the dive ending at its deepest sample (the record closes it at the surface).
    const char* const times[] = {"0.17", "0.33", "0.50", "0.67", "0.83"};
    std::string samples = Dl7SampleLine("0.00", "0");
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < std::size(depths); ++i) {
        samples += "\n" + Dl7SampleLine(times[i], depths[i].sea);
        expected.push_back(depths[i].fresh);
    }
    Import(Header("MSWG", "ThM", "C", "bar", "L") + "ZDH|1|1|I|Q10S|20160201100000|\nZDP{\n" + samples +
           "\nZDP}\nZDT|1|1|39.99|20160201101000|\n");
    const std::string folder = vcl::IncludeTrailingPathDelimiter(Scratch("station copy"));
    vcl::ForceDirectories(folder);
    imports::State().BatchConversionActive = true;
    imports::State().Main.ReopenAfterBatchStore = 0;
    imports::FileState().BatchLogbookFolder = folder;
    imports::FileState().BatchDiveName = "2016-02-01 10-00-00";
    imports::StoreImportedProfile();
    imports::State().BatchConversionActive = false;

    std::vector<std::string> written;
    std::string trailer;
    for (const std::string& line : Lines(folder + "2016-02-01 10-00-00.zxl")) {
        if (line.rfind("ZDT", 0) == 0)
            trailer = line;
        // The samples between the surface ones: the second field is the depth.
        if (line.size() > 15 && line[0] == '|' && line.substr(8, 6) != "  0.00")
            written.push_back(line.substr(8, 6));
    }
    EXPECT_EQ(written, expected);
    EXPECT_EQ(trailer.substr(0, 13), "ZDT|1|| 41.01");
}
