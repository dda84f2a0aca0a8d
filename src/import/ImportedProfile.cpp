/*
 * Fills the parts of a profile record that an import has to derive: sensor ranges, raw sample
 * counts, gas fractions and fixed header values. The order matters, because raw counts are scaled
 * with the ranges already in the record, and the per-sample arrays are built from its mixture
 * numbers and bottle volume.
 */
#include "import/ImportedProfile.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace imports {

ProfileTables CurrentProfileTables() {
    return {SensorChannels, DecoMethodTable, GasMixtureTable};
}

// Maps a value linearly from the channel's value range to its output range. With values 0 to 200
// and outputs 0 to 4000, one count is 0.05, so 50 gives 1000.
std::int32_t RawCount(const GfsRecord& record, int channel, long double value) {
    const long double minOut = record.SensorMinOutput[channel];
    const long double maxOut = record.SensorMaxOutput[channel];
    const long double minVal = record.SensorMinValue[channel];
    const long double maxVal = record.SensorMaxValue[channel];
    const long double raw = minOut + (value - minVal) / ((maxVal - minVal) / (maxOut - minOut));
    // An empty value range gives 0/0 when the value equals the minimum; converting that to an
    // integer would be undefined.
    if (std::isnan(raw))
        return 0;
    // Truncating a value beyond 32 bits is undefined: hold it at the limit.
    if (raw >= static_cast<long double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (raw <= static_cast<long double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(raw);
}

void CopySensorRanges(GfsRecord& record, const SensorChannelTable& sensors) {
    for (int c = 0; c < GfsSensorCount; ++c) {
        record.SensorMinOutput[c] = sensors.SensorOutputMin[c];
        record.SensorMaxOutput[c] = sensors.SensorOutputMax[c];
        record.SensorMinValue[c] = sensors.SensorValueMin[c];
        record.SensorMaxValue[c] = sensors.SensorValueMax[c];
    }
}

void WidenAmbientRange(GfsRecord& record, float maximumPressure) {
    if (maximumPressure > record.SensorMaxValue[1])
        record.SensorMaxValue[1] = maximumPressure + 0.5f;
}

// Needs channel 0's range in place and a sampleCount from 1 to GfsMaxSamples.
void FillBottlePressureLine(GfsRecord& record, int sampleCount, float startBar, float endBar) {
    std::int32_t* samples = record.Samples[0];
    const std::int64_t last = RawCount(record, 0, static_cast<long double>(endBar) * BarToKgCm2);
    const std::int64_t first = RawCount(record, 0, static_cast<long double>(startBar) * BarToKgCm2);
    const int n = sampleCount;
    samples[0] = static_cast<std::int32_t>(first);
    if (n > 1) {
        // The 64-bit difference can't overflow even between two clamped counts. From 1000 to 500
        // over 4 samples the step is 166, giving 1000, 834, 668; the end is then written exactly
        // as 500.
        const std::int64_t step = (first - last) / (n - 1);  // C++ division truncates toward zero
        for (int k = 1; k < n - 1; ++k)
            samples[k] = static_cast<std::int32_t>(first - k * step);
    }
    samples[n - 1] = static_cast<std::int32_t>(last);
    for (int k = n; k < GfsMaxSamples; ++k)
        samples[k] = static_cast<std::int32_t>(last);
}

// Keeps the last byte zero, so an 8-byte field takes at most 7 bytes of text. The size must be at
// least 1.
void CopyText(char* field, std::size_t size, const std::string& text) {
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

void FillGasArrays(GfsRecord& record, const GasMixtureTableRecord& gases) {
    for (int g = 0; g < GfsGasCount; ++g)
        for (int k = 0; k < GfsMaxSamples; ++k) {
            // A mixture number outside the table gives fraction 0 for every gas instead of reading
            // past the table.
            const int mixture = record.Running_number_of_the_gas_mixture[k];
            record.Running_Percentage_in_volume[g][k] =
                mixture >= 0 && mixture < MixtureCount ? gases.MixtureFraction[mixture][g] : 0.0f;
        }
    for (int k = 0; k < GfsMaxSamples; ++k) {
        record.Running_inner_volume_of_bottles_liters[k] = record.Inner_volume_of_bottles_liters;
        record.Running_Latitude[k] = 0;
        record.Running_Longitude[k] = 0;
    }
}

void FinishImportedRecord(GfsRecord& r, float surfaceInterval, const std::string& dateText,
                          const std::string& mixtureName) {
    r.Group_at_the_end_of_previous_dive = '0';
    r.Surface_pause_minutes = surfaceInterval;
    r.Percentage_of_value_M = 100.0f;
    r.Percentage_of_the_gradient_of_value_M = 100.0f;
    r.Number_of_used_decompression_algorithm = 1;
    // Fills with the character '0', not with zero bytes.
    std::memset(r.Flags, '0', sizeof r.Flags);
    CopyText(r.Date_and_hour, sizeof r.Date_and_hour, dateText);
    CopyText(r.Name_of_the_gas_mixture, sizeof r.Name_of_the_gas_mixture, mixtureName);
    CopyText(r.Latitude_and_longitude, sizeof r.Latitude_and_longitude, "non precisata");
}

}  // namespace imports
