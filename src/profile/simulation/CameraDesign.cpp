#include "profile/simulation/CameraDesign.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "common/Language.h"
#include "common/NumberTexts.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace profile {

namespace {

std::size_t At(int i) {
    return static_cast<std::size_t>(i);
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

bool BeginsWith(const std::string& text, const char* part) {
    return text.rfind(part, 0) == 0;
}

// The two characters that begin six before the first `mark`: in "32.00%O2" the whole percentage. Empty when the
// mark is missing or too near the start.
std::string PercentBefore(const std::string& text, const char* mark) {
    const std::size_t p = text.find(mark);
    if (p == std::string::npos || p < 6)
        return "";
    return text.substr(p - 6, 2);
}

// Stands in for "exactly" where a figure is truncated: a value that is a whole number of tenths (or of 4-second
// steps) in decimals may be held a hair below it in binary, and must not lose a unit to truncation.
constexpr double kWholeTolerance = 1e-4;
// Past any chart a person can draw; keeps the integer figures far from overflowing.
constexpr double kFigureLimit = 1e8;

// Tenths of `value` truncated towards zero.
long long TruncatedTenths(double value) {
    const double tenths = std::min(std::fabs(value) * 10, kFigureLimit);
    const auto whole = static_cast<long long>(std::floor(tenths + kWholeTolerance));
    return value < 0 ? -whole : whole;
}

// One decimal, as the chart's figures are written ("29.9", "-3.9", "-0.5"), then the unit.
std::string FigureText(long long tenths, const std::string& unit) {
    const long long magnitude = tenths < 0 ? -tenths : tenths;
    return (tenths < 0 ? "-" : "") + std::to_string(magnitude / 10) + "." + std::to_string(magnitude % 10) + unit;
}

}  // namespace

StrokeDirection DirectionOf(int y, int lastY) {
    if (y > lastY)
        return StrokeDirection::Descent;
    if (y == lastY)
        return StrokeDirection::Halt;
    return StrokeDirection::Ascent;
}

bool SetChartScales(CameraDesignerState& s, int chartWidth, int chartHeight, float durationMinutes,
                    float maxDepthMetres) {
    // A negative, zero or unreadable setting would put every point at infinity or turn the chart upside down.
    if (!(durationMinutes > 0) || !(maxDepthMetres > 0) || !std::isfinite(durationMinutes) ||
        !std::isfinite(maxDepthMetres))
        return false;
    s.PixelsPerMinute = static_cast<float>(chartWidth) / durationMinutes;
    s.PixelsPerMetre = static_cast<float>(chartHeight) / maxDepthMetres;
    return true;
}

int PointSeconds(const CameraDesignerState& s, int x) {
    if (!(s.PixelsPerMinute > 0))
        return 0;
    const double steps = std::min(static_cast<double>(x) * 60 / s.PixelsPerMinute / 4, kFigureLimit);
    const double nearest = std::round(steps);
    const double whole = std::fabs(steps - nearest) < kWholeTolerance ? nearest : std::ceil(steps);
    return static_cast<int>(whole) * 4;
}

int PointDepthTenths(const CameraDesignerState& s, int y) {
    if (!(s.PixelsPerMetre > 0))
        return 0;
    return static_cast<int>(TruncatedTenths(static_cast<double>(y) / s.PixelsPerMetre));
}

std::string TankVolumeText(float litres) {
    return vcl::FloatToStr(static_cast<long double>(litres) + 0.0001L).substr(0, 5);
}

std::string ShortGasName(const std::string& gas) {
    // Every test that holds replaces the short form: the last one wins.
    std::string g = gas;
    if (Contains(gas, "Aria"))
        g = gas.substr(0, 4);
    if (Contains(gas, "Air"))
        g = gas.substr(0, 3);
    if (BeginsWith(gas, "EAN"))
        g = gas.substr(0, 5);
    if (BeginsWith(gas, "NN"))
        g = gas.substr(0, 4);
    if (Contains(gas, "Nitrox") && gas.size() > 6)
        g = "EAN" + PercentBefore(gas, "O2");
    if (Contains(gas, "Trimix") && gas.size() > 6)
        g = gas.substr(0, 6) + " " + PercentBefore(gas, "O2") + "/" + PercentBefore(gas, "He");
    if (Contains(gas, "Heliox"))
        g = gas.substr(0, 6);
    if (Contains(gas, "Ossigeno"))
        g = gas.substr(0, 8);
    if (Contains(gas, "Oxygen"))
        g = gas.substr(0, 6);
    if (Contains(gas, "Oxygene"))
        g = gas.substr(0, 7);
    return g;
}

int NitroxStartNumber(int selected) {
    return selected >= 1 && selected <= 99 ? selected : 32;
}

std::string GasChoiceText(const std::string& name, const std::string& composition, float tankLitres) {
    std::string text = name + " " + composition;
    if (tankLitres > 0)
        text += TankVolumeText(tankLitres) + " lt";
    return text;
}

PointerView MovePointer(CameraDesignerState& s, int x, int y) {
    PointerView view;
    s.PointerX = x;
    s.PointerY = y;
    // The figures are those the stroke will store: its end on the 4-second grid, its depth in tenths shown.
    const int depthTenths = PointDepthTenths(s, y);
    const int lastDepthTenths = PointDepthTenths(s, s.LastPointY);
    const int strokeSeconds = PointSeconds(s, x) - PointSeconds(s, s.LastPointX);
    const StrokeDirection direction = DirectionOf(depthTenths, lastDepthTenths);
    // Before the first activation there are no scales to turn pixels into figures; a pointer on the grid step of
    // the last point makes no stroke.
    const bool scaled = s.PixelsPerMinute > 0 && s.PixelsPerMetre > 0;
    if (x > s.LastPointX && scaled && strokeSeconds > 0) {
        view.TextsComputed = true;
        const double strokeMinutes = strokeSeconds / 60.0;
        s.SpeedText = FigureText(TruncatedTenths((depthTenths - lastDepthTenths) / 10.0 / strokeMinutes), s.SpeedUnit);
        s.TotalTimeText = FormatDuration(static_cast<float>(PointSeconds(s, x))) + "\"";
        s.StrokeTimeText = FormatDuration(static_cast<float>(strokeSeconds)) + "\"";
        s.DepthText = FigureText(depthTenths, s.DepthUnit);

        if (direction == StrokeDirection::Halt && !s.HaltSeen) {
            s.HaltSeen = true;
            s.AscentSeen = false;
        }
        if (direction == StrokeDirection::Ascent)
            s.AscentSeen = true;

        std::string opening, ending;
        const bool surface = y == 0;
        switch (direction) {
            case StrokeDirection::Descent:
                opening =
                    Pick({"Discesa alla velocità di ", "Come down to the speed of ", "Descent à la vitesse de "}) +
                    s.SpeedText;
                break;
            case StrokeDirection::Halt:
                opening = Pick({"Sosta ", "Halt ", "Arrete "});
                break;
            case StrokeDirection::Ascent:
                opening =
                    Pick({"Risalita alla velocità di ", "Gone back to the speed of ", "Remontèe à la vitesse de "}) +
                    s.SpeedText;
                break;
        }
        if (direction == StrokeDirection::Halt) {
            ending = Pick({" alla profondità di ", " to the depth of ", " à la profondeur de "});
            if (!surface)
                ending += s.DepthText;
        } else if (surface) {
            ending = Pick({" fino alla superficie", " until the surface", " jusqu'à la superfice"});
        } else {
            ending =
                Pick({" fino alla profondità di ", " until the depth of ", " jusqu'à la profondeur de "}) + s.DepthText;
        }
        s.StrokePhrase = opening + Pick({" per ", " for ", " pour "}) + s.StrokeTimeText + ending;
        view.Label1 = s.StrokePhrase + Pick({", respirando ", ", breathing ", ", en respirant "}) +
                      ShortGasName(s.CurrentGas) + ".";

        s.SummaryText = Pick({"Durata totale ", "Total time ", "Durée totale "}) + s.TotalTimeText;
        if (!s.BottomTimeText.empty() && s.AscentSeen)
            s.SummaryText += Pick({", tempo di fondo ", ", bottom time ", ", temps de fond "}) + s.BottomTimeText +
                             Pick({", profondità massima ", ", greatest depth ", ", maxime profondeur "}) +
                             s.MaxDepthText;
        view.Label2 = s.SummaryText + ".";

        if (direction == StrokeDirection::Halt) {
            s.PointerNote = Pick({"sosta a ", "halt to ", "tu arretés a "}) + s.DepthText +
                            Pick({" per ", " for ", " pour "}) + s.StrokeTimeText;
            view.Colour = NoteColour::Aqua;
        } else {
            s.PointerNote = Pick({"vai a ", "go to ", "tu vas à "}) + s.DepthText + Pick({" in ", " in ", " en "}) +
                            s.StrokeTimeText + " (" + s.SpeedText + ")";
            view.Colour = y > 0 ? NoteColour::Yellow : NoteColour::ButtonFace;
        }
    }
    view.Note = s.PointerNote;
    return view;
}

int NoteLeft(int x, int noteWidth, int clientWidth) {
    if (noteWidth + 30 < clientWidth - x)
        return x + 30;
    return x - noteWidth - 5;
}

int NoteTop(int y, int noteHeight, int chartBottom) {
    constexpr int kBelow = 10;
    if (y + kBelow + noteHeight <= chartBottom)
        return y + kBelow;
    return std::max(0, y - kBelow - noteHeight);
}

std::string PrepareStrokeQuestion(CameraDesignerState& s, ProfileStrokeTableData& table) {
    const int n = s.CurrentStroke;
    std::string& gas = table.Gas_breathed[At(n)];
    if (gas.empty())
        gas = s.CurrentGas;
    s.StrokePhrase +=
        ".\n\n" +
        Pick({"La miscela di gas respirata in questo tratto è ", "The gas mixture breathed in this stroke is ",
              "Le mélange de gas respiré dans ce trait est "}) +
        gas;
    s.CurrentGas = gas;
    return Pick({"Confermi questi dati per il ", "You confirm these data for the ",
                 "Confirmes-tu ces données pour le "}) +
           vcl::IntToStr(n) +
           Pick({"° tratto del profilo d'immersione?\n\n", "° stroke of the dive profile?\n\n",
                 "° trait du profile de plongée\n\n"}) +
           s.StrokePhrase + ".";
}

void StoreStroke(CameraDesignerState& s, ProfileStrokeTableData& table) {
    const int n = s.CurrentStroke;
    if (s.BottomTimeText.empty() && n > 1 && s.HaltSeen) {
        s.BottomTimeText = s.TotalTimeText;
        s.MaxDepthText = s.DepthText;
    }
    const std::size_t i = At(n);
    s.StrokeX[i] = s.PointerX;
    // Times from the start on the grid, not each stroke raised on its own: raised strokes would add up to more
    // than the total time shown.
    table.Time_minutes[i] = static_cast<float>(PointSeconds(s, s.PointerX) - PointSeconds(s, s.StrokeX[i - 1])) / 60.0f;
    s.StrokeY[i] = s.PointerY;
    table.Depth_meters[i] = static_cast<float>(PointDepthTenths(s, s.PointerY)) / 10.0f;
    table.Speed_mt_min[i] = (table.Depth_meters[i] - table.Depth_meters[i - 1]) / table.Time_minutes[i];
    s.LastPointX = s.PointerX;
    s.LastPointY = s.PointerY;
}

bool ReachedSurface(const CameraDesignerState& s) {
    return s.PointerX > 0 && s.PointerY <= 0;
}

}  // namespace profile
