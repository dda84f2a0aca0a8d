#pragma once
// What one run of the method-constants check leaves besides the constants it writes into the method table: the
// k of each compartment, the constants that the half-time alone gives, the critical ratios and gradients, the
// deviation from the safety curve and the largest errors. Zero until a run fills it; nothing of it is saved.
// Only the results the table labels show are held here; the simulation curves come with the check itself.
#include <array>
#include <cstdint>

#include "profile/DecoMethods.h"

// The largest relative error of the computed curves against the reference, and where it was found.
struct ConstantsError {
    float Error = 0;  // a fraction
    float Time = 0;   // s
    float Depth = 0;  // m
    std::int32_t Compartment = 0;
};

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
};

extern MethodConstantsResultsData MethodConstantsResults;
