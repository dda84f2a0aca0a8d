#pragma once
// The notice beside what the decompression methods computed for a mixture with helium: the methods load the
// compartments with nitrogen only, so the stops and the no-stop time they give do not count the helium. The
// report, the profile chart, the panel and the tables window say so in the user's language.
#include "common/Language.h"

namespace profile {

class Immersione;

// Whether a mixture with helium was breathed at a sample from 0 to `last`, as the profile holds its helium
// fractions (0.001 or more, the least share the mixture window counts as a gas of the mixture).
bool HeliumBreathed(const Immersione& doc, int last);

// The notice, and its short form for the panel's caption under the stop or no-stop time.
const common::Text3& HeliumNotCountedText();
const common::Text3& HeliumNotCountedShortText();

}  // namespace profile
