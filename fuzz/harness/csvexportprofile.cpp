// The profile builder of a dive of a dive-computer CSV export on any dive its readers can give: the first 24
// bytes are the dive's scalars (segment count, sampling interval, surface interval, tank, the dive key, the road,
// the language, whether a saturation state is pending and its values), the rest the segment depths (10 bits
// each, in tenths of a metre). The record it stages is one the program's reader takes, with the segment depths
// in its ambient channel, the surface at both ends and nothing of an earlier import; the echo names the dive.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "Check.h"
#include "common/Reporter.h"
#include "common/SamplingInterval.h"
#include "import/computers/CsvExportProfile.h"
#include "import/profiles/ImportedProfile.h"
#include "import/roads/ImportFileState.h"
#include "profile/computation/ProfileState.h"
#include "profile/files/GfsRecord.h"
#include "profile/files/SaturationStateFile.h"
#include "profile/methods/DecoMethods.h"
#include "profile/simulation/DiveParameters.h"

#include "InputBytes.h"
#include "LanguageStandIn.h"

using namespace common;
using namespace profile;

// The program's tables (the gas table's storage is in xmldialects_tables.cpp: clang cannot build its type).
DecoMethodTableData profile::DecoMethodTable;
static_assert(sizeof(GasMixtureTableRecord) == XMLDIALECTS_GAS_TABLE_SIZE);

namespace {

bool SetUpTables() {
    GasMixtureTable.MixtureFraction[0][0] = 0.21f;
    GasMixtureTable.MixtureFraction[0][1] = 0.79f;
    for (int m : {0, 5, 15}) {
        DecoMethodTable.MethodEnabled[static_cast<std::size_t>(m)] = 1;
        DecoMethodTable.CompartmentCount[static_cast<std::size_t>(m)] = static_cast<std::int16_t>(m + 1);
    }
    return true;
}

bool AllFinite(const float* values, std::size_t count) {
    return std::all_of(values, values + count, [](float v) { return std::isfinite(v); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = SetUpTables();
    FUZZ_CHECK(ready);
    Bytes in{data, size};

    static imports::ProfileSampleArrays samples;
    samples = {};
    // As the export's readers leave them: the segment count (at most 648), the line's sampling interval and
    // surface interval (any 16-bit value the line's numbers clamp to), the tank.
    samples.SampleCount = static_cast<std::int16_t>(in.Next16() % (imports::ImportedSampleCapacity + 1));
    // The interval is drawn from those an opened profile may hold (1 s to an hour): a line's 0, negative or longer
    // interval reaches the record as it is, and the profile written is then refused when it opens (see
    // fuzz/findings/README.md).
    samples.SamplingInterval = static_cast<std::int16_t>(1 + in.Next16() % static_cast<unsigned>(MaxSamplingInterval));
    samples.SurfaceInterval = static_cast<std::int16_t>(in.Next16());
    samples.BottleVolume = in.Between(0, 30);
    samples.StartBottlePressure = in.Between(0, 400);
    samples.EndBottlePressure = in.Between(0, 400);
    imports::CsvExportDive dive;
    dive.Key = static_cast<int>(in.Next16() | in.Next16() << 16);
    dive.DateTimeText = "2023-11-12 13-14-15";
    dive.BytesRead = static_cast<int>(size);
    dive.LineCount = static_cast<int>(in.Next());
    const unsigned pick = in.Next();
    // The line's "Oxygen Percent", or none (the dive is then air, and the user told).
    samples.OxygenPercent = (pick & 0x20) != 0 ? -1.0f : static_cast<float>(in.Next() % 101);
    const auto road = (pick & 1) != 0 ? imports::CsvExportRoad::FileOpen : imports::CsvExportRoad::Lister;
    shared::State().Language.LanguageIndex = static_cast<int>((pick >> 1) % 3);
    const bool pending = (pick & 8) != 0;
    // A pending state as its reader accepts it: positive site pressure and water, finite tensions.
    satstate::SaturationState loaded;
    loaded.SitePressure = in.Between(0.5f, 1.2f);
    loaded.WaterDensity = in.Between(0.99f, 1.05f);
    const float tension = in.Between(-2, 2);
    for (auto& row : loaded.Tensions)
        for (float& t : row)
            t = tension;
    in.at = std::min<std::size_t>(24, size);
    float deepest = 0;
    for (std::size_t k = 0; k < imports::ImportedSampleCapacity && in.at < size; ++k) {
        samples.SampleDepths[k] = static_cast<float>(in.Next16() & 0x3FF) / 10.0f;
        deepest = std::max(deepest, samples.SampleDepths[k]);
    }
    samples.MaxDepth = deepest;
    const imports::ProfileTables tables{profile::State().Dive.SensorChannels, DecoMethodTable, GasMixtureTable};
    const imports::ProfileSampleArrays before = samples;

    // Built over a record full of an earlier import's bytes and, for one input in two (the echo makes a build
    // slow), again over a cleared one: nothing of the earlier bytes may remain.
    CollectedFindings found;
    static imports::ImportFileState state;
    std::memset(static_cast<void*>(&state.StagedGfsRecord), 0xA5, sizeof state.StagedGfsRecord);
    state.ProfileReadyMark = 0;
    const imports::ProfileEcho echo =
        imports::BuildCsvExportProfile(samples, dive, road, pending ? &loaded : nullptr, tables, state);
    const GfsRecord& r = state.StagedGfsRecord;
    if ((pick & 0x10) != 0) {
        static GfsRecord first;
        first = r;
        state.StagedGfsRecord = GfsRecord{};
        imports::ProfileSampleArrays again = before;
        const imports::ProfileEcho echoAgain =
            imports::BuildCsvExportProfile(again, dive, road, pending ? &loaded : nullptr, tables, state);
        FUZZ_CHECK(std::memcmp(&first, &r, sizeof r) == 0);
        FUZZ_CHECK(echo.Lines == echoAgain.Lines && echo.Caption == echoAgain.Caption);
    }
    FUZZ_CHECK(state.ProfileReadyMark == 1 && state.ImportedDiveLabel == dive.DateTimeText);

    // The echo: four lines naming the read, a separator, the record's values ending with its size; the caption
    // names the dive.
    const std::string key = std::to_string(dive.Key);
    FUZZ_CHECK(echo.Lines.size() > 5 && echo.Lines[4] == "-----------------------");
    FUZZ_CHECK(echo.Lines[2].ends_with(" " + key) && echo.Lines[3].ends_with(" " + dive.DateTimeText));
    FUZZ_CHECK(echo.Lines.back() == "24704");
    FUZZ_CHECK(echo.Caption.ends_with(" " + key));

    // The program's reader takes the record as it was staged.
    static GfsRecord read;
    read = GfsRecord{};
    const std::array<float, GfsGasCount> air{0.21f, 0.79f};
    const GfsDecoded decoded = DecodeGfs(GfsBytes(r), air, read);
    FUZZ_CHECK(decoded.Problem == GfsProblem::None && decoded.Version == GfsVersion::Current);

    // The surface, the segments, the closing surface sample.
    const int n = before.SampleCount > 0 ? std::min(before.SampleCount + 2, GfsMaxSamples) : 1;
    FUZZ_CHECK(r.Number_of_samplings == n);
    FUZZ_CHECK(r.Interval_between_samplings_seconds == before.SamplingInterval);
    FUZZ_CHECK(AllFinite(&r.Initial_ValueM[0][0], GfsMethodCount * GfsCompartmentCount));
    FUZZ_CHECK(std::isfinite(r.Initial_Value0) && std::isfinite(r.Initial_Value1));
    if (pending) {
        FUZZ_CHECK(r.Initial_Value0 == loaded.SitePressure - imports::SeaLevelAtmosphere);
        for (int m = 0; m < GfsMethodCount; ++m)
            for (int c = 0; c < GfsCompartmentCount; ++c)
                FUZZ_CHECK(r.Initial_ValueM[m][c] == (c < MethodCompartments(DecoMethodTable, m) ? tension : 0.0f));
    }
    // Sea level, sea water, air: the surface at sample 0 and at the closing sample after the dive's last segment,
    // each segment depth between (the last one included) as its pressure, never above the surface and never past
    // the channel's top.
    const long double atm = imports::SeaLevelAtmosphere;
    const long double density = static_cast<float>(imports::SeaWaterSpecificWeight);
    const long double width = (static_cast<long double>(r.SensorMaxValue[1]) - r.SensorMinValue[1]) /
                              (static_cast<long double>(r.SensorMaxOutput[1]) - r.SensorMinOutput[1]);
    const auto value = [&](std::int32_t raw) { return r.SensorMinValue[1] + (raw - r.SensorMinOutput[1]) * width; };
    const std::int32_t surface = r.Samples[1][0];
    FUZZ_CHECK(std::fabs(value(surface) - atm) <= width);
    for (int k = 1; k < GfsMaxSamples; ++k) {
        const std::int32_t raw = r.Samples[1][k];
        FUZZ_CHECK(raw >= surface && raw <= r.SensorMaxOutput[1]);
        if (k >= n - 1) {
            FUZZ_CHECK(raw == surface);
            continue;
        }
        const long double expected =
            (before.SampleDepths[static_cast<std::size_t>(k - 1)] + 0.001L) * 0.1L * density + atm;
        FUZZ_CHECK(std::fabs(value(raw) - expected) <= width);
    }
    for (int k = 0; k < GfsMaxSamples; ++k) {
        FUZZ_CHECK(r.Running_number_of_the_gas_mixture[k] == r.Running_number_of_the_gas_mixture[0]);
        FUZZ_CHECK(r.Running_Percentage_in_volume[GasNitrogen][k] == r.Percentage_in_volume_of_inert_gas);
    }
    return 0;
}
