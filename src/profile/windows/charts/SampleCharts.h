#pragma once
// The numbers of the three small charts of one sample: where the tensions chart puts its columns and ratios,
// where the pressures chart puts a pressure, a ratio and an M-value line, which tolerated-tension levels are
// drawn and which bar parts turn fuchsia or red. Ratios are stored as 1 - pressure / full scale, so a ratio r
// stands (1 - r) of the plot height above the baseline. The drawing itself goes onto any canvas.
#include <vector>

#include "vcl/Colors.h"
#include "vcl/Graphics.h"

namespace profile {

class Immersione;

// Method columns the charts read: the levels the tensions chart may draw, whether the surface M-values are
// hidden, whether compartment 0 is drawn apart in blue.
int ChartLevelCount(int m);
bool MValueLineHidden(int m);
bool FirstCompartmentMarked(int m);

struct TensionChartGeometry {
    float W = 0, H = 0;  // client size of the chart window
    float e = 0;         // margin above and below
    float P = 0;         // plot height
    float Yb = 0;        // baseline
    float dx = 0;        // column step
    float ColumnX(int c) const { return static_cast<float>(c + 1) * dx; }
    float RatioY(float r) const { return Yb - (1 - r) * P; }
};
// `boxWidth` is the paint box's width, which sets the column step for n compartments.
TensionChartGeometry MakeTensionChartGeometry(int clientWidth, int clientHeight, int boxWidth, int compartments);

struct PressureChartGeometry {
    float W = 0, H = 0;
    float e = 0;           // margin on every side
    float Pw = 0, Ph = 0;  // plot width and height
    float k = 0;           // pixels per kg/cm²
    float X0 = 0, Y0 = 0;  // origin
    float FullScale = 0;   // kg/cm² at the right end and the top
    float PressureX(float p) const { return X0 + k * p; }
    float RatioY(float r) const { return Y0 - (1 - r) * Ph; }
    float GradientY(float g) const { return Y0 - Ph * g * 0.01f; }
};
PressureChartGeometry MakePressureChartGeometry(int clientWidth, int clientHeight, float fullScale);

struct ChartSegment {
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};
// The line tension = a + ambient pressure / b drawn from the left axis: it starts at the height of a and rises
// 1/b pixels per pixel, at most across the plot width.
ChartSegment MValueLineSegment(const PressureChartGeometry& g, float a, float b);

// The full scale of the ambient-pressure sensor (channel 1), the top of every pressure scale.
float FullScalePressure(const Immersione& doc);
// Where a label placed at x near the right edge starts: at x when it fits, else moved left just enough to end
// at the window's edge (never left of 0), so that the end of "T=Pamb" is not cut.
int LabelLeftWithin(int x, int textWidth, int clientWidth);
// 1 - inspired inert-gas pressure / full scale at sample s.
float SampleInertPressureRatio(const Immersione& doc, int s);
// The first stop level at which every compartment of method m is tolerated at sample s (0: the surface).
int SampleCeilingLevel(const Immersione& doc, int m, int s);
// How many tolerated-tension lines the tensions chart draws (level 0 and levels 1 .. L - 1): L = the ceiling,
// at most the method's chart levels - 1 and at most the levels stored; level 0 always.
int ToleratedLinesShown(int m, int ceiling);
// How many tolerated-tension levels the computation stores for method m: one fewer than its chart levels, at
// most 20.
int ToleratedLevelsStored(int m);
// The stored level the red tests compare with for a ceiling: ceiling - 1, held within the levels stored for the
// method (a ceiling past them, when the method ran out of stop levels, compares with the deepest one kept).
int ToleratedLevelIndex(int m, int ceiling);
// Compartment c is the leading one of method m at sample s, a stop is needed, and its tension stands above
// the tolerated tension of the level above the ceiling: the charts draw it red.
bool LeadingAboveTolerated(const Immersione& doc, int m, int c, int s);

// One stroke of a tension bar, drawn from where the previous one ended (the first from the baseline).
struct BarStroke {
    vcl::TColor Color = vcl::clTeal;
    float ToY = 0;
};
std::vector<BarStroke> TensionBarStrokes(const Immersione& doc, int m, int c, int s, const TensionChartGeometry& g);

// The tensions and M-values chart of method m at sample s on a paint box `boxWidth` wide in a window whose
// client is clientWidth x clientHeight.
void DrawTensionChart(const Immersione& doc, int m, int s, vcl::TCanvas& canvas, int clientWidth, int clientHeight,
                      int boxWidth);
// The compartments' paths of the pressures chart kept from one drawing to the next. While the picture, the scale
// and the number of compartments stay the same and the samples already taken in keep their values, a drawing
// walks only the segments of the samples added since; anything else starts the paths again.
struct PressurePaths {
    int Width = 0, Height = 0;  // the picture the paths were taken on
    PressureChartGeometry Geometry;
    int Samples = 0;                          // samples 0 .. Samples - 1 taken in
    std::vector<float> Ambient;               // their ambient pressures
    std::vector<std::vector<float>> Tension;  // their tensions as shares of the scale, by compartment
    std::vector<vcl::TPixelPath> Paths;       // by compartment
    std::vector<vcl::TPoint> At;              // where each path's pen stands
};

// The pressures chart of method m at sample s over a clientWidth x clientHeight client; the canvas is not erased.
// With `kept`, the compartments' paths come from it, brought up to sample s.
void DrawPressureChart(const Immersione& doc, int m, int s, vcl::TCanvas& canvas, int clientWidth, int clientHeight,
                       PressurePaths* kept = nullptr);
// Whether the gradient chart of method m at sample s has a segment: some compartment whose gradient percentage
// is at least 0 at one sample and above 0 at the next, up to s.
bool GradientChartHasSegment(const Immersione& doc, int m, int s);
// The gradient chart of method m at sample s: each compartment's gradient percentage against the ambient
// pressure since sample 0, with its bar in the left margin; the canvas is not erased.
void DrawGradientPathChart(const Immersione& doc, int m, int s, vcl::TCanvas& canvas, int clientWidth,
                           int clientHeight);
// The M-value line (a, b) with the canvas's current pen.
void DrawMValueLine(vcl::TCanvas& canvas, const PressureChartGeometry& g, float a, float b);

}  // namespace profile
