#pragma once
// The chart's scale as plain numbers: its geometry on a client area, the time grid and the depth labels. Kept
// apart from the drawing so that it can be worked out without a window.
#include <string>
#include <vector>

namespace profile {

class Immersione;

struct ChartGeometry {
    float XStep = 0;         // pixels per sample
    float PlotHeight = 0;    // P: the plot above the band
    float BandHeight = 0;    // B: the tank-pressure and ventilation band below the plot
    double AxisSamples = 0;  // the samples the time axis spans, from 0' to its last minute (at least n − 1)
};
// The geometry of a client area of width x height for n samples (n ≥ 2), the last sample at the right edge.
ChartGeometry ComputeChartGeometry(int width, int height, int n);
// The last minute of the time axis: the first grid line at or past the end of n samples of `interval` seconds,
// so that the axis covers the whole dive (a dive of 40:40 with a line every 3' ends at 42', not at 39').
int TimeAxisEndMinute(int n, float interval);
// The geometry of a profile chart: the time axis from 0' to TimeAxisEndMinute spans the client width but for a
// column of `labelColumn` pixels at the right, where the depth labels stand clear of the profile (a client area
// too narrow for the column keeps none).
ChartGeometry ComputeChartGeometry(int width, int height, int n, float interval, int labelColumn);
// Whether a profile can be charted: at least two samples and a positive sampling interval. Otherwise the
// window shows an empty chart.
bool ChartDrawable(const Immersione& doc);
// The sample under the pointer at client x (clamped to the client width): the first tenth of an interval
// belongs to the sample on its left, the rest to the one on its right; at most n − 1.
int PointedSample(int x, int width, int n);
// The same on a chart of geometry g: the first tenth of an interval belongs to the sample on its left; from 0 to
// n − 1.
int PointedSample(int x, const ChartGeometry& g, int n);
// The time-grid step in minutes: about twelve lines over n samples of `interval` seconds, at least 1.
int TimeGridStep(int n, float interval);
// The minutes at which the time grid draws a line: 0, S, 2S, ... up to TimeAxisEndMinute.
std::vector<int> TimeGridMinutes(int n, float interval);
// The label of the depth line at d metres in the language: "3mt " or, in English, "9ft ".
std::string DepthLabel(float metres, int language);

}  // namespace profile
