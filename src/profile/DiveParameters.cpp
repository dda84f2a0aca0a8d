/*
 * Holds the dive parameters and sensor channels as globals, together with the arithmetic that
 * derives one parameter from another. Typed text passes through ReadParameterNumber, which turns
 * unusable input into 0, and ClampParameter can then bring a value into range. IntervalMinFor and
 * SampleCountFor tie duration, interval and sample count together. StartDiveParameters and
 * ApplySensorMaxima copy limits out of the sensor table, so that table must be filled before they
 * run.
 */
#include "profile/DiveParameters.h"

#include <charconv>
#include <cmath>

#include "common/Language.h"
#include "common/NumberTexts.h"
#include "vcl/GlobalState.h"

DiveParametersData DiveParameters;
SensorChannelTable SensorChannels;
std::int16_t CurrentMixture = 0;
float MixtureDepthLimit = 0;
float SpeedZeroPressure = 0;
float NewProfileMaxDepth = 0;
std::string PlannedDurationText;
std::string WaterTemperatureText;

namespace {
// Runs during static initialisation, only to register the reset. The callback has to restore each
// global defined above, since one left out would carry its value over a reset.
const bool kReset = [] {
    vcl::RegisterReset([] {
        DiveParameters = DiveParametersData();
        SensorChannels = SensorChannelTable();
        CurrentMixture = 0;
        MixtureDepthLimit = 0;
        SpeedZeroPressure = 0;
        NewProfileMaxDepth = 0;
        PlannedDurationText.clear();
        WaterTemperatureText.clear();
    });
    return true;
}();
}  // namespace

// Reads IntervalMin, WaterTemp and AirWaterTempDelta from the record as they stand, so these must
// already hold their values. The mixture name is cleared because only the fraction and the density
// of mixture 0 are passed in.
void StartDiveParameters(float mixture0InertFraction, float mixture0Density) {
    DiveParametersData& p = DiveParameters;
    p.SampleCount = MaxSamples;
    p.Interval = p.IntervalMin;
    p.AirTemp = p.WaterTemp + p.AirWaterTempDelta;
    p.WaterTempMax = SensorChannels.SensorValueMax[2];
    p.AtmPressure = SeaLevelPressure;
    p.MixtureName.clear();
    p.InertFraction = mixture0InertFraction;
    p.MixDensity = mixture0Density;
    ApplySensorMaxima(p, SensorChannels);
    p.LatLong = DefaultLatLong;
}

// Reads the longest number at the start of the text, after any spaces, and ignores what follows:
// "12.5 bar" gives 12.5. Empty text, a lone sign or a lone point gives 0, so a caller cannot tell
// bad input from a typed zero.
float ReadParameterNumber(const std::string& text) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos)
        return 0;
    const std::size_t start = i;
    if (text[i] == '+' || text[i] == '-')
        ++i;
    bool digits = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i, digits = true;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i, digits = true;
    }
    if (!digits)
        return 0;
    // An exponent counts only when digits follow it.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // Looks ahead with a second index, so that "3e" or "3e+" keeps i before the letter and
        // still reads as 3.
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && text[j] >= '0' && text[j] <= '9') {
            while (j < text.size() && text[j] >= '0' && text[j] <= '9')
                ++j;
            i = j;
        }
    }
    double value = 0;
    // from_chars accepts a leading minus but not a plus, so the plus is stepped over.
    const char* first = text.data() + start + (text[start] == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(first, text.data() + i, value);
    // The negated comparison also rejects NaN, and the limit keeps the value within the range of a
    // float before the cast below.
    if (error != std::errc() || end != text.data() + i || !(std::fabs(value) <= 3.4e38))
        return 0;
    return static_cast<float>(value);
}

float ClampParameter(float value, float min, float max) {
    // Written as a negation so that NaN becomes min. If min exceeds max, the second test wins and
    // the result is max.
    if (!(value >= min))
        value = min;
    if (value > max)
        value = max;
    return value;
}

std::string FormatFixedPrefs(float value, double factor, unsigned width, unsigned decimals) {
    return FormatFixed(value, factor, width, decimals);
}

// The shortest interval, in seconds, that lets a duration in minutes fit the sample arrays: n
// samples span n - 1 intervals.
float IntervalMinFor(float duration) {
    return duration * 60.0f / static_cast<float>(MaxSamples - 1);
}

// An interval that is zero, negative or NaN gives the full capacity instead of a division by it.
std::int32_t SampleCountFor(float duration, float interval) {
    if (!(interval > 0))
        return MaxSamples;
    // The added 1 counts the sample at time zero: 30 minutes at 10 s give 1800 / 10 + 1 = 181. The
    // count stays a double until it has been compared with MaxSamples, so a tiny interval cannot
    // overflow the integer.
    const double count = std::trunc(static_cast<double>(duration) * 60.0 / interval + 1);
    return count > MaxSamples ? MaxSamples : static_cast<std::int32_t>(count);
}

// Inverts the exponential fall of pressure with height, so SeaLevelPressure gives 0 and a lower
// pressure a positive altitude. At half of SeaLevelPressure and a density of 1.25 the result is
// 0.693 / 0.125 * 1000, about 5545.
float AltitudeFor(float atmPressure, float airDensity) {
    return static_cast<float>(-std::log(static_cast<double>(atmPressure) / SeaLevelPressure) /
                              (static_cast<double>(airDensity) * 0.1) * 1000.0);
}

float WaterDensityFor(float atmPressure, float currentDensity) {
    if (atmPressure < 1.032f)
        return 1.0f;
    // Exact equality is meant for a pressure assigned from the constant itself, as
    // StartDiveParameters does. Other pressures from 1.032 up keep the density already set.
    if (atmPressure == SeaLevelPressure)
        return 1.026f;
    return currentDensity;
}

// The result is the character code of the group's letter, so "B (1.1)" gives 66 and the words for
// no group give 48, the code of '0'. The whole text must match: "B" alone gives -1.
int PreviousGroupCode(const std::string& text) {
    static const char* const kGroups[] = {"A", "B (1.1)", "C (1.2)", "D", "E (1.3)", "F (1.4)",
                                          "G", "H (1.5)", "I (1.6)", "J", "K (1.7)", "L (1.8)",
                                          "M", "N (1.9)", "O (2.0)", "Z"};
    if (text == "nessuno" || text == "none" || text == "aucun")
        return '0';
    for (const char* group : kGroups) {
        if (text == group)
            return static_cast<unsigned char>(group[0]);
    }
    return -1;
}

// A scale is the measured span divided by the output span, so 100 units over outputs 0 to 255 give
// about 0.392 per step. The two output limits of a channel must differ for the scale to be finite.
std::array<std::string, SensorCount> ComputeSensorScales(SensorChannelTable& channels) {
    for (std::size_t i = 0; i < SensorCount; ++i)
        channels.SensorScale[i] = (channels.SensorValueMax[i] - channels.SensorValueMin[i]) /
                                  (channels.SensorOutputMax[i] - channels.SensorOutputMin[i]);
    struct Row {
        Text3 start, join, unit;
        double maxFactor;
        unsigned minWidth, minDecimals, maxWidth, maxDecimals;
    };
    // Rows are matched to channels by position alone, in the order that ApplySensorMaxima also
    // relies on: 0 is tank pressure, 2 temperature and 3 breathing volume.
    const Row rows[SensorCount] = {
        {{"Pressione nelle Bombole da ", "Tanks pressure from ", "Pression des bouteilles de "},
         {" a ", " to ", " à "},
         {" bar (sensibilità ", " bar (sensibility ", " bar (sensibilité "},
         KgCm2ToBar,
         5,
         1,
         6,
         1},
        {{"Pressione Ambientale da ", "Environmental Pressure from ", "Pression ambiante de "},
         {" a ", " to ", " à "},
         {" bar (sensibiltà ", " bar (sensibility ", " bar (sensibilté "},
         KgCm2ToBar,
         4,
         2,
         4,
         2},
        {{"Temperatura Ambientale da ", "Environmental Temperature ", "Température ambiante de "},
         {" a ", " to ", " à "},
         {" ° C (sensibilità ", " ° C (sensibility ", " ° C (sensibilité "},
         1.0,
         4,
         2,
         4,
         2},
        {{"Volume Respiratorio da ", "Breathing volume from ", "Volume respiratoire de "},
         {" a ", " to ", " à "},
         {" litri/' (sensibilità ", " liters/' (sensibility ", " litri/' (sensibilité "},
         1.0,
         5,
         1,
         5,
         1},
    };
    std::array<std::string, SensorCount> captions;
    for (std::size_t i = 0; i < SensorCount; ++i) {
        const Row& r = rows[i];
        // The minimum is shown without the bar factor, the maximum and the sensitivity with it.
        captions[i] = Slots(r.start) + FormatFixedPrefs(channels.SensorValueMin[i], 1, r.minWidth, r.minDecimals) +
                      Slots(r.join) +
                      FormatFixedPrefs(channels.SensorValueMax[i], r.maxFactor, r.maxWidth, r.maxDecimals) +
                      Slots(r.unit) + FormatFixedPrefs(channels.SensorScale[i], r.maxFactor, 7, 5) + ")";
    }
    return captions;
}

// Steps through values of the form 2^n - 1, for example 255 to (255 + 1) * 2 - 1 = 511, and wraps
// to 255 once 65535 is reached.
float NextSensorResolution(float outputMax) {
    if (outputMax >= 65535)
        return 255;
    return (outputMax + 1) * 2 - 1;
}

void ApplySensorMaxima(DiveParametersData& p, const SensorChannelTable& channels) {
    p.TankPressureMax = static_cast<float>(channels.SensorValueMax[0] * KgCm2ToBar);
    p.WaterTempMax = channels.SensorValueMax[2];
    p.VentilationMax = channels.SensorValueMax[3];
}
