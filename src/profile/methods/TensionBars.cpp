/*
 * Converts between a compartment tension in kg/cm² and the position of its bar, and builds the
 * texts and pixel places that go with a position. Positions are zero or negative, so the functions
 * that turn one back into a tension or a percentage flip the sign first. Nothing is stored: each
 * result follows from the arguments.
 */
#include "profile/methods/TensionBars.h"

#include <algorithm>
#include <cmath>

#include "common/Units.h"
#include "vcl/SaturatingCast.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace profile {

namespace {
// 412 steps of the bar over the 168 pixels of a bar in the designed box.
constexpr double PixelsPerStep = 0.4081632653061224;
}  // namespace

int TensionToBarPosition(float tension) {
    const double p = std::trunc(-100.0 * tension);
    // The clamp runs on the double, so a tension of 9 kg/cm² gives -900, is held at -412 and
    // reaches the cast already in range.
    return vcl::SaturatedTrunc(std::clamp(p, static_cast<double>(TensionBarTop), 0.0));
}

float BarPositionTension(int position) {
    return static_cast<float>(-position * 0.01);
}

std::string FirstChars(const std::string& text, std::size_t n) {
    return text.substr(0, std::min(n, text.size()));
}

std::string BarTensionText(int position) {
    return FirstChars(vcl::FloatToStr(-position * units::KgCm2ToBar * 0.01), 5);
}

std::string BarPercentText(int position, float m0) {
    // Minus the position is 100 times the tension, so dividing by M0 gives per cent directly: -150
    // with an M0 of 3 is 50, shown as "50%".
    return FirstChars(vcl::FloatToStr(static_cast<float>(-position) / m0), 4) + "%";
}

bool BarExceedsMValue(int position, float m0) {
    return static_cast<float>(-position) / m0 > 99.99f;
}

int TensionBarGap(int width, int compartments) {
    // n bars leave n + 1 gaps, both edges included: 16 bars in 300 pixels leave 76 pixels, or 4
    // per gap.
    return (width - TensionBarWidth * compartments) / (compartments + 1);
}

int PercentLabelTop(int barTop, int barHeight, float acceptedPosition) {
    return vcl::SaturatedTrunc(barTop + barHeight - 12 + acceptedPosition * PixelsPerStep);
}

Text3 CompartmentTensionCaption(float halfTimeMinutes, float atmosphericPressure) {
    const std::string h = vcl::IntToStr(vcl::SaturatedTrunc<long long>(halfTimeMinutes));
    const std::string p = FirstChars(vcl::FloatToStr(atmosphericPressure * units::KgCm2ToBar), 5);
    return {"Tensione nel cpt " + h + "' espressa in bar (Pressione atmosferica " + p + " bar)",
            "Tension in the cpt " + h + "' expressed in bar (Environmental pressure " + p + " bar)",
            // The French text has no blank before the number.
            "Tension dans le cpt" + h + "' exprimée en bar (Pression atmosphérique " + p + " bar)"};
}

}  // namespace profile
