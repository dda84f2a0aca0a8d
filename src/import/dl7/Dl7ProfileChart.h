#pragma once
// The geometry of the DL7 profile chart: what the chart window draws for a loaded profile at a client size,
// and what its read-out shows for a pointer position. y grows downwards; every coordinate is truncated.
#include <functional>
#include <string>
#include <vector>

#include "import/dl7/Dl7Profile.h"

namespace imports {

enum class Dl7ChartPen { Grid, Profile, Mark };

struct Dl7ChartLine {
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    Dl7ChartPen Pen = Dl7ChartPen::Grid;
    bool operator==(const Dl7ChartLine&) const = default;
};

struct Dl7ChartLabel {
    int X = 0, Y = 0;
    std::string Text;
    bool operator==(const Dl7ChartLabel&) const = default;
};

struct Dl7ChartDrawing {
    float PixelsPerSample = 0;
    float ChartHeight = 0;
    std::vector<Dl7ChartLine> Lines;  // in drawing order
    std::vector<Dl7ChartLabel> Labels;
};

// The depths of the depth grid (0, 3, 6 ... below the depth scale); none for a client height of 115 or less.
std::vector<int> Dl7DepthGrid(float depthScale, int height);
// The samples of the time grid, one every 5 minutes of dive time from sample 0. When 5 minutes are less than a
// sample (or the rate is unknown) the grid steps one sample at a time; with no rate at all only sample 0.
std::vector<int> Dl7TimeGrid(int sampleCount, float samplesPerMinute);
// The label of sample k's mark, empty for none: the gas name, and the tank volume when there is one; a survey
// bookmark after the first sample has none. `gasName` names a gas code.
std::string Dl7MarkLabel(const Dl7ProfileModel& m, int k, const std::string& gasName);

// The whole drawing at a client size; `gasName(k)` names the gas of sample k's mark.
Dl7ChartDrawing LayOutDl7Chart(const Dl7ProfileModel& m, int width, int height,
                               const std::function<std::string(int k)>& gasName);

// A time or tank text read for the chart: as the program reads numbers, but silently (a text that is no number
// gives 0), since the chart reads them again on every paint and pointer move.
float Dl7ChartNumber(const std::string& text);

// The sample under a pointer at x, within the samples held (0 for an empty profile).
int Dl7PointerSample(int x, int sampleCount, int width);

}  // namespace imports
