#pragma once
// The numbers of the initial-tensions editor: a bar position counts hundredths of kg/cm² downwards from 0
// (bottom) to -412 (top, 4.12 kg/cm²), and the texts and places the editor shows for a position.
#include <cstddef>
#include <string>

#include "common/Language.h"

namespace profile {

inline constexpr int TensionBarTop = -412;
inline constexpr int TensionBarWidth = 14;

// -100 x T truncated toward zero, then held within -412..0 (0.70 kg/cm² held in a float gives -69).
int TensionToBarPosition(float tension);
// The tension a position stands for, kg/cm².
float BarPositionTension(int position);
// The text cut after its first n characters (a shorter one stays whole).
std::string FirstChars(const std::string& text, std::size_t n);
// The tension in bar, first five characters of its decimal text.
std::string BarTensionText(int position);
// -p / M0 (the tension in per cent of M0), first four characters of its decimal text, then "%".
std::string BarPercentText(int position, float m0);
// The position would put the tension above 99.99 % of M0.
bool BarExceedsMValue(int position, float m0);
// The gap between neighbouring bars of n compartments in a box `width` pixels wide.
int TensionBarGap(int width, int compartments);
// Where the percentage label stands so that it follows the thumb: 412 steps move it 168 pixels.
int PercentLabelTop(int barTop, int barHeight, float acceptedPosition);
// The group box caption for a compartment: its half-time in whole minutes and the site pressure in bar.
common::Text3 CompartmentTensionCaption(float halfTimeMinutes, float atmosphericPressure);

}  // namespace profile
