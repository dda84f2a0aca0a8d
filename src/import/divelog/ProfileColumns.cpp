#include "import/divelog/ProfileColumns.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/Gases.h"
#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/Validators.h"
#include "import/divelog/StagedThinning.h"
#include "import/profiles/ImportedProfile.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportState.h"
#include "import/xml/XmlSelectLines.h"
#include "profile/computation/ProfileState.h"
#include "profile/computation/SaturationChaining.h"
#include "vcl/Charset.h"
#include "vcl/Exceptions.h"
#include "vcl/FileUtils.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;

namespace imports {

namespace {

const std::string SmartTrakKey = "SmartTrakItaliano";
// The method whose compartments a 16-compartment computer's tensions map onto, and the share of the inert gas
// that each further compartment of it starts from.
constexpr int TensionMethod = 8;
constexpr long double CompartmentShare = 0.9512L;

bool IsColumnKind(const std::string& key) {
    for (const char* known : {"SmartTrakItaliano", "KelDl7Zxl", "KelDl7Zxu", "PCLogBook", "csvAsulab23", "csvAsulab30"})
        if (key == known)
            return true;
    return false;
}

// Entry i of a column of `width`-character entries; what lies beyond the column's end is missing.
std::string Entry(const std::string& column, int i, int width) {
    const std::size_t at = static_cast<std::size_t>(i) * static_cast<std::size_t>(width);
    if (at >= column.size())
        return {};
    return column.substr(at, static_cast<std::size_t>(width));
}

// A number of the columns; one that cannot be read has been told and counts as 0.
double Number(const std::string& text) {
    try {
        return TextToDouble(text);
    } catch (const vcl::ConvertError&) {
        return 0;
    }
}

}  // namespace

ProfileSamples ReadProfileColumns(const std::string& subKind, const std::string& depthColumn,
                                  const std::string& temperatureColumn, const std::string& pressureColumn,
                                  const std::string& gasColumn, const std::string& volumeColumn) {
    ProfileSamples read;
    for (const std::string* column : {&depthColumn, &temperatureColumn, &pressureColumn})
        if (!ValidateSignedDecimalCommaChars(*column)) {
            read.Readable = false;
            return read;
        }
    const bool smartTrak = subKind == SmartTrakKey;
    const int gasWidth = smartTrak ? 51 : 9;
    read.Stored = IsColumnKind(subKind);
    // The arrays hold no more samples than this; a longer column loses its tail.
    read.Count = static_cast<int>(std::min<std::size_t>(depthColumn.size() / 7, ImportedSampleCapacity));
    read.Samples.reserve(static_cast<std::size_t>(read.Count));
    try {
        for (int i = 0; i < read.Count; ++i) {
            const std::string depth = Entry(depthColumn, i, 7);
            std::string temperature = Entry(temperatureColumn, i, 6);
            std::string pressure = Entry(pressureColumn, i, 6);
            std::string gas = gasColumn.empty() ? std::string() : Entry(gasColumn, i, gasWidth);
            const std::string volume = volumeColumn.empty() ? std::string() : Entry(volumeColumn, i, 6);
            const bool temperatureRead = !vcl::Trim(temperature).empty();
            if (temperature.empty())
                temperature = "   0,0";
            if (pressure.empty())
                pressure = "   0,0";
            if (!gas.empty() && !smartTrak)
                gas = GasComponentsText(gas);
            if (!read.Stored)
                continue;
            // Pushed before its fields are read: a conversion error partway leaves the fields read so far.
            ProfileSample& sample = read.Samples.emplace_back();
            sample.Depth = static_cast<float>(Number(depth));
            sample.WaterTemperature = static_cast<float>(Number(temperature));
            sample.TemperatureRead = temperatureRead;
            sample.TankPressure = static_cast<float>(Number(pressure));
            if (gas.size() == 51) {
                sample.GasRead = true;
                sample.GasNumber = TextToInt(gas.substr(0, 5), "");
                for (std::size_t j = 0; j < sample.GasFractions.size(); ++j)
                    sample.GasFractions[j] = static_cast<float>(Number(gas.substr(5 + 5 * j, 5)) * 0.01);
                sample.BottleVolume = static_cast<float>(Number(gas.substr(45, 5)));
            }
            if (!volume.empty()) {
                sample.VolumeRead = true;
                sample.BottleVolume = static_cast<float>(Number(volume));
            }
        }
    } catch (...) {
        read.Failure = std::current_exception();
    }
    return read;
}

ProfileSamples ReadStagedProfile(const std::string& subKind, const ThinnedProfileColumns& columns) {
    const dl7::StagedColumn& depths = columns.Depth;
    const dl7::StagedColumn& temperatures = columns.Temperature;
    const dl7::StagedColumn& pressures = columns.Pressure;
    const dl7::StagedColumn& volumes = columns.TankVolume;
    // Any entry but a plain number, or a system mark the reading does not know, takes the text reading with its
    // messages.
    const bool plain = depths.Plain() && temperatures.Plain() && pressures.Plain() && volumes.Plain();
    if (!plain || HalfTextSeparator() == 0 || subKind == SmartTrakKey)
        return ReadProfileColumns(subKind, dl7::ColumnText(depths), dl7::ColumnText(temperatures),
                                  dl7::ColumnText(pressures), columns.Gas, dl7::ColumnText(volumes));
    ProfileSamples read;
    read.Stored = IsColumnKind(subKind);
    read.Count = static_cast<int>(std::min<std::size_t>(depths.Rows(), ImportedSampleCapacity));
    read.Samples.reserve(static_cast<std::size_t>(read.Count));
    // An entry past its column's end reads as 0; a missing volume is no volume.
    auto value = [](const dl7::StagedColumn& column, std::size_t row) {
        return row < column.Rows() ? static_cast<float>(column.Value(row)) : 0.0f;
    };
    try {
        for (int i = 0; i < read.Count; ++i) {
            const std::size_t row = static_cast<std::size_t>(i);
            std::string gas = Entry(columns.Gas, i, 9);
            if (!gas.empty())
                gas = GasComponentsText(gas);
            if (!read.Stored)
                continue;
            ProfileSample& sample = read.Samples.emplace_back();
            sample.Depth = value(depths, row);
            sample.WaterTemperature = value(temperatures, row);
            sample.TemperatureRead = row < temperatures.Rows();
            sample.TankPressure = value(pressures, row);
            if (gas.size() == 51) {
                sample.GasRead = true;
                sample.GasNumber = TextToInt(gas.substr(0, 5), "");
                for (std::size_t j = 0; j < sample.GasFractions.size(); ++j)
                    sample.GasFractions[j] = static_cast<float>(Number(gas.substr(5 + 5 * j, 5)) * 0.01);
                sample.BottleVolume = static_cast<float>(Number(gas.substr(45, 5)));
            }
            if (row < volumes.Rows()) {
                sample.VolumeRead = true;
                sample.BottleVolume = value(volumes, row);
            }
        }
    } catch (...) {
        read.Failure = std::current_exception();
    }
    return read;
}

void PutProfileSamples(const ProfileSamples& samples, ProfileSampleArrays& a) {
    a.SampleCount = static_cast<std::int16_t>(samples.Count);
    a.MaxDepth = 0;
    if (!samples.Stored)
        return;
    for (std::size_t i = 0; i < samples.Samples.size(); ++i) {
        const ProfileSample& sample = samples.Samples[i];
        a.SampleDepths[i] = sample.Depth;
        if (a.SampleDepths[i] > a.MaxDepth)
            a.MaxDepth = a.SampleDepths[i];
        a.SampleWaterTemperatures[i] = sample.WaterTemperature;
        a.SampleTankPressures[i] = sample.TankPressure;
        // A sample without a gas or volume entry leaves the arrays' own value.
        if (sample.GasRead) {
            a.SampleGasNumbers[i] = sample.GasNumber;
            for (std::size_t j = 0; j < sample.GasFractions.size(); ++j)
                a.SampleGasFractions[j][i] = sample.GasFractions[j];
        }
        if (sample.GasRead || sample.VolumeRead)
            a.SampleBottleVolumes[i] = sample.BottleVolume;
    }
}

namespace {

// A channel whose closing sample (the last of the record, after the dive's own) and all after it repeat the
// dive's last sample.
void FillChannel(GfsRecord& r, int channel, int n, const float* values, long double offset, long double factor) {
    const int reference = std::max(n - 2, 0);
    const std::int32_t held = RawCount(r, channel, (values[reference] + offset) * factor);
    for (int i = 0; i < GfsMaxSamples; ++i)
        r.Samples[channel][i] = i >= n - 1 ? held : RawCount(r, channel, (values[i] + offset) * factor);
}

// Whole arrays: a column longer than a record holds fills them past its samples.
void EmptySamples(ProfileSampleArrays& a) {
    a.SampleDepths.fill(0);
    a.SampleWaterTemperatures.fill(0);
    a.SampleTankPressures.fill(0);
    a.SampleGasNumbers.fill(0);
    a.SampleBottleVolumes.fill(0);
    for (auto& fractions : a.SampleGasFractions)
        fractions.fill(0);
}

}  // namespace

void TakeRecordedTankAndWater(const ProfileSamples& samples, const ImportMainMembers& main, ProfileSampleArrays& a) {
    if (!samples.Stored)
        return;
    const auto any = [&](bool ProfileSample::*read) {
        return std::any_of(samples.Samples.begin(), samples.Samples.end(),
                           [&](const ProfileSample& s) { return s.*read; });
    };
    const int count = static_cast<int>(samples.Samples.size());
    if (!any(&ProfileSample::TemperatureRead) && std::isfinite(main.SelectedDiveWaterCelsius))
        std::fill_n(a.SampleWaterTemperatures.begin(), count, static_cast<float>(main.SelectedDiveWaterCelsius));
    if (main.SelectedDiveTankLitres > 0)
        for (int i = 0; i < count; ++i)
            if (!(a.SampleBottleVolumes[static_cast<std::size_t>(i)] > 0))
                a.SampleBottleVolumes[static_cast<std::size_t>(i)] = static_cast<float>(main.SelectedDiveTankLitres);
}

bool DepthsInFreshWaterMetres(const std::string& subKind) {
    return subKind == "KelDl7Zxl" || subKind == "KelDl7Zxu";
}

double DepthInWater(double freshWaterMetres, double density) {
    if (!(density > 0))
        return freshWaterMetres;
    return std::round(freshWaterMetres / density * 100) / 100;
}

namespace {

void BuildFromSamples(const ProfileSamples& samples) {
    ImportMainMembers& main = State().Main;
    ImportFileState& file = FileState();
    ProfileSampleArrays& a = SampleArrays();

    if (!samples.Readable) {
        main.NoImportableProfile = 1;
        return;
    }
    PutProfileSamples(samples, a);
    if (samples.Failure)
        std::rethrow_exception(samples.Failure);
    if (main.NoImportableProfile)
        return;
    TakeRecordedTankAndWater(samples, main, a);

    const ProfileTables tables = CurrentProfileTables();
    const DiveComputerTensions& tensions = profile::State().DiveComputerTensions;
    const bool computerTensions = HasInitialTensions16(tensions);
    GfsRecord& r = file.StagedGfsRecord;

    if (computerTensions) {
        a.SurfacePressure = tensions.Table16[0];
        a.WaterSpecificWeight = tensions.Table16[1];
    }
    const int n = std::min(a.SampleCount + 1, GfsMaxSamples);
    r.Number_of_sensors = GfsSensorCount;
    r.Number_of_samplings = n;
    r.Specific_weight_of_water_kilogram_on_liter = a.WaterSpecificWeight;
    r.Specific_weight_of_air_gram_on_normal_liter = AirSpecificWeight;
    r.Specific_weight_of_gas_mixture_gram_on_normal_liter = AirSpecificWeight;
    r.Inner_volume_of_bottles_liters = a.SampleBottleVolumes[0];
    CopySensorRanges(r, tables.Sensors);

    const long double atm = a.SurfacePressure;
    const long double density = a.WaterSpecificWeight;
    // The record's depths are metres of the dive's water, so that its pressures are the ones recorded: not cut to
    // the centimetre of that water, which would move each depth of the file by up to half of one, and a DL7 copy
    // written from the record and read again by a centimetre more at every round trip.
    if (DepthsInFreshWaterMetres(file.ImportSubKind) && density > 0) {
        for (int i = 0; i < a.SampleCount; ++i)
            a.SampleDepths[i] = static_cast<float>(a.SampleDepths[i] / density);
        a.MaxDepth = static_cast<float>(a.MaxDepth / density);
    }
    a.MaxAmbientPressure = static_cast<float>(0.1L * a.MaxDepth * density + atm);
    WidenAmbientRange(r, a.MaxAmbientPressure);

    FillChannel(r, 0, n, a.SampleTankPressures.data(), 0.01L, BarToKgCm2);
    // The record starts and ends at the surface: the closing sample is the one added after the dive's last, which
    // keeps its depth (a dive that ends below the surface must not lose its last sample).
    r.Samples[1][0] = RawCount(r, 1, atm);
    for (int i = 1; i < GfsMaxSamples; ++i)
        r.Samples[1][i] =
            i >= n - 1 ? r.Samples[1][0] : RawCount(r, 1, (a.SampleDepths[i] + 0.001L) * 0.1L * density + atm);
    FillChannel(r, 2, n, a.SampleWaterTemperatures.data(), 0.01L, 1.0L);
    for (int i = 0; i < GfsMaxSamples; ++i)
        r.Samples[3][i] = VentilationRaw;

    const int firstGas = a.SampleGasNumbers[0] >= 0 && a.SampleGasNumbers[0] < MixtureCount ? a.SampleGasNumbers[0] : 0;
    FinishImportedRecord(
        r, 0.0f, main.DiveStartStamp,
        tables.Gases.MixtureNameTexts[static_cast<std::size_t>(CurrentLanguage())][static_cast<std::size_t>(firstGas)]);

    // A sample without oxygen has no gas of its own: it breathes air. The closing sample (and all after it) keeps
    // the gas and tank of the dive's last sample: surfacing is no gas switch.
    for (int i = 0; i < GfsMaxSamples; ++i) {
        const int s = n >= 2 && i >= n - 1 ? n - 2 : i;
        r.Running_number_of_the_gas_mixture[i] = a.SampleGasNumbers[s];
        const bool air = a.SampleGasFractions[GasOxygen][s] == 0.0f;
        for (int g = 0; g < GfsGasCount; ++g)
            r.Running_Percentage_in_volume[g][i] =
                air ? tables.Gases.MixtureFraction[MixtureAir][static_cast<std::size_t>(g)]
                    : a.SampleGasFractions[g][s];
        r.Running_inner_volume_of_bottles_liters[i] =
            a.SampleBottleVolumes[s] > 0 ? a.SampleBottleVolumes[s] : r.Inner_volume_of_bottles_liters;
        r.Running_Latitude[i] = 0;
        r.Running_Longitude[i] = 0;
    }
    // The dive's own inert share is the one its first sample breathes (air's for a sample without a gas).
    r.Percentage_in_volume_of_inert_gas = r.Running_Percentage_in_volume[GasNitrogen][0];
    // A text log whose gas column gives no gas the program can read has its dive computed as air, and the user is
    // told; a DL7 dive (or a logbook's, staged as one) without a gas code breathes air by the format's own rule.
    const bool gasRead = std::any_of(samples.Samples.begin(), samples.Samples.end(),
                                     [](const ProfileSample& s) { return s.GasRead && s.GasFractions[GasOxygen] > 0; });
    if (!gasRead && file.ImportSubKind == SmartTrakKey)
        TellUnreadGas(std::string());

    ProfileMainMembers& profileMain = profile::State().Main;
    const std::string& stateFile = profileMain.ImportedProfileFile;
    const bool fromStateFile = !stateFile.empty() && vcl::FileExists(stateFile) && LoadSaturationState(stateFile);
    if (fromStateFile) {
        r.Initial_Value0 = profileMain.SaturationStateSitePressure - SeaLevelAtmosphere;
        r.Initial_Value1 = static_cast<float>(profileMain.SaturationStateWaterDensity - SeaWaterSpecificWeight);
        for (int m = 0; m < GfsMethodCount; ++m) {
            const int compartments = std::clamp<int>(tables.Methods.CompartmentCount[m], 0, GfsCompartmentCount);
            for (int c = 0; c < compartments; ++c)
                r.Initial_ValueM[m][c] = profileMain.InitialTensionMatrix[m][c];
        }
    } else {
        // A site at sea level in sea water has no differences to keep: 0, not what an earlier dive left.
        r.Initial_Value0 = 0;
        r.Initial_Value1 = 0;
        if (std::fabs(a.SurfacePressure - SeaLevelAtmosphere) > BuilderTolerance)
            r.Initial_Value0 = a.SurfacePressure - SeaLevelAtmosphere;
        const double waterDelta = r.Specific_weight_of_water_kilogram_on_liter - SeaWaterSpecificWeight;
        if (std::fabs(waterDelta) > BuilderTolerance)
            r.Initial_Value1 = static_cast<float>(waterDelta);
        const bool sixteen = computerTensions && tables.Methods.CompartmentCount[TensionMethod] == 16;
        for (int m = 0; m < GfsMethodCount; ++m) {
            // The tension editor works on the site's own atmospheric pressure.
            profileMain.InitialTensionMethod = m;
            profileMain.InitialTensionPatm = a.SurfacePressure;
            const int compartments = std::clamp<int>(tables.Methods.CompartmentCount[m], 0, GfsCompartmentCount);
            long double share = r.Percentage_in_volume_of_inert_gas;
            for (int c = 0; c < compartments; ++c) {
                if (!sixteen || m != TensionMethod) {
                    r.Initial_ValueM[m][c] = 0;
                    continue;
                }
                share *= CompartmentShare;
                const float halfTime = tables.Methods.HalfTime[m][c];
                // A compartment without a half-time has no tension to take (the lookup would show its table).
                if (!tables.Methods.MethodEnabled[m] || !(halfTime > 0))
                    continue;
                const long double e = LookupByHalfTime16(tensions, halfTime) - share * atm;
                if (std::fabs(e) > BuilderTolerance)
                    r.Initial_ValueM[m][c] = static_cast<float>(e);
            }
        }
    }

    file.ImportedDiveLabel = r.Date_and_hour;
    file.ProfileReadyMark = 1;
    main.ImportedMixtureText = r.Name_of_the_gas_mixture;
    main.ImportedPositionText = r.Latitude_and_longitude;
    ShowProfileEcho(
        RecordEchoLines(r, tables.Methods, !fromStateFile ? EchoInitialValues::Whole : EchoInitialValues::None, true),
        Pick({"Dati dell'immersione ", "Data of dive ",
              "Donn\xe9"
              "es de la plong\xe9"
              "e "}) +
            file.ImportedDiveLabel);
}

}  // namespace

void ProfileSamplesToGfs(const ProfileSamples& samples) {
    // However this ends (built, refused, or a conversion error of a column raised), the next import starts from
    // empty arrays: a column it lacks must not take this dive's samples. The count and maximum depth stay.
    try {
        BuildFromSamples(samples);
    } catch (...) {
        EmptySamples(SampleArrays());
        throw;
    }
    EmptySamples(SampleArrays());
}

void ProfileColumnsToGfs(const std::string& depthColumn, const std::string& temperatureColumn,
                         const std::string& pressureColumn, const std::string& gasColumn,
                         const std::string& volumeColumn) {
    ProfileSamplesToGfs(ReadProfileColumns(FileState().ImportSubKind, depthColumn, temperatureColumn, pressureColumn,
                                           gasColumn, volumeColumn));
}

}  // namespace imports
