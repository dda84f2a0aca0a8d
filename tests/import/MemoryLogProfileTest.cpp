#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "common/SharedState.h"
#include "import/computers/MemoryLogProfile.h"
#include "profile/computation/Immersione.h"
#include "profile/files/GfsFile.h"
#include "profile/methods/DecoMethods.h"
#include "support/fixture.h"
#include "support/method_tables.h"
#include "vcl/Modal.h"

namespace {

class MemoryLogProfileTest : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        methods.MethodEnabled.fill(0);
        methods.MethodEnabled[1] = 1;
        methods.CompartmentCount[1] = 3;
        methods.HalfTime[1][0] = 5;
        methods.HalfTime[1][1] = 30;  // between the 20- and 40-minute entries
        methods.HalfTime[1][2] = 1000;
        state->StagedGfsRecord.Initial_ValueM[4][4] = 9;  // left by an earlier import
        state->StagedGfsRecord.Running_number_of_the_gas_mixture[3] = 50;
        state->StagedGfsRecord.Surface_pause_minutes = 77;
    }

    // A dive of four samples (last index 3) ending at 5 m, at sea level in sea water, 200 to 50 bar.
    imports::ProfileSampleArrays Samples() const {
        imports::ProfileSampleArrays s;
        s.LastSampleIndex = 3;
        s.SampleDepths = {};
        s.SampleDepths[1] = 10;
        s.SampleDepths[2] = 20;
        s.SampleDepths[3] = 5;
        s.MaxDepth = 20;
        s.BottleVolume = 12;
        s.StartBottlePressure = 200;
        s.EndBottlePressure = 50;
        s.WaterTemperature = 14;
        s.SurfaceInterval = 90;
        s.SurfacePressure = imports::SeaLevelAtmosphere;
        s.WaterSpecificWeight = static_cast<float>(imports::SeaWaterSpecificWeight);
        return s;
    }

    imports::DecodedDiveValues Dive() const {
        return {
            static_cast<float>(imports::SeaWaterSpecificWeight), 1.3f, 0.78f, "Aria", "2016-01-31 10-30-00", {}, {}};
    }

    const profile::GfsRecord& Build(imports::ProfileSampleArrays samples,
                                    const profile::DiveComputerTensions& tensions = {}) {
        BuildStagedProfileFromLog(samples, Dive(), tensions, {sensors, methods, gases}, *state);
        maximumPressure = samples.MaxAmbientPressure;
        return state->StagedGfsRecord;
    }

    profile::SensorChannelTable sensors;
    profile::DecoMethodTableData methods = profile::InitialDecoMethodTable();
    common::GasMixtureTableRecord gases = common::InitialGasMixtureTable();
    std::unique_ptr<imports::ImportFileState> state = std::make_unique<imports::ImportFileState>();
    float maximumPressure = 0;
};

}  // namespace

TEST_F(MemoryLogProfileTest, ADiveBecomesTheFourChannelsOfAClearedRecord) {
    const profile::GfsRecord& r = Build(Samples());
    EXPECT_EQ(r.Number_of_samplings, 5);
    EXPECT_EQ(r.Interval_between_samplings_seconds, 20.0f);
    EXPECT_EQ(r.Number_of_sensors, 4);
    EXPECT_EQ(r.Specific_weight_of_gas_mixture_gram_on_normal_liter, 1.3f);
    EXPECT_EQ(r.Percentage_in_volume_of_inert_gas, 0.78f);
    EXPECT_EQ(r.SensorMaxValue[0], sensors.SensorValueMax[0]);

    // Bottle pressure: equal whole steps, only the last sample exact, the rest held at the last.
    const std::int32_t first = imports::RawCount(r, 0, 200 * imports::BarToKgCm2),
                       last = imports::RawCount(r, 0, 50 * imports::BarToKgCm2);
    const std::int32_t step = (first - last) / 4;
    EXPECT_EQ(r.Samples[0][0], first);
    EXPECT_EQ(r.Samples[0][1], first - step);
    EXPECT_EQ(r.Samples[0][3], first - 3 * step);
    EXPECT_EQ(r.Samples[0][4], last);
    EXPECT_EQ(r.Samples[0][360], last);
    EXPECT_NE(first - 4 * step, last);

    // Ambient pressure: depth[1] to depth[3], the dive's last sample at its 5 m; the closing sample after it and
    // all later ones at the surface.
    const std::int32_t surface = imports::RawCount(r, 1, imports::SeaLevelAtmosphere);
    EXPECT_EQ(r.Samples[1][0], surface);
    EXPECT_EQ(r.Samples[1][1],
              imports::RawCount(r, 1, 10.001L * 0.1L * imports::SeaWaterSpecificWeight + imports::SeaLevelAtmosphere));
    EXPECT_GT(r.Samples[1][2], r.Samples[1][1]);
    EXPECT_EQ(r.Samples[1][3],
              imports::RawCount(r, 1, 5.001L * 0.1L * imports::SeaWaterSpecificWeight + imports::SeaLevelAtmosphere));
    EXPECT_EQ(r.Samples[1][4], surface);
    EXPECT_EQ(r.Samples[1][360], surface);
    EXPECT_EQ(r.Samples[2][200], imports::RawCount(r, 2, 14.001L));
    EXPECT_EQ(r.Samples[3][0], 21850);

    EXPECT_EQ(r.Group_at_the_end_of_previous_dive, '0');
    EXPECT_EQ(r.Surface_pause_minutes, 90);
    EXPECT_EQ(r.Number_of_used_decompression_algorithm, 1);
    EXPECT_EQ(std::string(r.Flags, 361), std::string(361, '0'));
    EXPECT_STREQ(r.Date_and_hour, "2016-01-31 10-30-00");
    EXPECT_STREQ(r.Name_of_the_gas_mixture, "Aria");
    EXPECT_STREQ(r.Latitude_and_longitude, "non precisata");
    EXPECT_EQ(state->ImportedDiveLabel, "2016-01-31 10-30-00");

    // Air's row for every sample; nothing of the earlier import is left.
    for (int k : {0, 3, 360}) {
        EXPECT_EQ(r.Running_number_of_the_gas_mixture[k], 0);
        EXPECT_EQ(r.Running_Percentage_in_volume[0][k], 0.2096f);
        EXPECT_EQ(r.Running_Percentage_in_volume[1][k], 0.78f);
        EXPECT_EQ(r.Running_Percentage_in_volume[6][k], 0.0104f);
        EXPECT_EQ(r.Running_inner_volume_of_bottles_liters[k], 12.0f);
    }
    EXPECT_EQ(r.Initial_Value0, 0.0f);  // sea level and sea water: not written
    EXPECT_EQ(r.Initial_Value1, 0.0f);
    EXPECT_EQ(r.Initial_ValueM[4][4], 0.0f);
}

// The dive's samples and one closing surface sample, up to the record's 361: a dive that fills the record keeps
// its last sample below the surface rather than lose it.
TEST_F(MemoryLogProfileTest, SampleCountFollowsTheLastIndexUpTo361) {
    struct Case {
        int lastIndex, samples;
        bool lastSampleAtSurface;
    } cases[] = {{400, 361, false}, {360, 361, false}, {359, 361, true}, {0, 1, true}, {-3, 1, true}};
    for (const Case& c : cases) {
        imports::ProfileSampleArrays s = Samples();
        s.LastSampleIndex = static_cast<std::int16_t>(c.lastIndex);
        s.SampleDepths.fill(30);
        const profile::GfsRecord& r = Build(s);
        EXPECT_EQ(r.Number_of_samplings, c.samples) << c.lastIndex;
        EXPECT_EQ(r.Samples[1][360] == r.Samples[1][0], c.lastSampleAtSurface) << c.lastIndex;
        EXPECT_EQ(r.Samples[0][c.samples - 1], imports::RawCount(r, 0, 50 * imports::BarToKgCm2)) << c.lastIndex;
    }
}

// A short dive keeps every depth after the first: the closing surface sample comes after its last one (a dive of
// two samples 0 -> 6 m once became all surface), and the record's deepest sample is the dive's maximum.
TEST_F(MemoryLogProfileTest, ShortDivesKeepTheirLastDepth) {
    struct Case {
        std::vector<float> depths;
    };
    const Case cases[] = {{{0, 6}}, {{0, 18, 6}}, {{0, 6, 0}}};
    for (const Case& c : cases) {
        const int count = static_cast<int>(c.depths.size());
        SCOPED_TRACE(count);
        imports::ProfileSampleArrays s = Samples();
        s.SampleDepths = {};
        std::copy(c.depths.begin(), c.depths.end(), s.SampleDepths.begin());
        s.LastSampleIndex = static_cast<std::int16_t>(count - 1);
        s.MaxDepth = *std::max_element(c.depths.begin(), c.depths.end());
        const profile::GfsRecord& r = Build(s);
        ASSERT_EQ(r.Number_of_samplings, count + 1);
        const auto raw = [&](float metres) {
            return imports::RawCount(
                r, 1, (metres + 0.001L) * 0.1L * imports::SeaWaterSpecificWeight + imports::SeaLevelAtmosphere);
        };
        EXPECT_EQ(r.Samples[1][0], imports::RawCount(r, 1, imports::SeaLevelAtmosphere));
        for (int k = 1; k < count; ++k)
            EXPECT_EQ(r.Samples[1][k], raw(c.depths[static_cast<std::size_t>(k)])) << k;
        EXPECT_EQ(r.Samples[1][count], r.Samples[1][0]);
        EXPECT_EQ(*std::max_element(r.Samples[1], r.Samples[1] + count + 1), raw(s.MaxDepth));
    }
}

TEST_F(MemoryLogProfileTest, ADeepDiveWidensTheAmbientRangeBeforeItsSamplesAreConverted) {
    imports::ProfileSampleArrays s = Samples();
    s.MaxDepth = 60;
    s.SampleDepths[2] = 60;
    const profile::GfsRecord& r = Build(s);
    EXPECT_NEAR(maximumPressure, 60 * 0.1 * imports::SeaWaterSpecificWeight + 1.033, 1e-5);
    EXPECT_FLOAT_EQ(r.SensorMaxValue[1], maximumPressure + 0.5f);
    EXPECT_LT(r.Samples[1][2], 65535);  // inside the widened range
    EXPECT_EQ(sensors.SensorValueMax[1], 6.4f);
}

TEST_F(MemoryLogProfileTest, InitialValuesAndTensionsTakeWhatDiffersFromTheSurface) {
    profile::DiveComputerTensions tensions;
    tensions.Table8.fill(0.9f);
    tensions.Table8[4] = 1.0f;  // 20 min
    tensions.Table8[5] = 1.2f;  // 40 min
    imports::ProfileSampleArrays s = Samples();
    s.SurfacePressure = 0.9f;
    const profile::GfsRecord& r = Build(s, tensions);
    EXPECT_FLOAT_EQ(r.Initial_Value0, 0.9f - 1.033f);
    EXPECT_EQ(r.Initial_Value1, 0.0f);
    const float surface = 0.78f * 0.9f;
    EXPECT_FLOAT_EQ(r.Initial_ValueM[1][0], 0.9f - surface);
    EXPECT_FLOAT_EQ(r.Initial_ValueM[1][1], 1.1f - surface);
    EXPECT_FLOAT_EQ(r.Initial_ValueM[1][2], 0.9f - surface);
    EXPECT_EQ(r.Initial_ValueM[1][3], 0.0f);  // beyond the method's compartments
    EXPECT_EQ(r.Initial_ValueM[0][0], 0.0f);  // a method not in use

    // A table with a zero entry gives no tension at all; a tension at the surface equilibrium is not written.
    tensions.Table8[9] = 0;
    EXPECT_EQ(Build(s, tensions).Initial_ValueM[1][0], 0.0f);
    tensions.Table8.fill(surface);
    EXPECT_EQ(Build(s, tensions).Initial_ValueM[1][1], 0.0f);
}

// A dive of an imported chain at a 2000 m lake: the importer writes only the site's pressure and fresh water into
// the record's initial values, so the state the chain left at the dive's start (saved beside it under the same
// name) still gives its compartments their saturation.
TEST_F(MemoryLogProfileTest, AnImportedRepetitiveDiveAtAMountainLakeStartsFromTheChainedState) {
    ConvertEveryMethodToAB();
    const int m = 9, c = 5;
    ASSERT_TRUE(profile::DecoMethodTable.MethodEnabled[m]);
    imports::ProfileSampleArrays samples = Samples();
    samples.SurfacePressure = 0.803f;
    imports::DecodedDiveValues dive = Dive();
    dive.WaterSpecificWeight = 1.0f;
    imports::BuildStagedProfileFromLog(samples, dive, {}, {sensors, methods, gases}, *state);
    const profile::GfsRecord& r = state->StagedGfsRecord;
    ASSERT_NE(r.Initial_Value0, 0.0f);
    ASSERT_NE(r.Initial_Value1, 0.0f);

    const std::string alone = Scratch("alone.gfs");
    ASSERT_TRUE(profile::WriteGfsFile(r, alone));
    const float air = std::make_unique<profile::Immersione>(alone)->CompartmentTension[m][c][0];
    EXPECT_NEAR(air, 0.78f * 0.803f, 2e-3);

    const std::string chained = documentsDir + "/2024-05-01 11-30-00.gfs";
    ASSERT_TRUE(profile::WriteGfsFile(r, chained));
    std::string text = "0.803\r\n1\r\n";
    for (int mm = 0; mm < 16; ++mm) {
        for (int cc = 0; cc < 16; ++cc)
            text += cc == c ? "0.284900\t" : "0.000000\t";
        text += "\r\n";
    }
    WriteText(documentsDir + "/2024-05-01 11-30-00.txt", text);
    const auto doc = std::make_unique<profile::Immersione>(chained);
    EXPECT_NEAR(doc->CompartmentTension[m][c][0], air + 0.2849f, 1e-5);
    EXPECT_NEAR(doc->CompartmentTension[m][c][0], 0.9113f, 2e-3);
}

// The log names its gas by a word: "Nitrox" without the mixture's oxygen share is computed as air, named air (not a
// nitrox the computation never saw) and the user is told, in the language of the program; with its share, that
// nitrox (nitrogen what the oxygen leaves).
TEST_F(MemoryLogProfileTest, ANitroxWordIsComputedAsTheGasItsLabelNames) {
    struct Case {
        float oxygenPercent;
        const char* label;
        float nitrogen;
        bool told;
    } cases[] = {{-1, "Air", 0.78f, true}, {32, "NN32", 0.68f, false}};
    common::shared::State().Language.LanguageIndex = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        imports::ProfileSampleArrays samples = Samples();
        samples.OxygenPercent = c.oxygenPercent;
        imports::DecodedDiveValues dive = Dive();
        dive.MixtureName = "Nitrox";
        vcl::modal::ClearRecords();
        if (c.told)
            vcl::modal::Answer(vcl::mrOk);
        BuildStagedProfileFromLog(samples, dive, {}, {sensors, methods, gases}, *state);
        const profile::GfsRecord& r = state->StagedGfsRecord;
        EXPECT_STREQ(r.Name_of_the_gas_mixture, c.label);
        EXPECT_FLOAT_EQ(r.Percentage_in_volume_of_inert_gas, c.nitrogen);
        for (int k = 0; k < r.Number_of_samplings; ++k)
            EXPECT_FLOAT_EQ(r.Running_Percentage_in_volume[1][k], c.nitrogen) << k;
        EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
        ASSERT_EQ(vcl::modal::Records().size(), c.told ? 1u : 0u);
        if (c.told)
            EXPECT_EQ(vcl::modal::Records()[0].text,
                      "The file gives the mixture \"Nitrox\" without its composition: the "
                      "dive is computed and labelled as an air dive.");
    }
}
