#pragma once
// The profile record: everything measured or chosen for one dive profile, and the .gfs file, which is this
// record written as one block and nothing else (no header, no magic, no checksum). Little-endian, packed; the
// field names are also the element names of the profile XML. Decoding here is pure (bytes in, record and a
// problem code out) so that it can be fuzzed; GfsFile reads and writes the files and reports refusals.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace profile {

inline constexpr int GfsMaxSamples = 361;
inline constexpr int GfsSensorCount = 4;
inline constexpr int GfsGasCount = 8;
inline constexpr int GfsMethodCount = 16;
inline constexpr int GfsCompartmentCount = 16;
inline constexpr int GfsHighestMixture = 102;  // heliox, the last row of the mixture table

// The three file sizes ever written: the current record and two shorter layouts of earlier versions.
inline constexpr std::size_t GfsRecordSize = 24704;
inline constexpr std::size_t GfsVersionASize = 6338;  // up to the first 32 bytes of the coordinates text
inline constexpr std::size_t GfsVersionBSize =
    23666;  // version a, then the twelve per-sample arrays, no initial values

#pragma pack(push, 1)
struct GfsRecord {
    float Interval_between_samplings_seconds;
    std::int16_t Number_of_sensors;
    std::int16_t Padding0;
    std::int32_t Number_of_samplings;
    float Specific_weight_of_water_kilogram_on_liter;
    float Specific_weight_of_air_gram_on_normal_liter;
    float Specific_weight_of_gas_mixture_gram_on_normal_liter;
    float Percentage_in_volume_of_inert_gas;  // a fraction 0-1, despite the name
    float Inner_volume_of_bottles_liters;
    // Calibration per channel: 0 tank pressure, 1 ambient pressure, 2 temperature, 3 ventilation.
    float SensorMinOutput[GfsSensorCount];
    float SensorMaxOutput[GfsSensorCount];
    float SensorMinValue[GfsSensorCount];
    float SensorMaxValue[GfsSensorCount];
    std::int32_t Samples[GfsSensorCount][GfsMaxSamples];  // raw, channel-major
    std::int16_t Group_at_the_end_of_previous_dive;
    std::int16_t Padding1;
    float Surface_pause_minutes;
    float Percentage_of_value_M;
    float Percentage_of_the_gradient_of_value_M;
    std::int32_t Number_of_used_decompression_algorithm;
    char Flags[GfsMaxSamples];
    char Date_and_hour[20];
    char Name_of_the_gas_mixture[33];
    char Latitude_and_longitude[38];
    std::int32_t Running_number_of_the_gas_mixture[GfsMaxSamples];
    float Running_Percentage_in_volume[GfsGasCount][GfsMaxSamples];  // gas-major
    float Running_inner_volume_of_bottles_liters[GfsMaxSamples];
    float Running_Latitude[GfsMaxSamples];
    float Running_Longitude[GfsMaxSamples];
    float Initial_Value0;
    float Initial_Value1;
    float Initial_ValueM[GfsMethodCount][GfsCompartmentCount];
};
#pragma pack(pop)

static_assert(sizeof(GfsRecord) == GfsRecordSize);
static_assert(offsetof(GfsRecord, Number_of_samplings) == 8);
static_assert(offsetof(GfsRecord, SensorMinOutput) == 32);
static_assert(offsetof(GfsRecord, SensorMaxValue) == 80);
static_assert(offsetof(GfsRecord, Samples) == 96);
static_assert(offsetof(GfsRecord, Group_at_the_end_of_previous_dive) == 5872);
static_assert(offsetof(GfsRecord, Surface_pause_minutes) == 5876);
static_assert(offsetof(GfsRecord, Number_of_used_decompression_algorithm) == 5888);
static_assert(offsetof(GfsRecord, Flags) == 5892);
static_assert(offsetof(GfsRecord, Date_and_hour) == 6253);
static_assert(offsetof(GfsRecord, Name_of_the_gas_mixture) == 6273);
static_assert(offsetof(GfsRecord, Latitude_and_longitude) == 6306);
static_assert(offsetof(GfsRecord, Running_number_of_the_gas_mixture) == 6344);
static_assert(offsetof(GfsRecord, Running_Percentage_in_volume) == 7788);
static_assert(offsetof(GfsRecord, Running_inner_volume_of_bottles_liters) == 19340);
static_assert(offsetof(GfsRecord, Running_Latitude) == 20784);
static_assert(offsetof(GfsRecord, Running_Longitude) == 22228);
static_assert(offsetof(GfsRecord, Initial_Value0) == 23672);
static_assert(offsetof(GfsRecord, Initial_Value1) == 23676);
static_assert(offsetof(GfsRecord, Initial_ValueM) == 23680);
// The record is copied as bytes in both directions; that is only the file's layout on a little-endian machine.
static_assert(std::endian::native == std::endian::little, "the record is copied as bytes: little-endian hosts only");

// Which layout a file was written in.
enum class GfsVersion { Current, VersionA, VersionB };

// Why a record was refused. Each is a limit past which an array of the record would be indexed beyond its end.
enum class GfsProblem {
    None,
    WrongSize,          // not one of the three sizes
    TooManySamples,     // Number_of_samplings outside 0-361
    TooManySensors,     // Number_of_sensors outside 0-4
    MethodOutOfRange,   // Number_of_used_decompression_algorithm outside 0-15
    MixtureOutOfRange,  // a Running_number_of_the_gas_mixture below the sample count outside 0-102
    BadInterval,        // a sampling interval that is not a positive number: every time and speed divides by it
    // A file of an older layout's size whose content that layout cannot hold, such as a current file cut short:
    ChangeInVersionA,     // a tank or mixture change mark ("B") below the sample count, in the one-gas layout
    HeliumInVersionA,     // a starting mixture with helium, which the one-gas layout cannot give (GfsFile checks it)
    FractionsInVersionB,  // the gas fractions of a sample (`BadSample`) are not each 0-1 adding up to about 1
};

struct GfsDecoded {
    GfsProblem Problem = GfsProblem::None;
    GfsVersion Version = GfsVersion::Current;
    int BadSample = -1;      // the sample of a MixtureOutOfRange
    long long BadValue = 0;  // the value refused (size, count, method or mixture number)
    double BadSum = 0;       // the sum of the gas fractions of a FractionsInVersionB
};

// Decodes a whole file into `record`, which starts zeroed. A 6,338-byte file gets its per-sample arrays filled
// for every sample: mixture 0 (air) with `airFractions` except nitrogen, which is the file's inert-gas share,
// the file's tank volume, latitude and longitude 0. A 23,666-byte file has its twelve per-sample arrays 6 bytes
// earlier than the record; they are moved to their place. The initial values of the older layouts stay 0.
// A file of an older size must hold what that layout holds: a 6,338-byte file no tank or mixture change marks (its
// samples all get one gas), a 23,666-byte file gas fractions of about 1 at every sample (a current file cut
// there has them 6 bytes off). On a problem the record is left zeroed.
GfsDecoded DecodeGfs(std::string_view bytes, const std::array<float, GfsGasCount>& airFractions, GfsRecord& record);

// The record's 24,704 bytes, as written to a file.
std::string_view GfsBytes(const GfsRecord& record);

// The names of the record's fields, in record order, as the profile XML writes them (the 16 rows of
// Initial_ValueM as "Initial_ValueM00" to "Initial_ValueM15").
std::vector<std::string> GfsRecordFieldNames();

}  // namespace profile
