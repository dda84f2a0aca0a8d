#pragma once
// The hints of the dive page's wind-force and wave-height boxes: the wind's speed in knots and the look of the
// sea for a Beaufort force, and the Douglas sea state of a wave height. Each hint is a short and a long text
// joined by "|", in the program's three languages.
#include <string>

#include "common/Language.h"

namespace research {

// The last force 0 to 12 whose digits occur in the box text gives the row; no force, the bare caption.
common::Text3 WindForceHint(const std::string& boxText);
// A box text that is one of the twenty wave-height items gives its row; any other text the general hint.
common::Text3 WaveHeightHint(const std::string& boxText);

}  // namespace research
