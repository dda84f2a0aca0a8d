/*
 * Fills the parts of a GfsRecord that profile builders share and lists a finished record as text
 * lines. Decoded scalars first move into the sample arrays, which keep their values from dive to
 * dive. The record carries its own sensor ranges, and physical values become raw counts through
 * them, so the ranges must be copied and widened before a pressure or depth channel is filled. The
 * gas arrays likewise depend on mixture numbers and a bottle volume already in the record.
 */
#include "import/profiles/ImportedProfile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "import/roads/ImportFileState.h"
#include "profile/computation/ProfileState.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;

namespace imports {

namespace {

const std::string kEchoSeparator = "-----------------------";

std::string Num(long double value) {
    return vcl::FloatToStr(value);
}

// After its head, each value (cut to its first 6 characters when asked) followed by a blank.
std::string ArrayLine(const std::string& head, const float* values, bool cut) {
    // The cut drops characters without rounding: "12.34567" becomes "12.345", and a shorter text
    // stays whole.
    std::string line = head;
    for (int k = 0; k < GfsMaxSamples; ++k)
        line += (cut ? Num(values[k]).substr(0, 6) : Num(values[k])) + " ";
    return line;
}

}  // namespace

// Builds the lines strictly in sequence. Apart from the running arrays when labelled, no line
// names its value, so a reader can tell values apart only by their place; adding or moving a line
// changes the meaning of those after it.
std::vector<std::string> RecordEchoLines(const GfsRecord& r, const DecoMethodTableData& methods,
                                         EchoInitialValues initial, bool labelled) {
    std::vector<std::string> lines = {
        Num(r.Interval_between_samplings_seconds),
        vcl::IntToStr(r.Number_of_sensors),
        vcl::IntToStr(r.Number_of_samplings),
        Num(r.Specific_weight_of_water_kilogram_on_liter),
        Num(r.Specific_weight_of_air_gram_on_normal_liter),
        Num(r.Specific_weight_of_gas_mixture_gram_on_normal_liter),
        Num(r.Percentage_in_volume_of_inert_gas),
        Num(r.Inner_volume_of_bottles_liters),
    };
    for (int c = 0; c < GfsSensorCount; ++c)
        for (float v : {r.SensorMinOutput[c], r.SensorMaxOutput[c], r.SensorMinValue[c], r.SensorMaxValue[c]})
            lines.push_back(Num(v));
    lines.push_back(kEchoSeparator);
    // Row 1 of the samples is the depth channel, the one FillDepthLine writes; each count follows
    // its sample index.
    for (int k = 0; k < GfsMaxSamples; ++k)
        lines.push_back(vcl::IntToStr(k) + " " + vcl::IntToStr(r.Samples[1][k]));
    lines.push_back(kEchoSeparator);
    lines.push_back(vcl::IntToStr(r.Group_at_the_end_of_previous_dive));
    lines.push_back(Num(r.Surface_pause_minutes));
    lines.push_back(Num(r.Percentage_of_value_M));
    lines.push_back(Num(r.Percentage_of_the_gradient_of_value_M));
    lines.push_back(vcl::IntToStr(r.Number_of_used_decompression_algorithm));
    // The length is given because FinishImportedRecord fills the whole field with '0' characters
    // and leaves no terminating zero; the three texts after it end in one and need no length.
    lines.push_back(std::string(r.Flags, sizeof r.Flags));
    lines.push_back(r.Date_and_hour);
    lines.push_back(r.Name_of_the_gas_mixture);
    lines.push_back(r.Latitude_and_longitude);
    lines.push_back(kEchoSeparator);
    // Unlabelled, the numbers run together: mixtures 1, 1, 2 give "112", against "nmc[]=1 1 2 "
    // when labelled.
    std::string mixtures = labelled ? "nmc[]=" : "";
    for (int k = 0; k < GfsMaxSamples; ++k)
        mixtures += vcl::IntToStr(r.Running_number_of_the_gas_mixture[k]) + (labelled ? " " : "");
    lines.push_back(mixtures);
    // The gas fractions are cut in both forms; the volumes and positions below are cut only when
    // unlabelled.
    for (int g = 0; g < GfsGasCount; ++g)
        lines.push_back(
            ArrayLine(labelled ? "fpc[" + vcl::IntToStr(g) + "][]=" : "", r.Running_Percentage_in_volume[g], true));
    lines.push_back(ArrayLine(labelled ? "vbc[]=" : "", r.Running_inner_volume_of_bottles_liters, !labelled));
    lines.push_back(ArrayLine(labelled ? "Latc[]=" : "", r.Running_Latitude, !labelled));
    lines.push_back(ArrayLine(labelled ? "Lonc[]=" : "", r.Running_Longitude, !labelled));
    lines.push_back(kEchoSeparator);
    if (initial != EchoInitialValues::None) {
        lines.push_back(Num(r.Initial_Value0));
        lines.push_back(Num(r.Initial_Value1));
        // Each method gets a line even when its tensions are left out, so the number of lines is
        // the same for WithoutTensions and Whole. The clamp keeps a compartment count from the
        // table within the record's array.
        for (int m = 0; m < GfsMethodCount; ++m) {
            std::string line;
            if (initial == EchoInitialValues::Whole)
                for (int c = 0; c < std::clamp<int>(methods.CompartmentCount[m], 0, GfsCompartmentCount); ++c)
                    line += Num(r.Initial_ValueM[m][c]) + " ";
            lines.push_back(line);
        }
    }
    lines.push_back(kEchoSeparator);
    lines.push_back(vcl::IntToStr(static_cast<long long>(GfsRecordSize)));
    lines.push_back(vcl::IntToStr(static_cast<long long>(GfsRecordSize)));
    return lines;
}

void TakeMemoryLogScalars(ProfileSampleArrays& samples, const DecodedDiveValues& decoded) {
    // SampleCount must already be that of this dive. An empty profile gives index 0, not -1.
    samples.LastSampleIndex = static_cast<std::int16_t>(samples.SampleCount > 0 ? samples.SampleCount - 1 : 0);
    samples.BottleVolume = decoded.DiveTankVolume;
    samples.StartBottlePressure = decoded.DiveTankPressures[0];
    samples.EndBottlePressure = decoded.DiveTankPressures[1];
    // 32767 is the log's "unknown".
    samples.WaterTemperature = decoded.DecodedWaterTemperature >= 32767.0f ? 0.0f : decoded.DecodedWaterTemperature;
    samples.SurfaceInterval = decoded.DecodedSurfaceInterval;
    samples.OxygenPercent = decoded.OxygenPercent;
}

// Leaves LastSampleIndex and WaterTemperature alone; they keep what an earlier import stored.
void TakeCsvExportScalars(ProfileSampleArrays& samples, const DecodedDiveValues& decoded) {
    samples.SamplingInterval = decoded.DiveSamplingInterval;
    samples.BottleVolume = decoded.DiveTankVolume;
    samples.StartBottlePressure = decoded.DiveTankPressures[0];
    samples.EndBottlePressure = decoded.DiveTankPressures[1];
    samples.OxygenPercent = decoded.OxygenPercent;
    // The record takes no surface interval from the export's line: none, rather than another dive's.
    samples.SurfaceInterval = 0;
}

ProfileTables CurrentProfileTables() {
    // The result holds references, not copies, so a later change to a table shows through it.
    return {profile::State().Dive.SensorChannels, DecoMethodTable, GasMixtureTable};
}

// Inverts the channel's linear scale. With outputs 0 to 1024 for values 0 to 8, one count is worth
// 1/128, and a value of 2.5 gives 320. A value outside the channel's range is not held at its ends
// but carried on along the same line.
std::int32_t RawCount(const GfsRecord& record, int channel, long double value) {
    const long double minOut = record.SensorMinOutput[channel];
    const long double maxOut = record.SensorMaxOutput[channel];
    const long double minVal = record.SensorMinValue[channel];
    const long double maxVal = record.SensorMaxValue[channel];
    const long double raw = minOut + (value - minVal) / ((maxVal - minVal) / (maxOut - minOut));
    // When a channel's two value limits are equal, the value at that limit divides zero by zero
    // and ends here as 0; another value gives an infinity, which the limits below catch. This test
    // has to precede the cast, because a value that is no number passes both comparisons.
    if (std::isnan(raw))
        return 0;
    // Truncating a value beyond 32 bits is undefined: hold it at the limit.
    if (raw >= static_cast<long double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (raw <= static_cast<long double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(raw);
}

// Runs before anything that calls RawCount, and before WidenAmbientRange, whose raised top it
// would overwrite. Since the record gets copies, widening it later leaves the program's table as
// it was.
void CopySensorRanges(GfsRecord& record, const SensorChannelTable& sensors) {
    for (int c = 0; c < GfsSensorCount; ++c) {
        record.SensorMinOutput[c] = sensors.SensorOutputMin[c];
        record.SensorMaxOutput[c] = sensors.SensorOutputMax[c];
        record.SensorMinValue[c] = sensors.SensorValueMin[c];
        record.SensorMaxValue[c] = sensors.SensorValueMax[c];
    }
}

// Has to run before the depth channel is filled, as counts already stored would be read against
// the new top. With a top of 10, a maximum pressure of 12 raises it to 12.5, while exactly 10
// changes nothing.
void WidenAmbientRange(GfsRecord& record, float maximumPressure) {
    if (maximumPressure > record.SensorMaxValue[1])
        record.SensorMaxValue[1] = maximumPressure + 0.5f;
}

// Needs a sampleCount from 1 to GfsMaxSamples, because entry sampleCount - 1 is written in every
// case. With a single sample the end count replaces the start count.
void FillBottlePressureLine(GfsRecord& record, int sampleCount, float startBar, float endBar) {
    std::int32_t* samples = record.Samples[0];
    // Held in 64 bits, since the difference of two 32-bit counts may not fit in 32.
    const std::int64_t last = RawCount(record, 0, static_cast<long double>(endBar) * BarToKgCm2);
    const std::int64_t first = RawCount(record, 0, static_cast<long double>(startBar) * BarToKgCm2);
    const int n = sampleCount;
    samples[0] = static_cast<std::int32_t>(first);
    if (n > 1) {
        // Five samples from 1000 to 798 give a step of 202 / 4 = 50, so 1000, 950, 900, 850 and
        // then 798. The last count is set on its own, which puts the remainder of the division
        // into the final interval.
        const std::int64_t step = (first - last) / (n - 1);  // C++ division truncates toward zero
        for (int k = 1; k < n - 1; ++k)
            samples[k] = static_cast<std::int32_t>(first - k * step);
    }
    samples[n - 1] = static_cast<std::int32_t>(last);
    for (int k = n; k < GfsMaxSamples; ++k)
        samples[k] = static_cast<std::int32_t>(last);
}

// Each depth gets 0.001 m added, then a tenth of it times the density plus `atm` gives the
// pressure: 20 m at density 1 and 1.033 becomes 3.0331. With `shift` 0 the first depth entry is
// never read; with 1 it goes to record sample 1. Depths are needed up to entry surfaceFrom - 1 -
// shift.
void FillDepthLine(GfsRecord& record, int surfaceFrom, const ProfileSampleArrays& samples, long double density,
                   float atm, int shift) {
    // Set first because the samples from `surfaceFrom` on copy this count.
    record.Samples[1][0] = RawCount(record, 1, atm);
    for (int k = 1; k < GfsMaxSamples; ++k)
        record.Samples[1][k] =
            k >= surfaceFrom
                ? record.Samples[1][0]
                : RawCount(record, 1,
                           (samples.SampleDepths[static_cast<std::size_t>(k - shift)] + 0.001L) * 0.1L * density + atm);
}

// Both values are raw counts already and bypass RawCount, so what they stand for in degrees or
// litres depends on the ranges in the record.
void FillSteadyChannels(GfsRecord& record, std::int32_t temperatureRaw) {
    for (int k = 0; k < GfsMaxSamples; ++k) {
        record.Samples[2][k] = temperatureRaw;
        record.Samples[3][k] = VentilationRaw;
    }
}

// Clearing the whole field first removes the rest of a longer earlier text and supplies the
// terminating zero, as at most size - 1 characters are copied: eight bytes hold "non pre" of "non
// precisata". The size must be at least 1.
void CopyText(char* field, std::size_t size, const std::string& text) {
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

void FillGasArrays(GfsRecord& record, const GasMixtureTableRecord& gases) {
    for (int g = 0; g < GfsGasCount; ++g)
        for (int k = 0; k < GfsMaxSamples; ++k) {
            // The mixture numbers must be in place before this runs. A number outside the table
            // gives zero for all the gases instead of reading beyond it.
            const int mixture = record.Running_number_of_the_gas_mixture[k];
            record.Running_Percentage_in_volume[g][k] =
                mixture >= 0 && mixture < MixtureCount ? gases.MixtureFraction[mixture][g] : 0.0f;
        }
    for (int k = 0; k < GfsMaxSamples; ++k) {
        // Spreads the record's single bottle volume over the samples, so that field has to be set
        // earlier.
        record.Running_inner_volume_of_bottles_liters[k] = record.Inner_volume_of_bottles_liters;
        record.Running_Latitude[k] = 0;
        record.Running_Longitude[k] = 0;
    }
}

void PutDiveGas(GfsRecord& record, const FileGas& gas, const GasMixtureTableRecord& gases, const std::string& said) {
    for (int k = 0; k < GfsMaxSamples; ++k)
        record.Running_number_of_the_gas_mixture[k] = gas.GasNumber;
    FillGasArrays(record, gases);
    // Replaces the table's fractions just filled in with the gas's own, so the record follows the
    // file even where the table's mixture of that number differs or does not exist.
    for (int g = 0; g < GfsGasCount; ++g)
        for (int k = 0; k < GfsMaxSamples; ++k)
            record.Running_Percentage_in_volume[g][k] = gas.Fractions[static_cast<std::size_t>(g)];
    record.Percentage_in_volume_of_inert_gas = gas.Fractions[GasNitrogen];
    // Told only after the record is filled: an unread gas does not stop the import, and its number
    // and fractions are used all the same.
    if (!gas.Read)
        TellUnreadGas(said);
}

void TellUnreadGas(const std::string& said) {
    // The preview flag belongs to shared file state and is looked up at each call, so it must
    // already be right while a dive is being decoded.
    if (!FileState().ListPreviewDecode)
        ReportUnreadGas(said);
}

void FinishImportedRecord(GfsRecord& r, float surfaceInterval, const std::string& dateText,
                          const std::string& mixtureName) {
    // The character '0', not the number: RecordEchoLines prints this field as a number and shows
    // 48.
    r.Group_at_the_end_of_previous_dive = '0';
    r.Surface_pause_minutes = surfaceInterval;
    r.Percentage_of_value_M = 100.0f;
    r.Percentage_of_the_gradient_of_value_M = 100.0f;
    r.Number_of_used_decompression_algorithm = 1;
    // Fills the field to its last byte, which leaves no room for a terminator.
    std::memset(r.Flags, '0', sizeof r.Flags);
    CopyText(r.Date_and_hour, sizeof r.Date_and_hour, dateText);
    CopyText(r.Name_of_the_gas_mixture, sizeof r.Name_of_the_gas_mixture, mixtureName);
    CopyText(r.Latitude_and_longitude, sizeof r.Latitude_and_longitude, "non precisata");
}

}  // namespace imports
