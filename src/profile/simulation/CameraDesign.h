#pragma once
// The working state and the figures of the segmented profile designer: chart pixels to minutes and metres, the
// texts of the stroke under the pointer, the storing of a confirmed stroke in ProfileStrokeTable. Plain
// functions, so that the numbers are tested without the window.
#include <array>
#include <string>

#include "profile/simulation/ProfileStrokeTable.h"

namespace profile {

// x counts pixels from the chart's left edge (time), y pixels from its top row (depth; the top row is the surface).
struct CameraDesignerState {
    int CurrentStroke = 0;  // the entry the next confirmed click fills, 1 to 49
    float PixelsPerMinute = 0;
    float PixelsPerMetre = 0;
    int LastPointX = 0, LastPointY = 0;  // end of the last confirmed stroke
    int PointerX = 0, PointerY = 0;      // last pointer position over the chart
    std::array<int, StrokeEntryCount> StrokeX{}, StrokeY{};
    std::string CurrentGas;  // given to a stroke for which no gas was chosen
    std::string SpeedUnit, DepthUnit;
    std::string SpeedText, DepthText, TotalTimeText, StrokeTimeText;
    std::string BottomTimeText, MaxDepthText;
    std::string StrokePhrase, SummaryText, PointerNote;
    bool RepaintWhileAsking = false;
    // Set when the pointer first shows a halt; kept for the whole run.
    bool HaltSeen = false;
    // Set when the pointer shows an ascent; cleared only when HaltSeen is first set.
    bool AscentSeen = false;
};

enum class StrokeDirection { Descent, Halt, Ascent };
StrokeDirection DirectionOf(int y, int lastY);

// Chart scales from the chart's size, the planned duration (minutes) and the greatest depth (metres). False,
// leaving the scales as they were, when either value gives no usable scale (not a positive number).
bool SetChartScales(CameraDesignerState& s, int chartWidth, int chartHeight, float durationMinutes,
                    float maxDepthMetres);

// What the chart's column x and row y stand for, as the pointer texts show them and the strokes store them, so
// that a drawn dive is stored exactly as shown: the time since the start in whole seconds raised to the 4-second
// grid of the written profile, and the depth in tenths of a metre, truncated.
int PointSeconds(const CameraDesignerState& s, int x);
int PointDepthTenths(const CameraDesignerState& s, int y);

// The first five characters of the general decimal text of litres + 0.0001: "15.00", "7.000".
std::string TankVolumeText(float litres);

// Short form of a gas description for the stroke line: "Aria", "EAN32", "Trimix 18/45".
std::string ShortGasName(const std::string& gas);

// The nitrox the mixture window opens on: the selected mixture when it is a nitrox (1 to 99), else 32.
int NitroxStartNumber(int selected);

// The gas of a stroke as the gas menu writes it: name + " " + composition, and the tank volume when known.
std::string GasChoiceText(const std::string& name, const std::string& composition, float tankLitres);

enum class NoteColour { Yellow, ButtonFace, Aqua };

// What a pointer move shows besides the chart.
struct PointerView {
    bool TextsComputed = false;  // false when the pointer is not right of the last point: labels unchanged
    std::string Label1, Label2;
    NoteColour Colour = NoteColour::Yellow;
    std::string Note;  // always PointerNote, fresh or as it was
};

// The pointer at (x, y): its figures, the direction flags, the stroke phrase, summary and note, in the
// current language.
PointerView MovePointer(CameraDesignerState& s, int x, int y);

// The left edge of the note box of `noteWidth` beside the pointer at x in a client area `clientWidth` wide.
int NoteLeft(int x, int noteWidth, int clientWidth);
// The top of the note box of `noteHeight` under the pointer at y, or above it where the chart, whose bottom is
// `chartBottom`, has no room left under it: the lines under the chart stay readable.
int NoteTop(int y, int noteHeight, int chartBottom);

// The question a left click asks, after giving the stroke its gas; leaves StrokePhrase with the gas sentence.
std::string PrepareStrokeQuestion(CameraDesignerState& s, ProfileStrokeTableData& table);

// Stores the confirmed stroke CurrentStroke at the pointer: the bottom time when due, the entry's time (raised
// to 4 s), depth and rate, and the new last point.
void StoreStroke(CameraDesignerState& s, ProfileStrokeTableData& table);

// A stroke that ends on the surface row after the start completes the profile.
bool ReachedSurface(const CameraDesignerState& s);

}  // namespace profile
