#pragma once
// Floating-point to integer conversions of computed values. A cast of a value outside the integer type's range
// (or of NaN) is undefined behaviour, and a figure read from a file can scale to one (an interval of 1e10
// seconds, a chart of an absurd depth). Inside the range these convert exactly as the cast or std::lround
// they replace; beyond it they stop at the type's limit, and NaN becomes the value the caller names.
#include <cmath>
#include <concepts>
#include <limits>

namespace vcl {

// Truncation toward zero, as static_cast<I>(v).
template <std::integral I = int, std::floating_point F>
constexpr I SaturatedTrunc(F v, I nanValue = 0) {
    // The limits are powers of two or their neighbours: the lowest converts exactly, the highest converts to
    // itself or to the next power of two, so these comparisons leave only castable values.
    constexpr F kLowest = static_cast<F>(std::numeric_limits<I>::min());
    constexpr F kHighest = static_cast<F>(std::numeric_limits<I>::max());
    if (v != v)
        return nanValue;
    if (v >= kHighest)
        return std::numeric_limits<I>::max();
    if (v <= kLowest)
        return std::numeric_limits<I>::min();
    return static_cast<I>(v);
}

// Rounding half away from zero, as std::lround(v) (or std::llround) cast to I.
template <std::integral I = int, std::floating_point F>
I SaturatedRound(F v, I nanValue = 0) {
    return SaturatedTrunc<I>(std::round(v), nanValue);
}

}  // namespace vcl
