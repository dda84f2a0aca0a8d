/*
 * Prepares the settings from which new simulated dive profiles start and describes the sensor
 * channels behind them. The parameters and the channel table live together in the profile state,
 * reached through DiveState. StartDiveParameters fills in the derived values there, taking some
 * maxima from the channel table through ApplySensorMaxima. ComputeSensorScales works on the table
 * it is handed, updating its scales before writing the captions from them.
 */
#include "profile/simulation/DiveParameters.h"

#include "profile/computation/ProfileState.h"

#include "common/Language.h"
#include "common/NumberTexts.h"

using namespace common;

namespace profile {

DiveParametersState& DiveState() {
    // Hands out a reference into the shared state, so writes through it are seen by later callers.
    return State().Dive;
}

void StartDiveParameters(float mixture0InertFraction, float mixture0Density) {
    DiveParametersData& p = profile::DiveState().DiveParameters;
    p.SampleCount = MaxSamples;
    p.Interval = p.IntervalMin;
    // Derived from the water temperature as it stands: the defaults 14 and 6 give 20.
    p.AirTemp = p.WaterTemp + p.AirWaterTempDelta;
    const SensorChannelTable& channels = profile::DiveState().SensorChannels;
    p.WaterTempMax = channels.SensorValueMax[2];
    p.AtmPressure = SeaLevelPressure;
    p.MixtureName.clear();
    p.InertFraction = mixture0InertFraction;
    p.MixDensity = mixture0Density;
    ApplySensorMaxima(p, channels);
    p.LatLong = DefaultLatLong;
}

std::string FormatFixedPrefs(float value, double factor, unsigned width, unsigned decimals) {
    return FormatFixed(value, factor, width, decimals);
}

std::array<std::string, SensorCount> ComputeSensorScales(SensorChannelTable& channels) {
    // Value units per raw output step: channel 2 spans 34 degrees over 65535 steps, about 0.00052
    // each. The captions below read these scales, so this loop must run first, and a channel's
    // output minimum and maximum must differ.
    for (std::size_t i = 0; i < SensorCount; ++i)
        channels.SensorScale[i] = (channels.SensorValueMax[i] - channels.SensorValueMin[i]) /
                                  (channels.SensorOutputMax[i] - channels.SensorOutputMin[i]);
    struct Row {
        Text3 start, join, unit;
        double maxFactor;
        unsigned minWidth, minDecimals, maxWidth, maxDecimals;
    };
    // Rows follow the channel numbers, since one index picks both the row and the channel.
    // Accented letters are single bytes written as hex escapes; an escape swallows any hex digits
    // after it, so a following letter from a to f would need a split literal.
    const Row rows[SensorCount] = {
        {{"Pressione nelle Bombole da ", "Tanks pressure from ", "Pression des bouteilles de "},
         {" a ", " to ", " \xE0 "},
         {" bar (sensibilit\xE0 ", " bar (sensibility ", " bar (sensibilit\xE9 "},
         KgCm2ToBar,
         5,
         1,
         6,
         1},
        {{"Pressione Ambientale da ", "Environmental Pressure from ", "Pression ambiante de "},
         {" a ", " to ", " \xE0 "},
         {" bar (sensibilt\xE0 ", " bar (sensibility ", " bar (sensibilt\xE9 "},
         KgCm2ToBar,
         4,
         2,
         4,
         2},
        {{"Temperatura Ambientale da ", "Environmental Temperature ", "Temp\xE9rature ambiante de "},
         {" a ", " to ", " \xE0 "},
         {" \xB0 C (sensibilit\xE0 ", " \xB0 C (sensibility ", " \xB0 C (sensibilit\xE9 "},
         1.0,
         4,
         2,
         4,
         2},
        {{"Volume Respiratorio da ", "Breathing volume from ", "Volume respiratoire de "},
         {" a ", " to ", " \xE0 "},
         {" litri/' (sensibilit\xE0 ", " liters/' (sensibility ", " litri/' (sensibilit\xE9 "},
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

// Channel 1, the ambient pressure, sets no maximum here. Only the tank pressure is converted:
// 305.91562 kg/cm² becomes about 300 bar. Settings already above a new maximum are not lowered.
void ApplySensorMaxima(DiveParametersData& p, const SensorChannelTable& channels) {
    p.TankPressureMax = static_cast<float>(channels.SensorValueMax[0] * KgCm2ToBar);
    p.WaterTempMax = channels.SensorValueMax[2];
    p.VentilationMax = channels.SensorValueMax[3];
}

}  // namespace profile
