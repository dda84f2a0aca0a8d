#pragma once
// The check of the method constants without its windows: a method's compartments are taken through simulated
// dives that descend at the method's rate and stay at each depth of its no-decompression table as long as its
// safety curve allows; the highest tensions reached give the surface M-values, and with them the depths are
// searched again for their no-decompression limits. Reads and writes the global method table, ascent bands and
// the working results; the current mixture gives the inert fraction.
#include <array>

#include "profile/methods/DecoMethods.h"

namespace profile {

// What a run carries from one simulated depth to the next.
struct MethodConstantsRun {
    int Method = 0;
    long double InertFraction = 0.78L;
    // kg/cm², the highest end tension of each compartment over the depths simulated so far.
    std::array<float, CompartmentCapacity> HighestTension{};
};

// Fraction of the inert component of the check in the current mixture (0.78 for air).
float ConstantsInertFraction();

// Ascent-speed range and text, the description (not of method 0), the clamps of descent rate, first half-time
// and calculation interval, the deepest table pressure, the stop pressure step, the Haldanian k and the
// constants of the half-times. Comes before the constant-k window of a non-Haldanian method.
void PrepareMethodConstants(int m);
// Takes k of the compartments (NonHaldanianK for a non-Haldanian method, as the constant-k window left it),
// clears the error records and the method's curves, and starts the highest tensions at 0.
MethodConstantsRun BeginMethodConstants(int m, float inertFraction);
// Simulates depth row j of the safety curve: ambient series, analytic and iterative tensions with their curves
// and errors, then the M-values, a and b, critical ratios and gradients and the stop count as they stand after
// this depth.
void SimulateSafetyDepth(MethodConstantsRun& run, int j);
// The computed no-decompression curve with the M-values found, its deviation from the reference row and the
// mean deviation.
void ComputeNoDecoCurve(const MethodConstantsRun& run);
// Every depth of the method in order, then the computed curve.
void SimulateAllDepths(MethodConstantsRun& run);

}  // namespace profile
