/*
 * Moves values between a dive's stored record and the working document that the computation uses.
 * A record is built from the dive parameters or comes from a file; its initial values are then
 * applied and the working values prepared. Before a save, the starting pressure, density and
 * tensions go back into the record as small differences from fixed references, with zero meaning
 * that nothing was recorded. Saving therefore needs sample 0 already computed. Raw sensor samples
 * become physical values through one linear calibration per channel, and the clock helpers turn
 * sample numbers into times.
 */
#include "profile/computation/Immersione.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/DateTexts.h"
#include "common/GasMixtures.h"
#include "common/NumberTexts.h"
#include "common/Units.h"
#include "profile/computation/MValueHelpers.h"
#include "profile/computation/ProfileState.h"
#include "profile/files/GfsFile.h"
#include "profile/methods/DecoMethods.h"
#include "profile/simulation/DiveParameters.h"
#include "vcl/SaturatingCast.h"

using namespace common;

namespace profile {

Immersione::Immersione(ProfileMainMembers& main) : Main(main) {}

void SetXmlTexts(Immersione& doc) {
    doc.XmlPrologue = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>";
    doc.XmlDatarootTag[0] =
        "<dataroot xmlns:od=\"urn:schemas-microsoft-com:officedata\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"  xsi:noNamespaceSchemaLocation=\"" +
        doc.Main.XmlSchemaLocationText + "\" generated=\"" + doc.Main.XmlGenerationTimeText + "\">";
    doc.XmlDatarootTag[1] = "</dataroot>";
    doc.XmlRootTag[0] = "<ZeviVaz>";
    doc.XmlRootTag[1] = "</ZeviVaz>";
    // Emptied first, so that a second call does not append a second set of tags.
    doc.XmlFieldTags.clear();
    for (const std::string& name : GfsRecordFieldNames())
        doc.XmlFieldTags.emplace_back("<" + name + ">", "</" + name + ">");
}

namespace {

// Copies at most `width` characters of `text` into a fixed text field; the rest of the field is zeroed.
void SetField(char* field, std::size_t width, const std::string& text) {
    // Zeroing first leaves no remains of a longer earlier text. A text that fills the whole width
    // has no terminating zero, so readers must bound their search by the field size.
    std::memset(field, 0, width);
    std::memcpy(field, text.data(), std::min(width, text.size()));
}

// substr throws when the start lies past the end, so a text too short to hold the part gives an
// empty string instead.
std::string Characters(const std::string& text, std::size_t from, std::size_t count) {
    return from < text.size() ? text.substr(from, count) : std::string();
}

// The compartments an enabled method fills; none for a method that is off.
int CompartmentsOf(int m) {
    return DecoMethodTable.MethodEnabled[m] ? MethodCompartments(m) : 0;
}

// The record keeps a compartment's whole tension at the first sample less the nitrogen breathed there, while the
// computation starts it from that nitrogen plus the initial-tension matrix plus the air offset of the first gas
// (a diver comes to a nitrox or heliox dive saturated with air). A method's recorded row therefore enters the
// matrix without that offset, or every save and reopening would add it once more; a row of zeros records
// nothing and the offset applies as for a dive without given tensions.
float RecordedMatrixValue(const Immersione& doc, int m, int c) {
    const GfsRecord& r = doc.Record;
    const int n = CompartmentsOf(m);
    // The test is on the whole row: one non-zero compartment makes the row recorded, and the
    // offset then comes off its zero compartments too. A method that is off has no compartments
    // and counts as unrecorded.
    const bool recorded = std::any_of(r.Initial_ValueM[m], r.Initial_ValueM[m] + n, [](float v) { return v != 0; });
    if (!recorded)
        return r.Initial_ValueM[m][c];
    const float offset = doc.Main.UseAirOffsets ? AirInertOffset(r.Running_Percentage_in_volume[GasNitrogen][0],
                                                                 ChannelSampleValue(r, 1, 0))
                                                : doc.Main.InitialTensionOffset[m][c];
    return static_cast<float>(static_cast<long double>(r.Initial_ValueM[m][c]) - offset);
}

}  // namespace

// Linear interpolation between the calibration's end points: with outputs 0 to 1000 standing for
// values 0 to 10, raw 250 gives 2.5. The two output limits must differ, since their difference is
// the divisor. A raw value outside the range is extrapolated, not held.
float ChannelValue(const GfsRecord& r, int channel, long double raw) {
    const long double outMin = r.SensorMinOutput[channel], outMax = r.SensorMaxOutput[channel];
    const long double valMin = r.SensorMinValue[channel], valMax = r.SensorMaxValue[channel];
    return static_cast<float>(valMin + (valMax - valMin) / (outMax - outMin) * (raw - outMin));
}

std::int32_t HeldChannelRaw(const GfsRecord& r, int channel, int s) {
    const auto held = [&](int sample) {
        std::int32_t raw = r.Samples[channel][sample];
        if (raw > r.SensorMaxOutput[channel])
            raw = vcl::SaturatedRound<std::int32_t>(r.SensorMaxOutput[channel]);
        if (raw < r.SensorMinOutput[channel])
            raw = vcl::SaturatedRound<std::int32_t>(r.SensorMinOutput[channel]);
        return raw;
    };
    std::int32_t raw = held(s);
    // Sample 0 is held to the range before the comparison, so both sides are valid raw values. If
    // the first sample is 1000, a later 990 counts as 1000, and the pressure does not fall below
    // the one the dive started from.
    if (channel == 1 && s > 0)
        raw = std::max(raw, held(0));
    return raw;
}

float ChannelSampleValue(const GfsRecord& r, int channel, int s) {
    return ChannelValue(r, channel, HeldChannelRaw(r, channel, s));
}

// Inverse of ChannelValue. With outputs 0 to 1000 for values 0 to 10, the value 2.506 gives 250.6,
// and adding a half before the floor makes it 251.
std::int32_t ChannelRaw(const GfsRecord& r, int channel, long double value) {
    const long double outMin = r.SensorMinOutput[channel], outMax = r.SensorMaxOutput[channel];
    const long double valMin = r.SensorMinValue[channel], valMax = r.SensorMaxValue[channel];
    long double raw = std::floor(outMin + (value - valMin) * (outMax - outMin) / (valMax - valMin) + 0.5L);
    // Written as a negated comparison so that a NaN, such as 0/0 from equal value limits, also
    // ends at the minimum instead of reaching the integer conversion.
    if (!(raw >= outMin))
        raw = std::round(outMin);
    if (raw > outMax)
        raw = std::round(outMax);
    return vcl::SaturatedTrunc<std::int32_t>(raw);
}

void BuildNewProfileRecord(Immersione& doc) {
    GfsRecord& r = doc.Record;
    const DiveParametersData& p = profile::DiveState().DiveParameters;
    r.Interval_between_samplings_seconds = p.Interval;
    // The sample arrays have a fixed size, and the loop at the end runs up to this count, so it is
    // limited here first.
    r.Number_of_samplings = std::clamp<std::int32_t>(p.SampleCount, 0, GfsMaxSamples);
    r.Specific_weight_of_water_kilogram_on_liter = p.WaterDensity;
    r.Specific_weight_of_air_gram_on_normal_liter = p.AirDensity;
    r.Specific_weight_of_gas_mixture_gram_on_normal_liter = p.MixDensity;
    r.Percentage_in_volume_of_inert_gas = p.InertFraction;
    r.Inner_volume_of_bottles_liters = p.TankVolume;
    r.Number_of_sensors = GfsSensorCount;
    const SensorChannelTable& channels = profile::DiveState().SensorChannels;
    for (int k = 0; k < r.Number_of_sensors; ++k) {
        r.SensorMinOutput[k] = channels.SensorOutputMin[k];
        r.SensorMaxOutput[k] = channels.SensorOutputMax[k];
        r.SensorMinValue[k] = channels.SensorValueMin[k];
        r.SensorMaxValue[k] = channels.SensorValueMax[k];
        // Only sample 0 of each channel is set here; the later samples are left as they are.
        r.Samples[k][0] = channels.FirstRawSample[k];
    }
    r.Group_at_the_end_of_previous_dive = p.PreviousGroup;
    r.Surface_pause_minutes = p.SurfaceInterval;
    r.Percentage_of_value_M = p.MValuePercent;
    r.Percentage_of_the_gradient_of_value_M = p.MGradientPercent;
    r.Number_of_used_decompression_algorithm = std::clamp<std::int32_t>(p.DecoMethod, 0, GfsMethodCount - 1);

    // The mixture chosen in the parameters is the one the dive breathes: its name, its fractions, its number.
    GasMixtureTable.CurrentMixture = std::clamp<std::int16_t>(profile::DiveState().CurrentMixture, 0, MixtureCount - 1);
    const int mixture = GasMixtureTable.CurrentMixture;
    SetField(r.Name_of_the_gas_mixture, sizeof r.Name_of_the_gas_mixture, p.MixtureName);

    // The coordinates are cut at fixed columns: latitude starts at 3 with two-digit degrees,
    // longitude at 20 with three-digit degrees, and the hemisphere letters stand at 15 and 33.
    // Changing the text's layout means changing these positions.
    const std::string& c = p.LatLong;
    const float latitude = DmsToDegreesSingle(Characters(c, 3, 2), Characters(c, 6, 2), Characters(c, 9, 2),
                                              Characters(c, 12, 2), Characters(c, 15, 1));
    const float longitude = DmsToDegreesSingle(Characters(c, 20, 3), Characters(c, 24, 2), Characters(c, 27, 2),
                                               Characters(c, 30, 2), Characters(c, 33, 1));
    SetField(r.Latitude_and_longitude, sizeof r.Latitude_and_longitude, c.substr(0, 36));

    for (int s = 0; s < r.Number_of_samplings; ++s) {
        r.Flags[s] = '0';
        r.Running_number_of_the_gas_mixture[s] = mixture;
        for (int g = 0; g < GfsGasCount; ++g)
            r.Running_Percentage_in_volume[g][s] = GasMixtureTable.MixtureFraction[mixture][g];
        // Must follow the loop over the gases: it replaces the mixture table's nitrogen fraction
        // with the inert fraction given in the dive parameters.
        r.Running_Percentage_in_volume[GasNitrogen][s] = r.Percentage_in_volume_of_inert_gas;
        r.Running_inner_volume_of_bottles_liters[s] = r.Inner_volume_of_bottles_liters;
        r.Running_Latitude[s] = latitude;
        r.Running_Longitude[s] = longitude;
    }
    // Initial values left from an earlier record would otherwise be applied to the new profile.
    ClearInitialValues(doc);
    doc.TracedSample = -1;
}

void PrepareWorkingValues(Immersione& doc, const std::array<profile::DecoTableChoice, AirTableMethods>& airTables) {
    GfsRecord& r = doc.Record;
    for (int t = 0; t < AirTableMethods; ++t) {
        doc.AscentMethodNames[t] = airTables[t].DisplayName;
        doc.AscentMethodShortNames[t] = airTables[t].BaseName;
        doc.AscentMethodSpeedTexts[t] = airTables[t].AscentRateText;
        doc.AscentMethodEnabled[t] = 1;
    }
    doc.AscentMethodCount = AirTableMethods;
    doc.TableStopCount = TableStopEntries;
    doc.SampleDiveNumber[0] = 0;
    doc.CurrentDiveStartSample = 0;
    doc.DiveCount = 0;
    doc.BreathingSamplesInDive = 0;
    doc.BreathingSamples = 0;
    doc.NormalPressureSum = 0;
    doc.VentilationSum = 0;
    doc.RunningMaximum = 0;
    // Starts high so that the first ordinary value compared with it becomes the minimum.
    doc.RunningMinimum = 1000;
    doc.LevelRateThreshold = 0.0024f;

    doc.SampleAmbientPressure[0] = ChannelValue(r, 1, r.Samples[1][0]);
    // This changes the record itself and has to come before the pressure ratios below, which read
    // the density.
    if (doc.SampleAmbientPressure[0] < 1.032f)
        r.Specific_weight_of_water_kilogram_on_liter = 1.0f;
    const float p0 = doc.SampleAmbientPressure[0];
    for (int t = 0; t < AirTableMethods; ++t)
        for (int s = 0; s < ProfileSamples; ++s)
            doc.AscentMethodAmbientPressure[t][s] = p0;
    for (int m = 0; m < ProfileMethods; ++m)
        if (DecoMethodTable.MethodEnabled[m])
            for (int s = 0; s < ProfileSamples; ++s)
                doc.DecoMethodAmbientPressure[m][s] = p0;

    const long double pmax = r.SensorMaxValue[1], rho = r.Specific_weight_of_water_kilogram_on_liter;
    // The surface pressure cancels out, leaving rho / (10 x pmax): the pressure of one metre of
    // water as a fraction of the pressure channel's full scale. With rho 1 and pmax 10 it is 0.01.
    doc.PressurePerMetreRatio = static_cast<float>((p0 * 10.0L + rho) / (10.0L * pmax) - p0 / pmax);
    doc.PressureScaleRatio = static_cast<float>(1.0L / pmax);

    const long double interval = r.Interval_between_samplings_seconds;
    for (int m = 0; m < ProfileMethods; ++m) {
        if (!DecoMethodTable.MethodEnabled[m])
            continue;
        // Keeps a row count from the method table within the fixed arrays.
        const int rows = std::clamp(DecoMethodTable.NoDecoDepthCount[m], 0, NoDecoRowCapacity);
        for (int j = 0; j < rows; ++j) {
            doc.NoDecoDepthPressure[m][j] = static_cast<float>(DecoMethodTable.NoDecoDepth[m][j] *
                                                               static_cast<long double>(doc.PressurePerMetreRatio));
            // Minutes become a count of samples: 25 minutes at 20 seconds per sample is 25 x 60 /
            // 20 = 75. The result stays fractional, and the interval must not be zero.
            doc.NoDecoLimitSamples[m][j] =
                static_cast<float>(DecoMethodTable.SafetyNoDecoTime[m][j] * 60.0L / interval);
            doc.NoDecoComputedSamples[m][j] =
                static_cast<float>(DecoMethodTable.ComputedNoDecoTime[m][j] * 60.0L / interval);
            doc.NoDecoComputedSamplesCopy[m][j] = doc.NoDecoComputedSamples[m][j];
            // This row has no method index: each enabled method writes the same reference values
            // into it, and its filled length is that of the longest row count among them.
            doc.NoDecoTableSamples[j] = static_cast<float>(DecoMethodTable.ReferenceNoDecoRow[j] * 60.0L / interval);
        }
    }
    for (int m = 0; m < ProfileMethods; ++m) {
        if (!DecoMethodTable.MethodEnabled[m])
            continue;
        // A pending saturation chain marks the method at once; otherwise a compartment must differ
        // from zero by more than 0.0009, the same threshold below which RecordInitialValues stores
        // nothing.
        doc.InitialTensionsPresent[m] = doc.Main.SaturationChainPending ? 1 : 0;
        // Tensions given beyond the air a diver starts from: a nitrox profile saved with plain air tensions
        // is not marked, as it was not before it was saved.
        for (int c = 0; c < CompartmentsOf(m); ++c)
            if (std::fabs(RecordedMatrixValue(doc, m, c)) > 0.0009f)
                doc.InitialTensionsPresent[m] = 1;
    }
}

// The recorded value is a difference from the reference density, so -0.02564 opens as about 1.0.
// Zero means no difference was recorded, and the record's own density stands.
float OpenedWaterDensity(const GfsRecord& r) {
    return r.Initial_Value1 != 0 ? static_cast<float>(r.Initial_Value1 + kInitialValueWaterDensity)
                                 : r.Specific_weight_of_water_kilogram_on_liter;
}

// Applying the values twice is harmless for pressure and density, since both are worked out from
// the recorded difference and not from the present value. The rows of enabled methods in the main
// window's matrix are overwritten even when the function returns false.
bool CheckInitialValues(Immersione& doc) {
    GfsRecord& r = doc.Record;
    bool present = false;
    if (r.Initial_Value0 != 0) {
        doc.SiteAtmosphericPressure = static_cast<float>(r.Initial_Value0 + units::SeaLevelKgCm2L);
        present = true;
    }
    if (r.Initial_Value1 != 0) {
        r.Specific_weight_of_water_kilogram_on_liter = OpenedWaterDensity(r);
        present = true;
    }
    for (int m = 0; m < ProfileMethods; ++m) {
        for (int c = 0; c < CompartmentsOf(m); ++c) {
            doc.Main.InitialTensionMatrix[m][c] = RecordedMatrixValue(doc, m, c);
            // Tests the tension as recorded, before the air offset comes off; a negative one still
            // enters the matrix but does not count as present.
            if (r.Initial_ValueM[m][c] > 0)
                present = true;
        }
    }
    return present;
}

// Uses the same test as CheckInitialValues, a recorded tension above zero in an enabled method,
// but changes nothing.
bool HasRecordedTensions(const Immersione& doc) {
    for (int m = 0; m < ProfileMethods; ++m)
        for (int c = 0; c < CompartmentsOf(m); ++c)
            if (doc.Record.Initial_ValueM[m][c] > 0)
                return true;
    return false;
}

// Reads the ambient pressure and tensions of sample 0, so the computation must have filled them;
// otherwise the differences would be taken from zeros.
bool RecordInitialValues(Immersione& doc) {
    GfsRecord& r = doc.Record;
    const long double p0 = doc.SampleAmbientPressure[0];
    // Differences up to 0.0009 become exactly zero, the mark for nothing recorded. A density of
    // 1.026 differs by about 0.00036 and is dropped, while 1.0 is kept as about -0.02564.
    const auto kept = [](long double d) { return std::fabs(d) > 0.0009L ? static_cast<float>(d) : 0.0f; };
    r.Initial_Value0 = kept(p0 - units::SeaLevelKgCm2L);
    r.Initial_Value1 = kept(r.Specific_weight_of_water_kilogram_on_liter - kInitialValueWaterDensity);
    bool any = r.Initial_Value0 != 0 || r.Initial_Value1 != 0;
    for (int m = 0; m < ProfileMethods; ++m) {
        const int n = CompartmentsOf(m);
        // Runs over all compartments, not only those the method uses, so that values left from an
        // earlier save are cleared.
        for (int c = 0; c < ProfileCompartments; ++c) {
            // Only the part beyond the nitrogen breathed at the start is kept: a tension of 0.85
            // with fraction 0.79 at pressure 1 is stored as 0.06.
            r.Initial_ValueM[m][c] =
                c < n ? kept(doc.CompartmentTension[m][c][0] -
                             static_cast<long double>(r.Running_Percentage_in_volume[GasNitrogen][0]) * p0)
                      : 0.0f;
            any = any || r.Initial_ValueM[m][c] != 0;
        }
    }
    return any;
}

void ClearInitialValues(Immersione& doc) {
    doc.Record.Initial_Value0 = 0;
    doc.Record.Initial_Value1 = 0;
    std::memset(doc.Record.Initial_ValueM, 0, sizeof doc.Record.Initial_ValueM);
}

void StampDateTime(Immersione& doc) {
    const auto& d = doc.Main.DiveStartParts;
    SetField(doc.Record.Date_and_hour, sizeof doc.Record.Date_and_hour,
             DateStampText(d[0], d[1], d[2], d[3], d[4], d[5]).substr(0, 19));
}

// Splits the elapsed seconds into parts and adds the start time with carries. From 23:59:50, 15
// seconds later gives second 65, so 5, then minute 60 and hour 24 both carry to 0 and the day goes
// up by one. The result is 5: it falls back at midnight, so differences between samples need
// SampleTimeSeconds.
int SplitElapsedTime(Immersione& doc, int s) {
    const std::int32_t e =
        vcl::SaturatedTrunc<std::int32_t>(static_cast<float>(s) * doc.Record.Interval_between_samplings_seconds);
    doc.ElapsedSeconds = e;
    doc.ElapsedDays = e / 24 / 60 / 60;
    doc.ElapsedHours = (e - doc.ElapsedDays * 86400) / 3600;
    doc.ElapsedMinutes = (e - doc.ElapsedDays * 86400 - doc.ElapsedHours * 3600) / 60;
    doc.ElapsedSecondsOfMinute = e - doc.ElapsedDays * 86400 - doc.ElapsedHours * 3600 - doc.ElapsedMinutes * 60;
    // The clock goes into the slot of the current dive count, which is held to the last slot of
    // the arrays.
    const int d = std::clamp(doc.DiveCount, 0, ProfileDives - 1);
    int second = doc.ElapsedSecondsOfMinute + doc.StartSecond;
    int minute = doc.ElapsedMinutes + doc.StartMinute;
    int hour = doc.ElapsedHours + doc.StartHour;
    int day = doc.Main.ProfileStartDay;
    // One subtraction is enough, as both addends are below 60 when the start time is a valid clock
    // time; the order matters because each carry feeds the next test.
    if (second >= 60) {
        second -= 60;
        ++minute;
    }
    if (minute >= 60) {
        minute -= 60;
        ++hour;
    }
    if (hour >= 24) {
        hour -= 24;
        ++day;
    }
    doc.DiveClockSecond[d] = second;
    doc.DiveClockMinute[d] = minute;
    doc.DiveClockHour[d] = hour;
    doc.DiveClockDay[d] = day;
    return hour * 3600 + minute * 60 + second;
}

std::int64_t SampleTimeSeconds(const Immersione& doc, int s) {
    // Whole seconds in long double: the day's seconds and the elapsed ones add exactly, and a sum past the range
    // of the result stops at its limit.
    const double elapsed = std::trunc(static_cast<double>(s) * doc.Record.Interval_between_samplings_seconds);
    // The start is read from the record's date text, not from the document's start fields, so
    // StampDateTime must have run after a change of the start.
    return vcl::SaturatedTrunc<std::int64_t>(
        static_cast<long double>(DateTimeTextToSeconds(DateAndHourText(doc.Record))) + elapsed);
}

// The record, the selection and the caption change together here. The number is limited first
// because it indexes the method table.
void SelectDecoMethod(Immersione& doc, int m) {
    m = std::clamp(m, 0, ProfileMethods - 1);
    doc.Record.Number_of_used_decompression_algorithm = m;
    doc.SelectedMethod = m;
    doc.MethodCaption = DecoMethodTable.MethodName[m] + "-" + DecoMethodTable.AscentSpeedText[m];
}

bool WriteGfsFile(Immersione& doc, std::string_view fileName) {
    // Refreshes the differences so that the file holds the present starting state. The record in
    // memory is changed even when no file gets written.
    RecordInitialValues(doc);
    return WriteGfsFile(doc.Record, fileName);
}

std::string DateAndHourText(const GfsRecord& record) {
    // The search for the end is bounded because a date that fills the field has no zero after it.
    return std::string(record.Date_and_hour, strnlen(record.Date_and_hour, sizeof record.Date_and_hour));
}

}  // namespace profile
