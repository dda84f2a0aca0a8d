#include "import/computers/MemoryLogProfile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace common;
using namespace profile;

namespace imports {

void BuildStagedProfileFromLog(ProfileSampleArrays& samples, const DecodedDiveValues& dive,
                               const DiveComputerTensions& tensions, const ProfileTables& tables,
                               ImportFileState& state) {
    GfsRecord& r = state.StagedGfsRecord;
    // Nothing of an earlier import may reach this dive's file.
    r = GfsRecord{};
    const float atm = samples.SurfacePressure;
    const long double density = samples.WaterSpecificWeight;
    // A negative last-sample index is read as 0: a record has at least one sample. The dive's samples are followed
    // by one closing sample at the surface where the record has room for it, so that the dive's last sample keeps
    // its depth; sample 0 holds the surface, so a dive of one sample needs none.
    const int last = std::max<int>(samples.LastSampleIndex, 0);
    const int n = std::min(last > 0 ? last + 2 : 1, GfsMaxSamples);

    r.Interval_between_samplings_seconds = 20.0f;
    r.Number_of_sensors = GfsSensorCount;
    r.Number_of_samplings = n;
    r.Specific_weight_of_water_kilogram_on_liter = dive.WaterSpecificWeight;
    r.Specific_weight_of_air_gram_on_normal_liter = AirSpecificWeight;
    r.Specific_weight_of_gas_mixture_gram_on_normal_liter = dive.MixtureSpecificWeight;
    r.Inner_volume_of_bottles_liters = samples.BottleVolume;
    CopySensorRanges(r, tables.Sensors);

    samples.MaxAmbientPressure = static_cast<float>(samples.MaxDepth * 0.1L * density + atm);
    WidenAmbientRange(r, samples.MaxAmbientPressure);

    FillBottlePressureLine(r, n, samples.StartBottlePressure, samples.EndBottlePressure);
    FillDepthLine(r, last + 1, samples, density, atm);
    FillSteadyChannels(r, RawCount(r, 2, samples.WaterTemperature + 0.001L));

    // The computer names its gas by a word ("Aria", "Nitrox", "SCR"): a word without the mixture's oxygen share
    // gives no gas to compute, and the dive is computed, and labelled, as air.
    const FileGas gas = GasFromFileOxygen(dive.MixtureName, samples.OxygenPercent, tables.Gases);
    FinishImportedRecord(r, samples.SurfaceInterval, dive.DateTimeText, FileGasName(gas, tables.Gases));
    state.ImportedDiveLabel = dive.DateTimeText;
    PutDiveGas(r, gas, tables.Gases, dive.MixtureName);
    const float inert = gas.Fractions[GasNitrogen];

    if (std::fabs(atm - SeaLevelAtmosphere) > BuilderTolerance)
        r.Initial_Value0 = atm - SeaLevelAtmosphere;
    const double waterDelta = r.Specific_weight_of_water_kilogram_on_liter - SeaWaterSpecificWeight;
    if (std::fabs(waterDelta) > BuilderTolerance)
        r.Initial_Value1 = static_cast<float>(waterDelta);

    // How far the computer's tension at the start lies above the surface equilibrium of the gas, per
    // method and compartment.
    if (!HasInitialTensions8(tensions))
        return;
    for (int m = 0; m < GfsMethodCount; ++m) {
        if (!tables.Methods.MethodEnabled[m])
            continue;
        const int compartments = std::clamp<int>(tables.Methods.CompartmentCount[m], 0, GfsCompartmentCount);
        for (int c = 0; c < compartments; ++c) {
            const float halfTime = tables.Methods.HalfTime[m][c];
            // A compartment without a half-time has no tension to take (the lookup would show its table).
            if (!(halfTime > 0))
                continue;
            const long double e = InterpolateByHalfTime8(tensions, halfTime) - static_cast<long double>(inert) * atm;
            if (std::fabs(e) > BuilderTolerance)
                r.Initial_ValueM[m][c] = static_cast<float>(e);
        }
    }
}

}  // namespace imports
