/*
 * Draws one profile sample of one method in three ways: compartment tensions as bars, tension
 * against ambient pressure, and gradient against ambient pressure. Each drawing function first
 * clamps method and sample to the table bounds, builds a geometry from the client size, and then
 * turns pressures and fractions into whole pixels. Small predicates such as LeadingAboveTolerated
 * are shared by the charts, so a compartment turns red in all of them on the same condition. The
 * only state that outlives a call is the PressurePaths the caller may hand to DrawPressureChart,
 * which lets a later sample extend the curves instead of redrawing them.
 */
#include "profile/windows/charts/SampleCharts.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "profile/computation/Immersione.h"
#include "profile/computation/MValueHelpers.h"
#include "profile/methods/DecoMethods.h"
#include "profile/report/DecoLabels.h"
#include "profile/report/LabelledValues.h"
#include "profile/report/ProfileLabels.h"
#include "profile/report/TableLabels.h"
#include "vcl/SaturatingCast.h"

namespace profile {

namespace {

// Height in pixels given to one row of text; labels at the bottom edge and above the lines are
// placed by it.
constexpr int kLineHeight = 12;
// Column texts need more than this many pixels per compartment.
constexpr float kTextColumnWidth = 35;

// An out-of-range method falls back to the nearest valid one, so the result can index the method
// tables directly.
int MethodIndex(int m) {
    return std::clamp(m, 0, ProfileMethods - 1);
}

// The table's count is capped at the size of the per-compartment arrays, so loops up to this value
// stay inside them. It can be 0, and the callers allow for that.
int Compartments(int m) {
    return std::clamp<int>(DecoMethodTable.CompartmentCount[static_cast<std::size_t>(MethodIndex(m))], 0,
                           ProfileCompartments);
}

int SampleIndex(int s) {
    return std::clamp(s, 0, ProfileSamples - 1);
}

// Chart coordinates are truncated to whole pixels, as the canvas takes them.
int Px(float v) {
    return vcl::SaturatedTrunc(v);
}

// Red takes precedence over the blue mark of the first compartment, so a marked compartment above
// its tolerated tension still shows red.
vcl::TColor CompartmentColor(const Immersione& doc, int m, int c, int s) {
    if (LeadingAboveTolerated(doc, m, c, s))
        return vcl::clRed;
    return c == 0 && FirstCompartmentMarked(m) ? vcl::clBlue : vcl::clTeal;
}

std::string LabelOf(const std::string& code, const std::string& unit) {
    return code + " " + unit;
}

// Exact comparison is intended: the same client size and full scale give the same floats again,
// and a difference in any field makes the kept pixels unusable.
bool SameGeometry(const PressureChartGeometry& a, const PressureChartGeometry& b) {
    return a.W == b.W && a.H == b.H && a.e == b.e && a.Pw == b.Pw && a.Ph == b.Ph && a.k == b.k && a.X0 == b.X0 &&
           a.Y0 == b.Y0 && a.FullScale == b.FullScale;
}

// Compares bit patterns, so a NaN equals an identical NaN and does not force the paths to be
// rebuilt on each pass. Both arrays must hold at least `count` values.
bool SameValues(const std::vector<float>& kept, const float* now, int count) {
    return std::memcmp(kept.data(), now, static_cast<std::size_t>(count) * sizeof(float)) == 0;
}

// Brings the kept paths of method m's n compartments up to sample s on a picture `picture`, taking them again
// from sample 0 when what they were taken from has changed. False when the picture does not start at the origin.
bool TakeInPressurePaths(PressurePaths& kept, const Immersione& doc, int m, int n, int s,
                         const PressureChartGeometry& g, const vcl::TRect& picture) {
    // Leaves `kept` untouched, so it stays usable for a later pass on a whole picture; the caller
    // draws the curves line by line instead.
    if (picture.Left != 0 || picture.Top != 0 || picture.IsEmpty())
        return false;
    // A path can be extended but not shortened. With 101 samples kept, asking for s = 100 reuses
    // everything and adds nothing, while s = 99 fails the test and starts again. The number of
    // paths is checked here because the next loop indexes one kept tension list per compartment.
    bool same = kept.Width == picture.Right && kept.Height == picture.Bottom && SameGeometry(kept.Geometry, g) &&
                static_cast<int>(kept.Paths.size()) == n && kept.Samples <= s + 1 &&
                SameValues(kept.Ambient, doc.SampleAmbientPressure, kept.Samples);
    // The method itself is not kept: a change of method shows as another compartment count or
    // other tensions. Testing `same` first keeps the loop away from lists that may be too short.
    for (int c = 0; same && c < n; ++c)
        same = SameValues(kept.Tension[static_cast<std::size_t>(c)], doc.TensionScaleFraction[m][c], kept.Samples);
    // Everything the paths depend on is replaced together. Leaving out one field would make the
    // next comparison fail again, or accept pixels taken from old data.
    if (!same) {
        kept.Width = picture.Right;
        kept.Height = picture.Bottom;
        kept.Geometry = g;
        kept.Samples = 0;
        kept.Ambient.clear();
        kept.Tension.assign(static_cast<std::size_t>(n), {});
        kept.Paths.assign(static_cast<std::size_t>(n), {});
        for (vcl::TPixelPath& path : kept.Paths)
            path.Reset(kept.Width, kept.Height);
        kept.At.assign(static_cast<std::size_t>(n), {});
    }
    // Takes in only the samples not yet kept, and stores their raw values beside the pixels so
    // that the next call can tell whether the profile was edited under them.
    for (int i = kept.Samples; i <= s; ++i) {
        kept.Ambient.push_back(doc.SampleAmbientPressure[i]);
        const int x = Px(g.PressureX(doc.SampleAmbientPressure[i]));
        for (int c = 0; c < n; ++c) {
            const auto k = static_cast<std::size_t>(c);
            const float tension = doc.TensionScaleFraction[m][c][i];
            kept.Tension[k].push_back(tension);
            const vcl::TPoint to{x, Px(g.RatioY(tension))};
            // Along a bottom most samples fall on the pixel before: a line to where the pen stands covers nothing.
            if (i == 0)
                kept.Paths[k].MoveTo(to.X, to.Y);
            else if (!(to == kept.At[k]))
                kept.Paths[k].LineTo(to.X, to.Y);
            kept.At[k] = to;
        }
    }
    // A count, not an index: after sample 0 alone it is 1, which is also the next sample to take
    // in.
    kept.Samples = s + 1;
    return true;
}

}  // namespace

int ChartLevelCount(int m) {
    return DecoMethodTable.MaxStopCount[static_cast<std::size_t>(MethodIndex(m))];
}

// One less than the method's level count, limited to the room in the arrays. A method with one
// level therefore has 0 stored levels, and users of this value must not take it minus one as an
// index unchecked.
int ToleratedLevelsStored(int m) {
    return std::clamp(ChartLevelCount(m) - 1, 0, ToleratedLevels);
}

// Only the listed methods get the M0 line in the tension chart; an unknown method number hides it.
bool MValueLineHidden(int m) {
    switch (m) {
        case 0:
        case 1:
        case 2:
        case 10:
        case 11:
        case 12:
            return false;
        default:
            return true;
    }
}

bool FirstCompartmentMarked(int m) {
    return m == 10 || m == 11 || m == 12;
}

// Dividing by one more than the compartment count leaves a spare column width and avoids a
// division by zero for a method without compartments. A height of 300 gives e = 30, P = 240 and Yb
// = 270; a box of 340 with 16 compartments gives dx = 20.
TensionChartGeometry MakeTensionChartGeometry(int clientWidth, int clientHeight, int boxWidth, int compartments) {
    TensionChartGeometry g;
    g.W = static_cast<float>(clientWidth);
    g.H = static_cast<float>(clientHeight);
    g.e = 0.1f * g.H;
    g.P = g.H - 2 * g.e;
    g.Yb = g.H - g.e;
    g.dx = static_cast<float>(boxWidth) / static_cast<float>(compartments + 1);
    return g;
}

// The margin is a tenth of the mean of both sides and is the same on all four. A client area of
// 600 x 400 gives e = 50, Pw = 500 and Ph = 300; with a full scale of 10, k is 50 pixels per
// pressure unit.
PressureChartGeometry MakePressureChartGeometry(int clientWidth, int clientHeight, float fullScale) {
    PressureChartGeometry g;
    g.W = static_cast<float>(clientWidth);
    g.H = static_cast<float>(clientHeight);
    g.e = (g.W + g.H) * 0.5f * 0.1f;
    g.Pw = g.W - 2 * g.e;
    g.Ph = g.H - 2 * g.e;
    g.FullScale = fullScale;
    // A profile without a pressure sensor range has no scale: everything stands on the axes.
    g.k = fullScale > 0 ? g.Pw / fullScale : 0;
    g.X0 = g.e;
    g.Y0 = g.H - g.e;
    return g;
}

// Starts on the vertical axis at intercept a and ends at the top or the right edge of the plot,
// whichever comes first. With Ph = 300, Pw = 500, full scale 10, a = 1 and b = 0.8, y0 is 30 and w
// is 270 * 0.8 = 216, so the line reaches the top. With b = 2, 540 is cut to 500 and the line ends
// 280 pixels above the axis. b must not be 0, since it divides.
ChartSegment MValueLineSegment(const PressureChartGeometry& g, float a, float b) {
    const float y0 = g.FullScale > 0 ? g.Ph * a / g.FullScale : 0;
    // b is infinite for a gas without inert part: the line lies flat along the axis.
    const float w = std::min((g.Ph - y0) * b, g.Pw);
    return {g.X0, g.Y0 - y0, g.X0 + w, g.Y0 - (y0 + w / b)};
}

// Moves a label left until it fits: x = 580 with a 50 pixel text in a width of 600 becomes 550. A
// text wider than the client area starts at 0, so its beginning stays visible.
int LabelLeftWithin(int x, int textWidth, int clientWidth) {
    return std::max(0, std::min(x, clientWidth - textWidth));
}

// May be zero or less for a profile without a sensor range, so it must be tested before dividing
// by it.
float FullScalePressure(const Immersione& doc) {
    return doc.Record.SensorMaxValue[1];
}

// Ratios count down from the top of the scale: 1 is no pressure and 0 is full scale. An inert
// fraction of 0.79 at ambient 4 with full scale 10 gives 1 - 0.316 = 0.684. Without a scale the
// result is 1, the value for zero pressure.
float SampleInertPressureRatio(const Immersione& doc, int s) {
    const float full = FullScalePressure(doc);
    if (!(full > 0))
        return 1;
    s = SampleIndex(s);
    return 1 - doc.NitrogenFraction(s) * doc.SampleAmbientPressure[s] / full;
}

int SampleCeilingLevel(const Immersione& doc, int m, int s) {
    return doc.MethodDeepestStop[MethodIndex(m)][SampleIndex(s)];
}

// At least one line is shown even without a ceiling. With a ceiling the lines go up to that level,
// but not past the method's levels or the stored ones.
int ToleratedLinesShown(int m, int ceiling) {
    return std::max(1, std::min({ceiling, ChartLevelCount(m) - 1, ToleratedLevels}));
}

// Ceilings count from 1 and stored levels from 0, so ceiling 3 reads index 2. Ceiling 0 reads the
// first level, and a ceiling beyond the stored levels reads the last one.
int ToleratedLevelIndex(int m, int ceiling) {
    return std::clamp(ceiling - 1, 0, std::max(ToleratedLevelsStored(m) - 1, 0));
}

// True for at most one compartment per method and sample, the leading one, and only while there is
// a ceiling. The comparison uses the tensions themselves, not their scale fractions.
bool LeadingAboveTolerated(const Immersione& doc, int m, int c, int s) {
    m = MethodIndex(m);
    s = SampleIndex(s);
    const int ceiling = doc.MethodDeepestStop[m][s];
    // The range of c is tested here because, unlike m and s, it is not clamped before it indexes
    // the tension arrays below.
    if (c < 0 || c >= ProfileCompartments || doc.MethodLeadingCompartment[m][s] != c || ceiling < 1)
        return false;
    return doc.CompartmentTension[m][c][s] > doc.ToleratedTensionByLevel[m][c][ToleratedLevelIndex(m, ceiling)];
}

// Returns the strokes from the axis upwards; each begins where the one before ended, so the order
// must be kept. For a leading compartment with tension 0.5, tolerated 0.6 and inert 0.7, the bar
// is teal to 0.7, fuchsia to 0.6 and red to 0.5. The caller must pass a valid c.
std::vector<BarStroke> TensionBarStrokes(const Immersione& doc, int m, int c, int s, const TensionChartGeometry& g) {
    m = MethodIndex(m);
    s = SampleIndex(s);
    std::vector<BarStroke> strokes;
    vcl::TColor color = c == 0 && FirstCompartmentMarked(m) ? vcl::clBlue : vcl::clTeal;
    const float tension = doc.TensionScaleFraction[m][c][s];
    const float inert = SampleInertPressureRatio(doc, s);
    // A smaller ratio is a higher pressure, so this holds when the tension exceeds the inert
    // partial pressure; the part above that pressure turns fuchsia.
    if (tension < inert) {
        strokes.push_back({color, g.RatioY(inert)});
        color = vcl::clFuchsia;
    }
    // If the tolerated level lies below the inert line, this stroke runs back down, and the red
    // one then covers the overlap.
    if (LeadingAboveTolerated(doc, m, c, s)) {
        const int level = ToleratedLevelIndex(m, doc.MethodDeepestStop[m][s]);
        strokes.push_back({color, g.RatioY(doc.ToleratedLevelScaleFraction[m][c][level])});
        color = vcl::clRed;
    }
    strokes.push_back({color, g.RatioY(tension)});
    return strokes;
}

// Uses the caller's pen. Zero, negative and NaN values of b draw nothing, which also protects the
// division in MValueLineSegment.
void DrawMValueLine(vcl::TCanvas& canvas, const PressureChartGeometry& g, float a, float b) {
    if (!(b > 0))
        return;
    const ChartSegment line = MValueLineSegment(g, a, b);
    canvas.MoveTo(Px(line.X1), Px(line.Y1));
    canvas.LineTo(Px(line.X2), Px(line.Y2));
}

// Paints from back to front: box, axis, limit lines, inert line, bars, then texts. Changing the
// order would let the box or the lines hide what belongs over them. The pen width is put back at
// the end, but the pen and brush colours are not.
void DrawTensionChart(const Immersione& doc, int m, int s, vcl::TCanvas& canvas, int clientWidth, int clientHeight,
                      int boxWidth) {
    m = MethodIndex(m);
    s = SampleIndex(s);
    const int n = Compartments(m);
    const TensionChartGeometry g = MakeTensionChartGeometry(clientWidth, clientHeight, boxWidth, n);
    vcl::TPen& pen = canvas.Pen();
    const int keptWidth = pen.Width();
    // Pen and brush share one colour, so the box shows no outline.
    pen.SetColor(vcl::clSilver);
    canvas.Brush().SetColor(vcl::clSilver);
    canvas.Rectangle(0, 0, boxWidth, clientHeight);

    pen.SetWidth(1);
    pen.SetColor(vcl::clBlack);
    canvas.MoveTo(0, Px(g.Yb));
    canvas.LineTo(Px(g.W), Px(g.Yb));

    // Joins one point per compartment, with the height taken from the function passed in. A method
    // with a single compartment only moves the pen and shows no line.
    auto polyline = [&](auto ratioOf) {
        if (n < 1)
            return;
        canvas.MoveTo(Px(g.ColumnX(0)), Px(g.RatioY(ratioOf(0))));
        for (int c = 1; c < n; ++c)
            canvas.LineTo(Px(g.ColumnX(c)), Px(g.RatioY(ratioOf(c))));
    };
    pen.SetColor(vcl::clPurple);
    const int lines = ToleratedLinesShown(m, doc.MethodDeepestStop[m][s]);
    for (int level = 0; level < lines; ++level)
        polyline([&](int c) { return doc.ToleratedLevelScaleFraction[m][c][level]; });
    if (!MValueLineHidden(m)) {
        pen.SetColor(vcl::clTeal);
        polyline([&](int c) { return doc.M0ScaleFraction[m][c]; });
    }

    // Kept in a variable because the text for this line is placed from it further down.
    const float inertY = g.RatioY(SampleInertPressureRatio(doc, s));
    pen.SetWidth(2);
    pen.SetColor(vcl::clBlue);
    canvas.MoveTo(0, Px(inertY));
    canvas.LineTo(boxWidth, Px(inertY));

    // The pen is moved to the axis once per bar; the strokes then follow on from each other
    // without another move.
    pen.SetWidth(4);
    for (int c = 0; c < n; ++c) {
        const int x = Px(g.ColumnX(c));
        canvas.MoveTo(x, Px(g.Yb));
        for (const BarStroke& stroke : TensionBarStrokes(doc, m, c, s, g)) {
            pen.SetColor(stroke.Color);
            canvas.LineTo(x, Px(stroke.ToY));
        }
    }

    // With 16 compartments the box must be wider than 595 pixels, since 595 / 17 is exactly 35 and
    // does not pass. Narrower charts show no text at all.
    if (g.dx > kTextColumnWidth) {
        const int bottom = Px(g.H) - kLineHeight;
        const std::string labels[] = {
            LabelOf(FormatM0Value(m, 0, 4, 2, ModeShortCode), FormatM0Value(m, 0, 4, 2, ModeUnit)),
            LabelOf(FormatDMValue(m, 0, 5, 3, ModeShortCode), FormatDMValue(m, 0, 5, 3, ModeUnit)),
            LabelOf(FormatInterceptAValue(m, 0, 4, 2, ModeShortCode), FormatInterceptAValue(m, 0, 4, 2, ModeUnit)),
            LabelOf(FormatTensionValue(doc, m, 0, s, 4, 2, ModeShortCode),
                    FormatTensionValue(doc, m, 0, s, 4, 2, ModeUnit))};
        const int rows[] = {0, kLineHeight, 2 * kLineHeight, bottom};
        int end = 0;  // where the texts drawn so far end, across the rows
        for (int r = 0; r < 4; ++r) {
            canvas.TextOut(0, rows[r], labels[r]);
            end = std::max(end, canvas.TextWidth(labels[r]));
        }
        // Stands beside the inert line rather than in one of the four rows, so its width does not
        // count in `end`.
        canvas.TextOut(-1, Px(inertY) - kLineHeight,
                       FormatInertPartialPressureValue(doc, s, 4, 2, ModeShortCode) + " " +
                           FormatInertPartialPressureValue(doc, s, 4, 2, ModeValueUnit));
        // Each column's values stand over its bar, or further right where a wider label or value before them
        // would otherwise run into them.
        constexpr int kTextGap = 4;
        for (int c = 0; c < n; ++c) {
            const std::string values[] = {FormatM0Value(m, c, 4, 2, ModeValue), FormatDMValue(m, c, 5, 3, ModeValue),
                                          FormatInterceptAValue(m, c, 4, 2, ModeValue),
                                          FormatTensionValue(doc, m, c, s, 4, 2, ModeValue)};
            // x is fixed before the four rows are drawn, so the values of a compartment stay
            // aligned while `end` grows. If the labels end at 60 and the column asks for 43, the
            // values start at 64, and later columns are pushed on in the same way if needed.
            const int x = std::max(Px(g.ColumnX(c) + 8), end + kTextGap);
            for (int r = 0; r < 4; ++r) {
                canvas.TextOut(x, rows[r], values[r]);
                end = std::max(end, x + canvas.TextWidth(values[r]));
            }
        }
    }
    pen.SetWidth(keptWidth);
}

// Plots each compartment's tension upwards against ambient pressure to the right, from sample 0 to
// s, over whatever the canvas already shows. `kept` may be null; it only changes how the curves
// get onto the canvas.
void DrawPressureChart(const Immersione& doc, int m, int s, vcl::TCanvas& canvas, int clientWidth, int clientHeight,
                       PressurePaths* kept) {
    m = MethodIndex(m);
    s = SampleIndex(s);
    const int n = Compartments(m);
    const PressureChartGeometry g = MakePressureChartGeometry(clientWidth, clientHeight, FullScalePressure(doc));
    vcl::TPen& pen = canvas.Pen();
    // A clear brush lets the texts stand over lines without wiping out a box behind them. The
    // caller's style is put back at the end.
    const vcl::TBrushStyle keptStyle = canvas.Brush().Style();
    canvas.Brush().SetStyle(vcl::bsClear);
    const int H = Px(g.H);
    const int X0 = Px(g.X0), Y0 = Px(g.Y0), e = Px(g.e);
    const std::string pambCode = FormatPambValue(doc, s, 4, 2, ModeShortCode);
    const std::string tensionCode = FormatTensionValue(doc, m, 0, s, 4, 2, ModeShortCode);
    // Both axes carry the chosen pressure unit, so that the partial pressure, always in bar, reads apart from them.
    const std::string pambAxis = LabelOf(pambCode, FormatPambValue(doc, s, 4, 2, ModeUnit));

    pen.SetWidth(1);
    pen.SetColor(vcl::clBlack);
    canvas.MoveTo(0, Y0);
    canvas.LineTo(Px(g.W - g.e), Y0);
    canvas.TextOut(LabelLeftWithin(Px(g.X0 + g.Pw - 4), canvas.TextWidth(pambAxis), clientWidth), H - kLineHeight + 1,
                   pambAxis);
    canvas.MoveTo(X0, H);
    canvas.LineTo(X0, e);
    canvas.TextOut(0, 0, LabelOf(tensionCode, FormatTensionValue(doc, m, 0, s, 4, 2, ModeUnit)));

    pen.SetColor(vcl::clAqua);
    DrawMValueLine(canvas, g, 0, 1);
    const std::string lineLabel = tensionCode + "=" + pambCode;
    canvas.TextOut(LabelLeftWithin(Px(g.X0 + g.Pw - 12), canvas.TextWidth(lineLabel), clientWidth), 16, lineLabel);
    const int xAtm = Px(g.PressureX(doc.SiteAtmosphericPressure));
    canvas.MoveTo(xAtm, H);
    canvas.LineTo(xAtm, e);
    canvas.TextOut(xAtm + 1, H - kLineHeight + 1, FormatPatmValue(doc, 4, 2, ModeShortCode));
    const int xAmb = Px(g.PressureX(doc.SampleAmbientPressure[s]));
    canvas.MoveTo(xAmb, Y0);
    canvas.LineTo(xAmb, e);
    const std::string pambValue = FormatPambValue(doc, s, 4, 2, ModeValueUnit);
    canvas.TextOut(LabelLeftWithin(xAmb + 1, canvas.TextWidth(pambValue), clientWidth), Y0 + 1, pambValue);

    for (int c = 0; c < n; ++c) {
        // The same test colours the compartment's curve further down, so a red limit line and a
        // red curve belong to the same compartment.
        pen.SetColor(LeadingAboveTolerated(doc, m, c, s) ? vcl::clRed : vcl::clPurple);
        DrawMValueLine(canvas, g, MValueInterceptA(m, c), MValueSlopeB(m, c));
    }
    // Needs a first compartment to read the intercept from and a scale to divide by.
    if (n > 0 && g.FullScale > 0)
        canvas.TextOut(X0 - 6, Px(g.Y0 - g.Ph * MValueInterceptA(m, 0) / g.FullScale) - 1,
                       FormatInterceptAValue(m, 0, 4, 2, ModeShortCode));

    const float inert = doc.NitrogenFraction(s);
    pen.SetColor(vcl::clBlue);
    // The value handed over is the inverse of the inert fraction: 0.79 gives about 1.27. A gas
    // without inert part gives 0, for which DrawMValueLine draws nothing.
    DrawMValueLine(canvas, g, 0, inert > 0 ? 1 / inert : 0);
    pen.SetWidth(2);
    const int xInert = Px(g.PressureX(inert * doc.SampleAmbientPressure[s]));
    canvas.MoveTo(xInert, Y0);
    canvas.LineTo(xInert, e);
    pen.SetWidth(1);
    canvas.TextOut(xInert - 5, e - kLineHeight - 1,
                   FormatInertPartialPressureValue(doc, s, 4, 2, ModeShortCode) + " " +
                       FormatInertPartialPressureValue(doc, s, 4, 2, ModeValueUnit));

    // Sample 0 alone is a single point, so there is no curve yet.
    if (s >= 1) {
        const bool taken = kept && TakeInPressurePaths(*kept, doc, m, n, s, g, canvas.ClipRect());
        for (int c = 0; c < n; ++c) {
            pen.SetColor(CompartmentColor(doc, m, c, s));
            // The colour is chosen on each pass and is not among the values the kept paths are
            // checked against, so a compartment that turns red can reuse its path. When the canvas
            // does not accept the path, the curve is drawn from the samples below.
            if (taken && canvas.LayPixelPath(kept->Paths[static_cast<std::size_t>(c)]))
                continue;
            vcl::TPoint at{Px(g.PressureX(doc.SampleAmbientPressure[0])),
                           Px(g.RatioY(doc.TensionScaleFraction[m][c][0]))};
            canvas.MoveTo(at.X, at.Y);
            for (int i = 1; i <= s; ++i) {
                const vcl::TPoint to{Px(g.PressureX(doc.SampleAmbientPressure[i])),
                                     Px(g.RatioY(doc.TensionScaleFraction[m][c][i]))};
                // Along a bottom most samples fall on the pixel before: a line to where the pen stands draws nothing.
                if (to.X == at.X && to.Y == at.Y)
                    continue;
                canvas.LineTo(to.X, to.Y);
                at = to;
            }
        }
    }
    canvas.Brush().SetStyle(keptStyle);
}

// Applies the same condition as DrawGradientPathChart, so it tells beforehand whether that chart
// would contain any curve. The two conditions must be changed together. At sample 0 the answer is
// false.
bool GradientChartHasSegment(const Immersione& doc, int m, int s) {
    m = MethodIndex(m);
    s = SampleIndex(s);
    for (int c = 0; c < Compartments(m); ++c)
        for (int i = 1; i <= s; ++i)
            if (doc.CompartmentGradientPercent[m][c][i - 1] >= 0 && doc.CompartmentGradientPercent[m][c][i] > 0)
                return true;
    return false;
}

// Shares the pressure chart's geometry and horizontal axis, but plots each compartment's gradient
// upwards, between the black 0.0 line and the red 1.0 line.
void DrawGradientPathChart(const Immersione& doc, int m, int s, vcl::TCanvas& canvas, int clientWidth,
                           int clientHeight) {
    m = MethodIndex(m);
    s = SampleIndex(s);
    const int n = Compartments(m);
    const PressureChartGeometry g = MakePressureChartGeometry(clientWidth, clientHeight, FullScalePressure(doc));
    vcl::TPen& pen = canvas.Pen();
    const vcl::TBrushStyle keptStyle = canvas.Brush().Style();
    canvas.Brush().SetStyle(vcl::bsClear);
    const int H = Px(g.H);
    const int X0 = Px(g.X0), Y0 = Px(g.Y0), e = Px(g.e);

    pen.SetWidth(1);
    canvas.TextOut(0, e - kLineHeight - 1, "  1.0");
    canvas.TextOut(0, Y0 + 1, "  0.0");
    pen.SetColor(vcl::clRed);
    canvas.MoveTo(0, e);
    canvas.LineTo(Px(g.W - g.e), e);

    pen.SetColor(vcl::clBlack);
    canvas.MoveTo(0, Y0);
    canvas.LineTo(Px(g.W - g.e), Y0);
    const std::string pambCode = FormatPambValue(doc, s, 4, 2, ModeShortCode);
    canvas.TextOut(LabelLeftWithin(Px(g.X0 + g.Pw - 4), canvas.TextWidth(pambCode), clientWidth), H - kLineHeight + 1,
                   pambCode);
    canvas.MoveTo(X0, H);
    canvas.LineTo(X0, e);

    pen.SetColor(vcl::clAqua);
    const int xAtm = Px(g.PressureX(doc.SiteAtmosphericPressure));
    canvas.MoveTo(xAtm, H);
    canvas.LineTo(xAtm, e);
    canvas.TextOut(xAtm + 1, H - kLineHeight + 1, FormatPatmValue(doc, 4, 2, ModeShortCode));
    const int xAmb = Px(g.PressureX(doc.SampleAmbientPressure[s]));
    canvas.MoveTo(xAmb, Y0);
    canvas.LineTo(xAmb, e);
    const std::string pambValue = FormatPambValue(doc, s, 4, 2, ModeValueUnit);
    canvas.TextOut(LabelLeftWithin(xAmb + 1, canvas.TextWidth(pambValue), clientWidth), Y0 + 1, pambValue);
    pen.SetColor(vcl::clBlue);
    pen.SetWidth(2);
    const int xInert = Px(g.PressureX(doc.NitrogenFraction(s) * doc.SampleAmbientPressure[s]));
    canvas.MoveTo(xInert, Y0);
    canvas.LineTo(xInert, e);
    pen.SetWidth(1);
    canvas.TextOut(xInert - 5, e - kLineHeight - 1,
                   FormatInertPartialPressureValue(doc, s, 4, 2, ModeShortCode) + " " +
                       FormatInertPartialPressureValue(doc, s, 4, 2, ModeValueUnit));

    for (int c = 0; c < n; ++c) {
        const vcl::TColor color = CompartmentColor(doc, m, c, s);
        pen.SetColor(color);
        const float* gradient = doc.CompartmentGradientPercent[m][c];
        for (int i = 1; i <= s; ++i) {
            // A negative gradient interrupts the curve, and a segment must end above zero. The
            // values 0, 12, 30, -5, 8, 20 give the segments 0 to 12, 12 to 30 and 8 to 20. Because
            // of such gaps each segment moves the pen to its own start.
            if (!(gradient[i - 1] >= 0 && gradient[i] > 0))
                continue;
            canvas.MoveTo(Px(g.PressureX(doc.SampleAmbientPressure[i - 1])), Px(g.GradientY(gradient[i - 1])));
            canvas.LineTo(Px(g.PressureX(doc.SampleAmbientPressure[i])), Px(g.GradientY(gradient[i])));
        }
        const float now = gradient[s];
        if (now > 0) {
            // Puts the current gradients as upright bars in the left margin, using 0.9 of its
            // width so that the last one stays clear of the axis. With e = 50 and n = 16 the bars
            // are about 2.8 pixels apart and the last stands at 45.
            const int x = Px(static_cast<float>(c + 1) * 0.9f * g.e / static_cast<float>(n));
            canvas.MoveTo(x, Y0);
            canvas.LineTo(x, Px(g.GradientY(now)));
        }
        // Red is given to the leading compartment only, so these texts are written at most once
        // and the number shown is that of compartment c. From 100 upwards no text is written.
        if (color == vcl::clRed && now > 0 && now < 100) {
            canvas.TextOut(e, H - kLineHeight, " cpt " + FormatLeadingCompartmentValue(doc, m, s, 2, 0, ModeValue));
            canvas.TextOut(e, Px(g.GradientY(now)), FormatGradientFactorValue(doc, m, c, s, 6, 3, ModeValue));
        }
    }
    canvas.Brush().SetStyle(keptStyle);
}

}  // namespace profile
