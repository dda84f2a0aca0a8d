#pragma once
// The rules of the dive-computer panel that need no window: the colours of the panels that carry a limit, the
// Trimix code, the ascent-speed label, the decompression state, the help topics of a right click, the size of
// the enlarged window and the warnings' texts.
#include <string>
#include <vector>

#include "common/Language.h"
#include "vcl/Colors.h"

namespace profile {

// Tank pressure in whole bar as shown: purple at most 100, red at most 50.
vcl::TColor TankPressureColour(float shownBar);
// A partial pressure against its limit: purple from 0.75 x limit, red from the limit.
vcl::TColor PartialPressureColour(double pressure, double limit);
// Central-nervous-system oxygen toxicity %: purple from 75, red from 100.
vcl::TColor CnsColour(float percent);
// The vertical speed (m/min, negative ascending) plus the tolerance, against the recommended ascent speed r:
// purple faster than 0.75 x r, red faster than r.
vcl::TColor SpeedColour(float speed, float tolerance, float r);
// The red case of SpeedColour: the ascent is too fast.
bool AscentTooFast(float speed, float tolerance, float r);
// Label6 while ascending: "Velocità " + " " + the speed as a whole percentage of r + "%".
std::string AscentPercentLabel(float speed, float r);

// The leading number of a formatter's text (blanks first, "." or "," as decimal mark); 0 when there is none.
float LeadingNumber(const std::string& text);

// A gas fraction (0..1) as four digits, percentage and hundredths: 0.18 gives "1800", 1.0 gives "0000".
std::string TrimixDigits(float fraction);
// "TX" + oxygen percentage + "/" + helium percentage, two digits each.
std::string TrimixCode(float oxygen, float helium);
// Panel14's hint for a Trimix: the long name in the current language with each gas as "18.00".
std::string TrimixHint(float oxygen, float nitrogen, float helium);
// The same for a heliox, whose oxygen and helium are the dive's own, not the table row's.
std::string HelioxHint(float oxygen, float helium);

// What Panel2 and Label2 show of the decompression state of the current method: the first stop while stops are
// needed; otherwise for no-decompression time n, 0 or more: the caller shows the remaining time with its formatter
// (0 when the next half minute would need a stop); negative: "no deco" in a dive, "no volo" at the surface.
struct DecoStateTexts {
    std::string Panel, Label, Hint;
    bool NoDecoTimeShown = false;
    bool NoFlyShown = false;
};
DecoStateTexts DecompressionState(bool stopsNeeded, float noDecoTime, float elapsedTime,
                                  const std::string& firstStopText);

// The help topics a right click on panel n (1 to 21) opens, in order.
std::vector<int> PanelHelpTopics(int panel, bool inDive, bool noDecoTimeShown, bool noFlyShown);

// The window's size after the enlarge button, and whether it is now the enlarged one.
struct PanelSize {
    int Height = 0, Width = 0;
    bool Enlarged = false;
};
PanelSize ToggledPanelSize(int designHeight, int designWidth, int currentHeight);

// The warnings of a traced profile (r in m/min for the ascent) and the over-limits hint of Panel17.
common::Text3 AscentTooFastText(float r);
common::Text3 GasJustSufficientText();
common::Text3 BreathingTooFastText();
common::Text3 TanksEmptyText();
common::Text3 CnsOverLimitsHint();

}  // namespace profile
