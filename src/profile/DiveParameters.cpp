#include "profile/DiveParameters.h"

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
    p.TankPressureMax = static_cast<float>(SensorChannels.SensorValueMax[0] * KgCm2ToBar);
    p.VentilationMax = SensorChannels.SensorValueMax[3];
    p.LatLong = DefaultLatLong;
}
