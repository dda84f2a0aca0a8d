#include "dl7/ImportStaging.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace dl7 {

namespace {

// The value of a tank-pressure entry as the text reads (a "," as decimal mark, whatever the system's locale); false
// for an entry of blanks or of no number.
bool EntryValue(std::string_view entry, double& value) {
    std::string number(entry);
    std::replace(number.begin(), number.end(), ',', '.');
    const std::size_t first = number.find_first_not_of(' ');
    if (first == std::string::npos)
        return false;
    const auto [end, error] = std::from_chars(number.data() + first, number.data() + number.size(), value);
    return error == std::errc() && std::isfinite(value);
}

// The highest and lowest of a dive's tank-pressure entries (6 characters each, "," as decimal mark), as the
// entries read; both empty when no sample has a pressure. The entries the staged column holds as numbers give
// their value from it: the same double their text reads as, without reading the text again.
void TankPressureExtremes(const std::string& entries, const StagedColumn& column, std::string& highest,
                          std::string& lowest) {
    highest.clear();
    lowest.clear();
    double high = 0, low = 0;
    constexpr std::size_t kWidth = 6;
    for (std::size_t row = 0, at = 0; at + kWidth <= entries.size(); ++row, at += kWidth) {
        const std::string_view entry(entries.data() + at, kWidth);
        double value = 0;
        if (row < column.Rows() && column.Entries[row].Decimals >= 0)
            value = column.Value(row);
        else if (!EntryValue(entry, value))
            continue;
        if (highest.empty() || value > high) {
            high = value;
            highest.assign(entry);
        }
        if (lowest.empty() || value < low) {
            low = value;
            lowest.assign(entry);
        }
    }
}

}  // namespace

namespace {

void StageHeader(const KelDL7& dl7, ImportStaging& s) {
    // The groups the reader and the staging area share go over whole.
    static_cast<Dl7FileHeaderFields&>(s) = dl7.Header;
    static_cast<Dl7RecorderFields&>(s) = dl7.Header;
    static_cast<Dl7DiverIdentityFields&>(s) = dl7.Diver;
    static_cast<Dl7DiverAddressFields&>(s) = dl7.Diver;
    static_cast<Dl7DiverAnamnesisFields&>(s) = dl7.Diver;
    s.ApplicationReserved = dl7.Header.ApplicationReserved;
}

void StageDive(const Dl7Dive& d, StagedDive& s) {
    // The groups both dives share go over whole.
    static_cast<Dl7DiveHeaderFields&>(s) = d;
    static_cast<Dl7DiveTrailerFields&>(s) = d;
    static_cast<Dl7DiveResearchFields&>(s) = d;

    s.LastSampleValues = {d.SampleTimeText,    d.SampleDepthText,   d.GasSwitch,         d.SampleField4,
                          d.SampleField5,      d.SampleField6,      d.SampleField7,      d.Temperature,
                          d.SampleField9Comp1, d.SampleField9Comp2, d.SampleField9Comp3, d.MainPressure,
                          d.DiluentPressure,   d.SampleField12,     d.SampleField13,     d.SampleField14,
                          d.MainVolume};
    // ZSR fields 13 to 16 have names of their own; 17 to 19 are kept as they came.
    s.PreviousDive48hDateTime = d.SafetyExtra1;
    s.AltitudeExposureDateTime = d.SafetyExtra2;
    s.AltitudeExposureDuration = d.SafetyExtra3;
    s.AltitudeExposureAltitude = d.SafetyExtra4;
    s.SafetyExtraFields = {d.SafetyExtra5, d.SafetyExtra6, d.SafetyExtra7};

    s.LastProfileRowIndex = d.LastSampleIndex;
    s.MaximumDepthValue = d.MaximumDepthValue;
    s.FirstSampleLine = d.SampleBlockLine;
    s.RecordingIntervalSeconds = d.RecordingIntervalSeconds;
    s.FirstWaterTemperature = d.FirstTemperature;
    s.InitialTankPressure = d.FirstMainPressure;
    s.FinalTankPressure = d.LastMainPressure;
    s.MixtureList = d.MixtureList;
    s.InitialDiluentPressure = d.FirstDiluentPressure;
    s.FinalDiluentPressure = d.LastDiluentPressure;
    s.InitialMix = d.FirstGasSwitch;
    s.FinalMix = d.LastGasSwitch;
    s.StartSeconds = d.LeaveSurfaceSeconds;
    s.EndSeconds = d.ReachSurfaceSeconds;
    s.SurfaceIntervalSeconds = d.SurfaceIntervalSeconds;
    s.DurationSeconds = d.DiveDurationSeconds;

    const ProfileChannels& c = d.Channels;
    s.ProfileColumns = {c.Time,
                        StageColumn(c.Depth, kStagedDepthWidth),
                        StageColumn(c.Temperature, kStagedValueWidth),
                        StageColumn(c.MainPressure, kStagedValueWidth),
                        c.DiluentPressure,
                        c.GasSwitch,
                        StageColumn(c.MainVolume, kStagedValueWidth)};
    TankPressureExtremes(c.MainPressure, s.ProfileColumns.ProfilePressureColumn, s.MaximumTankPressure,
                         s.MinimumTankPressure);
}

}  // namespace

void StageDl7(const KelDL7& dl7, ImportStaging& staging) {
    staging.DiveCount = dl7.DiveCount;
    staging.StagedFileName = dl7.FileName;
    staging.Dl7Level = dl7.Level;
    staging.StagedFileExtension = dl7.FileExtension;
    StageHeader(dl7, staging);
    for (int i = 0; i < dl7.DiveCount && i < kDiveSlots; ++i)
        StageDive(dl7.Dives[i], staging.Dives[i]);
    staging.StagingValid = dl7.Valid;
    staging.MoreDivesThanStaged = dl7.TooManyDives;
    staging.GasSwitchesCut = dl7.GasSwitchesCut;
}

}  // namespace dl7
