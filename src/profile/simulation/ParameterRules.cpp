/*
 * Reads, clamps and derives the numeric parameters of a new dive profile, and restores them from
 * the lines of a summary file. ApplySummary drives the restoring: SummaryValue fetches each line's
 * text, Load parses and clamps it, and the derived interval limit, sample count and altitude are
 * recomputed along the way. Its order matters, because the duration sets the lower limit that the
 * interval is then clamped to. The other functions are independent calculations, and nothing is
 * remembered between calls.
 */
#include "profile/simulation/ParameterRules.h"

#include <charconv>
#include <cmath>

#include "profile/files/DecimalField.h"

namespace profile {

float ReadParameterNumber(const std::string& text) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos)
        return 0;
    const std::size_t start = i;
    if (text[i] == '+' || text[i] == '-')
        ++i;
    // Digits on either side of the point set this, so "5." and ".5" are numbers while "-" and "."
    // read 0.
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
        // j looks ahead while i stays before the "e", so "12e+" still reads 12.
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
    // std::from_chars accepts a leading minus but not a plus, so a plus is stepped over.
    const char* first = text.data() + start + (text[start] == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(first, text.data() + i, value);
    // The limit lies just under the largest float, which keeps the narrowing below in range. A
    // number too large even for a double is reported as an error and reads 0 too.
    if (error != std::errc() || end != text.data() + i || !(std::fabs(value) <= 3.4e38))
        return 0;
    return static_cast<float>(value);
}
float ClampParameter(float value, float min, float max) {
    // Written as a negation so that NaN, which fails every comparison, becomes the minimum.
    if (!(value >= min))
        value = min;
    if (value > max)
        value = max;
    return value;
}
float IntervalMinFor(float duration) {
    // MaxSamples samples have MaxSamples - 1 gaps between them, and the dive's seconds are spread
    // over those gaps.
    return duration * 60.0f / static_cast<float>(MaxSamples - 1);
}
std::int32_t SampleCountFor(float duration, float interval) {
    // A zero, negative or NaN interval would make the division below meaningless, so it gets the
    // full count.
    if (!(interval > 0))
        return MaxSamples;
    // The added 1 is the sample at time zero: 60 minutes every 20 s give 3600 / 20 + 1 = 181. The
    // count is compared as a double before the cast, so a huge one cannot overflow the integer.
    const double count = std::trunc(static_cast<double>(duration) * 60.0 / interval + 1);
    return count > MaxSamples ? MaxSamples : static_cast<std::int32_t>(count);
}
float AltitudeFor(float atmPressure, float airDensity) {
    // The logarithm is 0 at sea level pressure and negative below it, so the minus sign makes
    // altitude positive. With density 1.25 and a pressure ratio of 0.9, 0.10536 / 0.125 x 1000
    // gives about 843 m.
    return static_cast<float>(-std::log(static_cast<double>(atmPressure) / SeaLevelPressure) /
                              (static_cast<double>(airDensity) * 0.1) * 1000.0);
}
float WaterDensityFor(float atmPressure, float currentDensity) {
    if (atmPressure < 1.032f)
        return 1.0f;
    if (atmPressure == SeaLevelPressure)
        return 1.026f;
    return currentDensity;
}
int PreviousGroupCode(const std::string& text) {
    static const char* const kGroups[] = {"A", "B (1.1)", "C (1.2)", "D", "E (1.3)", "F (1.4)",
                                          "G", "H (1.5)", "I (1.6)", "J", "K (1.7)", "L (1.8)",
                                          "M", "N (1.9)", "O (2.0)", "Z"};
    if (text == "nessuno" || text == "none" || text == "aucun")
        return '0';
    for (const char* group : kGroups) {
        // The whole text must match, but only its letter becomes the code: "B (1.1)" gives 66,
        // while "B" alone gives -1.
        if (text == group)
            return static_cast<unsigned char>(group[0]);
    }
    return -1;
}
float NextSensorResolution(float outputMax) {
    if (outputMax >= 65535)
        return 255;
    // Each step adds one bit to the largest output: 255, 511, 1023 and so on up to 65535.
    return (outputMax + 1) * 2 - 1;
}

bool SummaryValue(const vcl::TStrings& lines, int index, std::string& value) {
    if (index < 0 || index >= lines.Count())
        return false;
    auto caption = [](const std::string& line) { return line.substr(0, line.find('=')); };
    // The index only selects a caption. The search then runs from the top, so when two lines share
    // a caption both indexes read the first one's value. A line without "=" is all caption and has
    // an empty value.
    const std::string wanted = caption(lines[index]);
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string& line = lines[i];
        const std::size_t eq = line.find('=');
        if (caption(line) == wanted) {
            value = eq == std::string::npos ? std::string() : line.substr(eq + 1);
            return true;
        }
    }
    return false;
}

namespace {

// A loaded number: refused (the parameter kept) when the text is not one, else clamped into the range.
void Load(const std::string& text, float& parameter, float min, float max) {
    float value = 0;
    if (ReadDecimalField(text, value))
        parameter = ClampParameter(value, min, max);
}

}  // namespace

// Lines are taken strictly by position and reading stops at the first missing one, so parameters
// read before it are already changed and later ones keep their values. An empty list changes
// nothing and returns LinesRead 0.
SummaryLoad ApplySummary(const vcl::TStrings& lines, DiveParametersData& p) {
    SummaryLoad result;
    std::string v;
    auto next = [&](int index) {
        if (!SummaryValue(lines, index, v))
            return false;
        result.LinesRead = index + 1;
        return true;
    };
    if (!next(0))
        return result;
    Load(v, p.Duration, p.DurationMin, p.DurationMax);
    // The new duration moves the interval's lower limit, which must be current before the next
    // line is clamped to it. The sample count is set here as well, in case the file ends after
    // this line.
    p.IntervalMin = IntervalMinFor(p.Duration);
    p.SampleCount = SampleCountFor(p.Duration, p.Interval);
    if (!next(1))
        return result;
    Load(v, p.Interval, p.IntervalMin, p.IntervalMax);
    p.SampleCount = SampleCountFor(p.Duration, p.Interval);
    if (!next(2))
        return result;
    result.GroupText = v;
    if (!next(3))
        return result;
    Load(v, p.SurfaceInterval, p.SurfaceIntervalMin, p.SurfaceIntervalMax);
    if (!next(4))
        return result;
    Load(v, p.WaterTemp, p.WaterTempMin, p.WaterTempMax);
    if (!next(5))
        return result;
    Load(v, p.WaterDensity, p.WaterDensityMin, p.WaterDensityMax);
    if (!next(6))
        return result;
    Load(v, p.AtmPressure, p.AtmPressureMin, SeaLevelPressure);
    // Altitude is not read from the file but follows from the pressure, using the air density
    // already held in p.
    p.Altitude = AltitudeFor(p.AtmPressure, p.AirDensity);
    if (!next(7))
        return result;
    result.MixtureText = v;
    if (!next(8))
        return result;
    // The file holds a percentage and the parameter a fraction. Starting from the current value
    // means a refused text leaves the fraction as it was, apart from rounding; 79 becomes 0.79.
    float percent = p.InertFraction * 100;
    Load(v, percent, 0, 100);
    p.InertFraction = percent * 0.01f;
    if (!next(9))
        return result;
    Load(v, p.MixDensity, 0, 100);
    if (!next(10))
        return result;
    Load(v, p.TankVolume, p.TankVolumeMin, p.TankVolumeMax);
    if (!next(11))
        return result;
    Load(v, p.TankPressure, p.TankPressureMin, p.TankPressureMax);
    if (!next(12))
        return result;
    Load(v, p.Ventilation, p.VentilationMin, p.VentilationMax);
    if (!next(13))
        return result;
    Load(v, p.Reserve, p.ReserveMin, p.ReserveMax);
    if (!next(14))
        return result;
    Load(v, p.MValuePercent, p.MValuePercentMin, p.MValuePercentMax);
    if (!next(15))
        return result;
    // This percentage is held to the same limits as MValuePercent.
    Load(v, p.MGradientPercent, p.MValuePercentMin, p.MValuePercentMax);
    if (!next(16))
        return result;
    p.LatLong = v;
    return result;
}

}  // namespace profile
