/*
 * Compares SaturatedTrunc and SaturatedRound with the plain cast and lround inside the target
 * range, then with fixed limits outside it. The fixed values are needed there because C++ leaves
 * an out-of-range floating-point to integer cast undefined. The target type is int unless a
 * template argument names another.
 */
#include "vcl/SaturatingCast.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(SaturatingCast, InsideTheRangeConvertsAsTheCastAndLround) {
    // -2147483648.9999 still belongs here: dropping the fraction gives INT_MIN, which fits.
    for (double v : {0.0, -0.0, 0.99, -0.99, 1.5, -1.5, 2.5, -2.5, 12345.678, -98765.4321, 2147483646.9, 2147483647.0,
                     -2147483648.0, -2147483648.9999}) {
        EXPECT_EQ(vcl::SaturatedTrunc(v), static_cast<int>(v)) << v;
        // Rounding leaves the range sooner than truncating: -2147483648.9999 would round to
        // -2147483649.
        if (std::abs(v) < 2147483647.0) {
            EXPECT_EQ(vcl::SaturatedRound(v), static_cast<int>(std::lround(v))) << v;
        }
    }
    // 2147483520 is the largest float below 2^31.
    for (float v : {0.5f, -0.5f, 16777215.0f, -3.75f, 2147483520.0f})
        EXPECT_EQ(vcl::SaturatedTrunc(v), static_cast<int>(v)) << v;
    for (long double v : {1e15L, -1e15L, 9223372036854775807.0L - 0.5L, -9223372036854775808.0L})
        EXPECT_EQ(vcl::SaturatedTrunc<std::int64_t>(v), static_cast<std::int64_t>(v)) << static_cast<double>(v);
}

TEST(SaturatingCast, BeyondTheRangeStopsAtTheLimitAndNanIsTheNamedValue) {
    // At 2147483647.5 truncation fits by itself, while rounding would give 2147483648 and has to
    // be clamped.
    struct Case {
        double value;
        int trunc, round;
    };
    const Case cases[] = {
        {2147483647.5, INT_MAX, INT_MAX}, {2147483648.0, INT_MAX, INT_MAX},  {1e10, INT_MAX, INT_MAX},
        {kInf, INT_MAX, INT_MAX},         {-2147483648.5, INT_MIN, INT_MIN}, {-2147483649.0, INT_MIN, INT_MIN},
        {-1e300, INT_MIN, INT_MIN},       {-kInf, INT_MIN, INT_MIN},         {kNan, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vcl::SaturatedTrunc(c.value), c.trunc) << c.value;
        EXPECT_EQ(vcl::SaturatedRound(c.value), c.round) << c.value;
    }
    // The second argument replaces the default result of 0 for NaN.
    EXPECT_EQ(vcl::SaturatedTrunc(kNan, -1), -1);
    EXPECT_EQ(vcl::SaturatedRound(std::numeric_limits<float>::quiet_NaN(), 7), 7);
    EXPECT_EQ(vcl::SaturatedTrunc(3e9f), INT_MAX);
    EXPECT_EQ(vcl::SaturatedTrunc<std::int16_t>(40000.0), INT16_MAX);
    EXPECT_EQ(vcl::SaturatedTrunc<std::int16_t>(-40000.0), INT16_MIN);
    EXPECT_EQ(vcl::SaturatedTrunc<std::int64_t>(1e19L), INT64_MAX);
    EXPECT_EQ(vcl::SaturatedTrunc<std::int64_t>(-1e19), INT64_MIN);
    EXPECT_EQ(vcl::SaturatedRound<std::int64_t>(-kInf), INT64_MIN);
}

}  // namespace
