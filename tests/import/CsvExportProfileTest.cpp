/*
 * Checks how the depth segments of one dive from the CSV export become a staged profile record and
 * a text echo of it. Each test fills the sample arrays, runs them through the builder and compares
 * the record, the arrays as the builder left them and the echoed lines. A dive of N segments gives
 * N + 2 samples, with the surface before and after, up to a limit of 361; a dive without segments
 * gives one. The import state lives for a whole test, so each build has to overwrite what the
 * previous one left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "common/Language.h"
#include "common/SharedState.h"
#include "import/computers/CsvExportProfile.h"
#include "support/fixture.h"

using namespace common;
using namespace profile;
using namespace imports;

namespace {

class CsvExportProfileTest : public PelagorTest {
protected:
    // `segments` segment depths of 10 + k metres, 200 to 50 bar, 20 s apart.
    ProfileSampleArrays Samples(int segments) const {
        ProfileSampleArrays s;
        // Filling stops at the capacity of the arrays, but SampleCount keeps the number asked for,
        // so a count too large for a record can be handed to the builder. Depths run from 10 to 49
        // m and start again, never touching the surface.
        for (int k = 0; k < segments && k < ImportedSampleCapacity; ++k)
            s.SampleDepths[k] = 10.0f + static_cast<float>(k % 40);
        s.SampleCount = static_cast<std::int16_t>(segments);
        s.MaxDepth = segments ? 49 : 0;
        s.SamplingInterval = 20;
        s.BottleVolume = 15;
        s.StartBottlePressure = 200;
        s.EndBottlePressure = 50;
        s.OxygenPercent = 21;  // the line's "Oxygen Percent": air
        return s;
    }

    // Takes the arrays by value because the builder writes derived values into them, such as the
    // surface pressure and water weight; the changed copy is kept in `samples` for the checks.
    ProfileEcho Build(ProfileSampleArrays s, CsvExportRoad road = CsvExportRoad::Lister,
                      const satstate::SaturationState* loaded = nullptr) {
        // Values are planted so that a build which fails to clear or replace them shows up.
        state->StagedGfsRecord.Initial_Value0 = 5;  // left by an earlier import
        state->StagedGfsRecord.Surface_pause_minutes = 77;
        // The braces hold the dive number, its label, the bytes loaded and the line count, which
        // come back in the caption and the first four echo lines.
        ProfileEcho echo = BuildCsvExportProfile(s, {11, "2016-01-31 10-30-00", 900, 7}, road, loaded,
                                                 {sensors, methods, gases}, *state);
        samples = s;
        return echo;
    }

    SensorChannelTable sensors;
    DecoMethodTableData methods = InitialDecoMethodTable();
    GasMixtureTableRecord gases = InitialGasMixtureTable();
    std::unique_ptr<ImportFileState> state = std::make_unique<ImportFileState>();
    ProfileSampleArrays samples;
};

}  // namespace

TEST_F(CsvExportProfileTest, SegmentsBecomeAnAirDiveEndingWithASurfaceSample) {
    shared::State().Language.LanguageIndex = 1;
    const ProfileEcho echo = Build(Samples(4));
    const GfsRecord& r = state->StagedGfsRecord;
    EXPECT_EQ(r.Number_of_samplings, 6);
    EXPECT_EQ(r.Interval_between_samplings_seconds, 20.0f);
    EXPECT_EQ(r.Percentage_in_volume_of_inert_gas, 0.78f);
    EXPECT_EQ(r.Specific_weight_of_gas_mixture_gram_on_normal_liter, 1.2584704f);
    EXPECT_EQ(samples.SurfacePressure, 1.033f);
    EXPECT_EQ(samples.WaterSpecificWeight, static_cast<float>(SeaWaterSpecificWeight));
    // Expected samples are raw counts, obtained from a pressure with RawCount on the very record
    // just built; row 1 is the ambient pressure.
    const std::int32_t surface = RawCount(r, 1, 1.033f);
    EXPECT_EQ(r.Samples[1][0], surface);
    // The surface, then every segment from the first, then the surface again.
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(r.Samples[1][k], RawCount(r, 1, (9.001L + k) * 0.1L * samples.WaterSpecificWeight + 1.033f)) << k;
    EXPECT_EQ(r.Samples[1][5], surface);
    EXPECT_EQ(r.Samples[2][100], 34700);
    EXPECT_EQ(r.Samples[3][100], 21850);
    // Row 0 is the bottle pressure, given in bar and converted to kg/cm² before it is counted;
    // sample 5 is the closing one and holds the end pressure.
    EXPECT_EQ(r.Samples[0][5], RawCount(r, 0, 50 * BarToKgCm2));
    EXPECT_STREQ(r.Name_of_the_gas_mixture, "Air");
    EXPECT_EQ(r.Surface_pause_minutes, 0.0f);  // cleared, not what the earlier import left
    EXPECT_EQ(r.Initial_Value0, 0.0f);
    // The first and last slots are both checked, as the running values have to reach slot 360
    // although this dive uses only six samples.
    for (int k : {0, 360}) {
        EXPECT_EQ(r.Running_Percentage_in_volume[0][k], 0.2096f);
        EXPECT_EQ(r.Running_Percentage_in_volume[1][k], 0.78f);
        EXPECT_EQ(r.Running_inner_volume_of_bottles_liters[k], 15.0f);
    }
    EXPECT_EQ(state->ImportedDiveLabel, "2016-01-31 10-30-00");
    EXPECT_EQ(state->ProfileReadyMark, 1);
    EXPECT_EQ(echo.Caption, "Data of dive 11");

    // The echo: the header, the values in record order, the record's size twice.
    ASSERT_GT(echo.Lines.size(), 5u);
    EXPECT_EQ(echo.Lines[0], "Number of Bytes load: 900");
    EXPECT_EQ(echo.Lines[1], "Number of righes: 7");
    EXPECT_EQ(echo.Lines[2], "Number of dive: 11");
    EXPECT_EQ(echo.Lines[3], "Name of file: 2016-01-31 10-30-00");
    EXPECT_EQ(echo.Lines[4], "-----------------------");
    EXPECT_EQ(echo.Lines[5], "20");
    // Five header lines come first, so the record's values start at index 5 with the interval, and
    // the first surface count stands at index 30.
    EXPECT_EQ(echo.Lines[5 + 8 + 16 + 1], "0 " + std::to_string(surface));
    EXPECT_EQ(echo.Lines.back(), "24704");
    EXPECT_EQ(echo.Lines[echo.Lines.size() - 2], "24704");
    EXPECT_EQ(echo.Lines[echo.Lines.size() - 3], "-----------------------");
    EXPECT_EQ(std::count(echo.Lines.begin(), echo.Lines.end(), std::string(361, '0')), 2);  // flags, mixtures

    shared::State().Language.LanguageIndex = 2;
    EXPECT_EQ(Build(Samples(4)).Lines[3], "Nom du fichier: 2016-01-31 10-30-00");
    // Only the wording of this line differs by road: File-Open speaks of a proposed name, the
    // lister of the file's name.
    EXPECT_EQ(Build(Samples(4), CsvExportRoad::FileOpen).Lines[3], "Nom proposé pour le profil: 2016-01-31 10-30-00");
    EXPECT_EQ(Build(Samples(4)).Caption, "Données de la plongée 11");
    EXPECT_STREQ(state->StagedGfsRecord.Name_of_the_gas_mixture, "Air");
    shared::State().Language.LanguageIndex = 0;
    Build(Samples(4));
    EXPECT_STREQ(state->StagedGfsRecord.Name_of_the_gas_mixture, "Aria");
}

TEST_F(CsvExportProfileTest, SampleCountsAtTheEdges) {
    struct Case {
        // The sample count is the segments plus 2, held at 361, so 400 and 359 segments both end
        // with depth sample 359 and a surface sample at 360. 358 gives 360, and an empty dive has
        // one surface sample, not two. Going from long to short also shows up depths left by the
        // case before.
        int segments, samples, lastDepthSample;
    } cases[] = {{400, 361, 359}, {359, 361, 359}, {358, 360, 358}, {1, 3, 1}, {0, 1, 0}};
    for (const Case& c : cases) {
        Build(Samples(c.segments));
        const GfsRecord& r = state->StagedGfsRecord;
        const std::int32_t surface = r.Samples[1][0];
        EXPECT_EQ(r.Number_of_samplings, c.samples) << c.segments;
        // The two sides have to agree at every slot: no surface value up to the last segment, and
        // nothing but surface after it, also in slots beyond the sample count. With 358 segments,
        // slot 359 is the first at the surface.
        for (int k = 1; k < GfsMaxSamples; ++k)
            EXPECT_EQ(r.Samples[1][k] == surface, k > c.lastDepthSample) << c.segments << " " << k;
        // The bottle line: first at sample 0, last from sample N - 1 on, in equal whole steps between.
        const std::int32_t first = RawCount(r, 0, 200 * BarToKgCm2), last = RawCount(r, 0, 50 * BarToKgCm2);
        // With a single sample the step would divide by zero, and sample 0 is then also the last
        // one, holding the end pressure.
        if (c.samples > 1) {
            EXPECT_EQ(r.Samples[0][0], first);
            const std::int32_t step = (first - last) / (c.samples - 1);
            // The loop stops before the last sample because the whole-number step drops a
            // remainder, which the final interval takes up when the exact end pressure is set.
            for (int k = 1; k < c.samples - 1; ++k)
                ASSERT_EQ(r.Samples[0][k - 1] - r.Samples[0][k], step) << k;
        }
        EXPECT_EQ(r.Samples[0][c.samples - 1], last);
        EXPECT_EQ(r.Samples[0][360], last);
    }
    ProfileSampleArrays empty = Samples(4);
    // Without bottle pressures the line has to stay at the count for zero throughout, in used and
    // unused slots alike.
    empty.StartBottlePressure = empty.EndBottlePressure = 0;
    Build(empty);
    EXPECT_EQ(state->StagedGfsRecord.Samples[0][0], RawCount(state->StagedGfsRecord, 0, 0));
    EXPECT_EQ(state->StagedGfsRecord.Samples[0][200], RawCount(state->StagedGfsRecord, 0, 0));
}

// A short dive keeps every segment depth: the record's first sample is the surface before the first segment (whose
// 3.5 m were once lost to it), the closing surface sample comes after its last segment (a dive of two segments
// 0 -> 6 m once became all surface), and the record's deepest sample is the dive's maximum.
TEST_F(CsvExportProfileTest, ShortDivesKeepTheirLastDepth) {
    struct Case {
        std::vector<float> depths;
    };
    // The depths include 0 m at either end and a lone segment. For 0 and 6 m the record has to
    // read surface, 0, 6, surface: four samples.
    const Case cases[] = {{{0, 6}}, {{0, 18, 6}}, {{0, 6, 0}}, {{3, 12.5f, 9.9f}}, {{3.5f, 7, 0}}, {{20}}};
    for (const Case& c : cases) {
        const int count = static_cast<int>(c.depths.size());
        SCOPED_TRACE(count);
        // An empty dive supplies the interval, tank and gas values; depths, count and maximum are
        // then set to agree with each other.
        ProfileSampleArrays s = Samples(0);
        std::copy(c.depths.begin(), c.depths.end(), s.SampleDepths.begin());
        s.SampleCount = static_cast<std::int16_t>(count);
        s.MaxDepth = *std::max_element(c.depths.begin(), c.depths.end());
        Build(s);
        const GfsRecord& r = state->StagedGfsRecord;
        ASSERT_EQ(r.Number_of_samplings, count + 2);
        // A metre of water counts as a tenth of the specific weight in kg/cm², on top of the 1.033
        // surface pressure; the extra millimetre is part of the expected value.
        const auto raw = [&](float metres) {
            return RawCount(r, 1, (metres + 0.001L) * 0.1L * samples.WaterSpecificWeight + 1.033f);
        };
        EXPECT_EQ(r.Samples[1][0], RawCount(r, 1, 1.033f));
        for (int k = 1; k <= count; ++k)
            EXPECT_EQ(r.Samples[1][k], raw(c.depths[static_cast<std::size_t>(k - 1)])) << k;
        EXPECT_EQ(r.Samples[1][count + 1], r.Samples[1][0]);
        EXPECT_EQ(*std::max_element(r.Samples[1], r.Samples[1] + count + 2), raw(s.MaxDepth));
    }
}

TEST_F(CsvExportProfileTest, ADeepDiveWidensTheAmbientRange) {
    ProfileSampleArrays s = Samples(4);
    // The segments reach only 13 m, so the wider range has to come from the stated maximum: 60 m
    // adds about 6.154 to 1.033, giving 7.187, and the sensor's upper limit lies 0.5 above that.
    s.MaxDepth = 60;
    Build(s);
    EXPECT_NEAR(samples.MaxAmbientPressure, 7.1868, 1e-3);
    EXPECT_NEAR(state->StagedGfsRecord.SensorMaxValue[1], 7.6868, 1e-3);
}

TEST_F(CsvExportProfileTest, APendingSaturationStateGivesTheInitialValuesOnTheFileOpenRoad) {
    satstate::SaturationState loaded;
    loaded.SitePressure = 0.9f;
    loaded.WaterDensity = 1.0f;
    loaded.Tensions[1][0] = 0.25f;
    loaded.Tensions[1][15] = 0.5f;
    // A build on the same road without a loaded state gives the number of echo lines to compare
    // with.
    const std::size_t plainLines = Build(Samples(4), CsvExportRoad::FileOpen).Lines.size();
    const ProfileEcho echo = Build(Samples(4), CsvExportRoad::FileOpen, &loaded);
    const GfsRecord& r = state->StagedGfsRecord;
    // The first two initial values are stored as differences from the standard ones, here 0.9 -
    // 1.033 = -0.133, while the tensions are copied as they are.
    EXPECT_FLOAT_EQ(r.Initial_Value0, 0.9f - 1.033f);
    EXPECT_FLOAT_EQ(r.Initial_Value1, static_cast<float>(1.0 - SeaWaterSpecificWeight));
    EXPECT_EQ(r.Initial_ValueM[1][0], 0.25f);
    // Only the method's own compartments are taken.
    EXPECT_EQ(r.Initial_ValueM[1][15], methods.CompartmentCount[1] > 15 ? 0.5f : 0.0f);
    EXPECT_EQ(echo.Lines.size(), plainLines - 18);  // the initial values are not echoed
}
