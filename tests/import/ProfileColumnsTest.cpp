#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "import/divelog/ProfileColumns.h"
#include "import/profiles/ImportedProfile.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportFrame.h"
#include "import/roads/ImportState.h"
#include "profile/computation/ProfileState.h"
#include "profile/methods/DecoMethods.h"
#include "support/fixture.h"
#include "vcl/Exceptions.h"
#include "vcl/Modal.h"
#include "vcl/SysUtils.h"

namespace {

// A column of `count` entries of `width` characters with one decimal comma, entry i being value(i).
std::string ValueColumn(int count, int width, const std::function<double(int)>& value) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        std::string entry = vcl::Sprintf(width == 7 ? "%7.2f" : "%6.2f", value(i));
        for (char& c : entry)
            if (c == '.')
                c = ',';
        text += entry;
    }
    return text;
}

class ProfileColumnsTest : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        common::shared::State().Language.LanguageIndex = 1;
        // A logbook kind whose depths are metres of the dive's own water (the DL7 kinds' are tested below).
        imports::FileState().ImportSubKind = "PCLogBook";
        imports::SampleArrays().SurfacePressure = imports::SeaLevelAtmosphere;
        imports::SampleArrays().WaterSpecificWeight = 1.0256426f;
        imports::State().Main.DiveStartStamp = "2016-02-01 10-00-00";
    }
    static const profile::GfsRecord& Record() { return imports::FileState().StagedGfsRecord; }
    // The dive of `count` samples: depth i / 10 m, 200 - i / 10 bar, 20 - i / 100 degrees.
    static void Build(int count, const std::string& gas = "", const std::string& volume = "") {
        imports::ProfileColumnsToGfs(ValueColumn(count, 7, [](int i) { return i / 10.0; }),
                                     ValueColumn(count, 6, [](int i) { return 20 - i / 100.0; }),
                                     ValueColumn(count, 6, [](int i) { return 200.0 - i / 10.0; }), gas, volume);
    }
    static std::int32_t Count(int channel, long double value) { return imports::RawCount(Record(), channel, value); }
    static std::int32_t TankCount(double bar) { return Count(0, (bar + 0.01L) * imports::BarToKgCm2); }
    static std::int32_t DepthCount(double depth) {
        return Count(1, (depth + 0.001L) * 0.1L * imports::SampleArrays().WaterSpecificWeight +
                            imports::SampleArrays().SurfacePressure);
    }
};

TEST_F(ProfileColumnsTest, HundredSamplesFillTheChannelsAndEndAtTheSurface) {
    Build(100);
    const profile::GfsRecord& r = Record();
    EXPECT_EQ(r.Number_of_sensors, 4);
    EXPECT_EQ(r.Number_of_samplings, 101);
    EXPECT_EQ(imports::SampleArrays().SampleCount, 100);
    EXPECT_FLOAT_EQ(imports::SampleArrays().MaxDepth, 9.9f);
    for (int i : {0, 1, 50, 98}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.Samples[0][i], TankCount(200.0 - i / 10.0));
        EXPECT_EQ(r.Samples[2][i], Count(2, 20 - i / 100.0L + 0.01L));
    }
    // The dive's last sample (99) keeps its depth; the closing sample after it is at the surface.
    for (int i : {1, 50, 98, 99})
        EXPECT_EQ(r.Samples[1][i], DepthCount(i / 10.0));
    EXPECT_EQ(r.Samples[0][99], TankCount(200.0 - 9.9));
    EXPECT_EQ(r.Samples[1][0], Count(1, imports::SeaLevelAtmosphere));
    for (int i : {100, 200, 360}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.Samples[0][i], r.Samples[0][99]);
        EXPECT_EQ(r.Samples[1][i], r.Samples[1][0]);
        EXPECT_EQ(r.Samples[2][i], r.Samples[2][99]);
        EXPECT_EQ(r.Samples[3][i], 21850);
    }
    EXPECT_EQ(r.Group_at_the_end_of_previous_dive, 48);
    EXPECT_FLOAT_EQ(r.Percentage_of_value_M, 100);
    EXPECT_EQ(r.Number_of_used_decompression_algorithm, 1);
    EXPECT_EQ(std::string(r.Flags, sizeof r.Flags), std::string(361, '0'));
    EXPECT_STREQ(r.Date_and_hour, "2016-02-01 10-00-00");
    EXPECT_STREQ(r.Latitude_and_longitude, "non precisata");
}

// A short dive keeps every sample: the closing surface sample comes after its last one, which holds the tank and
// temperature channels (a two-sample dive once became all surface).
TEST_F(ProfileColumnsTest, ShortProfilesKeepTheirLastSampleAndHoldItsChannels) {
    struct Case {
        int samples, reference;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{3, 2}}) {
        SCOPED_TRACE(c.samples);
        Build(c.samples);
        const profile::GfsRecord& r = Record();
        EXPECT_EQ(r.Number_of_samplings, c.samples + 1);
        EXPECT_EQ(r.Samples[0][360], TankCount(c.samples == 0 ? 0.0 : 200.0 - c.reference / 10.0));
        EXPECT_EQ(r.Samples[2][360], Count(2, (c.samples == 0 ? 0 : 20 - c.reference / 100.0L) + 0.01L));
        EXPECT_EQ(r.Samples[1][std::max(c.samples, 1)], r.Samples[1][0]);
        if (c.samples >= 2)
            EXPECT_EQ(r.Samples[1][c.samples - 1], DepthCount((c.samples - 1) / 10.0));
    }
}

TEST_F(ProfileColumnsTest, MaximumAmbientPressureWidensTheChannelAndTheArraysAreEmptiedAfter) {
    imports::ProfileColumnsToGfs(ValueColumn(3, 7, [](int i) { return i == 1 ? 60.0 : 0.0; }), "", "", "", "");
    EXPECT_NEAR(imports::SampleArrays().MaxAmbientPressure, 0.1 * 60 * 1.0256426 + 1.033, 1e-5);
    EXPECT_NEAR(imports::SampleArrays().MaxAmbientPressure, 7.1869, 1e-4);
    EXPECT_NEAR(Record().SensorMaxValue[1], 7.6869, 1e-4);
    EXPECT_FLOAT_EQ(Record().SensorMaxValue[0], profile::DiveState().SensorChannels.SensorValueMax[0]);
    // The record holds the dive; the arrays only its count and maximum.
    EXPECT_EQ(imports::SampleArrays().SampleCount, 3);
    EXPECT_FLOAT_EQ(imports::SampleArrays().MaxDepth, 60);
    EXPECT_EQ(imports::SampleArrays().SampleDepths[1], 0);
    for (int i = 0; i < 361; ++i)
        ASSERT_EQ(imports::SampleArrays().SampleTankPressures[i] + imports::SampleArrays().SampleGasFractions[7][i] +
                      imports::SampleArrays().SampleBottleVolumes[i] +
                      static_cast<float>(imports::SampleArrays().SampleGasNumbers[i]),
                  0.0f);
}

TEST_F(ProfileColumnsTest, ShallowSeaLevelDiveStaysInsideTheAmbientRange) {
    Build(10);
    EXPECT_FLOAT_EQ(Record().SensorMaxValue[1], 6.4f);
}

// A site above sea level or fresh water is stored as offsets from the sea-level values; sea level and sea water
// are 0, never what the record held from the dive before.
TEST_F(ProfileColumnsTest, SitePressureAndWaterAreStoredAsOffsets) {
    struct Case {
        float pressure, water, value0, value1;
    };
    const Case cases[] = {
        {1.033f, 1.0256426f, 0, 0},
        {0.85f, 1.0256426f, 0.85f - 1.033f, 0},
        {1.033f, 1.0f, 0, static_cast<float>(1.0 - 1.02564265408)},
        {1.0335f, 1.0262f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressure);
        imports::FileState().StagedGfsRecord.Initial_Value0 = 5;
        imports::FileState().StagedGfsRecord.Initial_Value1 = 6;
        imports::SampleArrays().SurfacePressure = c.pressure;
        imports::SampleArrays().WaterSpecificWeight = c.water;
        Build(5);
        EXPECT_NEAR(Record().Initial_Value0, c.value0, 1e-6);
        EXPECT_NEAR(Record().Initial_Value1, c.value1, 1e-6);
        EXPECT_EQ(Record().Samples[1][0], Count(1, c.pressure));
        // The tension editor is left on the last method at the site's own pressure.
        EXPECT_EQ(profile::State().Main.InitialTensionMethod, 15);
        EXPECT_FLOAT_EQ(profile::State().Main.InitialTensionPatm, c.pressure);
    }
}

TEST_F(ProfileColumnsTest, TrimixCodeGivesItsFractionsAndName) {
    common::shared::State().ImportTankVolumeText = "15";
    Build(3, " 6.210440 1.000000 1.000000");
    const profile::GfsRecord& r = Record();
    EXPECT_EQ(r.Running_number_of_the_gas_mixture[0], common::MixtureTrimix);
    EXPECT_EQ(r.Running_number_of_the_gas_mixture[1], common::MixtureAir);
    EXPECT_NEAR(r.Running_Percentage_in_volume[common::GasOxygen][0], 0.21, 1e-6);
    EXPECT_NEAR(r.Running_Percentage_in_volume[common::GasNitrogen][0], 0.44, 1e-6);
    EXPECT_NEAR(r.Running_Percentage_in_volume[3][0], 0.35, 1e-6);
    EXPECT_NEAR(r.Running_Percentage_in_volume[common::GasNitrogen][1],
                common::GasMixtureTable.MixtureFraction[0][common::GasNitrogen], 1e-6);
    EXPECT_NEAR(r.Percentage_in_volume_of_inert_gas, 0.44, 1e-6);
    EXPECT_EQ(std::string(r.Name_of_the_gas_mixture),
              common::GasMixtureTable.MixtureNameTexts[1][common::MixtureTrimix]);
    EXPECT_EQ(imports::State().Main.ImportedMixtureText, r.Name_of_the_gas_mixture);
    // The bottle volume comes with the gas text; a bottle-volume column wins over it.
    EXPECT_FLOAT_EQ(r.Inner_volume_of_bottles_liters, 15);
    Build(3, "", "  12,0  18,0      ");
    EXPECT_FLOAT_EQ(Record().Inner_volume_of_bottles_liters, 12);
    EXPECT_FLOAT_EQ(Record().Running_inner_volume_of_bottles_liters[1], 18);
    EXPECT_FLOAT_EQ(Record().Running_inner_volume_of_bottles_liters[2], 12);
}

// Without any gas a sample breathes air, and without temperatures the water is at 0 degrees.
TEST_F(ProfileColumnsTest, EmptyGasAndTemperatureColumnsGiveAirAtZeroDegrees) {
    imports::ProfileColumnsToGfs(ValueColumn(4, 7, [](int) { return 5.0; }), "",
                                 ValueColumn(4, 6, [](int) { return 100.0; }), "", "");
    const profile::GfsRecord& r = Record();
    for (int g = 0; g < 8; ++g)
        EXPECT_FLOAT_EQ(r.Running_Percentage_in_volume[g][2], common::GasMixtureTable.MixtureFraction[0][g]);
    EXPECT_EQ(r.Samples[2][0], Count(2, 0.01L));
    EXPECT_EQ(r.Samples[2][1], Count(2, 0.01L));
    EXPECT_EQ(r.Running_number_of_the_gas_mixture[0], 0);
}

TEST_F(ProfileColumnsTest, SmartTrakGasTextIsReadAsItStands) {
    imports::FileState().ImportSubKind = "SmartTrakItaliano";
    const std::string gas = "0003232,0068,0000,0000,0000,0000,0000,0000,0015,00 ";
    ASSERT_EQ(gas.size(), 51u);
    Build(2, gas + gas);
    const profile::GfsRecord& r = Record();
    EXPECT_EQ(r.Running_number_of_the_gas_mixture[1], 32);
    EXPECT_NEAR(r.Running_Percentage_in_volume[common::GasOxygen][1], 0.32, 1e-6);
    EXPECT_NEAR(r.Percentage_in_volume_of_inert_gas, 0.68, 1e-6);
    EXPECT_FLOAT_EQ(r.Inner_volume_of_bottles_liters, 15);
}

TEST_F(ProfileColumnsTest, ARefusedCharacterMakesTheProfileNotImportable) {
    imports::FileState().StagedGfsRecord.Number_of_samplings = 77;
    vcl::modal::Answer(vcl::mrOk);
    imports::ProfileColumnsToGfs("   1.50   2,00", "", "", "", "");
    EXPECT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_EQ(imports::State().Main.NoImportableProfile, 1);
    EXPECT_EQ(Record().Number_of_samplings, 77);
}

// A profile already refused is read (its count and maximum stay) but builds and echoes nothing, and leaves no
// sample behind.
TEST_F(ProfileColumnsTest, AProfileAlreadyRefusedIsReadButNotBuilt) {
    imports::State().Main.NoImportableProfile = 1;
    imports::FileState().StagedGfsRecord.Number_of_samplings = 77;
    Build(5);
    EXPECT_EQ(imports::SampleArrays().SampleCount, 5);
    EXPECT_FLOAT_EQ(imports::SampleArrays().MaxDepth, 0.4f);
    EXPECT_FLOAT_EQ(imports::SampleArrays().SampleDepths[4], 0);
    EXPECT_FLOAT_EQ(imports::SampleArrays().SampleTankPressures[4], 0);
    EXPECT_EQ(Record().Number_of_samplings, 77);
    EXPECT_EQ(imports::TextFormText().Lines().Count(), 0);
}

// A gas code that cannot be converted ends the reading; the samples read before it must not reach the next
// import, whose columns may lack them.
TEST_F(ProfileColumnsTest, AGasCodeConversionErrorLeavesNoSampleToTheNextImport) {
    EXPECT_THROW(Build(3, "  2.32     2.32     2.--   "), vcl::ConvertError);
    for (int i = 0; i < imports::ImportedSampleCapacity; ++i) {
        ASSERT_EQ(imports::SampleArrays().SampleDepths[i], 0) << i;
        ASSERT_EQ(imports::SampleArrays().SampleTankPressures[i], 0) << i;
        ASSERT_EQ(imports::SampleArrays().SampleGasNumbers[i], 0) << i;
        ASSERT_EQ(imports::SampleArrays().SampleGasFractions[common::GasOxygen][i], 0) << i;
    }
    // The next dive has no gas column: it breathes air, not the aborted dive's nitrox.
    Build(3);
    EXPECT_EQ(Record().Running_number_of_the_gas_mixture[0], common::MixtureAir);
    EXPECT_EQ(Record().Running_number_of_the_gas_mixture[1], common::MixtureAir);
}

// Samples past what a record holds are emptied too: a shorter next dive never meets them.
TEST_F(ProfileColumnsTest, SamplesPastTheRecordAreEmptiedAfterTheBuild) {
    Build(700);
    for (int i = 0; i < imports::ImportedSampleCapacity; ++i)
        ASSERT_EQ(imports::SampleArrays().SampleDepths[i], 0) << i;
}

TEST_F(ProfileColumnsTest, MoreSamplesThanTheArraysHoldAreCut) {
    Build(700);
    EXPECT_EQ(imports::SampleArrays().SampleCount, 648);
    EXPECT_EQ(Record().Number_of_samplings, 361);
    EXPECT_FLOAT_EQ(imports::SampleArrays().MaxDepth, 64.7f);
    // The record keeps the first samples; its last is at the surface.
    EXPECT_EQ(Record().Samples[1][359], DepthCount(35.9));
    EXPECT_EQ(Record().Samples[1][360], Record().Samples[1][0]);
}

TEST_F(ProfileColumnsTest, TheRecordIsEchoedInTheTextWindow) {
    Build(5);
    const std::vector<std::string>& lines = imports::TextFormText().Lines().Lines();
    ASSERT_GT(lines.size(), 420u);
    EXPECT_EQ(lines[1], "4");
    EXPECT_EQ(lines[2], "6");
    EXPECT_EQ(lines[24], "-----------------------");
    EXPECT_EQ(lines[25], "0 " + vcl::IntToStr(Record().Samples[1][0]));
    const auto at = [&lines](const std::string& head) {
        for (const std::string& line : lines)
            if (line.rfind(head, 0) == 0)
                return line;
        return std::string();
    };
    EXPECT_EQ(at("nmc[]=").size(), 6u + 2 * 361);
    const std::string nitrogen =
        vcl::FloatToStr(common::GasMixtureTable.MixtureFraction[0][common::GasNitrogen]).substr(0, 6);
    EXPECT_EQ(at("fpc[1][]=").substr(0, 10 + nitrogen.size()), "fpc[1][]=" + nitrogen + " ");
    EXPECT_EQ(at("Latc[]=").size(), 7u + 2 * 361);
    EXPECT_EQ(lines[lines.size() - 1], "24704");
    EXPECT_EQ(lines[lines.size() - 2], "24704");
    EXPECT_EQ(imports::TextFormCaption(), "Data of dive 2016-02-01 10-00-00");
    EXPECT_EQ(imports::FileState().ImportedDiveLabel, "2016-02-01 10-00-00");
    EXPECT_EQ(imports::State().Main.ImportedPositionText, "non precisata");
}

TEST_F(ProfileColumnsTest, ASavedSaturationStateGivesTheInitialValues) {
    const std::string file = WriteText(documentsDir + "/2016-02-01 09-00-00.txt", "0,9\n1,0\n\n0,5\t0,25\n");
    profile::State().Main.ImportedProfileFile = file;
    Build(5);
    const profile::GfsRecord& r = Record();
    EXPECT_NEAR(r.Initial_Value0, 0.9 - 1.033, 1e-6);
    EXPECT_NEAR(r.Initial_Value1, 1.0 - 1.02564265408, 1e-6);
    EXPECT_FLOAT_EQ(r.Initial_ValueM[1][0], 0.5f);
    EXPECT_FLOAT_EQ(r.Initial_ValueM[1][1], 0.25f);
    // Without the initial values the echo is 18 lines shorter.
    const std::size_t withState = imports::TextFormText().Lines().Lines().size();
    profile::State().Main.ImportedProfileFile.clear();
    Build(5);
    EXPECT_EQ(imports::TextFormText().Lines().Lines().size(), withState + 18);
}

// A computer's 16-compartment tensions start method 8 from their excess over the inert gas at the site, each
// further compartment from a smaller share of it.
TEST_F(ProfileColumnsTest, SixteenCompartmentTensionsStartMethodEight) {
    profile::DiveComputerTensions& t = profile::State().DiveComputerTensions;
    for (std::size_t k = 0; k < t.Table16.size(); ++k)
        t.Table16[k] = 0.9f + 0.01f * static_cast<float>(k);
    profile::DecoMethodTable.CompartmentCount[8] = 16;
    profile::DecoMethodTable.MethodEnabled[8] = 1;
    for (int k = 0; k < 16; ++k)
        profile::DecoMethodTable.HalfTime[8][k] = 4.0f * static_cast<float>(k + 1);
    imports::FileState().StagedGfsRecord.Initial_ValueM[2][0] = 3;
    Build(5, std::string(5 * 9, ' '));
    const profile::GfsRecord& r = Record();
    // The table's first two entries are the site's pressure and water.
    EXPECT_FLOAT_EQ(imports::SampleArrays().SurfacePressure, 0.9f);
    EXPECT_FLOAT_EQ(imports::SampleArrays().WaterSpecificWeight, 0.91f);
    const long double inert = r.Percentage_in_volume_of_inert_gas;
    ASSERT_GT(inert, 0.7L);
    for (int k : {0, 1, 15}) {
        SCOPED_TRACE(k);
        const long double expected =
            profile::LookupByHalfTime16(t, 4.0L * (k + 1)) - inert * std::pow(0.9512L, k + 1) * 0.9f;
        EXPECT_NEAR(r.Initial_ValueM[8][k], static_cast<float>(expected), 1e-6);
    }
    EXPECT_EQ(r.Initial_ValueM[2][0], 0);
}

}  // namespace
