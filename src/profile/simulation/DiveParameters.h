#pragma once
// The parameters from which every new simulated dive profile is built, with the minimum and maximum of each
// setting, and the table of the four simulated sensor channels. One set exists for the whole run.
#include <array>
#include <cstdint>
#include <string>

#include "common/SiteAltitude.h"
#include "common/Units.h"

namespace profile {

inline constexpr float SeaLevelPressure = common::units::SeaLevelKgCm2F;
inline constexpr int MaxSamples = 361;
// The personal percentages of the M-value and of its gradient a diver may choose (the parameters window's
// editors keep them inside); a profile record outside them is refused when opened.
inline constexpr float PersonalPercentMin = 90;
inline constexpr float PersonalPercentMax = 100;
inline constexpr int SensorCount = 4;
inline constexpr const char* DefaultLatLong = "Lat 0  0  0.00 N-Lon  0  0  0.00 E";
// kg/cm² to bar, the factor of the units header.
using common::units::KgCm2ToBar;

struct DiveParametersData {
    float AirWaterTempDelta = 6.0f;
    float Duration = 60;
    float DurationMin = 6;
    float DurationMax = 180;
    std::int32_t SampleCount = MaxSamples;
    float IntervalMin = 10;
    float IntervalMax = 480;
    float Interval = 10;
    float WaterTemp = 14;
    float AirTemp = 20;
    float WaterTempMin = -4;
    float AirTempMin = -20;
    float WaterTempMax = 30;
    float AirTempMax = 50;
    float WaterDensity = 1.026f;
    float WaterDensityMin = 1.0f;
    float WaterDensityMax = 1.26f;
    float AirDensity = 1.2584704f;
    float AtmPressure = SeaLevelPressure;
    float AtmPressureMin = static_cast<float>(common::LowestSitePressureKgCm2);
    float Altitude = 0;
    float InertFraction = 0;
    float MixDensity = 0;
    float TankVolume = 15;
    float TankVolumeMin = 2;
    float TankVolumeMax = 99.9f;
    float TankPressure = 200;
    float TankPressureMin = 0;
    float TankPressureMax = 300;
    float Ventilation = 20;
    float VentilationMin = 0;
    float VentilationMax = 60;
    float Reserve = 750;
    float ReserveMin = 100;
    float ReserveMax = 1000;
    std::int16_t PreviousGroup = 48;  // '0': no previous dive
    float SurfaceInterval = 0;
    float SurfaceIntervalMin = 0;
    float SurfaceIntervalMax = 720;
    std::int32_t DecoMethod = 1;
    float MValuePercentMin = PersonalPercentMin;
    float MValuePercentMax = PersonalPercentMax;
    std::int32_t SpeedSteps = 20;
    float ChartStep = 3.0f;
    std::string LatLong = DefaultLatLong;
    float MValuePercent = 100;
    float MGradientPercent = 100;
    std::string MixtureName;
    // kg/cm², no editor: the simulated initial-tension increase, cleared by every air-table lookup.
    float AdditionalTension = 0;
};

// Channels: 0 tank pressure, 1 ambient pressure, 2 temperature, 3 breathing volume.
struct SensorChannelTable {
    std::array<float, SensorCount> SensorOutputMin{0, 0, 0, 0};
    std::array<float, SensorCount> SensorOutputMax{65535, 65535, 65535, 65535};
    std::array<float, SensorCount> SensorValueMin{0, 0.001f, -4, 0};
    std::array<float, SensorCount> SensorValueMax{305.91562f, 6.4f, 30, 60};
    std::array<float, SensorCount> SensorScale{};
    // The raw sample 0 of each channel of the next new profile, set by the new-profile dialog.
    std::array<std::int32_t, SensorCount> FirstRawSample{};
};

// The new-profile parameters and the settings made beside them; held in the profile state (profile::State().Dive)
// and reset with it.
struct DiveParametersState {
    DiveParametersData DiveParameters;
    // The sensor ranges of new profiles, held with the parameters; the import readers are handed them.
    SensorChannelTable SensorChannels;
    std::int16_t CurrentMixture = 0;
    float MixtureDepthLimit = 0;
    // The ambient pressure at raw output 0 when the current simulated profile was made; the panel's speed reading
    // is taken from it.
    float SpeedZeroPressure = 0;
    // Metres: the greatest depth of a new profile, set by the parameters window; 0 until then.
    float NewProfileMaxDepth = 0;
    // The planned duration (minutes) and the water temperature (�C) as typed in the parameters window, kept when it
    // closes; either may be empty.
    std::string PlannedDurationText;
    std::string WaterTemperatureText;
};

// The profile state's dive-parameters part.
DiveParametersState& DiveState();

// The program-start step: the values derived from others, with the inert fraction and density of mixture 0.
void StartDiveParameters(float mixture0InertFraction, float mixture0Density);

// The dialog's fixed-width formatter: value x factor truncated to `decimals`, blanks in front up to `width`.
std::string FormatFixedPrefs(float value, double factor, unsigned width, unsigned decimals);
// Recomputes every channel's scale and gives the range and sensitivity caption of each channel in the current
// language.
std::array<std::string, SensorCount> ComputeSensorScales(SensorChannelTable& channels);
// The tank pressure, temperature and ventilation maxima that follow the sensors' full scales.
void ApplySensorMaxima(DiveParametersData& p, const SensorChannelTable& channels);

}  // namespace profile
