/*
 * Draws the chart of one decompression method from the results in the profile state and the method
 * table; nothing here changes either. DrawConstantsChart takes the method from the results and
 * fixes one horizontal scale. It then paints the texts and legend, the curves of each depth, the
 * curves that join neighbouring depths, and last the mean deviation, so later strokes cover
 * earlier ones. The points of the curves go through Scale, which forwards to ConstantsChartX and
 * ConstantsChartY. Counts and steps are clamped to the array capacities before they serve as
 * indices.
 */
#include "profile/windows/charts/ConstantsChart.h"

#include <algorithm>
#include <cmath>

#include "common/GasMixtures.h"
#include "common/Language.h"
#include "profile/computation/ProfileState.h"
#include "profile/methods/DecoMethods.h"
#include "profile/methods/MethodConstantsResults.h"
#include "profile/report/LabelledValues.h"
#include "profile/report/TableLabels.h"
#include "vcl/SaturatingCast.h"

using namespace common;

namespace profile {

namespace {

constexpr int kSteps = MethodConstantsResultsData::StepCapacity;

// A step count of the results as an index into the step arrays.
int StepIndex(long long step) {
    // Callers pass a count less one, so a count of 0 arrives as -1 and reads step 0, while a count
    // beyond the capacity reads the last step. The 64-bit parameter keeps that subtraction from
    // overflowing.
    return static_cast<int>(std::clamp<long long>(step, 0, kSteps - 1));
}

int Clamp(int value, int capacity) {
    // The result may equal the capacity: it is a loop limit, not an index.
    return std::clamp(value, 0, capacity);
}

// Binds the drawing size and the step span once, so that every curve of a drawing shares the same
// mapping. `firstDepthSteps` receives the widened span of DrawConstantsChart, which can exceed the
// first depth's own step count.
struct Scale {
    int width;
    int height;
    float firstDepthSteps;
    int X(float step) const { return ConstantsChartX(step, width, firstDepthSteps); }
    int Y(float value) const { return ConstantsChartY(value, height); }
};

void Stroke(vcl::TCanvas& canvas, vcl::TColor color, int width, const std::vector<vcl::TPoint>& points) {
    // A line needs two points; a dive with no steps or a single one draws nothing and leaves the
    // pen as it was.
    if (points.size() < 2)
        return;
    canvas.Pen().SetColor(color);
    canvas.Pen().SetWidth(width);
    canvas.Polyline(points);
}

// The ambient line of depth j from step 0 to step `last`.
std::vector<vcl::TPoint> AmbientLine(const Scale& scale, int j, int last) {
    // `last` is inclusive and capped at the end of the array. A negative `last`, from a time of 0
    // steps, gives an empty list, which Stroke ignores.
    const MethodConstantsResultsData& r = profile::State().MethodConstantsResults;
    std::vector<vcl::TPoint> points;
    for (int n = 0; n <= std::min(last, kSteps - 1); ++n)
        points.push_back({scale.X(static_cast<float>(n)), scale.Y(r.NormalisedAmbient[j][n])});
    return points;
}

}  // namespace

int ConstantsChartX(float step, int width, float firstDepthSteps) {
    // Steps count from 0, so a dive of n steps ends at step n - 1, and that step falls on the
    // right edge. With 45 steps and a width of 220, step 22 lies at 22 * 220 / 44 = 110 and step
    // 44 at 220.
    const long double span = static_cast<long double>(firstDepthSteps) - 1;
    // Written as a negated comparison so that a NaN span also returns 0 instead of reaching the
    // division.
    if (!(span > 0))
        return 0;
    return vcl::SaturatedTrunc(step * static_cast<long double>(width) / span);
}

int ConstantsChartY(float value, int height) {
    // Rows grow downwards, so a larger value lies lower; the fraction is cut off: 0.5 at a height
    // of 300 is 127.5 and gives row 127.
    return vcl::SaturatedTrunc(value * 0.85L * height);
}

float ConstantsCurveValue(int variant, int depth, int method, int compartment, int step) {
    const std::vector<float>& curves = profile::State().MethodConstantsResults.ConstantsCurves;
    // Each index is checked by itself before they are merged into one, because an index out of its
    // own range could still give a flat position that belongs to another curve.
    if (variant < 0 || variant > 1 || depth < 0 || depth >= NoDecoRowCapacity || method < 0 ||
        method >= MethodCapacity || compartment < 0 || compartment >= CompartmentCapacity || step < 0 || step >= kSteps)
        return 0;
    const std::size_t index = MethodConstantsResultsData::CurveIndex(variant, depth, method, compartment, step);
    // The vector may be empty or shorter than the full set of curves, so the position is checked
    // against its real size too.
    return index < curves.size() ? curves[index] : 0;
}

std::vector<std::string> ConstantsChartTexts(int m) {
    // `m` indexes the method table unchecked; DrawConstantsChart has verified it before it calls
    // this.
    const int compartments = DecoMethodTable.CompartmentCount[m];
    std::vector<std::string> texts;
    if (DecoMethodTable.PublishedMValues[m] == 0)
        texts.push_back(Pick({"Calcolo effettuato in ", "Calculation carried out in ", "Calcul effectué en "}) +
                        std::to_string(compartments) + Pick({" compartimenti ", " compartments ", " compartiments "}));
    else
        texts.push_back(
            Pick({"Valori prelevati da tabella", "Values gain to you from table", "Valeurs tirées par tableau"}));
    texts.push_back(Pick({"adottando il ", "adopting the ", "en adoptant le "}) + "\"" + DecoMethodTable.MethodName[m] +
                    "\"");
    // The chosen component indexes the name table, so a value out of range is drawn to the nearest
    // existing gas.
    const int inert = std::clamp<int>(GasMixtureTable.InertComponent, 0, GasComponentCount - 1);
    texts.push_back(Pick({"gas considerato ", "considered gas ", "gaz considéré "}) +
                    GasMixtureTable.GasComponentNames[CurrentLanguage()][inert]);
    return texts;
}

std::vector<std::string> ConstantsChartLegend(int m) {
    std::vector<std::string> lines;
    // The two heading rows, short codes and then units, are asked for with compartment 0; the
    // value rows follow from the third entry on. The drawing code places the rows by this order.
    lines.push_back(FormatHalfTimeValue(m, 0, 5, 1, ModeShortCode) + "    " + FormatM0Value(m, 0, 5, 2, ModeShortCode) +
                    "    " + FormatDMValue(m, 0, 5, 3, ModeShortCode));
    lines.push_back(FormatHalfTimeValue(m, 0, 5, 1, ModeUnit) + "   " + FormatM0Value(m, 0, 5, 2, ModeUnit) + "   " +
                    FormatDMValue(m, 0, 5, 3, ModeUnit));
    const int compartments = Clamp(DecoMethodTable.CompartmentCount[m], CompartmentCapacity);
    for (int c = 0; c < compartments; ++c)
        lines.push_back(FormatHalfTimeValue(m, c, 5, 1, ModeValue) + " " + FormatM0Value(m, c, 5, 2, ModeValue) + " " +
                        FormatDMValue(m, c, 5, 3, ModeValue));
    return lines;
}

void DrawConstantsChart(vcl::TCanvas& canvas, int width, int height, const vcl::TPen& startPen) {
    const MethodConstantsResultsData& r = profile::State().MethodConstantsResults;
    const int m = r.ConstantsMethod;
    // An unusable method number leaves the canvas untouched, text included.
    if (m < 0 || m >= MethodCapacity)
        return;
    const int depths = Clamp(DecoMethodTable.NoDecoDepthCount[m], NoDecoRowCapacity);
    const int compartments = Clamp(DecoMethodTable.CompartmentCount[m], CompartmentCapacity);
    // The non-Haldanian flag picks the curve variant and the end-point variants v and 2 + v.
    const int v = DecoMethodTable.NonHaldanian[m] == 1 ? 1 : 0;
    // The bottom time of the first depth fills the width, unless a curve drawn across the depths (a computed or
    // reference no-decompression time) reaches further: then that one does, so that no curve leaves the window.
    float span = r.FirstDepthSteps;
    // Each time is capped at kSteps before it can widen the span. If the first depth has 45 steps
    // and the longest time at any depth is 60, the span becomes 60 and step 59 lies on the right
    // edge.
    for (int j = 0; j < depths; ++j)
        for (std::int32_t steps : {r.BottomSteps[j], r.ReferenceSteps[j], r.ComputedNoDecoSteps[j]})
            span = std::max(span, static_cast<float>(std::min<std::int32_t>(steps, kSteps)));
    const Scale scale{width, height, span};

    // With a clear brush the texts get no filled background and do not blot out what lies behind
    // them.
    canvas.Brush().SetStyle(vcl::bsClear);
    canvas.Font().SetName("Courier New");
    canvas.Font().SetSize(8);
    canvas.Pen().Assign(startPen);

    const std::vector<std::string> texts = ConstantsChartTexts(m);
    for (std::size_t i = 0; i < texts.size(); ++i)
        canvas.TextOut(0, 10 + 10 * static_cast<int>(i), texts[i]);
    const std::vector<std::string> legend = ConstantsChartLegend(m);
    // Entries 0 and 1 are the headings at 5 and 15; entry 2, the first compartment, stands at 30,
    // entry 3 at 40 and so on.
    for (std::size_t i = 0; i < legend.size(); ++i)
        canvas.TextOut(width - 130, i == 0 ? 5 : i == 1 ? 15 : 30 + 10 * (static_cast<int>(i) - 2), legend[i]);

    canvas.Pen().SetWidth(1);
    for (int j = 0; j < depths; ++j) {
        // The last step of the bottom time; a depth with no steps gives -1, so both its ambient
        // line and its tension curves stay empty.
        const int last = std::min(r.BottomSteps[j] - 1, kSteps - 1);
        Stroke(canvas, vcl::clBlue, 1, AmbientLine(scale, j, last));
        for (int c = 0; c < compartments; ++c) {
            std::vector<vcl::TPoint> points;
            for (int n = 0; n <= last; ++n)
                points.push_back({scale.X(static_cast<float>(n)), scale.Y(ConstantsCurveValue(v, j, m, c, n))});
            // The first compartment of a non-Haldanian method takes the colour of the ambient
            // line; the other curves are teal.
            Stroke(canvas, v == 1 && c == 0 ? vcl::clBlue : vcl::clTeal, 1, points);
        }
        // The strokes below join a depth to the one before it, which the first depth lacks.
        if (j == 0)
            continue;
        // The envelopes through the ends of the dives: the analytic values, then the iterative ones.
        for (int c = 0; c < compartments; ++c)
            for (int variant : {v, 2 + v}) {
                // The end points are stored as a step and a normalised value, so they pass through
                // the same scale as the curves.
                auto end = [&](int depth) {
                    return vcl::TPoint{scale.X(r.CurveEndX[variant][depth][m][c]),
                                       scale.Y(r.CurveEndY[variant][depth][m][c])};
                };
                Stroke(canvas, vcl::clBlack, 1, {end(j - 1), end(j)});
            }
    }

    for (int j = 0; j < depths; ++j) {
        // Draws the ambient line once more, now up to the computed time, which lengthens it
        // wherever that time exceeds the bottom time.
        Stroke(canvas, vcl::clBlue, 1, AmbientLine(scale, j, std::min(r.ComputedNoDecoSteps[j] - 1, kSteps - 1)));
        if (j == 0)
            continue;
        // The column uses the step count itself while the row reads the ambient value one step
        // earlier, the last step that belongs to the dive.
        auto point = [&](int depth, std::int32_t steps) {
            return vcl::TPoint{scale.X(static_cast<float>(steps)),
                               scale.Y(r.NormalisedAmbient[depth][StepIndex(steps - 1LL)])};
        };
        // The order sets what stays visible where curves meet: the wide white reference lies
        // lowest, the thin blue bottom time over it and the wide blue computed time on top.
        Stroke(canvas, vcl::clWhite, 3, {point(j - 1, r.ReferenceSteps[j - 1]), point(j, r.ReferenceSteps[j])});
        Stroke(canvas, vcl::clBlue, 1, {point(j - 1, r.BottomSteps[j - 1]), point(j, r.BottomSteps[j])});
        Stroke(canvas, vcl::clBlue, 3,
               {point(j - 1, r.ComputedNoDecoSteps[j - 1]), point(j, r.ComputedNoDecoSteps[j])});
        canvas.Pen().SetWidth(1);
    }

    canvas.TextOut(70, 90, FormatMeanNoDecoDeviationValue(m, 6, 2, ModeShortCode));
    canvas.TextOut(70, 100, FormatMeanNoDecoDeviationValue(m, 6, 2, ModeFull));
}

}  // namespace profile
