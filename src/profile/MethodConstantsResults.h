#pragma once
// What one run of the method-constants check leaves besides the constants it writes into the method table: the
// k of each compartment, the constants that the half-time alone gives, the critical ratios and gradients, the
// deviation from the safety curve, the largest errors, the simulated dives with their tension curves and the
// lines of the summary. Zero until a run fills it; nothing of it is saved. The constant-k window fills
// NonHaldanianK; the chart window and the summary read the rest.
#include <array>
#include <cstdint>
#include <string>

#include "profile/DecoMethods.h"

// 400 minutes of simulation at the 10-second step, plus the start.
inline constexpr int ConstantsStepCapacity = 2401;
inline constexpr int ConstantsLineCapacity = 396;
// Curve variants: 0 computed with the Haldanian rule, 1 with the non-Haldanian one.
inline constexpr int CurveVariantCount = 2;
// End-point variants: 0 analytic Haldanian, 1 analytic non-Haldanian, 2 iterative Haldanian, 3 iterative
// non-Haldanian.
inline constexpr int CurveEndVariantCount = 4;

// The largest relative error of the computed curves against the reference, and where it was found.
struct ConstantsError {
    float Error = 0;  // a fraction
    float Time = 0;   // s
    float Depth = 0;  // m
    std::int32_t Compartment = 0;
};

using ConstantsStepSeries = std::array<float, ConstantsStepCapacity>;
using ConstantsDepthSeries = std::array<ConstantsStepSeries, NoDecoRowCapacity>;
using CurveEndTable = std::array<std::array<CompartmentFloats, NoDecoRowCapacity>, CurveEndVariantCount>;

struct MethodConstantsResultsData {
    std::int32_t ConstantsMethod = 0;
    // 1/s, of the compartments of the method computed last; the second is filled by the constant-k window.
    std::array<float, CompartmentCapacity> HaldanianK{}, NonHaldanianK{};
    CompartmentFloats HalfTimeA{}, HalfTimeB{}, HalfTimeM0{}, HalfTimeDM{};
    CompartmentFloats CriticalRatio{}, CriticalGradient{};
    std::array<std::int32_t, MethodCapacity> MeanNoDecoDeviation{};  // %
    ConstantsError MaxErrorOver, MaxErrorUnder;
    float MaxTablePressure = 0;  // kg/cm², at the deepest depth of the method's table
    // Bottom times of each depth of the safety curve and of the reference curve, and the computed limits, in
    // steps of the calculation interval.
    std::array<std::int32_t, NoDecoRowCapacity> BottomSteps{}, ReferenceSteps{}, ComputedNoDecoSteps{};
    float FirstDepthSteps = 0;
    // Per depth and step: the ambient pressure of the simulated dive (kg/cm²), and (MaxTablePressure - inert
    // fraction x ambient) / MaxTablePressure.
    ConstantsDepthSeries AmbientSeries{}, NormalisedAmbient{};
    // [variant][depth][method][compartment]: the last step index of a curve and its normalised tension there.
    CurveEndTable CurveEndX{}, CurveEndY{};
    std::array<std::string, ConstantsLineCapacity> ConstantsLines;
    // Italian, English, French: the sentence being built, of which the current language's is used.
    std::array<std::string, 3> ConstantsTitle;
    // m/min per method and ascent-band entry; nothing computes it yet, so it stays 0.
    std::array<std::array<float, AscentBandCapacity>, MethodCapacity> ComputedAscentSpeed{};
};

extern MethodConstantsResultsData MethodConstantsResults;

// [variant][depth][method][compartment][step]: normalised tensions (MaxTablePressure - tension) /
// MaxTablePressure of the simulated dives. About 84 MB, so it lives apart from the rest and its pages are
// touched only for the methods computed.
using ConstantsCurveArray = std::array<
    std::array<std::array<std::array<ConstantsStepSeries, CompartmentCapacity>, MethodCapacity>, NoDecoRowCapacity>,
    CurveVariantCount>;
extern ConstantsCurveArray ConstantsCurves;
// Zeroes method m's curves before a run writes them (and remembers that the reset must zero them again).
void ClearConstantsCurves(int m);
