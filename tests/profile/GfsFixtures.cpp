/*
 * Builds complete dive records in memory, and the shorter byte images cut from them, for tests
 * that need known input. AirSquareDive lays down the calibration, texts and samples; FromDepths
 * starts from that record and replaces its samples, and FromDepthsAtSite then redoes channel 1 for
 * another surface pressure and density. Strokes turns a few corners into the depth list that the
 * named dives pass to these two. Because the builders share one calibration, the same physical
 * value gives the same raw integer in each record.
 */
#include "GfsFixtures.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "common/GasMixtures.h"

using namespace common;
using namespace profile;

namespace gfsfixtures {

namespace {

// The per-sample arrays lie between these two offsets. They come from offsetof, so they follow the
// record's layout if it changes, and VersionBBytes cuts its slice with them.
constexpr std::size_t kArrays = offsetof(GfsRecord, Running_number_of_the_gas_mixture);
constexpr std::size_t kInitial = offsetof(GfsRecord, Initial_Value0);

// strncpy fills the rest of the field with zeros, but adds no terminator when the text takes the
// whole width.
void SetText(char* field, std::size_t width, const char* text) {
    std::strncpy(field, text, width);
}

}  // namespace

GfsRecord AirSquareDive() {
    // Value initialisation zeroes the record, so fields not set below, such as the minimum of
    // channels 0, 1 and 3, are 0.
    GfsRecord r{};
    const float interval = 20;
    r.Interval_between_samplings_seconds = interval;
    r.Number_of_sensors = 4;
    r.Specific_weight_of_water_kilogram_on_liter = 1.026f;
    r.Specific_weight_of_air_gram_on_normal_liter = 1.2584704f;
    r.Specific_weight_of_gas_mixture_gram_on_normal_liter = 1.2584704f;
    r.Percentage_in_volume_of_inert_gas = 0.78f;
    r.Inner_volume_of_bottles_liters = 10;
    for (int c = 0; c < GfsSensorCount; ++c) {
        r.SensorMinOutput[c] = 0;
        r.SensorMaxOutput[c] = 10000;
    }
    // Raw 0 to 10000 spans each channel's minimum to maximum. Channel 2 runs from -5 to 45, so raw
    // 3600 is -5 + 50 * 0.36 = 13 degrees; channel 3 runs to 100, so raw 2000 is 20 l/min.
    r.SensorMaxValue[0] = 300;
    r.SensorMaxValue[1] = 10;
    r.SensorMinValue[2] = -5;
    r.SensorMaxValue[2] = 45;
    r.SensorMaxValue[3] = 100;
    r.Group_at_the_end_of_previous_dive = '0';
    r.Percentage_of_value_M = 100;
    r.Percentage_of_the_gradient_of_value_M = 100;
    SetText(r.Date_and_hour, sizeof r.Date_and_hour, "2016-02-01 09-05-07");
    SetText(r.Name_of_the_gas_mixture, sizeof r.Name_of_the_gas_mixture, "Aria");
    SetText(r.Latitude_and_longitude, sizeof r.Latitude_and_longitude, "N 44 06.000 E 009 49.000");

    // Depth at time t (s): down at 18 m/min, at 18 m until 50 min, up at 9 m/min.
    const float bottomEnd = 50 * 60, ascentEnd = bottomEnd + 18.0f / 9 * 60;
    int n = 0;
    // The ascent ends at 3000 + 120 = 3120 s, which gives 157 samples with both ends included.
    for (float t = 0; t <= ascentEnd && n < GfsMaxSamples; t += interval, ++n) {
        float depth = t < 60 ? 18 * t / 60 : t <= bottomEnd ? 18 : 18 - 9 * (t - bottomEnd) / 60;
        const float pressure = 1.033f + depth * r.Specific_weight_of_water_kilogram_on_liter / 10;
        r.Samples[0][n] = static_cast<std::int32_t>(10000 * (200 - 0.9f * t / 60) / 300);
        // Adding 0.5 rounds to the nearest unit: 18 m gives 1.033 + 1.8468 = 2.8798, stored as
        // 2880. The tank pressure above is truncated instead, so 200 is stored as 6666.
        r.Samples[1][n] = static_cast<std::int32_t>(pressure * 1000 + 0.5f);
        r.Samples[2][n] = 3600;  // 13 degrees
        r.Samples[3][n] = 2000;  // 20 l/min
        r.Flags[n] = '0';
        r.Running_number_of_the_gas_mixture[n] = 0;
        const float air[GfsGasCount] = {0.21f, 0.78f, 0.0003f, 0, 0.0093f, 0, 0, 0};
        for (int g = 0; g < GfsGasCount; ++g)
            r.Running_Percentage_in_volume[g][n] = air[g];
        r.Running_inner_volume_of_bottles_liters[n] = 10;
        r.Running_Latitude[n] = 44.1f;
        r.Running_Longitude[n] = 9.8166f;
    }
    r.Number_of_samplings = n;
    r.Initial_ValueM[0][0] = 0.25f;
    return r;
}

GfsRecord FromDepths(const std::vector<float>& depths, float interval, int mixture) {
    GfsRecord r = AirSquareDive();
    r.Interval_between_samplings_seconds = interval;
    // Clears the 0.25 that AirSquareDive leaves here.
    r.Initial_ValueM[0][0] = 0;
    const int n = static_cast<int>(std::min<std::size_t>(depths.size(), GfsMaxSamples));
    for (int s = 0; s < GfsMaxSamples; ++s) {
        // Past the last depth the channels are zeroed, or a short list would leave the tail of the
        // square dive's 157 samples behind.
        if (s >= n) {
            for (int k = 0; k < GfsSensorCount; ++k)
                r.Samples[k][s] = 0;
            continue;
        }
        const float pressure = 1.033f + depths[s] * r.Specific_weight_of_water_kilogram_on_liter / 10;
        r.Samples[0][s] = static_cast<std::int32_t>(10000 * (200 - 0.9f * s * interval / 60) / 300);
        r.Samples[1][s] = static_cast<std::int32_t>(pressure * 1000 + 0.5f);
        r.Samples[2][s] = 3600;
        r.Samples[3][s] = 2000;
        r.Flags[s] = '0';
        r.Running_number_of_the_gas_mixture[s] = mixture;
        for (int g = 0; g < GfsGasCount; ++g)
            r.Running_Percentage_in_volume[g][s] = GasMixtureTable.MixtureFraction[mixture][g];
    }
    // Column 1 is the gas whose 0.78 share AirSquareDive puts in this field, so the head agrees
    // with the samples.
    r.Percentage_in_volume_of_inert_gas = GasMixtureTable.MixtureFraction[mixture][1];
    r.Number_of_samplings = n;
    return r;
}

GfsRecord FromDepthsAtSite(const std::vector<float>& depths, float interval, float sitePressure, float density) {
    GfsRecord r = FromDepths(depths, interval);
    r.Specific_weight_of_water_kilogram_on_liter = density;
    // The site's pressure is kept as its difference from 1.033: a site at 0.855 stores -0.178.
    r.Initial_Value0 = sitePressure - 1.033f;
    for (int s = 0; s < r.Number_of_samplings; ++s)
        r.Samples[1][s] = static_cast<std::int32_t>((sitePressure + depths[s] * density / 10) * 1000 + 0.5f);
    return r;
}

// Depths every `interval` seconds along straight strokes: (minutes from the start, depth) corners.
std::vector<float> Strokes(const std::vector<std::pair<float, float>>& corners, float interval) {
    // Needs at least two corners in order of time, because the first stroke reads corners 0 and 1.
    std::vector<float> depths;
    const float end = corners.back().first * 60;
    // The 0.01 s margin keeps the final sample when rounding puts t just past the end; the clamp
    // below then holds it at the last corner's depth.
    for (float t = 0; t <= end + 0.01f && depths.size() < GfsMaxSamples; t += interval) {
        std::size_t i = 1;
        while (i + 1 < corners.size() && corners[i].first * 60 < t)
            ++i;
        const auto [t0, d0] = corners[i - 1];
        const auto [t1, d1] = corners[i];
        // A stroke that takes no time jumps straight to its end depth instead of dividing by zero.
        const float f = t1 > t0 ? (t / 60 - t0) / (t1 - t0) : 1;
        depths.push_back(d0 + (d1 - d0) * std::clamp(f, 0.0f, 1.0f));
    }
    // The last corner is reached even when it falls between two samples.
    if (depths.back() != corners.back().second && depths.size() < GfsMaxSamples)
        depths.push_back(corners.back().second);
    return depths;
}

GfsRecord NitroxDive() {
    // The ascent ends at about 1967 s. The last regular sample, at 1960 s, is still near 1 m, so
    // Strokes appends the surface as the 100th sample.
    GfsRecord r = FromDepths(Strokes({{0, 0}, {25.0f / 18, 25}, {30, 25}, {30 + 25.0f / 9, 0}}, 20), 20, 32);
    SetText(r.Name_of_the_gas_mixture, sizeof r.Name_of_the_gas_mixture, "Nitrox 32");
    return r;
}

GfsRecord DeepDive() {
    GfsRecord r = FromDepths(
        Strokes({{0, 0}, {2, 40}, {25, 40}, {28.4f, 6}, {34.4f, 6}, {34.7f, 3}, {40.7f, 3}, {41, 0}}, 20), 20);
    r.Number_of_used_decompression_algorithm = 9;
    return r;
}

GfsRecord ThirtyThreeMetresAtSite(float sitePressure, float density) {
    GfsRecord r = FromDepthsAtSite(
        Strokes({{0, 0}, {2, 33}, {48, 33}, {52, 9.3f}, {53, 9.3f}, {53 + 1.0f / 3, 7.6f}, {60, 7.6f}}, 20), 20,
        sitePressure, density);
    r.Number_of_used_decompression_algorithm = 9;
    return r;
}

GfsRecord AltitudeDive() {
    return ThirtyThreeMetresAtSite(kAltitudeSitePressure, 1.0f);
}

GfsRecord TwoDiveProfile() {
    GfsRecord r = gfsfixtures::AirSquareDive();
    r.Number_of_samplings = 361;
    r.Number_of_used_decompression_algorithm = 9;
    r.Inner_volume_of_bottles_liters = 15;
    // Three samples a minute make 361 cover 0 to 120 minutes. They overwrite all the samples the
    // square dive had set in the channels.
    for (int s = 0; s < 361; ++s) {
        const float minute = s / 3.0f;
        float depth = 0;
        if (minute < 2)
            depth = 20 * minute;
        else if (minute < 30)
            depth = 40;
        else if (minute < 55)
            depth = 40 - (minute - 30) * 1.36f;
        else if (minute < 60)
            depth = 6;
        else if (minute < 63)
            depth = 3;
        else if (minute < 90)
            depth = 0;
        else if (minute < 92)
            depth = 9 * (minute - 90);
        else if (minute < 115)
            depth = 18;
        else if (minute < 119)
            depth = 18 - (minute - 115) * 4.5f;
        r.Samples[0][s] = static_cast<std::int32_t>(10000 * (200 - 1.2f * minute) / 300);
        // 0.1026 is the record's density of 1.026 divided by 10, the pressure of one metre of
        // water.
        r.Samples[1][s] = static_cast<std::int32_t>((1.033f + depth * 0.1026f) * 1000 + 0.5f);
        r.Samples[2][s] = 3600;
        r.Samples[3][s] = 2000;
        r.Flags[s] = '0';
        for (int g = 0; g < 8; ++g)
            r.Running_Percentage_in_volume[g][s] = GasMixtureTable.MixtureFraction[0][g];
        r.Running_inner_volume_of_bottles_liters[s] = 15;
    }
    return r;
}

float AmbientPressure(const GfsRecord& r, int sample) {
    // Undoes the factor of 1000 used when the samples were written, so it holds only for records
    // with this channel 1 calibration.
    return static_cast<float>(r.Samples[1][sample]) / 1000;
}

std::string VersionABytes(const GfsRecord& r) {
    return std::string(GfsBytes(r).substr(0, GfsVersionASize));
}

std::string VersionBBytes(const GfsRecord& r) {
    const std::string_view all = GfsBytes(r);
    // Joining the two slices drops the 6 bytes between the head and the arrays: 6,338 + 17,328 =
    // 23,666.
    return std::string(all.substr(0, GfsVersionASize)) + std::string(all.substr(kArrays, kInitial - kArrays));
}

}  // namespace gfsfixtures
