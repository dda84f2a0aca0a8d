// The parameters summary file read back into the parameters, and one field's number: any bytes as the lines
// of "Dati Preliminari.rtf" (after the rich-text reader) and as a field's text. Whatever the file holds, every
// loaded number is finite and within its range, the sampling follows the loaded duration and interval, and at
// most the 17 lines are read.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Check.h"
#include "profile/simulation/ParameterRules.h"
#include "vcl/StringList.h"

using namespace profile;

namespace {

bool Within(float v, float min, float max) {
    return std::isfinite(v) && v >= min && v <= max;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const float field = ReadParameterNumber(std::string(bytes));
    FUZZ_CHECK(std::isfinite(field));
    FUZZ_CHECK(Within(ClampParameter(field, 6, 180), 6, 180));

    vcl::TStringList lines;
    lines.SetText(bytes);
    DiveParametersData p;
    const DiveParametersData start;
    const SummaryLoad loaded = ApplySummary(lines, p);
    FUZZ_CHECK(loaded.LinesRead >= 0 && loaded.LinesRead <= 17 && loaded.LinesRead <= lines.Count());
    FUZZ_CHECK(Within(p.Duration, p.DurationMin, p.DurationMax));
    FUZZ_CHECK(Within(p.IntervalMin, 1, 30));
    FUZZ_CHECK(
        Within(p.Interval, start.IntervalMin < p.IntervalMin ? start.IntervalMin : p.IntervalMin, p.IntervalMax));
    FUZZ_CHECK(p.SampleCount >= 1 && p.SampleCount <= MaxSamples);
    FUZZ_CHECK(Within(p.SurfaceInterval, p.SurfaceIntervalMin, p.SurfaceIntervalMax));
    FUZZ_CHECK(Within(p.WaterTemp, p.WaterTempMin, p.WaterTempMax));
    FUZZ_CHECK(Within(p.WaterDensity, p.WaterDensityMin, p.WaterDensityMax));
    FUZZ_CHECK(Within(p.AtmPressure, p.AtmPressureMin, SeaLevelPressure));
    FUZZ_CHECK(Within(p.Altitude, 0, 4200));
    FUZZ_CHECK(Within(p.InertFraction, 0, 1));
    FUZZ_CHECK(Within(p.MixDensity, 0, 100));
    FUZZ_CHECK(Within(p.TankVolume, p.TankVolumeMin, p.TankVolumeMax));
    FUZZ_CHECK(Within(p.TankPressure, p.TankPressureMin, p.TankPressureMax));
    FUZZ_CHECK(Within(p.Ventilation, p.VentilationMin, p.VentilationMax));
    FUZZ_CHECK(Within(p.Reserve, p.ReserveMin, p.ReserveMax));
    FUZZ_CHECK(Within(p.MValuePercent, p.MValuePercentMin, p.MValuePercentMax));
    FUZZ_CHECK(Within(p.MGradientPercent, p.MValuePercentMin, p.MValuePercentMax));
    if (loaded.LinesRead < 17)
        FUZZ_CHECK(p.LatLong == start.LatLong);
    return 0;
}
