#pragma once
// What the chart windows share: the width they open at, the square their chart is drawn in, and the save and
// print commands (a chart is a picture of the window's client area).
#include <initializer_list>
#include <string>

#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"

namespace profile {

// Where the chart windows stand: in one row under the decompression-tables window (clear of it and of the
// dive-computer panel), left to right in the order tensions, pressures, surveys, gradients, each right of those
// shown before it (PlaceChartWindow).
inline constexpr int kChartRowLeft = 14;
inline constexpr int kChartRowTop = 441;

// A chart window opens with its client area `chartSize` pixels wide, the chart's own, and shows its whole title
// (a title of any language is longer than a small chart) by the margin the window takes beside its client area.
void FitChartWindowToTitle(vcl::TForm& window, int chartSize);
// Puts a chart window at `left`, `top`, or right of the shown `before` windows of its row when they reach further,
// so that their title bars stay free; a window that would run off the frame's client area stands above the row at
// its right edge, left of the charts already standing there, so that no chart covers another. Every chart stays
// inside the frame's client area (vcl::MainFormClientArea), clear of its menu and tool bars.
void PlaceChartWindow(vcl::TForm& window, int left, int top, std::initializer_list<const vcl::TForm*> before);
// A chart that opens centred on the frame moved, where it must, inside the frame's client area.
void KeepChartInsideFrame(vcl::TForm& window);
// The square a chart is drawn in: as tall as the client area (no wider than it) and centred across it, so that a
// window widened for its title keeps its chart as drawn.
vcl::TRect ChartSquare(const vcl::TForm& window);

// The picture of the chart: what the window's square shows (the window's sides left out).
void CaptureChart(vcl::TForm& window, vcl::TBitmap& picture);

// The save command: the save dialog is set for a bitmap (with the main window's filter when `mainFilter`),
// proposing `proposedName` under `title` in the last save folder; once confirmed, the folder is kept, the window
// takes the file's name as its caption and the picture is written there.
void SaveChartBitmap(vcl::TForm& window, const vcl::TBitmap& picture, vcl::TSaveDialog& saveDialog,
                     vcl::TOpenDialog& openDialog, const std::string& proposedName, const std::string& title,
                     bool mainFilter);

// The print command: the picture is written to the print work file; after the print dialog it goes to the
// shell's print verb when printing through files is chosen and `shellAllowed` (the work file stays for the main
// window to delete), else it is drawn on the printer.
void PrintChartBitmap(const vcl::TBitmap& picture, vcl::TPrintDialog& printDialog, bool shellAllowed);

}  // namespace profile
