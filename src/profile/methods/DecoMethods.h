#pragma once
// The sixteen decompression methods: their codes and texts, compartments, tension constants, M-value lines,
// no-decompression limits and ascent-rate bands. One global table for the whole run, shared by every profile;
// the start-up, the constants check, the custom model and the calibration change it in memory, nothing is saved.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace profile {

inline constexpr int MethodCapacity = 16;
inline constexpr int CompartmentCapacity = 16;
inline constexpr int NoDecoRowCapacity = 17;
inline constexpr int AscentBandCapacity = 21;

using MethodFloats = std::array<float, MethodCapacity>;
using MethodTexts = std::array<std::string, MethodCapacity>;
using CompartmentFloats = std::array<std::array<float, CompartmentCapacity>, MethodCapacity>;
using NoDecoFloats = std::array<std::array<float, NoDecoRowCapacity>, MethodCapacity>;

// Pressures in kg/cm² (M0 also in msw), half-times in minutes, k in 1/s, depths in metres, times in minutes.
struct DecoMethodTableData {
    std::int16_t MethodCount = MethodCapacity;
    std::array<std::uint8_t, MethodCapacity> MethodEnabled{};
    MethodTexts MethodCode;
    // The working texts: Italian as set up, the interface language after LocaliseMethodNames.
    MethodTexts MethodName, MethodDescription;
    MethodTexts MethodNameEnglish, MethodDescriptionEnglish, MethodNameFrench, MethodDescriptionFrench;
    MethodTexts AscentSpeedText;
    std::array<std::int16_t, MethodCapacity> CompartmentCount{};
    std::array<std::int16_t, MethodCapacity> NonHaldanian{};
    std::array<std::int16_t, MethodCapacity> PublishedMValues{};
    std::array<std::int16_t, MethodCapacity> ShowsTableAscentRate{};
    std::array<std::int32_t, MethodCapacity> MaxStopCount{};
    std::array<std::int32_t, MethodCapacity> StopTimeIncrement{};
    MethodFloats DescentRate{}, StopStepDepth{}, StopPressureStep{}, UptakeFactorA{}, UptakeFactorB{};
    CompartmentFloats HalfTime{}, K{}, M0{}, M0Msw{}, DM{}, CriticalGradientPercent{}, MValuePercent{},
        GradientPercent{}, InterceptA{}, SlopeB{};
    std::array<std::int32_t, MethodCapacity> NoDecoDepthCount{};
    NoDecoFloats NoDecoDepth{}, SafetyNoDecoTime{}, ComputedNoDecoTime{}, NoDecoDeviation{};
    std::array<float, NoDecoRowCapacity> ReferenceNoDecoRow{};
    // The US Navy revision-6 versions, copied over the working tables at start by CopyRevision6Tables.
    CompartmentFloats KRevision6{}, M0Revision6{};
    NoDecoFloats SafetyNoDecoTimeRevision6{}, ComputedNoDecoTimeRevision6{}, NoDecoDeviationRevision6{};
    std::array<float, NoDecoRowCapacity> ReferenceNoDecoRowRevision6{};
    float CalculationInterval = 10;
    // Read from a custom model file.
    CompartmentFloats CustomHalfTime{}, CustomK{}, CustomM0{}, CustomDM{};
};

struct AscentRateBandData {
    std::array<std::int32_t, MethodCapacity> AscentBandCount{};
    std::array<std::array<float, AscentBandCapacity>, MethodCapacity> AscentBandDepth{}, AscentBandSpeed{};
    // Lowest and highest speed, m/min.
    std::array<std::array<float, 2>, MethodCapacity> AscentSpeedRange{};
};

// Global by design, not per profile: the revision-6 copy at start, the method-constants check, the custom model and
// the calibration of method 12 change the one table every open profile reads, until the program ends.
extern DecoMethodTableData DecoMethodTable;
// One with the method table: the method-constants check rewrites its speeds for the rest of the run.
extern AscentRateBandData AscentRateBandTable;

// The compartments method `m` of `methods` (the global table when none is named) fills, held within the table's
// capacity. Inline so that a reader of imported dives needs no more of the method tables than their layout.
inline int MethodCompartments(const DecoMethodTableData& methods, int m) {
    return std::clamp<int>(methods.CompartmentCount[static_cast<std::size_t>(m)], 0, CompartmentCapacity);
}
inline int MethodCompartments(int m) {
    return MethodCompartments(DecoMethodTable, m);
}

// The method a profile opens on: the one its record names when the program computes it, else the first it computes.
// A record may name a method left out of the table (a file of an older version, an imported number): its figures
// would all be zero, and a dive that needs stops would read as one that needs none.
inline int MethodToShow(const DecoMethodTableData& methods, int stored) {
    const int count = std::clamp<int>(methods.MethodCount, 0, MethodCapacity);
    if (stored >= 0 && stored < count && methods.MethodEnabled[static_cast<std::size_t>(stored)] != 0)
        return stored;
    for (int m = 0; m < count; ++m)
        if (methods.MethodEnabled[static_cast<std::size_t>(m)] != 0)
            return m;
    return std::clamp(stored, 0, MethodCapacity - 1);
}

// The tables as the program starts with them (texts in Italian, a and b zero).
DecoMethodTableData InitialDecoMethodTable();
AscentRateBandData InitialAscentRateBandTable();

// Percentage by which a computed no-decompression limit falls short of the reference one, cut to two decimals
// toward zero; 0 for an unused row (reference 0).
float NoDecoDeviationPercent(float reference, float computed);

// The a and b constants (Bühlmann form) of method m's M-value lines; a disabled method is left alone.
void ConvertMValuesToAB(int m);
// Method m's working name and description in the interface language (nothing to do for Italian).
void LocaliseMethodNames(int m);
// Copies the US Navy revision-6 tables of the methods over the working ones.
void CopyRevision6Tables();

}  // namespace profile
