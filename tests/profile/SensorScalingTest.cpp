/*
 * Checks how raw sensor counts become channel values, how counts are held inside a channel's
 * range, and how the panel texts are written. The first two tests each start from a fresh table
 * with easy spans and alter it for the edge cases; the last works on plain numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "profile/simulation/SensorScaling.h"

using namespace profile;

namespace {

SensorChannelTable Channels() {
    SensorChannelTable t;
    // Channel 2 starts at raw 100 and value -5, so a lost offset shows: raw 600 is halfway up and
    // reads 50 / 2 - 5 = 20.
    t.SensorOutputMin = {0, 0, 100, 0};
    t.SensorOutputMax = {1000, 1000, 1100, 1000};
    t.SensorValueMin = {0, 0, -5, 0};
    t.SensorValueMax = {300, 100, 45, 50};
    return t;
}

}  // namespace

TEST(SensorScaling, RawOutputsScaleOntoTheChannelsValueRange) {
    const SensorChannelTable t = Channels();
    struct Case {
        int channel;
        long double raw;
        long double value;
    } cases[] = {
        {1, 0, 0}, {1, 100, 10}, {1, -1, -0.1L}, {2, 100, -5}, {2, 600, 20}, {2, 1100, 45}, {3, 1000, 50},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(static_cast<double>(SensorValue(t, c.channel, c.raw)), static_cast<double>(c.value), 1e-12)
            << c.channel << " " << static_cast<double>(c.raw);
    // A channel without a raw range has no finite value; nothing fails.
    SensorChannelTable empty = t;
    empty.SensorOutputMax[3] = 0;
    EXPECT_FALSE(std::isfinite(SensorValue(empty, 3, 5)));
}

TEST(SensorScaling, ReadingsAreHeldWithinTheRawRangeTruncatingTheLimits) {
    SensorChannelTable t = Channels();
    // Cutting toward zero gives 1100 and -2; rounding down would make the lower limit -3.
    t.SensorOutputMax[2] = 1100.9f;
    t.SensorOutputMin[3] = -2.5f;
    struct Case {
        int channel;
        std::int32_t raw;
        std::int32_t held;
    } cases[] = {{3, 2000, 1000}, {3, 999, 999}, {3, -7, -2}, {2, 0, 100}, {2, 5000, 1100}, {2, 1100, 1100}};
    for (const Case& c : cases)
        EXPECT_EQ(LimitToChannel(t, c.channel, c.raw), c.held) << c.channel << " " << c.raw;
}

TEST(SensorScaling, PanelTextsInMetresOrFeet) {
    EXPECT_EQ(VerticalSpeed(10, 0, 6, 1), 1000);
    // A pressure difference of 1.0 is 10 / 1.25 = 8 m, and 8 m in 10 s make 48 m/min.
    EXPECT_EQ(VerticalSpeed(1.5L, 0.5L, 10, 1.25L), 48);
    EXPECT_EQ(VerticalSpeedText(1000, false), "1000.00 mt/'");
    EXPECT_EQ(VerticalSpeedText(1000, true), "3280.82 ft/'");
    EXPECT_EQ(VerticalSpeedText(-10, false), "-10.00 mt/'");
    // 10 m are 32.808 ft, cut to 32.80 where rounding would give 32.81.
    EXPECT_EQ(VerticalSpeedText(-10, true), "-32.80 ft/'");
    EXPECT_EQ(BreathingText(50), "50.0 lt/'");
    EXPECT_EQ(TemperatureText(-5), "-5.0 °C");
    EXPECT_EQ(TemperatureText(20.05L), "20.0 °C");
}
