/*
 * Draws the profile window's two pictures, the depth profile and the compartment tensions, on
 * whatever canvas the target names. PaintProfileWindow collects the window's size and colour into
 * a target; DrawProfileChart then updates the window state, prepares the font and geometry, and
 * picks the pass by the target's Tag. A pass for a growing profile adds the latest segment, while
 * FullRedraw makes it start again from the first one. The passes share ChartState and WindowState,
 * and FirstSampleOfPass uses up the FullRedraw flag, so code that depends on that flag must read
 * it earlier.
 */
#include "profile/windows/charts/ProfileChart.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "common/Language.h"
#include "common/NumberTexts.h"
#include "common/PressureUnits.h"
#include "common/SharedState.h"
#include "common/Units.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/MValueHelpers.h"
#include "profile/computation/MethodLimits.h"
#include "profile/methods/DecoMethods.h"
#include "profile/report/DecoLabels.h"
#include "profile/report/HeliumNotice.h"
#include "profile/report/LabelledValues.h"
#include "profile/report/ProfileLabels.h"
#include "profile/windows/charts/GraficForm1.h"
#include "vcl/FileUtils.h"
#include "vcl/Forms.h"
#include "vcl/GlobalState.h"
#include "vcl/SaturatingCast.h"

using namespace common;

namespace profile {

namespace {

constexpr float kDepthStep = 3.0f;   // metres between depth lines
constexpr float kStopSlack = 0.03f;  // kg/cm² a diver may be above the deepest stop
constexpr const char* kApneaDiveFormFile = "DiveFormApneaIT.pdf";

// The comma expression registers the reset while the file's statics are being initialised and
// yields true. The lambda touches ChartState when the resets run, not at registration.
const bool kResetRegistered = (vcl::RegisterReset([] { ChartState() = ProfileChartState{}; }), true);

// Coordinates may come from extreme or infinite values, and a plain cast of a double outside the
// range of int is undefined in C++.
int Trunc(double v) {
    return vcl::SaturatedTrunc(v);
}

// Brings any method number into the range of the per-method arrays: -1 becomes 0, and a number
// past the end becomes the last slot.
int MethodOf(int m) {
    return std::clamp(m, 0, MethodCapacity - 1);
}

// Looks at the algorithm stored in the dive's record, not at the method being drawn, so choosing
// another method does not change the answer. When it is true, the pressure and ventilation curves,
// their labels and the no-stop curves are left out.
bool InitialTensionsFlag(const Immersione& doc) {
    return doc.InitialTensionsPresent[MethodOf(doc.Record.Number_of_used_decompression_algorithm)] != 0;
}

void UsePen(vcl::TCanvas& canvas, int k) {
    const ChartPenLook look = ProfileChartPen(k);
    canvas.Pen().SetColor(look.Color);
    canvas.Pen().SetWidth(look.Width);
}

void Line(vcl::TCanvas& canvas, int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

// The pass's numbers, fixed at its start.
struct Pass {
    // The document and the canvas are held by reference, so a Pass must not outlive the call that
    // made it.
    Immersione& doc;
    vcl::TCanvas& canvas;
    ChartGeometry g;
    int n = 0;
    float interval = 0;
    // Height of a text row in the chart's font. DrawProfileChart fills it in after building the
    // Pass; rows of text are placed at multiples of it, and DrawChartNotice divides by it.
    int L = 0;
    int width = 0;  // the client's: the labels of the right edge end there

    int X(double sample) const { return Trunc(sample * g.XStep); }
    // Fractions run downwards, 0 at the top and 1 at the plot's bottom: with a PlotHeight of 200,
    // 0.25 gives row 50.
    int Y(double value) const { return Trunc(g.PlotHeight * value); }
    // The band starts where the plot ends: with a PlotHeight of 200 and a BandHeight of 40, 0.5
    // gives row 220.
    int BandY(double value) const { return Trunc(g.BandHeight * value + g.PlotHeight); }
};

// A time label ending past `labelsRight` is left out: the depth labels of the right edge stand there.
void DrawTimeGrid(Pass& p, bool labelsBelowPlot, int labelsRight = std::numeric_limits<int>::max()) {
    ProfileChartState& st = ChartState();
    const int step = TimeGridStep(p.n, p.interval);
    // A step of 10 minutes with samples 20 seconds apart is 10 * 60 / 20 = 30 samples.
    const double samplesPerStep = step * 60.0 / p.interval;
    const int top = p.Y(p.doc.SamplePressureFraction[0]);
    // To the axis's last minute, past the dive's end: the axis covers the whole dive.
    int shownEnd = std::numeric_limits<int>::min();
    for (const int minutes : TimeGridMinutes(p.n, p.interval)) {
        const double x = minutes * 60.0 / p.interval;
        st.LabelText = std::to_string(minutes) + "'";
        const int width = p.canvas.TextWidth(st.LabelText);
        // A label that would run into the labels of the right edge ends at its line instead (the axis's last).
        int left = p.X(x);
        // With the line at 290, a label 18 wide and a limit of 300, the label would end at 308, so
        // it is moved to start at 272 and end at its line.
        if (left + width > labelsRight)
            left -= width;
        // A label is written when it is narrower than the step between lines, ends within the
        // limit and starts to the right of the last one written. Its grid line is drawn in either
        // case.
        if (width < p.g.XStep * samplesPerStep && left + width <= labelsRight && left > shownEnd) {
            p.canvas.TextOut(left, labelsBelowPlot ? Trunc(p.g.PlotHeight) : Trunc(p.g.PlotHeight - p.L), st.LabelText);
            shownEnd = left + width;
        }
        Line(p.canvas, p.X(x), top, p.X(x), Trunc(p.g.PlotHeight));
    }
}

void DrawNoDecoCurve(Pass& p, int m, const float* x, int pen) {
    const Immersione& doc = p.doc;
    const int rows = std::clamp(DecoMethodTable.NoDecoDepthCount[m], 0, NoDecoRowCapacity);
    const float surface = doc.SamplePressureFraction[0];
    UsePen(p.canvas, pen);
    // Point j (1-based) is row j − 1.
    for (int j = 1; j + 1 <= rows; ++j) {
        // Segment j joins row j - 1 to row j, so 5 rows give 4 segments. The test is written in
        // the negative so that a NaN is skipped along with a lower end at or below the plot's
        // bottom.
        double yEnd = surface + doc.NoDecoDepthPressure[m][j];
        if (!(yEnd < 1.0))
            continue;
        double x1 = x[j - 1], x2 = x[j], y1 = surface + doc.NoDecoDepthPressure[m][j - 1];
        // Cut at the axis's end: past it the depth labels' column begins.
        const double end = p.g.AxisSamples;
        // Interpolating with an infinite or NaN end would itself give NaN, so the cut is made
        // between finite ends.
        if (std::isfinite(x1) && std::isfinite(x2)) {
            if (x1 > end && x2 > end)
                continue;
            if (x1 > end) {
                // The start is moved along the segment to the axis's end. With end 100, x1 120, x2
                // 80, y1 0.4 and yEnd 0.6, y1 becomes 0.6 - 0.2 * 20 / 40 = 0.5. The divisor
                // cannot be zero, since x1 is past the end and x2 is not.
                y1 = yEnd + (y1 - yEnd) * (end - x2) / (x1 - x2);
                x1 = end;
            } else if (x2 > end) {
                yEnd = y1 + (yEnd - y1) * (end - x1) / (x2 - x1);
                x2 = end;
            }
        }
        Line(p.canvas, Trunc(p.g.XStep * x1), p.Y(y1), Trunc(p.g.XStep * x2), p.Y(yEnd));
    }
}

// Draws the piece from sample i - 1 to i, so i must be at least 1. The colour comes from
// ClassifySegment, and a redraw simply paints over the earlier piece. The two band curves for the
// same samples are drawn along with it, index 0 for pressure and index 3 for ventilation, as
// labelled in DrawProfilePass.
void DrawDepthSegment(Pass& p, int m, int i, bool redrawAfterAscent) {
    const Immersione& doc = p.doc;
    switch (ClassifySegment(doc, m, i, redrawAfterAscent)) {
        case SegmentClass::Normal:
            UsePen(p.canvas, 4);
            break;
        case SegmentClass::AscentTooFast:
            UsePen(p.canvas, 3);
            break;
        case SegmentClass::StopNotRespected:
            UsePen(p.canvas, 5);
            break;
        case SegmentClass::Lingering:
            UsePen(p.canvas, 6);
            break;
    }
    Line(p.canvas, p.X(i - 1), p.Y(doc.SamplePressureFraction[i - 1]), p.X(i), p.Y(doc.SamplePressureFraction[i]));
    if (InitialTensionsFlag(doc))
        return;
    UsePen(p.canvas, 9);
    Line(p.canvas, p.X(i - 1), p.BandY(doc.SampleSensorDeviation[0][i - 1]), p.X(i),
         p.BandY(doc.SampleSensorDeviation[0][i]));
    UsePen(p.canvas, 10);
    Line(p.canvas, p.X(i - 1), p.BandY(doc.SampleSensorDeviation[3][i - 1]), p.X(i),
         p.BandY(doc.SampleSensorDeviation[3][i]));
}

// The left edge of the depth labels whose line of text reaches into the time labels' row at the plot's bottom
// (the row the time grid writes in); no limit when none reaches it.
int DepthLabelsLeftInTimeRow(Pass& p) {
    const double yStep = kDepthStep * p.doc.PressurePerMetreRatio;
    const int timeRowTop = Trunc(p.g.PlotHeight - p.L);
    int left = std::numeric_limits<int>::max();
    float d = 0;
    for (double y = p.doc.SamplePressureFraction[0]; y < 1.0 && yStep > 0; y += yStep, d += kDepthStep) {
        // A label stands on its line and reaches one row up. With a plot height of 200 and rows of
        // 14, the time row starts at 186: the label of a line at 180 ends above it, while that of
        // a line at 190 covers 176 to 190 and counts.
        if (Trunc(p.g.PlotHeight * y) <= timeRowTop)
            continue;
        const std::string label = DepthLabel(d, shared::State().Language.LanguageIndex);
        left = std::min(left, p.width - p.canvas.TextWidth(label) - 2);
    }
    return left;
}

int FirstSampleOfPass(const Immersione& doc, bool isNew) {
    ProfileChartState& st = ChartState();
    int first = 1;
    if (isNew) {
        // The flag is used up here, so one request gives one full pass for a growing profile.
        // Without it the pass starts at its own last sample: a TracedSample of 50 gives 49, the
        // single segment from 48 to 49. A pass that is not for a new profile starts at 1 and
        // leaves the flag as it is.
        if (profile::WindowState().FullRedraw)
            profile::WindowState().FullRedraw = 0;
        else
            first = doc.TracedSample - 1;
    }
    // Never below 1, because drawing segment i reads sample i - 1.
    st.ChartFirstSample = std::max(first, 1);
    return st.ChartFirstSample;
}

// The last sample whose segment a pass draws, within the arrays.
int LastSampleOfPass(const Immersione& doc, int n) {
    return std::min(doc.TracedSample - 1, n - 1);
}

// A notice in red under the title and the ventilation line, from row `firstRow` on: wrapped at its blanks into the
// rows wholly above the surface line, the right edge's `labelColumn` kept free for the depth labels. Where it does
// not fit whole, its short form stands in its first row. Returns the rows it took (none when none is free).
int DrawChartNotice(Pass& p, const Text3& text, const Text3& shortText, int firstRow, double surfaceY,
                    int labelColumn) {
    const int width = p.width - labelColumn;
    const std::string notice = Pick(text);
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t at = 0; at <= notice.size();) {
        const std::size_t end = std::min(notice.find(' ', at), notice.size());
        const std::string word = notice.substr(at, end - at);
        // A line is broken only when it already holds something, so a word wider than the space
        // gets a line of its own; the width test further down then rejects the long form.
        if (!line.empty() && p.canvas.TextWidth(line + " " + word) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line += (line.empty() ? "" : " ") + word;
        }
        at = end + 1;
    }
    lines.push_back(line);
    // Whole rows above the surface line, less those already used: a surface at 70 with rows of 14
    // gives 5, and from row 2 on 3 remain.
    const int freeRows = static_cast<int>(std::max(0.0, std::floor(surfaceY / p.L) - firstRow));
    if (freeRows < 1)
        return 0;
    const auto rows = static_cast<std::size_t>(freeRows);
    const bool fits = lines.size() <= rows && std::all_of(lines.begin(), lines.end(), [&](const std::string& l) {
                          return p.canvas.TextWidth(l) <= width;
                      });
    if (!fits)
        lines = {Pick(shortText)};
    // The colour is put back afterwards, because later text is written on the same canvas.
    const vcl::TColor colour = p.canvas.Font().Color();
    p.canvas.Font().SetColor(vcl::clRed);
    for (std::size_t r = 0; r < lines.size(); ++r)
        p.canvas.TextOut(0, (static_cast<int>(r) + firstRow) * p.L, lines[r]);
    p.canvas.Font().SetColor(colour);
    return static_cast<int>(lines.size());
}

void DrawProfilePass(Pass& p, const ChartPassTarget& t) {
    ProfileChartState& st = ChartState();
    Immersione& doc = p.doc;
    const int m = MethodOf(profile::WindowState().CurrentMethod);
    const bool initialTensions = InitialTensionsFlag(doc);
    const double surface = doc.SamplePressureFraction[0];
    // Labels need a line spacing of more than 0.6 of a text row: with rows of 14, the 3 metre
    // lines must be more than 8.4 pixels apart. On a flatter chart the lines are drawn without
    // labels.
    const bool depthLabels = kDepthStep * doc.PressurePerMetreRatio * p.g.PlotHeight > 0.6 * p.L;
    bool titleShown = p.g.PlotHeight * surface > p.L;

    st.TitleLine = ChartTitleLine(doc, m, profile::WindowState().ComparisonTableName);
    if (titleShown) {
        p.canvas.TextOut(0, 0, st.TitleLine);
        // Beside the method's name, in red: some schedule drawn from could not be worked out whole.
        if (MethodLimitsReached(doc, m, LastSampleOfPass(doc, p.n))) {
            const vcl::TColor colour = p.canvas.Font().Color();
            p.canvas.Font().SetColor(vcl::clRed);
            p.canvas.TextOut(p.canvas.TextWidth(st.TitleLine + "  "), 0, Pick(BeyondMethodLimitsShortText()));
            p.canvas.Font().SetColor(colour);
        }
    }
    // From here on the flag stands for the second row, which needs the surface line at least two
    // rows down: 28 pixels with rows of 14, where the title alone needed more than 14.
    titleShown = titleShown && p.g.PlotHeight * surface >= 2.0 * p.L;

    // Must be worked out before FirstSampleOfPass, which clears FullRedraw; read afterwards, the
    // grid and the curves would be missing from a redraw that was asked for.
    const bool fullPass = profile::WindowState().FullRedraw || !t.IsNewProfile || doc.TracedSample < 1;
    if (fullPass) {
        UsePen(p.canvas, 1);
        const int right = p.X(p.g.AxisSamples);
        // A scale without height would never reach the bottom.
        const double yStep = kDepthStep * doc.PressurePerMetreRatio;
        std::optional<int> lastRow;
        for (double y = surface; y < 1.0 && yStep > 0; y += yStep) {
            // Many lines to a pixel row (a dive of hundreds of kilometres of water): the row is drawn once.
            if (p.Y(y) != lastRow)
                Line(p.canvas, 0, p.Y(y), right, p.Y(y));
            lastRow = p.Y(y);
        }
        if (depthLabels && !initialTensions) {
            st.LabelText = Pick({"Pressione", "Pressure", "Pression"});
            p.canvas.TextOut(0, Trunc(p.g.BandHeight * doc.SampleSensorDeviation[0][0] + p.g.PlotHeight - p.L),
                             st.LabelText);
            st.LabelText = Pick({"Ventilazione", "Ventilation", "Ventilation"});
            p.canvas.TextOut(0, p.BandY(doc.SampleSensorDeviation[3][0]), st.LabelText);
        }
        DrawTimeGrid(p, false, depthLabels ? DepthLabelsLeftInTimeRow(p) : std::numeric_limits<int>::max());
    }

    const int first = FirstSampleOfPass(doc, t.IsNewProfile);
    const int last = LastSampleOfPass(doc, p.n);
    if (fullPass) {
        UsePen(p.canvas, 10);
        for (int i = first; i <= last; ++i)
            if (doc.SampleComparisonPressure[i] != 0)
                Line(p.canvas, p.X(i - 1), p.Y(doc.SampleComparisonPressure[i - 1]), p.X(i),
                     p.Y(doc.SampleComparisonPressure[i]));
        const shared::SharedState& shared = shared::State();
        // This switches the curves off in the shared chart state, not just for this pass, so they
        // stay off until something sets the switch again.
        if (shared.DiagnosticMode && vcl::FileExists(shared.ProgramPaths.DocumentsFolder + "/" + kApneaDiveFormFile))
            st.NoDecoCurvesOn = false;
        if (st.NoDecoCurvesOn && !initialTensions) {
            if (DecoMethodTable.PublishedMValues[m] == 0)
                DrawNoDecoCurve(p, m, doc.NoDecoLimitSamples[m], 8);
            // Pen 7 is five pixels wide and pen 8 only one, so the table's curve goes down before
            // the computed one, which would disappear beneath it where the two coincide.
            DrawNoDecoCurve(p, m, doc.NoDecoTableSamples, 7);
            DrawNoDecoCurve(p, m, doc.NoDecoComputedSamples[m], 8);
        }
    }

    for (int i = first; i <= last; ++i) {
        // Judged first with the narrow fixed slack. If this sample starts an automatic ascent, the
        // loop below goes back to segment 1 even when the pass began later, because those segments
        // were painted by earlier passes.
        DrawDepthSegment(p, m, i, false);
        // From the start of an automatic ascent the earlier segments take the stop tolerance.
        if (doc.Record.Flags[i] == 'R')
            for (int j = 1; j < i; ++j)
                DrawDepthSegment(p, m, j, true);
    }
    st.ComparisonProfileRequest = false;

    // The depth labels go on last, on the window's colour, so that no curve or segment runs through them.
    int labelColumn = 0;  // the widest of them
    if (depthLabels) {
        const vcl::TColor brush = p.canvas.Brush().Color();
        const vcl::TBrushStyle style = p.canvas.Brush().Style();
        p.canvas.Brush().SetColor(t.WindowColor);
        p.canvas.Brush().SetStyle(vcl::bsSolid);
        const double yStep = kDepthStep * doc.PressurePerMetreRatio;
        float d = 0;
        for (double y = surface; y < 1.0 && yStep > 0; y += yStep, d += kDepthStep) {
            st.LabelText = DepthLabel(d, shared::State().Language.LanguageIndex);
            labelColumn = std::max(labelColumn, p.canvas.TextWidth(st.LabelText));
            // Aligned to the right edge and set one row above its line, so that the text stands on
            // the line; DepthLabelsLeftInTimeRow relies on this placing.
            p.canvas.TextOut(p.width - p.canvas.TextWidth(st.LabelText), Trunc(p.g.PlotHeight * y - p.L), st.LabelText);
        }
        p.canvas.Brush().SetColor(brush);
        p.canvas.Brush().SetStyle(style);
    }

    if (titleShown) {
        const vcl::TColor brush = p.canvas.Brush().Color();
        const vcl::TBrushStyle style = p.canvas.Brush().Style();
        p.canvas.Brush().SetColor(t.WindowColor);
        // A growing profile takes the values at TracedSample itself, other passes at the sample
        // before. The clamp keeps the index inside the arrays: with 50 samples and a TracedSample
        // of 50, a growing profile uses 49.
        const int k = std::clamp(t.IsNewProfile ? doc.TracedSample : doc.TracedSample - 1, 0, p.n - 1);
        p.canvas.TextOut(0, p.L,
                         FormatAverageVentilationValue(doc, k, 5, 2, ModeFull) + "-" +
                             FormatAverageTemperatureValue(doc, k, 5, 2, ModeFull));
        // Under the method's title: its stops and no-stop curves do not count the helium breathed, and where its
        // schedules could not be worked out whole the stops it draws from are incomplete.
        int row = 2;
        // The notice starts at row 2, so at least three rows must lie above the surface line. The
        // rows it takes are added to the count, which puts the next notice below it.
        if (p.g.PlotHeight * surface >= 3.0 * p.L && HeliumBreathed(doc, last))
            row += DrawChartNotice(p, HeliumNotCountedText(), HeliumNotCountedShortText(), row,
                                   p.g.PlotHeight * surface, labelColumn);
        // If the helium notice took two rows, row is now 4 and this one needs five rows above the
        // surface line, 70 pixels with rows of 14.
        if (p.g.PlotHeight * surface >= (row + 1.0) * p.L && MethodLimitsReached(doc, m, last))
            DrawChartNotice(p, MethodLimitsReachedReportText(), BeyondMethodLimitsShortText(), row,
                            p.g.PlotHeight * surface, labelColumn);
        p.canvas.Brush().SetColor(brush);
        p.canvas.Brush().SetStyle(style);
    }
}

void DrawTensionPass(Pass& p, const ChartPassTarget& t) {
    ProfileChartState& st = ChartState();
    Immersione& doc = p.doc;
    p.canvas.TextOut(0, 0,
                     Pick({"Tensioni nei compartimenti calcolate col ", "Tensions on compartments elabored with ",
                           "Tensions dans les tissus calculées avec "}) +
                         profile::WindowState().ShownMethodLabel);
    UsePen(p.canvas, 2);
    const int right = p.X(p.g.AxisSamples);
    const double vStep = static_cast<double>(shared::State().PressureUnit.InternalStep) * doc.PressureScaleRatio;
    double v = 0;
    float u = 0;
    // The scale climbs from the plot's bottom: with a PlotHeight of 200, v 0.25 gives row 150. It
    // stops before 0.84, leaving the top of the plot free of scale lines, and u advances beside v
    // to give the same level in the displayed unit. A step of zero or less draws no lines rather
    // than looping for ever.
    for (; v < 0.84 && vStep > 0; v += vStep, u += shared::State().PressureUnit.DisplayStep) {
        const int y = Trunc(p.g.PlotHeight * (1.0 - v));
        Line(p.canvas, 0, y, right, y);
        st.LabelText = FormatNumberValue(u, 4, 1, ModeValue, true) + shared::State().PressureUnit.CurrentUnitName;
        p.canvas.TextOut(p.width - p.canvas.TextWidth(st.LabelText), y - p.L, st.LabelText);
    }
    DrawTimeGrid(p, true);

    const int first = FirstSampleOfPass(doc, t.IsNewProfile);
    const int last = LastSampleOfPass(doc, p.n);
    const bool diagnostic = shared::State().DiagnosticMode;
    for (int i = first; i <= last; ++i) {
        p.canvas.Pen().SetWidth(t.Height < 180 ? 1 : 2);
        // Several methods may be switched on at once, and their curves are laid over one another.
        // TensionScaleFraction is passed to Y unchanged, so it counts from the top, unlike the
        // scale lines, which are turned over with 1 - v.
        for (int m = 0; m < MethodCapacity; ++m) {
            if (!profile::WindowState().MethodDrawn[m])
                continue;
            const int compartments = std::clamp<int>(DecoMethodTable.CompartmentCount[m], 0, CompartmentCapacity);
            for (int c = 0; c < compartments; ++c) {
                vcl::TColor colour = vcl::clTeal;
                // The first compartment of a method marked NonHaldanian stands out from the teal
                // ones, red in diagnostic mode and blue otherwise.
                if (c == 0 && DecoMethodTable.NonHaldanian[m] == 1)
                    colour = diagnostic ? vcl::RGB(255, 0, 0) : vcl::RGB(0, 0, 255);
                p.canvas.Pen().SetColor(colour);
                Line(p.canvas, p.X(i - 1), p.Y(doc.TensionScaleFraction[m][c][i - 1]), p.X(i),
                     p.Y(doc.TensionScaleFraction[m][c][i]));
            }
        }
        // Drawn after the compartments of the same step, so this curve lies on top of them there.
        p.canvas.Pen().SetColor(vcl::RGB(0, 0, 255));
        Line(p.canvas, p.X(i - 1), p.Y(doc.SampleSensorDeviation[1][i - 1]), p.X(i),
             p.Y(doc.SampleSensorDeviation[1][i]));
    }
}

}  // namespace

// The state is built on first use, so it can be asked for whatever the order in which the
// program's statics are initialised.
ProfileChartState& ChartState() {
    (void)kResetRegistered;
    static ProfileChartState state;
    return state;
}

// The tests run in order and a later one replaces an earlier result, so a broken stop hides an
// ascent that was also too fast. Sample i - 1 is read as well, so i must be at least 1.
SegmentClass ClassifySegment(const Immersione& doc, int m, int i, bool redrawAfterAscent) {
    const ProfileChartState& st = ChartState();
    m = MethodOf(m);
    SegmentClass result = SegmentClass::Normal;
    // Ascents have negative speeds. With a tolerance of 1 and an allowed rate of 10, a speed of
    // -15 gives -14 < -10 and is too fast, while -10.5 gives -9.5 and passes.
    if (doc.SampleVerticalSpeed[i] + st.SpeedTolerance < -AscentRateAtDepth(doc, m, doc.SampleDepth[i]))
        result = SegmentClass::AscentTooFast;
    const float slack = redrawAfterAscent ? st.StopTolerance : kStopSlack;
    const float stop = doc.FirstStopPressure[m][i];
    // The stop is counted from the surface, so the site's pressure is added before comparing. With
    // a stop of 0.60, a site pressure of 1.03 and a slack of 0.03, an ambient pressure of 1.58
    // breaks the stop (1.63 > 1.61), while 1.61 keeps it (1.63 < 1.64).
    if (stop + doc.SiteAtmosphericPressure > doc.SampleAmbientPressure[i] + slack)
        result = SegmentClass::StopNotRespected;
    // Lingering means that the required stop has just become shallower while the diver stays level
    // or descends, deeper than that stop by more than the tolerance. It is judged only past
    // CurrentAscentSample and never in a redraw.
    if (!redrawAfterAscent && i > doc.CurrentAscentSample && stop < doc.FirstStopPressure[m][i - 1] &&
        doc.SampleVerticalSpeed[i] >= 0 &&
        doc.SiteAtmosphericPressure + stop < doc.SampleAmbientPressure[i] - st.StopTolerance)
        result = SegmentClass::Lingering;
    return result;
}

// The two percentages appear only when below 100, so a method used at full values shows its name,
// ascent speed and tables alone.
std::string ChartTitleLine(const Immersione& doc, int m, const std::string& tableName) {
    m = MethodOf(m);
    std::string title = DecoMethodTable.MethodName[m];
    if (doc.Record.Percentage_of_value_M < 100)
        title += "-" + FormatPersonalMValuePercentValue(doc, 2, 0, ModeValue) +
                 FormatPersonalMValuePercentValue(doc, 2, 0, ModeShortCode);
    if (doc.Record.Percentage_of_the_gradient_of_value_M < 100)
        title += "-" + FormatPersonalGradientPercentValue(doc, 2, 0, ModeValue) +
                 FormatPersonalGradientPercentValue(doc, 2, 0, ModeShortCode);
    title += "-" + DecoMethodTable.AscentSpeedText[m];
    title += Pick({"-tabelle ", "-tables ", "-tables "}) + tableName;
    return title;
}

// Pens 1 and 2 draw the grids, 3 to 6 the classes of depth segment, 7 and 8 the no-stop curves, 9
// and 10 the band curves; 10 also draws the comparison profile. Pens 3 and 6 look the same, so a
// fast ascent and lingering share one yellow.
ChartPenLook ProfileChartPen(int k) {
    switch (k) {
        case 1:
            return {vcl::RGB(0, 255, 255), 1};
        case 2:
            return {vcl::RGB(0, 128, 128), 1};
        case 3:
            return {vcl::RGB(255, 255, 0), 2};
        case 4:
            return {vcl::RGB(0, 128, 128), 2};
        case 5:
            return {vcl::RGB(255, 0, 0), 2};
        case 6:
            return {vcl::RGB(255, 255, 0), 2};
        case 7:
            return {vcl::RGB(255, 255, 255), 5};
        case 8:
            return {vcl::RGB(0, 0, 255), 1};
        case 9:
            return {vcl::RGB(0, 0, 255), 1};
        case 10:
            return {vcl::RGB(255, 0, 0), 1};
        default:
            return {vcl::clBlack, 1};
    }
}

ChartGeometry ProfileChartGeometry(const Immersione& doc, int width, int height) {
    const int n = doc.Record.Number_of_samplings;
    const float interval = doc.Record.Interval_between_samplings_seconds;
    // The column of the depth labels: as wide as the deepest line's, in the chart's font.
    int column = 0;
    const double yStep = kDepthStep * doc.PressurePerMetreRatio;
    const double below = 1.0 - doc.SamplePressureFraction[0];
    // With no depth line below the surface the column stays 0. The step is tested first, so the
    // division never has a zero divisor.
    if (yStep > 0 && below > 0 && std::isfinite(below / yStep)) {
        vcl::TBitmap picture;  // measured as the window's and the saved picture's canvases measure
        picture.SetSize(1, 1);
        vcl::TCanvas& measure = picture.Canvas();
        // The same font and size as DrawProfileChart sets; if one changes, so must the other, or
        // the column will not fit its labels.
        measure.Font().SetName("Courier New");
        measure.Font().SetSize(8);
        // Whole steps below the surface: 0.9 / 0.08 = 11.25 gives 11 lines, so the label measured
        // is that of 33 metres.
        const double lines = std::min(std::floor(below / yStep), 1e6);
        const std::string label =
            DepthLabel(static_cast<float>(lines * kDepthStep), shared::State().Language.LanguageIndex);
        column = measure.TextWidth(label) + 2;
    }
    return ComputeChartGeometry(width, height, n, interval, column);
}

// Brings the window state up to date and then runs one pass. The state and the hint are settled
// before the check on the canvas, so a call that cannot draw still changes the state and returns
// the hint.
std::string DrawProfileChart(Immersione& doc, const ChartPassTarget& t) {
    profile::WindowState().CurrentMethod = doc.SelectedMethod;
    // Keeps the index within the eight table names.
    profile::WindowState().CurrentComparisonTable = std::clamp(t.ComparisonTable, 0, 7);
    profile::WindowState().ComparisonTableName = t.TableNames[profile::WindowState().CurrentComparisonTable];
    // What is already on the window belongs to the previous method, so adding one segment would
    // mix the two; the whole chart is asked for instead.
    if (profile::WindowState().CurrentMethod != profile::WindowState().DrawnMethod) {
        profile::WindowState().DrawnMethod = profile::WindowState().CurrentMethod;
        profile::WindowState().FullRedraw = 1;
    }
    if (profile::WindowState().CurrentComparisonTable != profile::WindowState().DrawnComparisonTable) {
        profile::WindowState().DrawnComparisonTable = profile::WindowState().CurrentComparisonTable;
        profile::WindowState().FullRedraw = 1;
    }
    if (t.IsNewProfile)
        SelectDecoMethod(doc, MethodOf(profile::WindowState().CurrentMethod));
    if (t.IsNewProfile)
        doc.ReportLines[0].clear();
    // In a VCL hint the text before the bar is the short form and the text after it the long one,
    // so the short form stays empty here.
    const std::string hint = "|" + doc.ReportLines[0];
    if (!t.Canvas || !ChartDrawable(doc) || t.Width <= 0 || t.Height <= 0)
        return hint;

    vcl::TCanvas& canvas = *t.Canvas;
    const vcl::TBrushStyle savedStyle = canvas.Brush().Style();
    const std::string savedFont = canvas.Font().Name();
    const int savedSize = canvas.Font().Size();
    // A clear brush lets text be written without wiping out the lines behind it; parts that need a
    // filled background set their own brush.
    canvas.Brush().SetStyle(vcl::bsClear);
    canvas.Font().SetName("Courier New");
    canvas.Font().SetSize(8);

    const int n = doc.Record.Number_of_samplings;
    Pass p{doc, canvas, ProfileChartGeometry(doc, t.Width, t.Height), n, doc.Record.Interval_between_samplings_seconds,
           0,   t.Width};
    UsePen(canvas, 1);
    // Measured now that the chart's font is in place; the Pass was built with 0 here.
    p.L = canvas.TextHeight(std::to_string(t.Width));
    if (t.Tag == 0)
        DrawTensionPass(p, t);
    else
        DrawProfilePass(p, t);

    canvas.Font().SetName(savedFont);
    canvas.Font().SetSize(savedSize);
    canvas.Brush().SetStyle(savedStyle);
    return hint;
}

ChartPassTarget ProfileWindowTarget(vcl::TForm& window, int tag, bool isNewProfile, int comparisonTable,
                                    const std::array<std::string, 8>& tableNames) {
    ChartPassTarget t;
    t.Canvas = &window.Canvas();
    t.Width = window.ClientWidth();
    t.Height = window.ClientHeight();
    t.Tag = tag;
    t.IsNewProfile = isNewProfile;
    t.ComparisonTable = comparisonTable;
    t.TableNames = tableNames;
    t.WindowColor = window.Color();
    return t;
}

void PaintProfileWindow(vcl::TForm& window, Immersione& doc, int tag, bool isNewProfile, int comparisonTable,
                        const std::array<std::string, 8>& tableNames) {
    const ChartPassTarget t = ProfileWindowTarget(window, tag, isNewProfile, comparisonTable, tableNames);
    window.SetHint(DrawProfileChart(doc, t));
    // The window is inside its own paint and cannot be captured: the same pass drawn on a picture of the client
    // area is what it shows.
    if (!isNewProfile && profile::WindowState().BitmapPending) {
        // Kept for a pass that is not for a growing profile, since such a pass may draw just its
        // latest segment. Saving goes through DrawProfileChart and not through this function, so
        // it does not come back here.
        SaveProfileChartPicture(window, doc, t);
        profile::WindowState().BitmapPending = 0;
    }
}

// Works on its own copy of the target, so the caller's still points at the window. The picture is
// filled with the window's colour first, because DrawProfileChart does not clear the background,
// and the unchanged width and height give the same layout as on the window.
void SaveProfileChartPicture(vcl::TForm& window, Immersione& doc, const ChartPassTarget& target) {
    ChartPassTarget t = target;
    vcl::TBitmap picture;
    picture.SetSize(t.Width, t.Height);
    picture.Canvas().Brush().SetColor(t.WindowColor);
    picture.Canvas().FillRect(vcl::Rect(0, 0, t.Width, t.Height));
    t.Canvas = &picture.Canvas();
    DrawProfileChart(doc, t);
    SaveProfileBitmapPicture(picture, window.Caption());
}

}  // namespace profile
