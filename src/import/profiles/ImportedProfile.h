#pragma once
// What a dive-computer or dive-log decoder leaves of one imported dive for the profile builders: the
// per-sample depths and the dive's scalars, and the current values of its water and mixture. The decoders
// that fill them belong to the dive-log and dive-computer imports; the builders here only read them (and set
// the maximum ambient pressure they work out). Also the steps both builders share.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/GasMixtures.h"
#include "common/Gases.h"
#include "common/Units.h"
#include "profile/files/GfsRecord.h"
#include "profile/methods/DecoMethods.h"
#include "profile/simulation/DiveParameters.h"

namespace imports {

inline constexpr int ImportedSampleCapacity = 648;
inline constexpr float SeaLevelAtmosphere = common::units::SeaLevelKgCm2F;  // kg/cm²
inline constexpr double SeaWaterSpecificWeight = 1.02564265408;             // kg/l
inline constexpr float AirSpecificWeight = 1.2584704f;                      // g/nl
inline constexpr double BarToKgCm2 = 1.019718726868986;
inline constexpr std::int32_t VentilationRaw = 21850;  // about 20 l/min with the default ranges
inline constexpr std::int32_t TemperatureRaw = 34700;  // 14 °C with the default ranges
// The tolerance of every "has it changed" test of the builders (a single-precision constant).
inline constexpr float BuilderTolerance = 0.0009f;

// The profile of the one dive being imported, as numbers per sample, between its decoding and the building of
// its record: entries 0 to SampleCount - 1 are valid; no writer stores beyond the capacity. One instance for the
// run (SampleArrays()); members an import does not write keep the previous dive's values.
struct ProfileSampleArrays {
    std::array<float, ImportedSampleCapacity> SampleDepths{};             // m
    std::array<float, ImportedSampleCapacity> SampleWaterTemperatures{};  // °C
    std::array<float, ImportedSampleCapacity> SampleTankPressures{};      // bar
    std::array<std::int32_t, ImportedSampleCapacity> SampleGasNumbers{};  // GasNumber
    // Oxygen, nitrogen, carbon dioxide, helium, argon, neon, other gases, water vapour.
    std::array<std::array<float, ImportedSampleCapacity>, 8> SampleGasFractions{};
    std::array<float, ImportedSampleCapacity> SampleBottleVolumes{};  // l
    std::int16_t SampleCount = 0;
    float MaxDepth = 0;             // m
    float MaxAmbientPressure = 0;   // kg/cm²: 0.1 x MaxDepth x WaterSpecificWeight + SurfacePressure
    float SurfacePressure = 0;      // kg/cm², 1.033 at sea level
    float WaterSpecificWeight = 0;  // kg/l

    // What the memory-log and CSV-export builders take besides the samples.
    std::int16_t LastSampleIndex = 0;
    std::int16_t SamplingInterval = 0;  // seconds
    float BottleVolume = 0;             // litres
    float StartBottlePressure = 0;      // bar
    float EndBottlePressure = 0;        // bar
    float WaterTemperature = 0;         // °C
    std::int16_t SurfaceInterval = 0;   // minutes
    float OxygenPercent = -1;           // the breathing mixture's oxygen share; negative when the dive gives none
};
// The program's one instance.
ProfileSampleArrays& SampleArrays();

// What the decoders of one dive leave in numbers for the builders of its record, beside the texts they write
// into the main window. Only the tank pressures are reset for each dive; every other member keeps the value of
// the last dive that set it.
struct DecodedDiveValues {
    float WaterSpecificWeight = static_cast<float>(SeaWaterSpecificWeight);  // kg/l, sea water at start
    float MixtureSpecificWeight = 0;                                         // g/nl
    float InertGasFraction = 0;
    std::string MixtureName;   // "Aria", "Air", "Nitrox", "SCR"...
    std::string DateTimeText;  // "yyyy-mm-dd hh-nn-ss"

    // A memory-log dive's place and site names as read, its dive number, its minimum water and air
    // temperatures (°C, 32767 when unknown) and its surface interval (minutes, 0 when unknown).
    std::string DecodedPlaceName;
    std::string DecodedSiteName;
    std::int16_t DiveRecordNumber = 0;
    float DecodedWaterTemperature = 0;
    float DecodedAirTemperature = 0;
    std::int16_t DecodedSurfaceInterval = 0;
    // A CSV logbook dive's sampling interval (s) and its start of day, dive time, surface interval and end of
    // day (hundredths of a second).
    std::int16_t DiveSamplingInterval = 0;
    std::array<float, 4> DiveTimesHundredths{};
    // Litres, 0 when unknown; bar at the start and at the end of the dive.
    float DiveTankVolume = 0;
    std::array<float, 2> DiveTankPressures{};
    // The mixture's oxygen percentage as the dive gives it; negative when it gives none. Set for each dive.
    float OxygenPercent = -1;
};
// The program's one instance.
DecodedDiveValues& DecodedValues();

// What the memory-log and CSV-export builders read besides the depths, taken from the decoded dive: a memory
// log's last-sample index (its sample count less one), tank, water temperature (0 when unknown) and surface
// interval; a CSV export line's sampling interval and tank.
void TakeMemoryLogScalars(ProfileSampleArrays& samples, const DecodedDiveValues& decoded);
void TakeCsvExportScalars(ProfileSampleArrays& samples, const DecodedDiveValues& decoded);

// The program's tables a builder reads.
struct ProfileTables {
    const profile::SensorChannelTable& Sensors;
    const profile::DecoMethodTableData& Methods;
    const common::GasMixtureTableRecord& Gases;
};
ProfileTables CurrentProfileTables();

// A value of channel c as the record's raw count, in extended precision and truncated toward zero; a count
// beyond 32 bits is held at the limit and one that is no number (an empty range) is 0.
std::int32_t RawCount(const profile::GfsRecord& record, int channel, long double value);

// The steps the builders share, in the order they run them.
// The sixteen range fields from the sensor table.
void CopySensorRanges(profile::GfsRecord& record, const profile::SensorChannelTable& sensors);
// Raises the ambient channel's top to `maximumPressure` + 0.5 when the dive goes beyond it.
void WidenAmbientRange(profile::GfsRecord& record, float maximumPressure);
// A straight line of raw counts from the start to the end pressure (bar) over the record's N samples; the
// samples after the last keep the end count.
void FillBottlePressureLine(profile::GfsRecord& record, int sampleCount, float startBar, float endBar);
// The depth channel: the surface (`atm`) at sample 0 and from `surfaceFrom` on, each sample's depth between them
// as its ambient pressure in water of `density`. With `shift` 1 the depths start after the surface sample (record
// sample k holds depth k - 1) instead of in its place.
void FillDepthLine(profile::GfsRecord& record, int surfaceFrom, const ProfileSampleArrays& samples, long double density,
                   float atm, int shift = 0);
// The temperature channel held at `temperatureRaw` and the ventilation channel at VentilationRaw.
void FillSteadyChannels(profile::GfsRecord& record, std::int32_t temperatureRaw);
// A zero-terminated text cut to the field.
void CopyText(char* field, std::size_t size, const std::string& text);
// The closing fields of an imported dive's record: no previous dive, the surface interval, full M-values, the
// first method, no flags, the dive's date text, its mixture name and an unknown position.
void FinishImportedRecord(profile::GfsRecord& record, float surfaceInterval, const std::string& dateText,
                          const std::string& mixtureName);
// Each sample's eight gas fractions from its mixture number, then the fixed per-sample arrays.
void FillGasArrays(profile::GfsRecord& record, const common::GasMixtureTableRecord& gases);
// The dive breathes one gas: every sample takes its number and fractions (and the fixed arrays of
// FillGasArrays), the record its inert share. A gas the file did not give is told to the user (`said`, the file's
// own word for it, or empty).
void PutDiveGas(profile::GfsRecord& record, const common::FileGas& gas, const common::GasMixtureTableRecord& gases,
                const std::string& said = std::string());
// Tells the user that the dive's file gives no gas the import can read (common::ReportUnreadGas), unless the
// dive is only shown by the list window.
void TellUnreadGas(const std::string& said);

// The lines a profile builder echoes in the text window for the record it built, sections separated by
// "-----------------------": the header and sensor ranges, the depth counts, the closing fields, the running gas,
// volume and position arrays, then the initial values (none, without the compartment tensions, or whole) and the
// record size twice. `labelled`: the running arrays after their names ("nmc[]=", "fpc[g][]=", "vbc[]=",
// "Latc[]=", "Lonc[]="), the gas numbers apart and the volumes and positions uncut, as the dive-log import
// echoes them.
enum class EchoInitialValues { None, WithoutTensions, Whole };
std::vector<std::string> RecordEchoLines(const profile::GfsRecord& record, const profile::DecoMethodTableData& methods,
                                         EchoInitialValues initial, bool labelled = false);

}  // namespace imports
