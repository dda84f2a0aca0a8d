#pragma once
// The tissue tensions of every enabled method: how they start at sample 0 and how they advance from sample to
// sample, with the M-values, tolerated tensions, percentages, margins and the leading compartment.

namespace profile {

class Immersione;

// Sample 0: the initial tensions (air or first-gas saturation, offsets, dive-computer tensions, the editor).
void ComputeInitialTensions(Immersione& doc);
// Sample s > 0: the tension update and what derives from it.
void UpdateTensions(Immersione& doc, int s);

}  // namespace profile
