#include "profile/report/ChartScale.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/Units.h"
#include "profile/computation/Immersione.h"
#include "vcl/SaturatingCast.h"

using namespace common;

namespace profile {

namespace {

int Trunc(double v) {
    return vcl::SaturatedTrunc(v);
}

}  // namespace

ChartGeometry ComputeChartGeometry(int width, int height, int n) {
    ChartGeometry g;
    g.XStep = n > 1 ? static_cast<float>(width) / static_cast<float>(n - 1) : 0.0f;
    const float h = static_cast<float>(height);
    g.PlotHeight = h - 0.15f * h;
    g.BandHeight = 0.15f * h - 0.15f * h * 0.01f;
    return g;
}

bool ChartDrawable(const Immersione& doc) {
    const float interval = doc.Record.Interval_between_samplings_seconds;
    return doc.Record.Number_of_samplings >= 2 && doc.Record.Number_of_samplings <= ProfileSamples && interval > 0 &&
           std::isfinite(interval);
}

int PointedSample(int x, int width, int n) {
    if (n < 2 || width <= 0)
        return 0;
    x = std::clamp(x, 0, width);
    const int s = Trunc(static_cast<double>(n - 1) * x / width + 0.9);
    return std::min(s, n - 1);
}

int TimeGridStep(int n, float interval) {
    const double perLine = n * static_cast<double>(interval) / 60.0 / 12.0;
    return perLine >= 1.0 ? Trunc(perLine) : 1;
}

std::vector<int> TimeGridMinutes(int n, float interval) {
    std::vector<int> minutes;
    if (n < 1 || !(interval > 0))
        return minutes;
    const int step = TimeGridStep(n, interval);
    const double samplesPerStep = step * 60.0 / interval;
    double x = 0;
    for (int m = 0; x < n; m += step, x += samplesPerStep) {
        minutes.push_back(m);
        if (m > std::numeric_limits<int>::max() - step)
            break;  // a step as long as the int range: no later line has a minute to show
    }
    return minutes;
}

std::string DepthLabel(float metres, int language) {
    // The grid lines stand every 3 m: each is labelled with its depth in feet rounded (3 m is 9.84 ft, "10ft").
    if (language == 1)
        return std::to_string(vcl::SaturatedRound(metres * units::FeetPerMetre)) + "ft ";
    return std::to_string(Trunc(metres)) + "mt ";
}

}  // namespace profile
