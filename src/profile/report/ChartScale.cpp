/*
 * Works out chart sizes, the time axis and its grid, and finds the sample under a pointer.
 * TimeGridStep sets the minutes between lines, TimeAxisEndMinute rounds the dive's length up to
 * such a line, and the five-argument ComputeChartGeometry stretches the axis to that minute. Grid,
 * axis and pointer therefore agree as long as they get the same n and interval.
 */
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
    g.AxisSamples = n > 1 ? n - 1 : 0;
    const float h = static_cast<float>(height);
    g.PlotHeight = h - 0.15f * h;
    // The band takes 15 % of the height less a hundredth of itself: 400 pixels give a plot of 340
    // and a band of 59.4.
    g.BandHeight = 0.15f * h - 0.15f * h * 0.01f;
    return g;
}

int TimeAxisEndMinute(int n, float interval) {
    if (n < 2 || !(interval > 0) || !std::isfinite(interval))
        return 0;
    // For 245 samples of 10 s the step is 3 minutes and the dive lasts 244 intervals, or 40.67
    // minutes; its 13.56 steps round up to 14, which is minute 42.
    const int step = TimeGridStep(n, interval);
    const double minutes = (n - 1) * static_cast<double>(interval) / 60.0;
    // A dive that ends on a grid line ends the axis there (a tolerance for the float interval's rounding).
    return vcl::SaturatedTrunc(std::ceil(minutes / step - 1e-6) * step);
}

ChartGeometry ComputeChartGeometry(int width, int height, int n, float interval, int labelColumn) {
    ChartGeometry g = ComputeChartGeometry(width, height, n);
    const int end = TimeAxisEndMinute(n, interval);
    if (n < 2 || end <= 0)
        return g;
    // An axis to minute 42 at 10 s spans 252 samples, against the 244 intervals of a 40:40 dive.
    // The maximum covers an end that the tolerance has put just before the last sample.
    g.AxisSamples = std::max<double>(n - 1, end * 60.0 / interval);
    // The label column is given up when it would leave less than half the width for the plot.
    const int plot = labelColumn > 0 && width - labelColumn >= width / 2 ? width - labelColumn : width;
    g.XStep = static_cast<float>(plot / g.AxisSamples);
    return g;
}

bool ChartDrawable(const Immersione& doc) {
    const float interval = doc.Record.Interval_between_samplings_seconds;
    // A NaN interval already fails the comparison with 0; infinity passes it and needs the test of
    // its own.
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

int PointedSample(int x, const ChartGeometry& g, int n) {
    if (n < 2 || !(g.XStep > 0))
        return 0;
    const double s = std::max(0, x) / static_cast<double>(g.XStep) + 0.9;
    // Compared as a double before the cut, so a pointer in the empty end of the axis gets the last
    // sample. At 2 pixels per sample, x = 7 gives 3.5 + 0.9 = 4.4, which is sample 4.
    return s >= n - 1 ? n - 1 : Trunc(s);
}

int TimeGridStep(int n, float interval) {
    const double perLine = n * static_cast<double>(interval) / 60.0 / 12.0;
    // A step of 0 would keep the loop in TimeGridMinutes from advancing, and TimeAxisEndMinute
    // divides by it.
    return perLine >= 1.0 ? Trunc(perLine) : 1;
}

std::vector<int> TimeGridMinutes(int n, float interval) {
    std::vector<int> minutes;
    if (n < 1 || !(interval > 0))
        return minutes;
    const int step = TimeGridStep(n, interval);
    const int end = std::max(0, TimeAxisEndMinute(n, interval));
    for (int m = 0; m <= end; m += step) {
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
    // Metres are cut, not rounded: 4.5 gives "4mt ".
    return std::to_string(Trunc(metres)) + "mt ";
}

}  // namespace profile
