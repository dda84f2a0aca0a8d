/*
 * Answers what tension a dive computer recorded for a given half-time, from one of three table
 * layouts. The 8 and 10 entry layouts share Interpolate, which gets the position of the first
 * compartment entry, the half-times and the interval factors; the 16 entry layout is searched by
 * band instead. A zero in a tested entry is the only mark of a table not filled, so the Has
 * functions should be asked before a tension is looked up. The lookups themselves do not check
 * this and would return the zeros.
 */
#include "profile/methods/DiveComputerTensions.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "common/Language.h"
#include "common/Reporter.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace profile {

namespace {

// Position of the first compartment entry in Table8; the entries before it are header values. The
// half-time at index i belongs to table entry kFirst8 + i.
constexpr std::size_t kFirst8 = 2;
constexpr std::array<long double, 8> kHalfTimes8 = {5, 10, 20, 40, 80, 160, 320, 640};
// 1 / (h2 − h1) of each interval, as the computers' tables were written.
constexpr std::array<long double, 7> kFactors8 = {0.2L, 0.1L, 0.05L, 0.025L, 0.0125L, 0.00625L, 0.003125L};

constexpr std::size_t kFirst10 = 3;
constexpr std::array<long double, 10> kHalfTimes10 = {5, 10, 20, 40, 80, 120, 160, 240, 320, 480};
// One factor per interval, so one fewer than the half-times, and both arrays must be changed
// together. From 80 to 120 min the factor is 1 / 40 = 0.025.
constexpr std::array<long double, 9> kFactors10 = {0.2L,   0.1L,    0.05L,   0.025L,  0.025L,
                                                   0.025L, 0.0125L, 0.0125L, 0.00625L};

constexpr std::size_t kFirst16 = 2;
// Upper limits, each belonging to its own band: 8 min falls in the second band and 8.1 min in the
// third.
constexpr std::array<long double, 16> kBandLimits16 = {4,   8,   12.5L, 18.5L, 27,  38.3L, 54.3L, 77,
                                                       109, 146, 187,   239,   305, 390,   498,   635};

template <std::size_t N>
bool AllNonZero(const std::array<float, N>& table, std::size_t first, std::size_t last) {
    // `last` is the index of the last entry tested, hence the + 1 for the end iterator.
    return std::all_of(table.begin() + first, table.begin() + last + 1, [](float v) { return v != 0; });
}

template <std::size_t N>
void ShowTable(const std::array<float, N>& table, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            text += "\n";
        text += vcl::FloatToStr(table[i]);
    }
    Report(MakeFinding(FindingKind::Notice, text));
}

// Held at the first half-time below it and at the last one above it; between two half-times the line through
// their entries.
template <std::size_t N, std::size_t H>
long double Interpolate(const std::array<float, N>& table, std::size_t first,
                        const std::array<long double, H>& halfTimes, const std::array<long double, H - 1>& factors,
                        long double x) {
    // Also catches negative values, so the loop below starts with x above the first half-time.
    if (x <= halfTimes[0])
        return table[first];
    for (std::size_t i = 0; i + 1 < H; ++i) {
        if (x == halfTimes[i])
            return table[first + i];
        if (x < halfTimes[i + 1]) {
            // For x = 30 in the 8 entry table the interval is 20 to 40, so i = 2 and the entries
            // are 4 and 5. The weight is (30 - 20) x 0.05 = 0.5, which gives the middle of the
            // two.
            const long double t1 = table[first + i];
            const long double t2 = table[first + i + 1];
            return t1 + (x - halfTimes[i]) * factors[i] * (t2 - t1);
        }
    }
    // Reached for the last half-time itself as well as for longer ones, since the loop compares
    // for equality only up to the one before it.
    return table[first + H - 1];
}

}  // namespace

bool HasInitialTensions8(const DiveComputerTensions& tensions) {
    return AllNonZero(tensions.Table8, 0, 9);
}

bool HasInitialTensions10(const DiveComputerTensions& tensions) {
    return AllNonZero(tensions.Table10, 3, 12);
}

bool HasInitialTensions16(const DiveComputerTensions& tensions) {
    return AllNonZero(tensions.Table16, 0, 17);
}

void ClearInitialTensions8(DiveComputerTensions& tensions) {
    // Filling with zeros is what makes HasInitialTensions8 answer false from here on.
    tensions.Table8.fill(0);
}

void ClearInitialTensions10(DiveComputerTensions& tensions) {
    tensions.Table10.fill(0);
}

long double InterpolateByHalfTime8(const DiveComputerTensions& tensions, long double x) {
    // Must come before the interpolation, which would take 0 for a short half-time and give the
    // first entry.
    if (x == 0) {
        ShowTable(tensions.Table8, 10);
        return 0;
    }
    return Interpolate(tensions.Table8, kFirst8, kHalfTimes8, kFactors8, x);
}

long double InterpolateByHalfTime10(const DiveComputerTensions& tensions, long double x) {
    if (x == 0) {
        ShowTable(tensions.Table10, 13);  // entry 13 is not listed
        return 0;
    }
    return Interpolate(tensions.Table10, kFirst10, kHalfTimes10, kFactors10, x);
}

long double LookupByHalfTime16(const DiveComputerTensions& tensions, long double x) {
    if (x == 0) {
        ShowTable(tensions.Table16, 18);
        return 0;
    }
    // The limits rise, so the first one not below x closes its band: x = 10 passes 4 and 8, stops
    // at 12.5 and gives entry 4.
    for (std::size_t i = 0; i < kBandLimits16.size(); ++i)
        if (x <= kBandLimits16[i])
            return tensions.Table16[kFirst16 + i];
    // Beyond 635 min the last band's entry, 17, is held.
    return tensions.Table16[kFirst16 + kBandLimits16.size() - 1];
}

}  // namespace profile
