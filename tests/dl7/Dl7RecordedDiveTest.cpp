#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "Dl7Fixtures.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/SiteAltitude.h"
#include "common/Units.h"
#include "dl7/Dl7Header.h"
#include "dl7/Dl7RecordedDive.h"
#include "dl7/Dl7State.h"
#include "dl7/Dl7Syntax.h"
#include "support/fixture.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace dl7test;
using namespace common;

namespace {

std::vector<std::string> Lines(const std::string& text) {
    vcl::TStringList lines;
    lines.SetText(text);
    return lines.Lines();
}

// Pressure 1 kg/cm² per 1000 raw, water of 1 kg/l (so 100 raw a metre), 0.1 °C and 0.3 kg/cm² a raw step.
dl7::RecordedDiveProfile Profile(const std::vector<double>& depths) {
    dl7::RecordedDiveProfile p;
    p.IntervalSeconds = 20;
    p.SampleCount = static_cast<int>(depths.size());
    p.AirSpecificWeight = 1.293f;
    p.ImmersionPressure = {0, 10000, 0, 10};
    p.Temperature = {0, 1000, 0, 100};
    p.BottlePressure = {0, 1000, 0, 300};
    for (size_t m = 0; m < depths.size(); ++m) {
        p.ImmersionRaw.push_back(1033 + static_cast<int>(std::lround(depths[m] * 100)));
        p.TemperatureRaw.push_back(180 - static_cast<int>(m % 3));
        p.BottleRaw.push_back(700 - static_cast<int>(m) * 2);
        p.GasNumbers.push_back(0);
        p.OxygenFractions.push_back(0.21f);
        p.NitrogenFractions.push_back(0.79f);
    }
    p.DateAndHour = "2016-02-01 10:00:00";
    p.FirstTankVolumeLiters = 12.5f;
    return p;
}

class Dl7RecordedDiveTest : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        shared::State().Language.LanguageIndex = 1;
        // A scrambler that shows: the tests read the file back through its reverse.
        dl7::Dl7LineScrambler() = [](const std::string& line) { return "#" + line; };
        dl7::Dl7LineUnscrambler() = [](const std::string& l) { return l.rfind('#', 0) == 0 ? l.substr(1) : l; };
        file = documentsDir + "/2016-02-01 10-00-00.zxl";
    }
    std::vector<std::string> Written(const std::string& path) {
        std::vector<std::string> plain;
        for (const std::string& line : Lines(ReadText(path))) {
            EXPECT_EQ(line.substr(0, 1), "#") << line;
            plain.push_back(dl7::Dl7LineUnscrambler()(line));
        }
        return plain;
    }
    std::string file;
};

TEST_F(Dl7RecordedDiveTest, WrittenSamplesReadBackThroughTheReader) {
    std::vector<double> depths;
    for (int m = 0; m < 30; ++m)
        depths.push_back(m < 15 ? m * 2.0 : (29 - m) * 2.0 + 0.5);
    dl7::RecordedDiveProfile p = Profile(depths);
    // A switch to nitrox 32 at sample 10, whose tank the reader had kept.
    for (int m = 10; m < 30; ++m)
        p.GasNumbers[m] = 32;
    std::array<std::string, dl7::kTankVolumeSlots> switchTexts;
    switchTexts[2] = "7|^5";
    CollectedFindings found;
    const dl7::RecordedDiveResult r = dl7::WriteRecordedDiveZxl(file, 1, p, {"22", &switchTexts, nullptr});
    ASSERT_TRUE(r.Saved);
    EXPECT_TRUE(found.Findings().empty());
    const std::vector<std::string> lines = Written(file);
    ASSERT_EQ(lines.size(), 34u);
    EXPECT_EQ(lines[0], "ZDH|1||I|Q20S|20160201100000| 22|12.5|FO2||0.000|");
    // 210 kg/cm² are 205.9 bar; ppO2 of 3.033 kg/cm² with 32 % oxygen is 0.95 bar; the kept tank text loses
    // its delimiters.
    EXPECT_EQ(lines[2], "|  0.00|  0.00|1.21|0.21|||| 18||205|||||12.50|");
    EXPECT_EQ(lines[12], "|  3.33| 20.00|2.32|0.95|||| 17|||||||7  5|");
    EXPECT_EQ(lines[33], "ZDT|1|| 28.50|20160201100940| 17| 17|");

    std::string text = Headers("MFWG");
    for (const std::string& line : lines)
        text += line + "\n";
    Read back(text);
    ASSERT_TRUE(back->Valid);
    const dl7::ProfileChannels& c = back.dive(0).Channels;
    ASSERT_EQ(c.Depth.size(), 7 * depths.size());
    for (size_t m = 0; m < depths.size(); ++m) {
        std::string depth = c.Depth.substr(7 * m, 7);
        std::replace(depth.begin(), depth.end(), ',', '.');
        EXPECT_NEAR(std::stod(depth), depths[m], 0.011) << m;
        std::string time = c.Time.substr(9 * m, 9);
        std::replace(time.begin(), time.end(), ',', '.');
        EXPECT_NEAR(std::stod(time), m * 20.0 / 60, 0.011) << m;
    }
    EXPECT_EQ(dl7::State().LastRecordedDiveEnd, dl7::Dl7TimestampToSeconds("20160201100940"));
    ASSERT_EQ(r.SampleFractions.size(), depths.size());
    EXPECT_FLOAT_EQ(r.SampleFractions[10][GasOxygen], 0.32f);
}

TEST_F(Dl7RecordedDiveTest, SurfacingEndsTheSamplesButNotTheTrailerValues) {
    // The system's decimal comma never reaches the file.
    vcl::SetDecimalSeparator(',');
    struct Case {
        std::string name;
        int surfaceAt;  // -1: never back
        size_t sampleLines;
        std::string reach;
    } cases[] = {
        // 40 x 20.5 s = 820 s; the dive goes on deeper afterwards, which still counts for the maximum.
        {"back.ZXL", 40, 41, "20160201101340"},
        // Without a return to the surface the dive ends with its last sample: 99 x 20.5 s.
        {"never.gfs", -1, 100, "20160201103349"},
    };
    for (const Case& c : cases) {
        std::vector<double> depths(100, 10.0);
        depths[0] = 0;
        if (c.surfaceAt > 0)
            depths[c.surfaceAt] = 0;
        depths[70] = 33.3;
        dl7::RecordedDiveProfile p = Profile(depths);
        p.IntervalSeconds = 20.5f;  // the header holds whole seconds
        const dl7::RecordedDiveResult r =
            dl7::WriteRecordedDiveZxl(documentsDir + "/" + c.name, 2, p, {"00,00", nullptr, nullptr});
        ASSERT_TRUE(r.Saved) << c.name;
        EXPECT_EQ(vcl::ExtractFileExt(r.FileName), ".zxl");
        const std::vector<std::string> lines = Written(r.FileName);
        ASSERT_EQ(lines.size(), c.sampleLines + 4) << c.name;
        EXPECT_EQ(lines[0].substr(0, 35), "ZDH|2||I|Q20S|20160201100000||12.5|") << c.name;
        EXPECT_EQ(lines[2], "|  0.00|  0.00|1.21|0.21|||| 18||205|||||12.50|") << c.name;
        EXPECT_EQ(lines.back().substr(0, 29), "ZDT|2|| 33.30|" + c.reach + "|") << c.name;
    }
    vcl::SetDecimalSeparator('.');
}

TEST_F(Dl7RecordedDiveTest, UnchangedValuesAndBadRangesAreLeftOut) {
    dl7::RecordedDiveProfile p = Profile({0, 5, 5});
    p.TemperatureRaw = {5, 5, 300};  // 0.5 °C is never written
    p.BottleRaw = {0, 0, 0};         // an empty tank gives no pressure
    p.FirstTankVolumeLiters = 0;
    float endPressure = 150;
    {
        const dl7::RecordedDiveResult r = dl7::WriteRecordedDiveZxl(file, 1, p, {"", nullptr, &endPressure});
        ASSERT_TRUE(r.Saved);
        const std::vector<std::string> lines = Written(file);
        EXPECT_EQ(lines[0], "ZDH|1||I|Q20S|20160201100000|||FO2||0.000|");
        EXPECT_EQ(lines[2], "|  0.00|  0.00|1.21|0.21||||||||||||");
        EXPECT_EQ(lines[3], "|  0.33|  5.00||0.31||||||||||||");
        EXPECT_EQ(lines[4], "|  0.66|  5.00|||||| 30||||||||");
        // The end pressure the reader kept replaces the lowest: 0 - 150, and it is used once.
        EXPECT_EQ(lines[6], "ZDT|1||  5.00|20160201100040|  0|-150|");
        EXPECT_EQ(endPressure, 0);
    }
    // A sensor without a range is told once a sample; a sample without its raw value is told and left out.
    p.Temperature = {};
    p.BottleRaw.pop_back();
    CollectedFindings found;
    const dl7::RecordedDiveResult r = dl7::WriteRecordedDiveZxl(file, 1, p, {});
    std::vector<std::string> texts;
    for (const Finding& f : found.Findings())
        texts.push_back(f.Text.En);
    EXPECT_EQ(texts, (std::vector<std::string>{"Error ZDP temperature", "Error ZDP temperature",
                                               "Error ZDP temperature", "Error ZDP in line 2"}));
    EXPECT_EQ(Written(file).size(), 6u);
}

TEST_F(Dl7RecordedDiveTest, FailedSaveIsReportedAndAnOlderFileIsBackedUp) {
    WriteText(file, "older\r\n");
    ASSERT_TRUE(dl7::WriteRecordedDiveZxl(file, 1, Profile({0, 3, 0}), {}).Saved);
    EXPECT_EQ(ReadText(vcl::ChangeFileExt(file, ".bkp")), "older\r\n");

    // A regular file where the folder should be.
    WriteText(documentsDir + "/notafolder", "x");
    CollectedFindings found;
    const dl7::RecordedDiveResult r =
        dl7::WriteRecordedDiveZxl(documentsDir + "/notafolder/d.zxl", 1, Profile({0}), {});
    EXPECT_FALSE(r.Saved);
    ASSERT_EQ(found.Findings().size(), 1u);
    EXPECT_EQ(found.Findings()[0].Text.En, "It is not possible in order to write this file in KelDL7 level 3 format.");
}

TEST(SecondsToDl7Timestamp, IsTheReverseOfTheReadersScale) {
    for (const char* stamp : {"20160201100000", "20160229235959", "20161231000001", "20170101000000", "20170301120000",
                              "19991231235959", "20000101000000"})
        EXPECT_EQ(dl7::SecondsToDl7Timestamp(dl7::Dl7TimestampToSeconds(stamp)), stamp);
}

}  // namespace

// The header's altitude is the one the import turns into the site pressure: every whole metre from below the sea to
// far above the lakes comes back as it went in, whatever the record's single precision made of the pressure.
TEST(ZdhAltitude, InvertsTheImportsSitePressure) {
    for (int metres = -430; metres <= 5000; ++metres) {
        const float offset = static_cast<float>(SitePressureAtAltitude(metres) - units::SeaLevelKgCm2);
        // Within the record's tolerance the site keeps no pressure of its own: sea level.
        if (std::fabs(offset) <= 0.0009f)
            continue;
        ASSERT_EQ(dl7::Dl7Number(dl7::ZdhAltitude(offset), 5, 3), dl7::Dl7Number(metres / 1000.0, 5, 3)) << metres;
    }
    EXPECT_EQ(dl7::Dl7Number(dl7::ZdhAltitude(0), 5, 3), "0.000");
    // The report's site: 1.200 was written 1.237, and became 1.276 the next time.
    EXPECT_EQ(dl7::Dl7Number(dl7::ZdhAltitude(static_cast<float>(0.88398 - 1.033)), 5, 3), "1.200");
}

// The writer's numbers are cut from the value they stand for, not from its binary approximation.
TEST(Dl7Number, CutsTheGivenDecimal) {
    const struct Case {
        double value;
        unsigned width, decimals;
        const char* expected;
    } cases[] = {
        {8.8, 6, 2, "  8.80"}, {27.81, 6, 2, " 27.81"}, {0.29, 4, 2, "0.29"},   {5.128, 6, 2, "  5.12"},
        {1.15, 0, 1, "1.1"},   {2.675, 0, 2, "2.67"},   {-0.29, 0, 2, "-0.29"}, {29.999998, 0, 2, "29.99"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dl7::Dl7Number(c.value, c.width, c.decimals), c.expected) << c.value;
        // A value kept in single precision (a sensor's, a record's) is the same number.
        EXPECT_EQ(dl7::Dl7Number(static_cast<float>(c.value), c.width, c.decimals), c.expected) << c.value;
    }
    // The text form takes the digits as they stand.
    EXPECT_EQ(dl7::Dl7NumberText("27,819", 6, 2), " 27.81");
}
