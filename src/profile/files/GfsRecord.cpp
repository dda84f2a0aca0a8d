/*
 * Turns the raw bytes of a profile file into a record and back, and lists the record's field
 * names. DecodeGfs picks the layout from the byte count alone, copies the bytes to their offsets,
 * fills what the oldest layout lacks and passes the result to Check. Check tests the counts before
 * anything is indexed by them, then calls CheckLayoutContent for promises that depend on the
 * layout. A record that fails is zeroed again, so callers get either a checked record or an empty
 * one.
 */
#include "profile/files/GfsRecord.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace profile {

namespace {

// In a 23,666-byte file the per-sample arrays follow the 6,338-byte head directly.
constexpr std::size_t kArraysOffset = offsetof(GfsRecord, Running_number_of_the_gas_mixture);
// Both sides are 17328 bytes, twelve arrays of 361 four-byte values. On the right, 24704 loses the
// 6344 bytes before the arrays, 8 for the two single initial values and 1024 for the 16 by 16
// matrix.
static_assert(GfsVersionBSize - GfsVersionASize ==
              GfsRecordSize - kArraysOffset - 2 * sizeof(float) - sizeof(GfsRecord::Initial_ValueM));

// The sample count must already be known to lie within 0 to 361, since it bounds every write here.
void FillVersionADefaults(const std::array<float, GfsGasCount>& airFractions, GfsRecord& r) {
    for (int i = 0; i < r.Number_of_samplings; ++i) {
        r.Running_number_of_the_gas_mixture[i] = 0;
        for (int g = 0; g < GfsGasCount; ++g)
            r.Running_Percentage_in_volume[g][i] = airFractions[g];
        // Has to follow the gas loop, which has just stored air's nitrogen in this same element.
        r.Running_Percentage_in_volume[1][i] = r.Percentage_in_volume_of_inert_gas;  // nitrogen
        r.Running_inner_volume_of_bottles_liters[i] = r.Inner_volume_of_bottles_liters;
        r.Running_Latitude[i] = 0;
        r.Running_Longitude[i] = 0;
    }
}

// Fractions of one sample add up to 1 but for rounding; a sum this far off is no mixture at all.
constexpr double kFractionSumTolerance = 0.02;

// What an older layout's size promises of its content; `version` is the layout the size names.
GfsDecoded CheckLayoutContent(const GfsRecord& r, GfsVersion version) {
    if (version == GfsVersion::VersionA) {
        // The layout has no per-sample tank or mixture: a change mark comes from a later one.
        for (int i = 0; i < r.Number_of_samplings; ++i)
            if (r.Flags[i] == 'B')
                return {GfsProblem::ChangeInVersionA, version, i, 0};
    } else if (version == GfsVersion::VersionB) {
        // In a current file cut to this size the arrays land 6 bytes late, so each float read is
        // made of halves of two neighbouring values. Such fractions hardly ever add up to 1, which
        // gives the cut away.
        for (int i = 0; i < r.Number_of_samplings; ++i) {
            double sum = 0;
            bool each = true;
            for (int g = 0; g < GfsGasCount; ++g) {
                const float f = r.Running_Percentage_in_volume[g][i];
                // The sum alone is not enough: 1.5 and -0.5 also make 1. A NaN fails both
                // comparisons and clears the flag too.
                each = each && f >= 0 && f <= 1;
                sum += f;
            }
            // With the tolerance of 0.02, a sum of 0.99 passes and 0.97 is refused. The negated
            // comparison also refuses a sum that is NaN.
            if (!each || !(std::fabs(sum - 1) <= kFractionSumTolerance))
                return {GfsProblem::FractionsInVersionB, version, i, 0, sum};
        }
    }
    // A current file reaches this line untested, as its size promises nothing more about its
    // content.
    return {GfsProblem::None, version};
}

// The first problem found is the one reported, so the order of the tests decides the message. The
// early returns carry the default version, which DecodeGfs replaces with the real one.
GfsDecoded Check(const GfsRecord& r, GfsVersion version) {
    GfsDecoded d;
    if (r.Number_of_sensors < 0 || r.Number_of_sensors > GfsSensorCount)
        return {GfsProblem::TooManySensors, d.Version, -1, r.Number_of_sensors};
    // Has to come before the loops here and in CheckLayoutContent, which index 361-element arrays
    // up to this count.
    if (r.Number_of_samplings < 0 || r.Number_of_samplings > GfsMaxSamples)
        return {GfsProblem::TooManySamples, d.Version, -1, r.Number_of_samplings};
    if (r.Number_of_used_decompression_algorithm < 0 || r.Number_of_used_decompression_algorithm >= GfsMethodCount)
        return {GfsProblem::MethodOutOfRange, d.Version, -1, r.Number_of_used_decompression_algorithm};
    // The negated test catches zero, negative values and NaN; infinity is greater than 0 and needs
    // the second test.
    if (!(r.Interval_between_samplings_seconds > 0) || !std::isfinite(r.Interval_between_samplings_seconds))
        return {GfsProblem::BadInterval, d.Version, -1, 0};
    // Before the mixture numbers: in a cut current file those are misplaced too, and the layout is the cause.
    if (const GfsDecoded content = CheckLayoutContent(r, version); content.Problem != GfsProblem::None)
        return content;
    // Entries at or past the sample count are not examined, so code that reads them cannot rely on
    // the range.
    for (int i = 0; i < r.Number_of_samplings; ++i) {
        const std::int32_t mix = r.Running_number_of_the_gas_mixture[i];
        if (mix < 0 || mix > GfsHighestMixture)
            return {GfsProblem::MixtureOutOfRange, d.Version, i, mix};
    }
    return d;
}

}  // namespace

GfsDecoded DecodeGfs(std::string_view bytes, const std::array<float, GfsGasCount>& airFractions, GfsRecord& record) {
    record = GfsRecord{};
    auto* target = reinterpret_cast<char*>(&record);
    GfsVersion version;
    switch (bytes.size()) {
        case GfsRecordSize:
            std::memcpy(target, bytes.data(), GfsRecordSize);
            version = GfsVersion::Current;
            break;
        case GfsVersionBSize:
            // The head fills bytes 0 to 6337 and the arrays go to 6344 through 23671, ending just
            // where Initial_Value0 begins. The 6 bytes between, the tail of the coordinates text,
            // stay zero.
            std::memcpy(target, bytes.data(), GfsVersionASize);
            std::memcpy(target + kArraysOffset, bytes.data() + GfsVersionASize, GfsVersionBSize - GfsVersionASize);
            version = GfsVersion::VersionB;
            break;
        case GfsVersionASize:
            std::memcpy(target, bytes.data(), GfsVersionASize);
            version = GfsVersion::VersionA;
            break;
        // Nothing has been copied yet, so the record is still zeroed.
        default:
            return {GfsProblem::WrongSize, GfsVersion::Current, -1, static_cast<long long>(bytes.size())};
    }
    // The sample count bounds the defaults below, so it is checked before they are filled.
    if (version == GfsVersion::VersionA && record.Number_of_samplings >= 0 &&
        record.Number_of_samplings <= GfsMaxSamples)
        FillVersionADefaults(airFractions, record);
    // Runs after the defaults are filled, so the oldest layout passes the mixture test with its
    // zeros. A bad sample count skipped the filling and is refused here.
    GfsDecoded d = Check(record, version);
    d.Version = version;
    if (d.Problem != GfsProblem::None)
        record = GfsRecord{};
    return d;
}

// The view points into the record and is valid only while that record lives; do not pass a
// temporary and keep the result.
std::string_view GfsBytes(const GfsRecord& record) {
    return {reinterpret_cast<const char*>(&record), GfsRecordSize};
}

// Gives 67 names. Padding0 and Padding1 have none, so offsets cannot be worked out from the list
// alone.
std::vector<std::string> GfsRecordFieldNames() {
    std::vector<std::string> names = {"Interval_between_samplings_seconds",
                                      "Number_of_sensors",
                                      "Number_of_samplings",
                                      "Specific_weight_of_water_kilogram_on_liter",
                                      "Specific_weight_of_air_gram_on_normal_liter",
                                      "Specific_weight_of_gas_mixture_gram_on_normal_liter",
                                      "Percentage_in_volume_of_inert_gas",
                                      "Inner_volume_of_bottles_liters"};
    // The order is the channel index of the sensor arrays, so position 2 is temperature in each
    // group built from it.
    static const char* const channels[4] = {"pressure_in_bottles", "immersion_pressure", "temperature", "ventilation"};
    for (const char* c : channels)
        names.push_back(std::string("Minimal_value_in_output_of_the_sensor_") + c);
    for (const char* c : channels)
        names.push_back(std::string("Maximum_value_in_output_of_the_sensor_") + c);
    static const char* const physical[4] = {"pressure_in_bottles_kilogram_on_square_centimeter",
                                            "immersion_pressure_kilogram_on_square_centimeter",
                                            "temperature_centigrades_degree", "ventilation_liters_to_the_minute"};
    for (const char* c : physical)
        names.push_back(std::string("Minimal_value_") + c);
    for (const char* c : physical)
        names.push_back(std::string("Maximum_value_") + c);
    for (const char* c : channels)
        names.push_back(std::string("Values_of_the_samplings_of_sensor_") + c);
    for (const char* n :
         {"Group_at_the_end_of_previous_dive", "Surface_pause_minutes", "Percentage_of_value_M",
          "Percentage_of_the_gradient_of_value_M", "Number_of_used_decompression_algorithm", "Flags", "Date_and_hour",
          "Name_of_the_gas_mixture", "Latitude_and_longitude", "Running_number_of_the_gas_mixture"})
        names.push_back(n);
    // Follows the first index of Running_Percentage_in_volume: nitrogen is 1, the row that
    // FillVersionADefaults overwrites.
    for (const char* g :
         {"oxygen", "nitrogen", "carbon_dioxide", "helium", "argon", "neon", "other_gases", "vapor_watery"})
        names.push_back(std::string("Running_Percentage_in_volume_of_") + g);
    for (const char* n : {"Running_inner_volume_of_bottles_liters", "Running_Latitude", "Running_Longitude",
                          "Initial_Value0", "Initial_Value1"})
        names.push_back(n);
    for (int m = 0; m < GfsMethodCount; ++m) {
        // A name such as "Initial_ValueM07" takes 16 characters and a terminator, within the 24
        // available.
        char row[24];
        std::snprintf(row, sizeof row, "Initial_ValueM%02d", m);
        names.push_back(row);
    }
    return names;
}

}  // namespace profile
