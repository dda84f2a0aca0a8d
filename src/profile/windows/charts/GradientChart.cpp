/*
 * Paints a bar chart of the gradient percentages of one method at one sample, straight from the
 * profile document, and keeps nothing between calls. A first pass over the compartments finds the
 * vertical scale, then the grid and title are drawn, and a second pass draws the bars with their
 * numbers. Values that are not finite are left out of both the scale and the bars.
 */
#include "profile/windows/charts/GradientChart.h"

#include <algorithm>
#include <cmath>

#include "common/NumberTexts.h"
#include "common/SharedState.h"
#include "profile/computation/Immersione.h"
#include "profile/methods/DecoMethods.h"
#include "profile/methods/GradientFiles.h"
#include "vcl/Colors.h"
#include "vcl/FileUtils.h"
#include "vcl/SaturatingCast.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace profile {

namespace {

// Bounds the method number before it indexes the method table and the profile's data.
constexpr int kMethods = 16;

vcl::TColor BarColour(float percent) {
    // The tests run from the top down, so each limit belongs to the higher band: 80 is orange,
    // 79.9 green, and 0 is green because the blue band holds negative values alone.
    if (percent >= 100)
        return vcl::clRed;
    if (percent >= 80)
        return vcl::RGB(255, 165, 0);
    if (percent < 0)
        return vcl::clSkyBlue;
    return vcl::clGreen;
}

}  // namespace

void DrawGradientChart(const Immersione& doc, int m, int s, vcl::TCanvas& canvas, int width, int height) {
    canvas.Brush().SetColor(vcl::clWhite);
    canvas.FillRect(vcl::Rect(0, 0, width, height));
    // The background is already white here, so a bad method or sample leaves a blank chart rather
    // than the previous one.
    if (m < 0 || m >= kMethods || s < 0 || s >= ProfileSamples)
        return;
    const int count = GradientCompartmentCount(m);

    // The scale: 0 to 100 % at least, in steps of 50 %, bounded so that a wild value cannot flatten the rest.
    float lowest = 0, highest = 100;
    for (int c = 0; c < count; ++c) {
        const float g = GradientFactorPercent(doc, m, c, s);
        if (std::isfinite(g)) {
            lowest = std::min(lowest, g);
            highest = std::max(highest, g);
        }
    }
    // Rounds outwards to the next 50 %: a lowest value of -30 gives -50 and a highest of 130 gives
    // 150, within the limits -100 and 200. As the search starts from 0 and 100, `hi - lo` is at
    // least 100 and can be divided by.
    const int lo = std::max(-2, vcl::SaturatedTrunc(std::floor(lowest / 50))) * 50;
    const int hi = std::min(4, vcl::SaturatedTrunc(std::ceil(highest / 50))) * 50;

    canvas.Font().SetName("Arial");
    canvas.Font().SetHeight(std::clamp(height / 20, 8, 14));
    const int textHeight = canvas.TextHeight("0");
    // The left margin is measured on the longest label the scale can carry, so it holds every grid
    // label.
    const vcl::TRect plot{canvas.TextWidth("-100%") + 6, textHeight + 6, width - 6, height - textHeight - 6};
    if (plot.IsEmpty())
        return;
    const auto y = [&](float percent) {
        // Values beyond the scale stop at its edge, so their bars never leave the plot.
        const float clamped = std::clamp(percent, static_cast<float>(lo), static_cast<float>(hi));
        return plot.Bottom - vcl::SaturatedTrunc((clamped - lo) * plot.Height() / (hi - lo));
    };

    // Title: the method and the time of the sample.
    canvas.Brush().SetStyle(vcl::bsClear);
    canvas.Font().SetColor(vcl::clBlack);
    canvas.TextOut(plot.Left, 2, DecoMethodTable.MethodName[m]);
    const std::string time = FormatDuration(doc.SampleElapsedTime[s]);
    canvas.TextOut(plot.Right - canvas.TextWidth(time), 2, time);

    // Grid lines every 50 %, the 0 line black and the 100 % line red.
    for (int p = lo; p <= hi; p += 50) {
        canvas.Pen().SetColor(p == 0 ? vcl::clBlack : p == 100 ? vcl::clRed : vcl::clSilver);
        canvas.Pen().SetStyle(p == 0 || p == 100 ? vcl::psSolid : vcl::psDot);
        canvas.MoveTo(plot.Left, y(p));
        canvas.LineTo(plot.Right, y(p));
        const std::string label = vcl::IntToStr(p) + "%";
        canvas.TextOut(plot.Left - 3 - canvas.TextWidth(label), y(p) - textHeight / 2, label);
    }
    canvas.Pen().SetStyle(vcl::psSolid);
    // Without compartments the grid stays as drawn, and the division below must not run.
    if (count == 0)
        return;

    // Whole pixels: a plot 180 wide with 16 compartments gives slots of 11, a gap of 2 and bars 9
    // wide. As 11 is under 12, just the numbers 1, 5, 9 and 13 are written.
    const int slot = plot.Width() / count;
    const int gap = std::max(1, slot / 5);
    for (int c = 0; c < count; ++c) {
        const float g = GradientFactorPercent(doc, m, c, s);
        const int left = plot.Left + c * slot + gap / 2;
        if (std::isfinite(g)) {
            // A negative value lies below the 0 line, so the two ends are sorted and the bar hangs
            // down from the line.
            const int top = std::min(y(g), y(0));
            const int bottom = std::max(y(g), y(0));
            canvas.Brush().SetColor(BarColour(g));
            canvas.Pen().SetColor(vcl::clBlack);
            // The lower edge is kept at least two pixels under the upper one, so that a value of 0
            // still shows as a thin bar.
            canvas.Rectangle(left, top, left + slot - gap, std::max(bottom, top + 1) + 1);
        }
        // Compartment numbers, every one when there is room for them.
        if (slot >= 12 || c % 4 == 0) {
            // The bar left its own colour in the brush, which would otherwise fill the box behind
            // the number.
            canvas.Brush().SetStyle(vcl::bsClear);
            const std::string n = vcl::IntToStr(c + 1);
            canvas.TextOut(left + (slot - gap - canvas.TextWidth(n)) / 2, plot.Bottom + 3, n);
        }
    }
}

}  // namespace profile
