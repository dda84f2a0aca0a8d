// The profile builder of a memory-log dive on any decoded dive: the first 32 bytes are the dive's scalars (last
// sample index, site pressure, water, tank, temperature, inert gas share, surface interval, method half-times),
// 16 more the computer's eight start tensions, the rest the sample depths (10 bits each, in tenths of a metre, as
// the decoder gives them). The record it stages is one the program's reader accepts, with the dive's depths in
// its ambient channel and nothing of an earlier import left in it.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "Check.h"
#include "import/computers/MemoryLogProfile.h"
#include "import/profiles/ImportedProfile.h"
#include "import/roads/ImportFileState.h"
#include "profile/computation/ProfileState.h"
#include "profile/files/GfsRecord.h"
#include "profile/methods/DecoMethods.h"
#include "profile/methods/DiveComputerTensions.h"
#include "profile/simulation/DiveParameters.h"

// The language service: the tension lookup shows its table in a box only for a half-time it cannot place,
// which the builder never passes it.
#include "InputBytes.h"
#include "LanguageStandIn.h"

using namespace common;
using namespace profile;

// The program's tables (the gas table's storage is in xmldialects_tables.cpp: clang cannot build its type).
DecoMethodTableData profile::DecoMethodTable;
static_assert(sizeof(GasMixtureTableRecord) == XMLDIALECTS_GAS_TABLE_SIZE);

namespace {

// What a raw count of channel c stands for, and the width of one count.
long double ValueOf(const GfsRecord& r, int c, std::int32_t raw) {
    const long double step = (static_cast<long double>(r.SensorMaxValue[c]) - r.SensorMinValue[c]) /
                             (static_cast<long double>(r.SensorMaxOutput[c]) - r.SensorMinOutput[c]);
    return r.SensorMinValue[c] + (raw - static_cast<long double>(r.SensorMinOutput[c])) * step;
}
long double CountWidth(const GfsRecord& r, int c) {
    return (static_cast<long double>(r.SensorMaxValue[c]) - r.SensorMinValue[c]) /
           (static_cast<long double>(r.SensorMaxOutput[c]) - r.SensorMinOutput[c]);
}

bool SetUpTables() {
    GasMixtureTable.MixtureFraction[0][0] = 0.21f;
    GasMixtureTable.MixtureFraction[0][1] = 0.79f;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = SetUpTables();
    FUZZ_CHECK(ready);
    Bytes in{data, size};

    static imports::ProfileSampleArrays samples;
    samples = {};
    imports::DecodedDiveValues dive;
    // The index is any 16-bit value: the decoder's count less one, which may be -1 or past the record.
    samples.LastSampleIndex = static_cast<std::int16_t>(in.Next16());
    samples.SurfacePressure = in.Between(0.5f, 1.1f);
    samples.WaterSpecificWeight = in.Between(0.99f, 1.05f);
    dive.WaterSpecificWeight = samples.WaterSpecificWeight;
    samples.BottleVolume = in.Between(0, 30);
    samples.StartBottlePressure = in.Between(0, 300);
    samples.EndBottlePressure = in.Between(0, 300);
    samples.WaterTemperature = in.Between(-2, 40);
    samples.SurfaceInterval = static_cast<std::int16_t>(in.Next16());
    dive.InertGasFraction = in.Between(0, 1);
    dive.MixtureSpecificWeight = in.Between(0.5f, 1.5f);
    dive.MixtureName = "Aria";
    dive.DateTimeText = "2024-05-06 07-08-09";
    if (in.Next() & 1)
        dive.DateTimeText += " and more than the field holds";
    // Methods 0 to 3, each with its enablement, compartment count (beyond the record's too) and half-times.
    static DecoMethodTableData methods;
    methods = {};
    for (int m = 0; m < 4; ++m) {
        const unsigned pick = in.Next();
        methods.MethodEnabled[static_cast<std::size_t>(m)] = pick & 1;
        methods.CompartmentCount[static_cast<std::size_t>(m)] = static_cast<std::int16_t>((pick >> 1) % 20);
        for (int c = 0; c < GfsCompartmentCount; ++c)
            methods.HalfTime[static_cast<std::size_t>(m)][static_cast<std::size_t>(c)] =
                static_cast<float>((in.Next() & 0x3F) * 12);
    }
    in.at = std::min<std::size_t>(32, size);
    DiveComputerTensions tensions;
    for (int k = 2; k < 10; ++k)
        tensions.Table8[static_cast<std::size_t>(k)] = in.Between(0, 4);
    float maxDepth = 0;
    for (int k = 0; in.at < size && k < imports::ImportedSampleCapacity; ++k) {
        samples.SampleDepths[static_cast<std::size_t>(k)] = static_cast<float>(in.Next16() & 0x3FF) / 10.0f;
        maxDepth = std::max(maxDepth, samples.SampleDepths[static_cast<std::size_t>(k)]);
    }
    samples.MaxDepth = maxDepth;
    const imports::ProfileTables tables{profile::State().Dive.SensorChannels, methods, GasMixtureTable};

    // Built over a record full of an earlier import's bytes, and again over a cleared one.
    static imports::ImportFileState state;
    std::memset(static_cast<void*>(&state.StagedGfsRecord), 0xA5, sizeof state.StagedGfsRecord);
    const imports::ProfileSampleArrays before = samples;
    imports::BuildStagedProfileFromLog(samples, dive, tensions, tables, state);
    static GfsRecord first;
    first = state.StagedGfsRecord;
    state.StagedGfsRecord = GfsRecord{};
    imports::ProfileSampleArrays again = before;
    imports::BuildStagedProfileFromLog(again, dive, tensions, tables, state);
    const GfsRecord& r = state.StagedGfsRecord;
    FUZZ_CHECK(std::memcmp(&first, &r, sizeof r) == 0);
    FUZZ_CHECK(state.ImportedDiveLabel == dive.DateTimeText);

    // The program's reader takes the record as it was written.
    static GfsRecord read;
    read = GfsRecord{};
    const std::array<float, GfsGasCount> air{0.21f, 0.79f};
    const GfsDecoded decoded = DecodeGfs(GfsBytes(r), air, read);
    FUZZ_CHECK(decoded.Problem == GfsProblem::None && decoded.Version == GfsVersion::Current);

    const int last = std::max<int>(before.LastSampleIndex, 0);
    const int n = std::min(last > 0 ? last + 2 : 1, GfsMaxSamples);
    FUZZ_CHECK(r.Number_of_samplings == n);
    FUZZ_CHECK(r.Interval_between_samplings_seconds == 20.0f);
    FUZZ_CHECK(std::string(r.Date_and_hour) == dive.DateTimeText.substr(0, 19));
    // The ambient channel: the surface at sample 0 and at the closing sample after the dive's last, each depth
    // between (the last one included) as its pressure in the dive's water, to one count, never above the surface
    // and never past the channel's top.
    const long double atm = before.SurfacePressure;
    const long double density = before.WaterSpecificWeight;
    const std::int32_t surface = r.Samples[1][0];
    FUZZ_CHECK(std::fabs(ValueOf(r, 1, surface) - atm) <= CountWidth(r, 1));
    for (int k = 1; k < GfsMaxSamples; ++k) {
        const std::int32_t raw = r.Samples[1][k];
        FUZZ_CHECK(raw >= surface && raw <= r.SensorMaxOutput[1]);
        if (k > last) {
            FUZZ_CHECK(raw == surface);
            continue;
        }
        const long double expected = (before.SampleDepths[static_cast<std::size_t>(k)] + 0.001L) * 0.1L * density + atm;
        FUZZ_CHECK(std::fabs(ValueOf(r, 1, raw) - expected) <= CountWidth(r, 1));
    }
    // The tank line runs from its start to its end count and then holds it.
    for (int k = 0; k < GfsMaxSamples; ++k) {
        const std::int32_t raw = r.Samples[0][k];
        FUZZ_CHECK(raw >= std::min(r.Samples[0][0], r.Samples[0][n - 1]) &&
                   raw <= std::max(r.Samples[0][0], r.Samples[0][n - 1]));
        FUZZ_CHECK(r.Samples[3][k] == imports::VentilationRaw && r.Samples[2][k] == r.Samples[2][0]);
        FUZZ_CHECK(r.Running_Percentage_in_volume[GasNitrogen][k] == GasMixtureTable.MixtureFraction[0][GasNitrogen]);
        FUZZ_CHECK(r.Running_number_of_the_gas_mixture[k] == 0);
    }
    FUZZ_CHECK(std::isfinite(r.Initial_Value0) && std::isfinite(r.Initial_Value1));
    for (const auto& row : r.Initial_ValueM)
        for (float e : row)
            FUZZ_CHECK(std::isfinite(e));
    // Tensions come only from a filled table, for enabled methods' compartments within the record.
    for (int m = 0; m < GfsMethodCount; ++m)
        for (int c = 0; c < GfsCompartmentCount; ++c)
            if (!HasInitialTensions8(tensions) || m >= 4 || !methods.MethodEnabled[static_cast<std::size_t>(m)] ||
                c >= methods.CompartmentCount[static_cast<std::size_t>(m)])
                FUZZ_CHECK(r.Initial_ValueM[m][c] == 0);
    return 0;
}
