#include "import/computers/CsvExportProfile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/Language.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;

namespace imports {

namespace {

const std::string Separator = "-----------------------";

}  // namespace

ProfileEcho BuildCsvExportProfile(ProfileSampleArrays& samples, const CsvExportDive& dive, CsvExportRoad road,
                                  const satstate::SaturationState* loaded, const ProfileTables& tables,
                                  ImportFileState& state) {
    ProfileEcho echo;
    const std::string key = vcl::IntToStr(dive.Key);
    echo.Lines = {
        Pick({"Numero totale di Bytes letti:", "Number of Bytes load:", "Nombre total de bytes lus:"}) + " " +
            vcl::IntToStr(dive.BytesRead),
        Pick({"Numero totale di righe:", "Number of righes:", "Nombre total de lignes:"}) + " " +
            vcl::IntToStr(dive.LineCount),
        Pick({"Numero dell'immersione:", "Number of dive:",
              "Num\xe9"
              "ro de la plong\xe9"
              "e:"}) +
            " " + key,
        Pick({"Nome proposto per il file:", "Name of file:",
              road == CsvExportRoad::Lister ? "Nom du fichier:"
                                            : "Nom propos\xe9"
                                              " pour le profil:"}) +
            " " + dive.DateTimeText,
        Separator,
    };

    GfsRecord& r = state.StagedGfsRecord;
    // Nothing of an earlier import may reach this dive's file.
    r = GfsRecord{};
    samples.SurfacePressure = SeaLevelAtmosphere;
    samples.WaterSpecificWeight = static_cast<float>(SeaWaterSpecificWeight);
    const float atm = samples.SurfacePressure;
    const long double density = samples.WaterSpecificWeight;
    // A surface sample, the segments, a closing surface sample (a dive without segments is its surface sample).
    const int segments = std::max<int>(samples.SampleCount, 0);
    const int n = segments > 0 ? std::min(segments + 2, GfsMaxSamples) : 1;

    r.Interval_between_samplings_seconds = samples.SamplingInterval;
    r.Number_of_sensors = GfsSensorCount;
    r.Number_of_samplings = n;
    r.Specific_weight_of_water_kilogram_on_liter = samples.WaterSpecificWeight;
    r.Specific_weight_of_air_gram_on_normal_liter = AirSpecificWeight;
    r.Specific_weight_of_gas_mixture_gram_on_normal_liter = AirSpecificWeight;
    r.Inner_volume_of_bottles_liters = samples.BottleVolume;
    CopySensorRanges(r, tables.Sensors);

    samples.MaxAmbientPressure = static_cast<float>(samples.MaxDepth * 0.1L * density + atm);
    WidenAmbientRange(r, samples.MaxAmbientPressure);

    FillBottlePressureLine(r, n, samples.StartBottlePressure, samples.EndBottlePressure);
    // The record starts at the surface before the first segment (which keeps its depth: a dive's first minutes are
    // not lost to the surface) and ends with one surface sample after the last segment that fits.
    FillDepthLine(r, n - 1, samples, density, atm, 1);
    FillSteadyChannels(r, TemperatureRaw);

    const FileGas gas = GasFromFileOxygen(std::string(), samples.OxygenPercent, tables.Gases);
    FinishImportedRecord(r, samples.SurfaceInterval, dive.DateTimeText, FileGasName(gas, tables.Gases));
    // Every sample breathes the line's mixture.
    PutDiveGas(r, gas, tables.Gases);

    if (loaded) {
        r.Initial_Value0 = loaded->SitePressure - SeaLevelAtmosphere;
        r.Initial_Value1 = static_cast<float>(loaded->WaterDensity - SeaWaterSpecificWeight);
        for (int m = 0; m < GfsMethodCount; ++m)
            for (int c = 0; c < MethodCompartments(tables.Methods, m); ++c)
                r.Initial_ValueM[m][c] = loaded->Tensions[m][c];
    } else {
        if (std::fabs(atm - SeaLevelAtmosphere) > BuilderTolerance)
            r.Initial_Value0 = atm - SeaLevelAtmosphere;
        const double waterDelta = r.Specific_weight_of_water_kilogram_on_liter - SeaWaterSpecificWeight;
        if (std::fabs(waterDelta) > BuilderTolerance)
            r.Initial_Value1 = static_cast<float>(waterDelta);
        // The tensions start at the surface equilibrium: the cleared record already holds 0 for them.
    }

    const std::vector<std::string> values =
        RecordEchoLines(r, tables.Methods, loaded == nullptr ? EchoInitialValues::Whole : EchoInitialValues::None);
    echo.Lines.insert(echo.Lines.end(), values.begin(), values.end());
    state.ImportedDiveLabel = dive.DateTimeText;
    echo.Caption = Pick({"Dati dell'immersione ", "Data of dive ",
                         "Donn\xe9"
                         "es de la plong\xe9"
                         "e "}) +
                   key;
    state.ProfileReadyMark = 1;
    return echo;
}

}  // namespace imports
