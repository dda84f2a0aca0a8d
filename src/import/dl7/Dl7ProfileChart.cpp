/*
 * Computes the lines and labels of the dive profile chart as plain data, without drawing anything.
 * The layout maps sample numbers to x and depth ratios to y, then adds grids, profile and marks in
 * that order, so that later lines lie over earlier ones. The pointer lookup goes the other way,
 * from x back to a sample, and needs the same width as the layout for its answer to match the
 * picture. Nothing is kept between calls.
 */
#include "import/dl7/Dl7ProfileChart.h"

#include <algorithm>
#include <cmath>

#include "common/NumberConversion.h"
#include "common/Reporter.h"
#include "vcl/Exceptions.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace imports {

namespace {

constexpr int kGridlessHeight = 115;
constexpr int kGridDepthStep = 3;
constexpr float kGridMinutes = 5;
constexpr int kLabelOffset = 7;

// Casting a double outside int's range is undefined, so such values give 0; the negated test also
// catches NaN.
int Truncated(double v) {
    if (!(v > -2.0e9 && v < 2.0e9))
        return 0;
    return static_cast<int>(v);
}

}  // namespace

std::vector<int> Dl7DepthGrid(float depthScale, int height) {
    std::vector<int> depths;
    if (height <= kGridlessHeight)
        return depths;
    // A scale of 33 gives 0 to 30 in steps of 3. A scale of 0 gives no depths, so the layout never
    // divides by it.
    for (int a = 0; a < depthScale; a += kGridDepthStep)
        depths.push_back(a);
    return depths;
}

std::vector<int> Dl7TimeGrid(int sampleCount, float samplesPerMinute) {
    std::vector<int> samples;
    const double step = static_cast<double>(samplesPerMinute) * kGridMinutes;
    if (sampleCount > 0)
        samples.push_back(0);
    if (!(step > 0) || !std::isfinite(step))
        return samples;
    // At 2.5 samples per minute the step is 12.5 and the lines fall at 0, 12, 24 and 36, as the
    // fraction is dropped each time.
    double c = 0;
    while (true) {
        // The next line at the whole part of c + 5 minutes of samples, but always past the last one.
        c = std::max(std::floor(c + step), c + 1);
        if (c >= sampleCount)
            break;
        samples.push_back(static_cast<int>(c));
    }
    return samples;
}

std::string Dl7MarkLabel(const Dl7ProfileModel& m, int k, const std::string& gasName) {
    if (!m.HasMark(k))
        return {};
    const std::string& tank = m.SampleTanks[static_cast<std::size_t>(k)];
    if (tank.empty())
        return gasName;
    if (k > 0 && m.IsSurveyMark(k))
        return {};
    return gasName + " " + vcl::FloatToStr(Dl7ChartNumber(tank)) + "lt";
}

Dl7ChartDrawing LayOutDl7Chart(const Dl7ProfileModel& m, int width, int height,
                               const std::function<std::string(int k)>& gasName) {
    Dl7ChartDrawing d;
    const int n = std::min<int>(m.SampleCount, static_cast<int>(m.SampleDepthRatios.size()));
    // 100 samples over 400 pixels are 4 apart, so the last one is at 396, short of the right edge.
    d.PixelsPerSample = n > 0 ? static_cast<float>(width) / n : 0.0f;
    d.ChartHeight = static_cast<float>(height);
    const auto X = [&](int i) { return Truncated(static_cast<double>(i) * d.PixelsPerSample); };
    const auto Y = [&](float ratio) { return Truncated(static_cast<double>(ratio) * height); };
    const int right = X(n);
    for (int a : Dl7DepthGrid(m.DepthScale, height)) {
        // The scaling matches that of the depth ratios, so the 30 m line crosses the profile where
        // the dive is 30 m deep.
        const int y = Truncated(static_cast<double>(a) * height / m.DepthScale);
        d.Lines.push_back({0, y, right, y, Dl7ChartPen::Grid});
    }
    d.Lines.push_back({0, height - 1, right, height - 1, Dl7ChartPen::Grid});
    for (int c : Dl7TimeGrid(n, m.SamplesPerMinute))
        d.Lines.push_back({X(c), 0, X(c), height, Dl7ChartPen::Grid});
    d.Lines.push_back({width - 1, 0, width - 1, height, Dl7ChartPen::Grid});
    for (int i = 1; i < n; ++i) {
        d.Lines.push_back({X(i - 1), Y(m.SampleDepthRatios[static_cast<std::size_t>(i - 1)]), X(i),
                           Y(m.SampleDepthRatios[static_cast<std::size_t>(i)]), Dl7ChartPen::Profile});
    }
    for (int i = 0; i < n; ++i) {
        if (!m.HasMark(i))
            continue;
        d.Lines.push_back({X(i), 0, X(i), height, Dl7ChartPen::Mark});
        const std::string label = Dl7MarkLabel(m, i, gasName(i));
        if (!label.empty())
            d.Labels.push_back({X(i) + kLabelOffset, 1, label});
    }
    return d;
}

float Dl7ChartNumber(const std::string& text) {
    // Has to stay in scope during the read. Only a ConvertError becomes 0; other exceptions reach
    // the caller.
    CollectedFindings quiet;
    try {
        return TextToFloat(text);
    } catch (const vcl::ConvertError&) {
        return 0;
    }
}

int Dl7PointerSample(int x, int sampleCount, int width) {
    if (width <= 0 || sampleCount <= 0)
        return 0;
    // With 100 samples in 400 pixels, x = 6 gives sample 1; x = 400 gives 100, clamped to 99, and
    // a negative x ends at 0. The product is 64-bit because it could overflow an int.
    const long long k = static_cast<long long>(x) * sampleCount / width;
    return static_cast<int>(std::clamp<long long>(k, 0, sampleCount - 1));
}

}  // namespace imports
