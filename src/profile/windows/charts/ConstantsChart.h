#pragma once
// The chart of a method's simulated safety-curve dives, as the method-constants check leaves them: per depth the
// normalised ambient line and the tension of every compartment up to the end of the bottom time, the envelopes
// through the end points, the reference, safety and computed no-decompression curves across the depths, the
// constants of each compartment and a few lines of text. The bottom time of the first depth fills the width; a
// normalised value v (1 at the deepest table pressure, lower pressures further down) lies at 0.85 H v.
#include <string>
#include <vector>

#include "vcl/Graphics.h"

namespace profile {

// The column of a step; 0 when the first depth has fewer than two steps (nothing to scale by).
int ConstantsChartX(float step, int width, float firstDepthSteps);
// The row of a normalised value.
int ConstantsChartY(float value, int height);

// A stored normalised tension; 0 while no run has filled the curves or outside them.
float ConstantsCurveValue(int variant, int depth, int method, int compartment, int step);

// The three lines at the left edge (y = 10, 20, 30) and the legend at the right (y = 5, 15, then one line per
// compartment from y = 30 every 10 pixels), in the current language, for method m.
std::vector<std::string> ConstantsChartTexts(int m);
std::vector<std::string> ConstantsChartLegend(int m);

// Draws the chart of the method being computed on `canvas` over a client area of width x height, starting
// from `startPen`.
void DrawConstantsChart(vcl::TCanvas& canvas, int width, int height, const vcl::TPen& startPen);

}  // namespace profile
