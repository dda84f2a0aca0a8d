#pragma once
// The values of a dive chosen from a dive-log file as its summary and the dive form take them: the staged texts
// (which anything may have written) read as dates, durations, temperatures, depths, pressures and mixtures. The
// summary's labels are its own; here each row is named by what it shows.
#include <string>
#include <vector>

#include "dl7/ImportStaging.h"
#include "import/divelog/StagedNumber.h"

namespace imports {

// The start or end text of a staged dive: yyyymmddhhmmss, right-padded with "0" to 14 characters.
std::string PaddedMoment(const std::string& text);

// The altitudes a dive site can have, in metres: the Dead Sea's shore and the highest summit.
inline constexpr double kLowestSiteAltitude = -430, kHighestSiteAltitude = 8849;

// The site's pressure, altitude and water from the dive's altitude (only when the start was just settled); an
// altitude no site has is reported and the sea-level values stand.
void SettleSitePressure(const dl7::ImportStaging& staging, const dl7::StagedDive& dive);

// The rows of the dive data, in the order the summary writes them.
enum class DiveDataRow {
    SurfaceInterval,
    StartDate,
    StartHour,
    TimeZone,
    RecordingInterval,
    AirTemperature,
    TankVolume,
    O2Mode,
    DiluentGas,
    Altitude,
    SampleCount,
    MaximumDepth,
    EndDate,
    EndHour,
    TotalTime,
    MinWaterTemperature,
    InitialMix,
    MaximumPressure,
    MinimumPressure,
    PressureDrop,
    InitialDiluentPressure,
    FinalDiluentPressure,
    MixtureList,
    FinalMix,
};
struct DiveDataValue {
    DiveDataRow Row;
    std::string Value, Suffix;
};
struct DiveDataValues {
    std::vector<DiveDataValue> Rows;
    // The tank's volume was above the 72 litres the dive form keeps, and is kept as 72.
    bool TankVolumeCapped = false;
};

// Reads the dive data of a staged dive into the current-dive texts the dive form takes (and the pressure drop of
// the DL7 writers' details), and gives the rows the summary shows.
DiveDataValues ReadDiveDataValues(const dl7::ImportStaging& staging, const dl7::StagedDive& dive);

}  // namespace imports
