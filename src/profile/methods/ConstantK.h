#pragma once
// The rate constant kn of a peripheral compartment of a non-Haldanian method: the central compartment (rate k0)
// followed by the peripheral one must reach half saturation after a step of the inspired pressure in the same
// time as a Haldanian compartment of the peripheral half-time (rate kp). kn is the non-trivial zero of
//   F(x) = ln(k0 - (1 - 2^(1 - k0/kp)) x) + ln2 x / kp - ln2 - ln k0,
// searched pixel by pixel over 0 .. 2 k0 across a window of `width` columns, so its resolution is 2 k0 / width.
#include <optional>
#include <vector>

namespace profile {

// F at candidate x; empty outside its domain (the logarithm's argument not above 0).
std::optional<double> ConstantKFunction(float k0, float kp, float x);

struct ConstantKSearch {
    // F of each column evaluated, from column 0 on (a column outside the domain repeats the previous one's);
    // the search stops after the second change of sign, so the list may be shorter than the width.
    std::vector<double> Values;
    // The column whose change of sign was the non-trivial zero, and kn taken on the grid value on the
    // negative side of that zero; both empty when no such zero lies in the range.
    std::optional<int> ZeroColumn;
    std::optional<float> Kn;
};

// The candidate value of column x: x * 2 k0 / width, in single precision as the constants are kept.
float ConstantKCandidate(int x, float k0, int width);
ConstantKSearch SearchConstantK(float k0, float kp, int width);

// Fills NonHaldanianK of the method-constants results for the compartments of the method being computed:
// entry 0 is k0 (HaldanianK[0]), an entry whose zero is not found keeps its value. `width` as above. Gives the
// search of each compartment, for drawing.
std::vector<ConstantKSearch> ComputeNonHaldanianK(int width);

}  // namespace profile
