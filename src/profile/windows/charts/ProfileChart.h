#pragma once
// The chart a profile window draws on its client area: the depth profile over time with its grids, the
// no-decompression curves, the comparison profile and the tank-pressure and ventilation band (chart 1), or the
// compartment tensions of the shown methods (chart 0). A full pass draws everything; while a new profile is
// traced, a pass draws only the newest segment over what the window already shows.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "profile/report/ChartScale.h"
#include "profile/simulation/ProfileWindowState.h"
#include "vcl/Graphics.h"

namespace vcl {
class TForm;
}

namespace profile {

class Immersione;

// What happens on the segment that ends at sample i, by which pen draws it.
enum class SegmentClass { Normal, AscentTooFast, StopNotRespected, Lingering };
// The class of the segment ending at sample i (≥ 1) for method m. `redrawAfterAscent` gives the colouring of
// the segments before an automatic ascent: the stop test takes the stop tolerance and lingering is not tested.
SegmentClass ClassifySegment(const Immersione& doc, int m, int i, bool redrawAfterAscent = false);

// The first header line: the method's name, its own M-value and gradient percentages when below 100, its
// ascent rate text and the comparison table's name.
std::string ChartTitleLine(const Immersione& doc, int m, const std::string& tableName);

// --- The pens of the chart (colour and width of the twelve shared chart pens, 1-based) ---
struct ChartPenLook {
    vcl::TColor Color;
    int Width;
};
ChartPenLook ProfileChartPen(int k);

// --- State of the profile windows that the chart reads and writes (one copy for the program) ---
// The chart's own state (one copy for the program); the state shared with the profile windows (current and
// drawn method and table, FullRedraw, BitmapPending...) is theirs (profile/simulation/ProfileWindowState.h).
struct ProfileChartState {
    // Set by the File-New of a simulated profile; 0 before.
    float SpeedTolerance = 0;
    float StopTolerance = 0;
    // Set by the compare command of the recorded-dive chart; consumed by the next profile-chart pass.
    bool ComparisonProfileRequest = false;
    // The chart's own.
    std::int32_t ChartFirstSample = 0;
    bool NoDecoCurvesOn = true;
    std::string TitleLine;
    std::string LabelText;
};
ProfileChartState& ChartState();

// What a pass needs of its window besides the document.
struct ChartPassTarget {
    vcl::TCanvas* Canvas = nullptr;
    int Width = 0;
    int Height = 0;
    int Tag = 1;                            // 1 profile chart, 0 tension chart
    bool IsNewProfile = false;              // traced in real time
    int ComparisonTable = 2;                // the window's comparison table
    std::array<std::string, 8> TableNames;  // the comparison tables' names
    vcl::TColor WindowColor = vcl::clBtnFace;
};

// The chart's geometry on a client area of width x height, as a pass draws it and the pointer reads it: the time
// axis to its last grid minute, past the dive's end, and the depth labels in a column of their own at the right,
// so that no part of the profile is drawn under them.
ChartGeometry ProfileChartGeometry(const Immersione& doc, int width, int height);

// One paint pass of the chart on the target's canvas: the method and table of the window become the current
// ones (a change of either makes the pass a full one), then the chart of the tag is drawn. Returns the window's
// hint, "|" and the report's first line (emptied first for a new profile). Nothing is drawn for a profile that
// cannot be charted (ChartDrawable).
std::string DrawProfileChart(Immersione& doc, const ChartPassTarget& target);

// The window's paint handler body (after it has made the popup follow the method with ShowMethodTensions):
// draws the pass on the window's canvas at its client size, sets its hint, and when BitmapPending is set for a
// loaded profile stores the chart bitmap named after the window's caption and clears it.
void PaintProfileWindow(vcl::TForm& window, Immersione& doc, int tag, bool isNewProfile, int comparisonTable,
                        const std::array<std::string, 8>& tableNames);
// The pass that window's paint draws (on its canvas, at its client size).
ChartPassTarget ProfileWindowTarget(vcl::TForm& window, int tag, bool isNewProfile, int comparisonTable,
                                    const std::array<std::string, 8>& tableNames);
// The chart the window shows (same pass, at its client size) drawn on a picture and stored as the bitmap named
// after the window's caption, whatever covers the window's client area.
void SaveProfileChartPicture(vcl::TForm& window, Immersione& doc, const ChartPassTarget& target);

}  // namespace profile
