#pragma once
// Oxygen toxicity units, the CNS load, the equivalent air depth, the maximum narcotic depth and the best oxygen
// percentage of each sample.

namespace profile {

class Immersione;

// The oxygen values of sample 0.
void ResetOxygenValues(Immersione& doc);
// The oxygen values of sample s ≥ 1.
void ComputeOxygenValues(Immersione& doc, int s);

}  // namespace profile
