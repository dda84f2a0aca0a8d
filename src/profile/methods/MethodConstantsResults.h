#pragma once
// What one run of the method-constants check leaves besides the constants it writes into the method table: the
// k of each compartment, the constants that the half-time alone gives, the critical ratios and gradients, the
// deviation from the safety curve, the largest errors, the simulated dives with their tension curves and the
// lines of the summary. Held in the profile state (profile::State().MethodConstantsResults) for the run; zero until
// a run fills it; nothing of it is saved. The constant-k window fills
// NonHaldanianK; the chart window and the summary read the rest.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "profile/methods/DecoMethods.h"

namespace profile {

// 400 minutes of simulation at the 10-second step, plus the start.
inline constexpr int ConstantsStepCapacity = 2401;
inline constexpr int ConstantsLineCapacity = 396;
// Curve variants: 0 computed with the Haldanian rule, 1 with the non-Haldanian one.
inline constexpr int CurveVariantCount = 2;

// The largest relative error of the computed curves against the reference, and where it was found.
struct ConstantsError {
    float Error = 0;  // a fraction
    float Time = 0;   // s
    float Depth = 0;  // m
    std::int32_t Compartment = 0;
};

using ConstantsStepSeries = std::array<float, ConstantsStepCapacity>;

struct MethodConstantsResultsData {
    std::int32_t ConstantsMethod = 0;
    // 1/s, of the compartments of the method computed last; the second is filled by the constant-k window.
    std::array<float, CompartmentCapacity> HaldanianK{}, NonHaldanianK{};
    CompartmentFloats HalfTimeA{}, HalfTimeB{}, HalfTimeM0{}, HalfTimeDM{};
    CompartmentFloats CriticalRatio{}, CriticalGradient{};
    std::array<std::int32_t, MethodCapacity> MeanNoDecoDeviation{};  // %
    ConstantsError MaxErrorOver, MaxErrorUnder;
    float MaxTablePressure = 0;  // kg/cm², at the deepest depth of the method's table
    // m/min per method and ascent-band entry; nothing computes it yet, so it stays 0.
    std::array<std::array<float, AscentBandCapacity>, MethodCapacity> ComputedAscentSpeed{};

    // --- The simulated dives the chart windows draw ---
    static constexpr int StepCapacity = ConstantsStepCapacity;  // 400 minutes at the 10-s step
    float FirstDepthSteps = 0;  // bottom steps of the first depth: the chart's full width
    // Bottom times of each depth of the safety curve and of the reference curve, and the computed limits, in
    // steps of the calculation interval.
    std::array<std::int32_t, NoDecoRowCapacity> BottomSteps{}, ReferenceSteps{}, ComputedNoDecoSteps{};
    // Per depth and step: (MaxTablePressure - inert fraction x ambient) / MaxTablePressure.
    std::array<std::array<float, StepCapacity>, NoDecoRowCapacity> NormalisedAmbient{};
    // [variant 0 Haldanian, 1 non-Haldanian][depth][method][compartment][step], flat through CurveIndex: the
    // normalised tensions (MaxTablePressure - tension) / MaxTablePressure. 84 MB when full, so it lives on the
    // heap and stays empty (reads as 0) until a run fills it.
    std::vector<float> ConstantsCurves;
    static std::size_t CurveIndex(int v, int j, int m, int c, int n) {
        return ((((std::size_t(v) * NoDecoRowCapacity + j) * MethodCapacity + m) * CompartmentCapacity + c) *
                    StepCapacity +
                n);
    }
    // [variant: 0 analytic Haldanian, 1 analytic non-Haldanian, 2 iterative Haldanian, 3 iterative non-Haldanian]
    std::array<std::array<CompartmentFloats, NoDecoRowCapacity>, 4> CurveEndX{}, CurveEndY{};

    // --- The simulation and the summary ---
    // Per depth and step: the ambient pressure of the simulated dive, kg/cm².
    std::array<std::array<float, StepCapacity>, NoDecoRowCapacity> AmbientSeries{};
    std::array<std::string, ConstantsLineCapacity> ConstantsLines;
    // Italian, English, French: the sentence being built, of which the current language's is used.
    std::array<std::string, 3> ConstantsTitle;
};

// Makes room for every curve (the first time) and zeroes method m's, before a run writes them.
void ClearConstantsCurves(int m);

}  // namespace profile
