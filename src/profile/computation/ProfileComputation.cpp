/*
 * Turns raw sensor readings into depths, speeds, gas use, table texts, tensions and decompression
 * stops, one sample at a time. ComputeProfile runs a Computation over the whole profile, or over
 * just the next sample when the profile is being traced live. The results stay in the document and
 * sample s builds on those of s - 1, so samples must be computed in rising order from 0, whose
 * ambient pressure is the surface that later samples are measured against. Flags set beforehand by
 * MarkAscentStart and MarkTankChange steer how dives and tanks are divided, and ResampleProfile361
 * brings a comparison profile onto the sample grid during set-up.
 */
#include "profile/computation/ProfileComputation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "common/DateTexts.h"
#include "common/GasMixtures.h"
#include "common/NumberConversion.h"
#include "common/Reporter.h"
#include "common/Units.h"
#include "profile/computation/CompartmentTensions.h"
#include "profile/computation/DecoStops.h"
#include "profile/computation/FinalAscent.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/MValueHelpers.h"
#include "profile/computation/OxygenExposure.h"
#include "profile/methods/DecoMethods.h"
#include "profile/report/ProfileHeader.h"
#include "profile/simulation/DiveParameters.h"
#include "profile/tables/DecoTableLookup.h"
#include "vcl/SaturatingCast.h"

using namespace common;

namespace profile {

namespace {

using LD = long double;

// Multiplies a pressure in bar to give kg/cm², the unit the tank channel is written in; TankChange
// needs it for the pressure set in the dive parameters.
constexpr float KgCm2PerBar = 1.019718726868986f;

// One computation call over one document: the set-up, the samples due and the closing.
class Computation {
public:
    explicit Computation(Immersione& doc)
        : d_(doc), r_(doc.Record), main_(doc.Main), interval_(doc.Record.Interval_between_samplings_seconds) {}

    int Run();

private:
    void SetUp();
    void ReadStartClock();
    void Sample(int s);
    void Channels(int s);
    void FirstSample();
    void TankChange(int s);
    void TracingGas(int s);
    void DiveDivision(int s);
    void StartDiveAt(int start);
    std::int32_t AmbientRaw(int k) const;
    // Compares raw integers with no tolerance, so a single raw step above sample 0 already counts
    // as under water. DiveDivision uses the same test on the stored values, and the two must agree
    // or dives and bottom times would be cut at different samples.
    bool Underwater(int k) const { return AmbientRaw(k) > AmbientRaw(0); }
    int FirstUnderwater(int s) const;
    int AscentStart(int first, int last, bool surfaced) const;
    // The depth of sample k from its raw ambient value, for samples not computed yet as well.
    float DepthOf(int k) const;
    float BottomTimeMinutes(int s);
    void DepthAndSpeed(int s);
    void Gas(int s);
    void TableLookup(int s);
    void ProfileEnd();

    // Tank gas of sample x at normal conditions per litre of tank.
    LD NormalTank(int x) const {
        return static_cast<LD>(TemperatureFactor(d_.SampleTemperature[x])) * d_.SampleTankPressure[x] / UnitFactor(d_);
    }
    // The sample the tank in use was taken at, as far as sample s can know it: a dive surfacing at s marks the
    // next dive's tank from s + 1, a sample not read yet (and past the arrays when s is the last one).
    int TankStartBefore(int s) const { return std::min(d_.LastTankChangeSample, s); }
    float Volume(int s) const { return r_.Running_inner_volume_of_bottles_liters[s]; }
    float Rho() const { return r_.Specific_weight_of_water_kilogram_on_liter; }
    bool TracingOn() const { return d_.TracingMode == 1; }

    // r_ and main_ refer to parts of this same document, so a write through one of them is seen at
    // once by every function that is handed d_.
    Immersione& d_;
    GfsRecord& r_;
    ProfileMainMembers& main_;
    const float interval_;
    int n_ = 0;
    // A profile read whole knows each dive's final ascent before its samples are computed: the underwater
    // samples of the dive at hand and the sample its final ascent starts from (-1 while unknown).
    int diveFirst_ = -1, diveLast_ = -1, diveAscent_ = -1;
};

// A traced call advances TracedSample before SetUp, which tests it against 0 to recognise the
// first sample; a new trace therefore has to begin with TracedSample at -1. The result is the
// tracing mode, or 1 without any computation when the last sample has already been done.
int Computation::Run() {
    // The record's count is held to the array size here, and the loops over samples rely on n_
    // instead of the record's own number.
    n_ = std::clamp<int>(r_.Number_of_samplings, 0, ProfileSamples);
    int first = 0, last = n_ - 1;
    if (TracingOn()) {
        if (d_.TracedSample >= n_ - 1)
            return 1;
        ++d_.TracedSample;
        main_.TracedSampleCopy = d_.TracedSample;
        first = last = d_.TracedSample;
    }
    SetUp();
    for (int s = first; s <= last; ++s)
        Sample(s);

    main_.TensionReportsRequested =
        (n_ > 1 && (main_.LoadedTensionRatio.at(8, 0, 1) != 0 || main_.LoadedMValueRatio.at(8, 0, 1) != 0)) ? 1 : 0;
    WriteOpeningReportLines(d_);
    // A whole computation leaves the counter past the last sample, so a traced call made
    // afterwards on the same number of samples finds nothing to do.
    if (!TracingOn())
        d_.TracedSample = n_;
    return d_.TracingMode;
}

void Computation::SetUp() {
    d_.DateText = DateAndHourText(r_);
    // The record's text fields have a fixed size and may be filled to the last byte without a
    // terminator, so the length is bounded by the size of the field. A plain conversion from a
    // char pointer could read on into the next field.
    d_.MixtureNameText =
        std::string(r_.Name_of_the_gas_mixture, strnlen(r_.Name_of_the_gas_mixture, sizeof r_.Name_of_the_gas_mixture));
    d_.CoordinatesText =
        std::string(r_.Latitude_and_longitude, strnlen(r_.Latitude_and_longitude, sizeof r_.Latitude_and_longitude));
    ReadStartClock();
    MakeProfileDateText(d_);
    // A traced profile keeps its dives and extremes from one sample to the next: they start with its first.
    const bool fromStart = !TracingOn() || d_.TracedSample == 0;
    if (fromStart) {
        d_.DiveCount = 0;
        d_.DiveStartSample[0] = 0;
        d_.DiveStartTime[0] = SplitElapsedTime(d_, 0);
    }
    BuildProfileHeader(d_);
    if (!fromStart) {
        if (main_.ComparisonPresent)
            ResampleProfile361(main_, n_, interval_);
        return;
    }
    d_.MaxVerticalSpeed = d_.MinVerticalSpeed = 0;
    d_.SampleVerticalSpeed[0] = 0;
    d_.SampleObservedVentilation[0] = 0;
    d_.SampleMaxObservedVentilation[0] = 0;
    d_.SampleMinObservedVentilation[0] = 0;
    d_.SampleAverageVentilation[0] = 0;
    // The extremes are seeded crosswise, the maximum with the sensor's lowest value and the
    // minimum with its highest, so that the first reading within the sensor's range replaces both.
    for (int k = 0; k < r_.Number_of_sensors; ++k) {
        d_.ChannelMaxValue[k] = r_.SensorMinValue[k];
        d_.ChannelMinValue[k] = r_.SensorMaxValue[k];
    }
    if (main_.ComparisonPresent)
        ResampleProfile361(main_, n_, interval_);
}

// Reads the clock back out of DateText, so DateText has to be set first. The fields are zeroed
// beforehand because sscanf leaves untouched whatever it does not reach: a blank or cut text gives
// zeros there instead of the values of an earlier profile.
void Computation::ReadStartClock() {
    d_.StartYear = d_.StartMonth = d_.StartDay = d_.StartHour = d_.StartMinute = d_.StartSecond = 0;
    std::sscanf(d_.DateText.c_str(), "%4d-%02d-%02d %02d-%02d-%02d", &d_.StartYear, &d_.StartMonth, &d_.StartDay,
                &d_.StartHour, &d_.StartMinute, &d_.StartSecond);
}

// The order of the steps matters. Channels supplies the pressures, the tank steps settle the gas,
// and DiveDivision must close a finished dive while the running maximum depth still belongs to it.
// DepthAndSpeed then starts the new maximum, Gas needs the dive's start, and TableLookup needs the
// depth, repetitive group and surface interval found before it.
void Computation::Sample(int s) {
    d_.SampleElapsedTime[s] = static_cast<float>((s - d_.CurrentDiveStartSample) * static_cast<LD>(interval_));
    // The sample right after the ascent start still counts as zero. With the ascent at sample 10
    // and 20 seconds between samples, sample 11 gives 0 and sample 13 gives (13 - 10 - 1) * 20 =
    // 40 seconds.
    d_.SampleTimeSinceAscent[s] =
        d_.CurrentAscentSample + 1 < s
            ? static_cast<float>((s - d_.CurrentAscentSample - 1) * static_cast<LD>(interval_))
            : 0.0f;
    if (TracingOn() && s == 1) {
        main_.NewProfileStarted = 1;
        StampDateTime(d_);
        const std::string date = DateAndHourText(r_);
        main_.ProfileStartDay = DateTextToDayNumber(date);
        main_.ProfileStartSecond = DateTimeTextToSecondOfDay(date);
        d_.DateText = date;
        // The first dive of a traced profile starts at the time just stamped, not at the blank one the
        // document had when its computation began: the report's entry time is read from it.
        ReadStartClock();
        if (d_.DiveCount == 0)
            d_.DiveStartTime[0] = SplitElapsedTime(d_, 0);
    }
    // Has to follow the stamping above, because the end is counted from the start day and second
    // that are set there for a traced profile.
    if (s == 1)
        ProfileEnd();
    Channels(s);
    if (r_.Samples[1][s] > r_.Samples[1][0] && r_.Flags[s] == 'R')
        ComputeTankScenarios(d_, d_.CurrentAscentSample - 1);
    if (s == 0) {
        FirstSample();
    } else {
        // TankChange comes first because on a live change it sets the current mixture, the inert
        // gas share and the tank volume that TracingGas then copies into sample s.
        TankChange(s);
        if (TracingOn())
            TracingGas(s);
    }
    // Replaces the zero that Channels stored for the ambient channel, now that the gas of the
    // sample is known. It is the share of the sensor's range left above the nitrogen partial
    // pressure: with a maximum of 10, a pressure of 4 and a nitrogen fraction of 0.79 it is (10 -
    // 3.16) / 10 = 0.684.
    d_.SampleSensorDeviation[1][s] = static_cast<float>(
        (r_.SensorMaxValue[1] - static_cast<LD>(d_.SampleAmbientPressure[s]) * d_.NitrogenFraction(s)) /
        r_.SensorMaxValue[1]);
    if (s > 0)
        ComputeOxygenValues(d_, s);
    DiveDivision(s);
    d_.SampleDiveNumber[s] = d_.DiveCount;
    DepthAndSpeed(s);
    Gas(s);
    // Runs after DepthAndSpeed and Gas, since the ascent speed is looked up at this sample's depth
    // and the gas for a direct ascent is scaled by this sample's observed ventilation. Methods
    // that are not enabled keep whatever their arrays held.
    for (int m = 0; m < ProfileMethods; ++m) {
        if (!DecoMethodTable.MethodEnabled[m])
            continue;
        d_.SampleAscentSpeed[m][s] = AscentRateAtDepth(d_, m, d_.SampleDepth[s]);
        ComputeAscentToSurface(d_, m, s);
        d_.DirectAscentGas[m][s] =
            static_cast<float>(static_cast<LD>(TemperatureFactor(d_.SampleTemperature[s])) *
                               d_.SampleObservedVentilation[s] * d_.AscentGasToSurface[m][s] / 60);
    }
    // Samples without breathing are left out of the sum and of the count, so pauses do not pull
    // the average down. Gas may just have set this ventilation to zero for an empty tank, which is
    // why the test comes after it.
    if (d_.SampleVentilation[s] != 0) {
        ++d_.BreathingSamples;
        d_.VentilationSum += d_.SampleVentilation[s];
    }
    if (d_.BreathingSamples > 0)
        d_.SampleAverageVentilation[s] = d_.VentilationSum / static_cast<float>(d_.BreathingSamples);
    // Sample 0 adds nothing to the sum, so s is the number of terms: 18, 16 and 14 degrees at
    // samples 1 to 3 give 48 / 3 = 16.
    if (s > 0) {
        d_.TemperatureSum += d_.SampleTemperature[s];
        d_.SampleAverageTemperature[s] = d_.TemperatureSum / static_cast<float>(s);
    }
    TableLookup(s);
    if (s == 0) {
        if (d_.TableTensionIncrease > 0)
            d_.OversaturationBar = static_cast<float>(d_.TableTensionIncrease * units::KgCm2ToBarL);
        ComputeInitialTensions(d_);
    } else {
        UpdateTensions(d_, s);
    }
    // A standard exception while computing the stops costs just this sample its result: it is
    // reported with the sample number and the loop goes on to the next one.
    try {
        ComputeStopsAndTexts(d_, s);
    } catch (const std::exception&) {
        Report(MakeFinding(FindingKind::FailedOperation, "Error in decompression in " + std::to_string(s)));
    }
}

// The end of the profile in days and seconds, and its text.
void Computation::ProfileEnd() {
    // There is one interval fewer than there are samples: 181 samples at 20 seconds last 3600
    // seconds. Started at second 85000, that profile ends at 88600, which the loop below turns
    // into second 2600 of the next day.
    main_.ProfileDuration = vcl::SaturatedRound(static_cast<LD>(n_ - 1) * interval_);
    main_.ProfileEndDay = main_.ProfileStartDay;
    main_.ProfileEndSecond = main_.ProfileStartSecond + main_.ProfileDuration;
    // A profile may last more than a day; each whole day goes to the day number.
    while (main_.ProfileEndSecond >= 86400) {
        main_.ProfileEndSecond -= 86400;
        ++main_.ProfileEndDay;
    }
    std::string time = HundredthsToTimeText(static_cast<std::int64_t>(main_.ProfileEndSecond) * 100);
    // A text of five characters has no hour part. Adding one puts hours, minutes and seconds at
    // positions 0, 3 and 6, where they are cut out below.
    if (time.size() == 5)
        time = "00:" + time;
    std::string hms;
    if (time.size() >= 8)
        hms = time.substr(0, 2) + "-" + time.substr(3, 2) + "-" + time.substr(6, 2);
    else
        hms = "00-00-00";
    // The day number is held at zero or above before the cast, because a negative one would become
    // a huge unsigned day.
    main_.ProfileEndText =
        DayNumberToDateText(static_cast<std::uint32_t>(std::max(0, main_.ProfileEndDay)), 0) + " " + hms;
}

// Converts each channel's raw value of sample s to its physical value. The held raw value is
// written back into the record, so the later steps that compare r_.Samples directly, such as
// DiveDivision, work on the same numbers as the converted arrays.
void Computation::Channels(int s) {
    for (int k = 0; k < std::min<int>(r_.Number_of_sensors, GfsSensorCount); ++k) {
        // A live reading has to enter the record before HeldChannelRaw reads that same place.
        if (TracingOn())
            r_.Samples[k][s] = main_.LiveRawSample[k];
        const std::int32_t raw = r_.Samples[k][s] = HeldChannelRaw(r_, k, s);
        const float value = ChannelValue(r_, k, raw);
        float* target = k == 0   ? d_.SampleTankPressure
                        : k == 1 ? d_.SampleAmbientPressure
                        : k == 2 ? d_.SampleTemperature
                                 : d_.SampleVentilation;
        target[s] = value;
        d_.SampleSensorDeviation[k][s] =
            k == 1 ? 0.0f : static_cast<float>((static_cast<LD>(r_.SensorMaxValue[k]) - value) / r_.SensorMaxValue[k]);
        // Equal values count too, here and for the minimum, so the time kept is that of the latest
        // sample at the extreme. It is counted from the start of the current dive, like
        // SampleElapsedTime.
        if (value >= d_.ChannelMaxValue[k]) {
            d_.ChannelMaxValue[k] = value;
            d_.ChannelMaxTime[k] = vcl::SaturatedRound<std::int32_t>(d_.SampleElapsedTime[s]);
        }
        if (value <= d_.ChannelMinValue[k]) {
            d_.ChannelMinValue[k] = value;
            d_.ChannelMinTime[k] = vcl::SaturatedRound<std::int32_t>(d_.SampleElapsedTime[s]);
        }
    }
}

// Sets the references and starting values that later samples build on. The ambient pressure of
// sample 0 becomes the site's atmospheric pressure, so a profile is expected to begin at the
// surface.
void Computation::FirstSample() {
    d_.SiteAtmosphericPressure = d_.SampleAmbientPressure[0];
    main_.AltitudeDive = d_.SiteAtmosphericPressure < 0.9458f ? 1 : 0;
    d_.InitialTankPressure = d_.DiveInitialTankPressure[0] = d_.DiveFinalTankPressure[0] = d_.SampleTankPressure[0];
    // A first tank pressure below the ambient one is taken as a tank that was never read. Gas
    // checks this so that it does not mistake such a channel for an empty tank and stop the
    // breathing.
    d_.TankUnread = d_.SampleTankPressure[0] < d_.SampleAmbientPressure[0];
    d_.DiveInitialTankVolume[0] = Volume(0);
    d_.MaxTemperature = d_.MinTemperature = d_.SampleAverageTemperature[0] = d_.SampleTemperature[0];
    d_.MaxVentilation = d_.MinVentilation = d_.SampleVentilation[0];
    // DiveDivision copies group and surface interval from one sample to the next, so the values
    // put in here last until the first surfacing and let the first dive count as a repetitive one.
    for (int t = 0; t < AirTableMethods; ++t)
        d_.SampleRepetitiveGroup[t][0] = r_.Group_at_the_end_of_previous_dive;
    d_.SampleSurfaceInterval[0] = r_.Surface_pause_minutes;
    d_.BreathingSamplesInDive = d_.BreathingSamples = 0;
    d_.TankChangeCount = 0;
    d_.TankChangeSamples[0] = 0;
    d_.PreviousTanksGasUsed = 0;
    ResetOxygenValues(d_);
    d_.SampleComparisonPressure[0] = d_.PressurePerMetreRatio;
}

// In a profile read whole, a tank change is also inferred where mixture, tank volume or gas
// fractions differ from the sample before; in a traced one it depends on the flag alone. Either
// way the gas drawn from the old tank is added to PreviousTanksGasUsed and the new tank starts at
// s.
void Computation::TankChange(int s) {
    // The last sample is left out because the case of a changed volume takes its mixture from s +
    // 1.
    if (!TracingOn() && s < n_ - 1 && r_.Flags[s] != 'B') {
        const auto gas = [&](int g, int x) { return r_.Running_Percentage_in_volume[g][x]; };
        if (r_.Running_number_of_the_gas_mixture[s] != r_.Running_number_of_the_gas_mixture[s - 1]) {
            r_.Flags[s] = 'B';
        } else if (Volume(s) != Volume(s - 1)) {
            r_.Flags[s] = 'B';
            r_.Running_number_of_the_gas_mixture[s] = r_.Running_number_of_the_gas_mixture[s + 1];
            for (int g : {GasOxygen, GasNitrogen, GasHelium})
                r_.Running_Percentage_in_volume[g][s] = gas(g, s + 1);
        } else if (gas(GasOxygen, s) != gas(GasOxygen, s - 1) || gas(GasNitrogen, s) != gas(GasNitrogen, s - 1)) {
            r_.Flags[s] = 'B';
        } else if (gas(GasHelium, s) != gas(GasHelium, s - 1)) {
            r_.Flags[s] = 'B';
        }
    }
    if (r_.Flags[s] != 'B')
        return;
    const int R = TankStartBefore(s);
    // The old tank was last read at s - 1, since s already shows the new one. If its gas fell from
    // 200 to 120 normal litres per litre of a 12 litre tank, this term adds 80 * 12 = 960 litres.
    LD used = d_.PreviousTanksGasUsed + (NormalTank(R) - NormalTank(s - 1)) * Volume(R);
    // What was left of the last tank as it was replaced: nothing before the profile's first sample.
    if (s >= 2)
        used += (NormalTank(s - 2) - NormalTank(s - 1)) * Volume(s - 1);
    d_.PreviousTanksGasUsed = static_cast<float>(used);
    d_.LastTankChangeSample = s;
    // The breathed gas is counted per tank. Gas subtracts it from the pressure the tank had at its
    // first sample, so it has to restart with each new tank.
    d_.TracedBreathedGas = 0;
    const int mixture = std::clamp<int>(r_.Running_number_of_the_gas_mixture[s], 0, MixtureCount - 1);
    r_.Specific_weight_of_gas_mixture_gram_on_normal_liter = GasMixtureTable.MixtureDensity[mixture];
    // Entry 0 stands for the tank at sample 0. Once the list is full, further changes are no
    // longer listed, but their gas is still counted above.
    if (d_.TankChangeCount < MaxTankChanges - 1)
        d_.TankChangeSamples[++d_.TankChangeCount] = s;
    if (TracingOn()) {
        GasMixtureTable.CurrentMixture =
            std::clamp<std::int16_t>(profile::DiveState().CurrentMixture, 0, MixtureCount - 1);
        r_.Inner_volume_of_bottles_liters = profile::DiveState().DiveParameters.TankVolume;
        r_.Specific_weight_of_gas_mixture_gram_on_normal_liter = profile::DiveState().DiveParameters.MixDensity;
        r_.Percentage_in_volume_of_inert_gas = profile::DiveState().DiveParameters.InertFraction;
        // The pressure is converted to a raw value and read back from it below, so that the sample
        // carries exactly what the record can hold and a later computation from the record finds
        // the same pressure.
        const std::int32_t raw =
            ChannelRaw(r_, 0, static_cast<LD>(profile::DiveState().DiveParameters.TankPressure) * KgCm2PerBar);
        main_.LiveRawSample[0] = raw;
        r_.Samples[0][s] = raw;
        d_.SampleTankPressure[s] = ChannelValue(r_, 0, raw);
    }
}

void Computation::TracingGas(int s) {
    const int mixture = std::clamp<int>(GasMixtureTable.CurrentMixture, 0, MixtureCount - 1);
    r_.Running_number_of_the_gas_mixture[s] = mixture;
    for (int g = 0; g < GfsGasCount; ++g)
        r_.Running_Percentage_in_volume[g][s] = GasMixtureTable.MixtureFraction[mixture][g];
    // Must follow the loop, which has just filled nitrogen from the mixture table: the share set
    // for the current tank takes precedence over the table's.
    r_.Running_Percentage_in_volume[GasNitrogen][s] = r_.Percentage_in_volume_of_inert_gas;
    r_.Running_inner_volume_of_bottles_liters[s] = r_.Inner_volume_of_bottles_liters;
    r_.Running_Latitude[s] = main_.LiveLatitude;
    r_.Running_Longitude[s] = main_.LiveLongitude;
}

// Sorts sample s into one of three cases: under water, the first sample back at the surface, or a
// later surface sample. The first extends or opens a dive, the second closes it and clears the
// running values for the next, and the third lets the surface interval grow. Sample 0 falls
// through all of them unchanged.
void Computation::DiveDivision(int s) {
    const std::int32_t* raw = r_.Samples[1];
    if (raw[s] > raw[0]) {
        // Has to be evaluated before LastUnderwaterSample is set on the next line, or the first
        // descent would never be recognised.
        const bool firstUnderwater = d_.DiveCount == 0 && d_.LastUnderwaterSample == 0;
        // Stores the sample after the last one under water, so the surface interval starts at
        // zero. If sample 40 was the last under water, 41 is stored; at 20 seconds per sample,
        // sample 41 gives 0 minutes and sample 44 gives 3 * 20 / 60 = 1 minute.
        d_.LastUnderwaterSample = s + 1;
        if (r_.Flags[s] == 'R') {
            d_.CurrentAscentSample = s;
            d_.DiveAscentSample[d_.DiveCount] = s - 1;
        }
        for (int t = 0; t < AirTableMethods; ++t)
            d_.SampleRepetitiveGroup[t][s] = d_.SampleRepetitiveGroup[t][s - 1];
        d_.SampleSurfaceInterval[s] = d_.SampleSurfaceInterval[s - 1];
        if (s > 1 && raw[s - 1] == raw[0] && firstUnderwater) {
            // Surface samples before the first descent are not a dive of their own: the first dive starts at
            // the last of them.
            StartDiveAt(s - 1);
        } else if (s > 1 && raw[s - 1] == raw[0] && raw[s - 1] < raw[s] && d_.DiveCount < ProfileDives - 1) {
            ++d_.DiveCount;
            d_.SampleDiveNumber[s - 1] = d_.DiveCount;
            // The time at the surface before a later dive is no time of that dive: its clock starts here too.
            StartDiveAt(s - 1);
        }
        return;
    }
    if (s > 1 && raw[s] < raw[s - 1] && raw[s] == raw[0]) {
        const int dive = d_.DiveCount;
        d_.DiveEndSample[dive] = s - 1;
        // The tables are read where the final ascent starts, and the group after the dive is taken there.
        d_.DiveAscentSample[dive] = AscentStart(FirstUnderwater(s - 1), s - 1, true);
        const int ascent = std::clamp(d_.DiveAscentSample[dive], 0, ProfileSamples - 1);
        const int table = std::clamp(d_.SelectedTableMethod, 0, AirTableMethods - 1);
        // The end the selected table would give: its decompression minutes become samples and are
        // added to the ascent start. An ascent at sample 100 with 5 minutes at 20 seconds per
        // sample gives 100 + 15 + 0.9 = 115.9, rounded to 116.
        const LD expected =
            d_.DiveAscentSample[dive] + static_cast<LD>(d_.TableDecoMinutes[table][ascent]) * 60 / interval_ + 0.9L;
        d_.DiveExpectedEndSample[dive] =
            vcl::SaturatedTrunc<std::int32_t>(std::min<LD>(std::round(expected), ProfileSamples));
        d_.DiveMaxDepth[dive] = d_.CurrentDiveMaxDepth;
        d_.DiveEndTime[dive] = SplitElapsedTime(d_, s - 1);
        d_.DiveFinalTankPressure[dive] = d_.SampleTankPressure[s - 1];
        d_.DiveFinalTankVolume[dive] = Volume(s - 1);
        d_.DiveAverageVentilation[dive] = d_.SampleObservedVentilation[s - 1];
        d_.DiveAverageTemperature[dive] = d_.SampleAverageTemperature[s - 1];
        // The next dive provisionally begins at the following sample, which keeps these indices
        // one ahead of s until then. StartDiveAt moves the dive and ascent starts to the last
        // surface sample once the diver goes down again.
        d_.CurrentDiveStartSample = d_.CurrentAscentSample = d_.LastTankChangeSample = s + 1;
        for (int t = 0; t < AirTableMethods; ++t)
            d_.SampleRepetitiveGroup[t][s] = d_.SampleGroupAfterAscent[t][ascent];
        d_.SampleSurfaceInterval[s] =
            static_cast<float>((s - d_.LastUnderwaterSample) * static_cast<LD>(interval_) / 60);
        d_.CurrentDiveMaxDepth = 0;
        d_.MaxPressureFraction = 0;
        d_.SampleVentilation[s] = 0;
        d_.BreathingSamplesInDive = 0;
        d_.NormalPressureSum = 0;
        d_.TracedBreathedGas = 0;
        if (s + 1 < ProfileSamples)
            d_.SampleObservedVentilation[s + 1] = 0;
        d_.MaxObservedVentilation = 0;
        d_.MinObservedVentilation = 1000;
        return;
    }
    // A later surface sample keeps the group reached and counts the time spent at the surface, so that the
    // next dive of the profile is compared with the tables as a repetitive dive.
    if (s > 0) {
        for (int t = 0; t < AirTableMethods; ++t)
            d_.SampleRepetitiveGroup[t][s] = d_.SampleRepetitiveGroup[t][s - 1];
        d_.SampleSurfaceInterval[s] =
            d_.LastUnderwaterSample > 0
                ? static_cast<float>((s - d_.LastUnderwaterSample) * static_cast<LD>(interval_) / 60)
                : d_.SampleSurfaceInterval[s - 1];
    }
}

// The dive DiveCount starts at the surface sample `start`: its times count from there.
void Computation::StartDiveAt(int start) {
    const int dive = d_.DiveCount;
    d_.CurrentDiveStartSample = start;
    d_.CurrentAscentSample = start;
    d_.DiveStartSample[dive] = start;
    d_.DiveStartTime[dive] = SplitElapsedTime(d_, start);
    d_.DiveInitialTankPressure[dive] = d_.SampleTankPressure[start];
    d_.DiveInitialTankVolume[dive] = Volume(start);
    // Sample start + 1 is the one being computed, and its times were already worked out from the
    // old start, so they are corrected here. With a start at 12 and 20 seconds per sample, sample
    // 13 gets 20 and sample 14 then comes to 40 by itself.
    d_.SampleElapsedTime[start + 1] = static_cast<float>(static_cast<LD>(interval_));
    d_.SampleTimeSinceAscent[start + 1] = 0;
}

// The raw ambient value of sample k, held in range and never above the surface as the sensor step holds it:
// samples not computed yet are read as they will be.
std::int32_t Computation::AmbientRaw(int k) const {
    return r_.Number_of_sensors < 2 ? r_.Samples[1][k] : HeldChannelRaw(r_, 1, k);
}

// The first underwater sample of the stretch under water that holds sample s.
int Computation::FirstUnderwater(int s) const {
    int k = s;
    // Stops at sample 1, because sample 0 is the surface reference and can never be under water.
    while (k > 1 && Underwater(k - 1))
        --k;
    return k;
}

// The last sample before the final ascent of the underwater samples first..last: the marked ascent when the
// diver never went down again after it, else where the last rise from below the stop depths to them begins
// (once the diver has made it), else, for a dive that never went below them and has surfaced, the last sample
// from which the depth only decreases to the surface. -1 while it cannot be told.
int Computation::AscentStart(int first, int last, bool surfaced) const {
    int mark = last;
    while (mark >= first && r_.Flags[mark] != 'R')
        --mark;
    if (mark >= first) {
        bool downAgain = false;
        // The check begins one sample before the mark, so a mark on a sample deeper than its
        // predecessor also counts as going down again and is passed over.
        for (int k = std::max(mark - 1, 0); k < last && !downAgain; ++k)
            downAgain = AmbientRaw(k + 1) > AmbientRaw(k);
        // MarkAscentStart puts its flag on the sample after the one the ascent starts from, so the
        // start is one before the mark.
        if (!downAgain)
            return mark - 1;
    }
    const int rise = LastRiseStart([this](int k) { return DepthOf(k); }, first, last, !surfaced);
    if (rise >= 0)
        return rise;
    if (!surfaced)
        return -1;
    // Walks back while each earlier sample is strictly deeper. Raw values 30, 30, 20, 10 at
    // samples 5 to 8 lead back to 6, where the level stretch ends.
    int a = last;
    while (a > first && AmbientRaw(a - 1) > AmbientRaw(a))
        --a;
    return a;
}

float Computation::DepthOf(int k) const {
    // Ten metres of depth per pressure unit above the site, divided by the water's specific
    // weight: 2 units at 1.025 give 19.5 m. The site pressure comes from sample 0, so that sample
    // must have been computed first.
    const LD P = ChannelValue(r_, 1, AmbientRaw(k));
    return static_cast<float>((P - d_.SiteAtmosphericPressure) * 10 / Rho());
}

void Computation::DepthAndSpeed(int s) {
    const LD P = d_.SampleAmbientPressure[s];
    if (P >= d_.SiteAtmosphericPressure) {
        d_.SampleDepth[s] = static_cast<float>((P - d_.SiteAtmosphericPressure) * 10 / Rho());
        // The factor 600 joins ten metres per pressure unit with sixty seconds per minute. A rise
        // of 0.3 in 20 seconds at specific weight 1 gives 0.3 * 600 / 20 = 9 metres per minute,
        // positive while descending.
        if (s > 0)
            d_.SampleVerticalSpeed[s] =
                static_cast<float>((P - d_.SampleAmbientPressure[s - 1]) * 600 / interval_ / Rho());
    } else {
        // A pressure below the site's is treated as air instead of water: the height follows from
        // the logarithm of the pressure against sea level, and it comes out negative when the
        // pressure is below the sea-level value.
        d_.SampleDepth[s] = static_cast<float>(std::log(P / units::SeaLevelKgCm2L) /
                                               (r_.Specific_weight_of_air_gram_on_normal_liter * 0.1L) * 1000);
        if (s > 0)
            d_.SampleVerticalSpeed[s] =
                static_cast<float>((static_cast<LD>(d_.SampleDepth[s]) - d_.SampleDepth[s - 1]) / interval_ * 60);
    }
    // Equal depth also moves the sample on, so on a level bottom it is the last sample at the
    // maximum. At the surface after a dive, where DiveDivision has cleared the maximum, the
    // current sample takes over again.
    if (d_.SampleDepth[s] >= d_.CurrentDiveMaxDepth) {
        d_.CurrentDiveMaxDepth = d_.SampleDepth[s];
        d_.CurrentDiveMaxDepthSample = s;
    }
    d_.SampleExposurePressure[s] = static_cast<float>(P);
    d_.SampleMaxDepthPressure[s] = d_.SampleAmbientPressure[d_.CurrentDiveMaxDepthSample];
    d_.PressureTimeIntegral = static_cast<float>(d_.PressureTimeIntegral + P * interval_);
    d_.RootPressureTimeIntegral = static_cast<float>(d_.RootPressureTimeIntegral + std::sqrt(P) * interval_);
    if (d_.SampleElapsedTime[s] > 0) {
        d_.SampleMeanPressure[s] = d_.PressureTimeIntegral / d_.SampleElapsedTime[s];
        d_.SampleMeanRootPressure[s] = d_.RootPressureTimeIntegral / d_.SampleElapsedTime[s];
        if (d_.SampleDepth[s] == 0) {
            d_.SurfacingMeanPressure = d_.SampleMeanPressure[s];
            d_.SurfacingMeanRootPressure = d_.SampleMeanRootPressure[s];
        }
    }
    d_.SampleMaxDepth[s] = d_.CurrentDiveMaxDepth;
    d_.SampleMaxDepthSample[s] = d_.CurrentDiveMaxDepthSample;
    // An ascent cannot start before the deepest point, so the ascent sample follows each new
    // maximum: on a bottom held at 18 m from sample 10 to 40 it ends at 40.
    if (d_.CurrentAscentSample < d_.CurrentDiveMaxDepthSample)
        d_.CurrentAscentSample = d_.CurrentDiveMaxDepthSample;

    d_.SamplePressureFraction[s] = static_cast<float>(P / r_.SensorMaxValue[1]);
    d_.SampleComparisonPressure[s] =
        static_cast<float>(static_cast<LD>(main_.ComparisonSamples[s]) * d_.PressurePerMetreRatio);
    if (d_.SamplePressureFraction[s] > d_.MaxPressureFraction)
        d_.MaxPressureFraction = d_.SamplePressureFraction[s];
    d_.SampleMaxPressureFraction[s] = d_.MaxPressureFraction;

    const float T = d_.SampleTemperature[s], V = d_.SampleVentilation[s], v = d_.SampleVerticalSpeed[s];
    if (T > d_.MaxTemperature)
        d_.MaxTemperature = T;
    if (T < d_.MinTemperature)
        d_.MinTemperature = T;
    if (V > d_.MaxVentilation)
        d_.MaxVentilation = V;
    if (V < d_.MinVentilation)
        d_.MinVentilation = V;
    if (v > d_.MaxVerticalSpeed)
        d_.MaxVerticalSpeed = v;
    if (v < d_.MinVerticalSpeed)
        d_.MinVerticalSpeed = v;
}

// Works out the gas used since the dive's tanks were started, and from it the ventilation that
// consumption implies. In a live trace the tank pressure is itself derived from the breathing
// first, so the same formulas below serve both kinds of profile.
void Computation::Gas(int s) {
    if (d_.SampleTankPressure[s] >= d_.SampleAmbientPressure[s] && d_.SampleVentilation[s] != 0)
        d_.LastBreathingSample = s;
    // An empty tank stops the breathing; a tank never read tells nothing of it.
    if (d_.SampleTankPressure[s] < d_.SampleAmbientPressure[s] && !d_.TankUnread) {
        d_.SampleVentilation[s] = 0;
        main_.LiveRawSample[3] = vcl::SaturatedRound<std::int32_t>(r_.SensorMinOutput[3]);
    }
    const int R = TankStartBefore(s);
    if (TracingOn() && s > R && d_.SampleVentilation[s] > 0) {
        const LD tfs = TemperatureFactor(d_.SampleTemperature[s]);
        const LD tfp = TemperatureFactor(d_.SampleTemperature[s - 1]);
        d_.TracedVentilation = d_.SampleVentilation[s];
        // Takes the mean of the two ends of the interval: 120 is 2 ends times 60 seconds.
        // Normalised pressures of 2 and 3 with 20 litres per minute over 30 seconds add 5 * 20 *
        // 30 / 120 = 25 litres.
        d_.TracedBreathedGas = static_cast<float>(
            d_.TracedBreathedGas + (tfs * d_.SampleAmbientPressure[s] + tfp * d_.SampleAmbientPressure[s - 1]) *
                                       d_.SampleVentilation[s] * interval_ / 120);
        d_.SampleBreathedGas[s] = d_.TracedBreathedGas;
        // The starting pressure of the tank is brought to the present temperature, and the
        // pressure equivalent of the gas breathed since is taken off. At the tank's own first
        // sample this is skipped, as there the pressure is the reference itself.
        const LD pressure =
            d_.SampleTankPressure[R] * static_cast<LD>(TemperatureFactor(d_.SampleTemperature[R])) / tfs -
            d_.SampleBreathedGas[s] / (tfs * r_.Inner_volume_of_bottles_liters) / UnitFactor(d_);
        d_.TracedTankPressure = d_.TracedPreviousTankPressure = static_cast<float>(pressure);
        const std::int32_t raw = ChannelRaw(r_, 0, pressure);
        main_.LiveRawSample[0] = raw;
        r_.Samples[0][s] = raw;
        d_.SampleTankPressure[s] = ChannelValue(r_, 0, raw);
    }
    if (d_.SampleVentilation[s] == 0)
        d_.PreviousTanksGasUsed = 0;
    // On the sample where a dive surfaces, R equals s and the ventilation has been cleared, so the
    // gas used starts again from zero for the next dive.
    d_.SampleGasUsed[s] = static_cast<float>((NormalTank(R) - NormalTank(s)) * Volume(s) + d_.PreviousTanksGasUsed);

    if (d_.CurrentDiveStartSample < s) {
        if (d_.SampleVentilation[s] != 0) {
            ++d_.BreathingSamplesInDive;
            d_.NormalPressureSum = static_cast<float>(
                d_.NormalPressureSum +
                static_cast<LD>(TemperatureFactor(d_.SampleTemperature[s])) * d_.SampleAmbientPressure[s] +
                static_cast<LD>(TemperatureFactor(d_.SampleTemperature[s - 1])) * d_.SampleAmbientPressure[s - 1]);
        }
        if (d_.BreathingSamplesInDive > 0) {
            // Each breathing sample added the pressures at both ends of its interval, hence twice
            // the count. Pairs of 1 and 2, then 2 and 3, sum to 8, and 8 / (2 * 2) = 2.
            d_.SampleMeanNormalPressure[s] =
                static_cast<float>(static_cast<LD>(d_.NormalPressureSum) / (2.0L * d_.BreathingSamplesInDive));
            // Litres used per minute of breathing, reduced by the mean pressure: 100 litres over
            // 10 samples of 30 seconds at a mean of 2 give 100 * 60 / (10 * 2 * 30) = 10 litres
            // per minute.
            d_.SampleObservedVentilation[s] = static_cast<float>(
                static_cast<LD>(d_.SampleGasUsed[s]) * 60 /
                (d_.BreathingSamplesInDive * static_cast<LD>(d_.SampleMeanNormalPressure[s]) * interval_));
            if (d_.SampleObservedVentilation[s] > d_.MaxObservedVentilation)
                d_.MaxObservedVentilation = d_.SampleObservedVentilation[s];
            if (d_.SampleObservedVentilation[s] < d_.MinObservedVentilation)
                d_.MinObservedVentilation = d_.SampleObservedVentilation[s];
            d_.SampleMaxObservedVentilation[s] = d_.MaxObservedVentilation;
            d_.SampleMinObservedVentilation[s] = d_.MinObservedVentilation;
        }
    }
    d_.SampleAvailableReserve[s] = static_cast<float>(static_cast<LD>(TemperatureFactor(d_.SampleTemperature[s])) *
                                                      Volume(s) * d_.SampleTankPressure[s] / UnitFactor(d_));
    d_.SampleMixWeight[s] = static_cast<float>(static_cast<LD>(d_.SampleAvailableReserve[s]) *
                                               r_.Specific_weight_of_gas_mixture_gram_on_normal_liter * 0.001L);
}

void Computation::TableLookup(int s) {
    const int table = std::clamp(d_.SelectedTableMethod, 0, AirTableMethods - 1);
    const float bottomTime = BottomTimeMinutes(s);
    // Other mixtures than air are compared at their equivalent air depth.
    const float depth = r_.Running_number_of_the_gas_mixture[s] < 1 ? d_.SampleMaxDepth[s]
                                                                    : static_cast<float>(d_.SampleMaxDepthEad[s]);
    d_.SampleTableText[s] = LookupDecoTable(d_, d_.SiteAtmosphericPressure, d_.SampleRepetitiveGroup[table][s],
                                            d_.SampleSurfaceInterval[s], depth, bottomTime, s);
}

// The tables' bottom time of sample s: from the dive's start to the start of its final ascent, or to s while
// the diver has not begun it. No bottom time runs at the surface.
float Computation::BottomTimeMinutes(int s) {
    // Must return before anything below looks for a stretch under water, which does not exist for
    // a surface sample.
    if (s == 0 || !Underwater(s))
        return 0;
    int ascent = -1;
    // A live trace cannot look ahead, so the ascent start is sought again at each sample among
    // those known so far, and the answer may change as the dive goes on.
    if (TracingOn()) {
        ascent = AscentStart(FirstUnderwater(s), s, false);
    } else {
        // The stretch is searched once, when s leaves the one remembered, and reused for the rest
        // of that dive. The initial -1 values make the first underwater sample trigger it. The
        // dive counts as surfaced if a sample follows its last underwater one.
        if (s < diveFirst_ || s > diveLast_) {
            diveFirst_ = FirstUnderwater(s);
            diveLast_ = s;
            while (diveLast_ + 1 < n_ && Underwater(diveLast_ + 1))
                ++diveLast_;
            diveAscent_ = AscentStart(diveFirst_, diveLast_, diveLast_ + 1 < n_);
        }
        ascent = diveAscent_;
    }
    // Never goes beyond s, whose elapsed time is the latest one computed. Once past the ascent
    // start the bottom time stays fixed while s goes on.
    const int until = ascent >= 0 && ascent < s ? ascent : s;
    return d_.SampleElapsedTime[until] / 60;
}

}  // namespace

// The Computation lives for this call alone, so anything a traced profile must remember between
// samples has to be kept in the document and not in its members.
int ComputeProfile(Immersione& doc) {
    return Computation(doc).Run();
}

namespace {

// Writes the flag on the sample after s, which the readers in DiveDivision and AscentStart undo by
// stepping back one. Outside the recorded samples nothing is stored, yet the flag is still
// returned, so the result does not tell whether a mark was made.
char Mark(Immersione& doc, int s, char flag) {
    if (s + 1 >= 0 && s + 1 < doc.Record.Number_of_samplings && s + 1 < ProfileSamples)
        doc.Record.Flags[s + 1] = flag;
    return flag;
}

}  // namespace

char MarkAscentStart(Immersione& doc, int s) {
    return Mark(doc, s, 'R');
}

char MarkTankChange(Immersione& doc, int s) {
    return Mark(doc, s, 'B');
}

void ResampleProfile361(ProfileMainMembers& main, int count, float interval) {
    main.ComparisonSamples.fill(0);
    count = std::clamp(count, 0, ProfileSamples - 1);
    const LD Ic = main.ComparisonInterval;
    const int Nc = std::clamp<int>(main.ComparisonSampleCount, 0, static_cast<int>(main.ComparisonValueTexts.size()));
    // The negated test also catches an interval that is not a number. In either case the
    // comparison samples stay at the zeros filled in above.
    if (!(Ic > 0) || Nc == 0)
        return;
    const auto V = [&](int j) -> LD {
        const std::string& text = main.ComparisonValueTexts[std::clamp(j, 0, Nc - 1)];
        return TextToFloat(text.empty() ? std::string(" 0.00") : text);
    };
    // The value at time t from the comparison sample j on; past the last sample the value holds.
    const auto At = [&](LD t, int j) -> LD { return j + 1 < Nc ? V(j) + (V(j + 1) - V(j)) / Ic * (t - j * Ic) : V(j); };
    bool ended = false;
    const auto Store = [&](int position, LD v) {
        // The first tenth of the profile may hold zeros without ending it, as before a descent.
        // With a count of 200, a zero at position 20 is kept as it is, while the first one from 21
        // on ends the profile and later positions get the bare base value.
        if (!ended && v <= 0 && position > count / 10)
            ended = true;
        main.ComparisonSamples[position] = static_cast<float>(ended ? 10.076L : 10.076L + v);
    };
    if (interval <= Ic) {
        for (int i = 0; i < count; ++i) {
            const LD t = static_cast<LD>(interval) * i;
            const int j = vcl::SaturatedRound(t / Ic);
            // Positions beyond the end of the comparison profile are not stored and keep their
            // zero.
            if (j < Nc)
                Store(i, At(t, j));
        }
    } else {
        for (int j = 0; j < Nc && j < ProfileSamples; ++j) {
            const LD t = static_cast<LD>(interval) * j;
            const int i = vcl::SaturatedRound(t / Ic);
            if (i < Nc)
                Store(j, At(t, i));
        }
    }
}

}  // namespace profile
