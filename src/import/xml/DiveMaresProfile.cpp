#include "import/xml/DiveMaresProfile.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/Language.h"
#include "common/Validators.h"
#include "import/profiles/ImportedProfile.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportState.h"
#include "import/xml/XmlDialectText.h"
#include "import/xml/XmlSelectLines.h"
#include "profile/computation/ProfileState.h"
#include "profile/methods/DiveComputerTensions.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;

namespace imports {

namespace {

constexpr float MaresWaterWeight = 1.0256426f;
constexpr float MaresBottleVolume = 15.0f;

// Depths of the samples; returns false (after the check's message) when the text holds a non-digit.
bool DecodeSamples(const std::string& sampleText, int width, ProfileSampleArrays& samples) {
    if (!ValidateIntegerChars(sampleText, false) || width == 0)
        return false;
    // The arrays hold a fixed number of samples: a longer profile is cut there.
    const std::size_t count = std::min<std::size_t>(sampleText.size() / static_cast<std::size_t>(width),
                                                    static_cast<std::size_t>(ImportedSampleCapacity));
    samples.SampleCount = static_cast<std::int16_t>(count);
    samples.MaxDepth = 0;
    // The depth is the first digits of a sample, the last of them being tenths: 3 digits in the oldest
    // layout, 4 in the others.
    const std::size_t digits = width == 12 ? 3 : 4;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string sample = sampleText.substr(i * static_cast<std::size_t>(width), digits);
        const std::string text = sample.substr(0, digits - 1) + "," + sample.substr(digits - 1, 1);
        samples.SampleDepths[i] = static_cast<float>(ValueToDouble(text));
        samples.MaxDepth = std::max(samples.MaxDepth, samples.SampleDepths[i]);
    }
    return true;
}

}  // namespace

int MaresSampleWidth(const std::string& versionKey) {
    if (versionKey == "2.0")
        return 12;
    if (versionKey == "2.2")
        return 16;
    if (versionKey == "Model" || versionKey == "Model2122" || versionKey == "Model2124" || versionKey == "Model2125")
        return 6;
    return 0;
}

void ReadMaresProfile(const std::string& sampleText, const std::string& versionKey, float startBar, float endBar,
                      float oxygenPercent) {
    ImportMainMembers& main = State().Main;
    ProfileSampleArrays& samples = SampleArrays();
    if (!DecodeSamples(sampleText, MaresSampleWidth(versionKey), samples))
        main.NoImportableProfile = 1;
    AddSummaryLine(Slots("Versione database:", "Version:",
                         "version base de donn\xe9"
                         "es:") +
                   " " + versionKey);
    if (main.NoImportableProfile)
        return;

    const ProfileTables tables = CurrentProfileTables();
    const DiveComputerTensions& tensions = profile::State().DiveComputerTensions;
    ImportFileState& fileState = FileState();
    GfsRecord& r = fileState.StagedGfsRecord;
    // Nothing of an earlier dive or import may reach this dive's file: initial values it does not give are 0.
    r = GfsRecord{};
    samples.SurfacePressure = SeaLevelAtmosphere;
    samples.WaterSpecificWeight = MaresWaterWeight;
    const float atm = samples.SurfacePressure;
    const long double density = samples.WaterSpecificWeight;
    const int n = std::min(samples.SampleCount + 1, GfsMaxSamples);
    // A share past the whole is none given.
    const FileGas gas = GasFromFileOxygen(std::string(), oxygenPercent <= 100 ? oxygenPercent : 0, tables.Gases);
    const float inert = gas.Fractions[GasNitrogen];

    r.Interval_between_samplings_seconds = 20.0f;
    r.Number_of_sensors = GfsSensorCount;
    r.Number_of_samplings = n;
    r.Specific_weight_of_water_kilogram_on_liter = samples.WaterSpecificWeight;
    r.Specific_weight_of_air_gram_on_normal_liter = AirSpecificWeight;
    r.Specific_weight_of_gas_mixture_gram_on_normal_liter = AirSpecificWeight;
    r.Inner_volume_of_bottles_liters = MaresBottleVolume;
    CopySensorRanges(r, tables.Sensors);

    samples.MaxAmbientPressure = static_cast<float>(0.1L * samples.MaxDepth * density + atm);
    WidenAmbientRange(r, samples.MaxAmbientPressure);

    FillBottlePressureLine(r, n, startBar, endBar);
    // The record starts at the surface and ends with one surface sample after the dive's last, which keeps its
    // depth (a dive that ends below the surface must not lose it).
    FillDepthLine(r, n - 1, samples, density, atm);
    FillSteadyChannels(r, TemperatureRaw);

    FinishImportedRecord(r, 0, State().Main.DiveStartStamp, FileGasName(gas, tables.Gases));
    PutDiveGas(r, gas, tables.Gases);

    if (std::fabs(atm - SeaLevelAtmosphere) > BuilderTolerance)
        r.Initial_Value0 = atm - SeaLevelAtmosphere;
    const double waterDelta = r.Specific_weight_of_water_kilogram_on_liter - SeaWaterSpecificWeight;
    if (std::fabs(waterDelta) > BuilderTolerance)
        r.Initial_Value1 = static_cast<float>(waterDelta);

    // How far the computer's tension at the start lies above the surface equilibrium, per method and
    // compartment; the tension editor is told each method in turn.
    const bool withTensions = HasInitialTensions10(tensions);
    ProfileMainMembers& profileMain = profile::State().Main;
    for (int m = 0; m < GfsMethodCount; ++m) {
        profileMain.InitialTensionMethod = m;
        profileMain.InitialTensionPatm = atm;
        if (!withTensions || !tables.Methods.MethodEnabled[m])
            continue;
        for (int c = 0; c < MethodCompartments(tables.Methods, m); ++c) {
            const float halfTime = tables.Methods.HalfTime[m][c];
            // A compartment without a half-time has no tension to take (the lookup would show its table).
            if (!(halfTime > 0))
                continue;
            const long double e = InterpolateByHalfTime10(tensions, halfTime) - static_cast<long double>(inert) * atm;
            if (std::fabs(e) > BuilderTolerance)
                r.Initial_ValueM[m][c] = static_cast<float>(e);
        }
    }

    fileState.ImportedDiveLabel = r.Date_and_hour;
    fileState.ProfileReadyMark = 1;
    ShowProfileEcho(RecordEchoLines(r, tables.Methods,
                                    withTensions ? EchoInitialValues::Whole : EchoInitialValues::WithoutTensions),
                    Pick({"Dati dell'immersione ", "Data of dive ",
                          "Donn\xe9"
                          "es de la plong\xe9"
                          "e "}) +
                        fileState.ImportedDiveLabel);
    for (int k = 0; k < GfsMaxSamples; ++k)
        samples.SampleDepths[k] = 0;
}

}  // namespace imports
