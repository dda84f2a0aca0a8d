/*
 * Checks the arithmetic that turns a loaded dive profile into a chart: grid positions, mark
 * labels, the lines to draw, the sample under the pointer and the reading of number texts. The
 * tests pass plain values or a small hand-built model to free functions and compare the results,
 * so no file is read. The fixture sets the decimal separator before each test, because the labels
 * are expected with a point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "import/dl7/Dl7ProfileChart.h"
#include "support/fixture.h"
#include "vcl/SysUtils.h"

using namespace imports;

namespace {

// A model of `n` samples with the given depth ratios (the rest at the surface).
Dl7ProfileModel Model(int n, float depthScale, float samplesPerMinute, std::vector<float> ratios = {}) {
    Dl7ProfileModel m;
    m.SampleCount = n;
    m.DepthScale = depthScale;
    m.SamplesPerMinute = samplesPerMinute;
    m.SampleTimes.assign(static_cast<std::size_t>(n), "");
    m.SampleDepths.assign(static_cast<std::size_t>(n), "");
    m.SampleGases.assign(static_cast<std::size_t>(n), "");
    m.SampleTanks.assign(static_cast<std::size_t>(n), "");
    m.SampleModified.assign(static_cast<std::size_t>(n), 0);
    // Missing ratios become 0 and surplus ones are cut, so an index below SampleCount fits this
    // column like the others.
    ratios.resize(static_cast<std::size_t>(n), 0.0f);
    m.SampleDepthRatios = ratios;
    return m;
}

class Dl7ProfileChartTest : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        vcl::SetDecimalSeparator('.');
    }
};

}  // namespace

TEST_F(Dl7ProfileChartTest, TheDepthGridShowsEveryThreeMetresOnlyOnATallChart) {
    EXPECT_EQ(Dl7DepthGrid(27, 115), std::vector<int>{});
    EXPECT_EQ(Dl7DepthGrid(27, 480), (std::vector<int>{0, 3, 6, 9, 12, 15, 18, 21, 24}));
    EXPECT_EQ(Dl7DepthGrid(0, 480), std::vector<int>{});
}

TEST_F(Dl7ProfileChartTest, TheTimeGridMarksEveryFiveMinutesAndAlwaysEnds) {
    const float inf = std::numeric_limits<float>::infinity();
    // The step is five minutes' worth of samples, cut to a whole number but at least 1: 5 x 3 =
    // 15, 5 x 0.5 = 2.5 gives 2, and 5 x 0.1 = 0.5 is raised to 1, as a step of 0 would never
    // leave sample 0.
    const struct {
        int count;
        float perMinute;
        std::vector<int> samples;
    } cases[] = {
        {60, 3, {0, 15, 30, 45}},
        {10, 0.5f, {0, 2, 4, 6, 8}},
        {4, 0.1f, {0, 1, 2, 3}},  // samples more than 5 minutes apart: one line each
        {4, 0, {0}},              // a last sample time of 0 gives no rate
        {4, inf, {0}},
        {4, std::nanf(""), {0}},
        {0, 3, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Dl7TimeGrid(c.count, c.perMinute), c.samples) << c.count << " " << c.perMinute;
}

TEST_F(Dl7ProfileChartTest, MarksAreLabelledWithTheirGasAndTankExceptLaterSurveyBookmarks) {
    Dl7ProfileModel m = Model(3, 9, 1);
    // Gas 1.21 with a volume of one hundredth over is a bookmark, unlabelled except at sample 0.
    // The long decimals are a float shown with 15 digits: the float nearest 15.01 is
    // 15.0100002288818.
    const struct {
        int k;
        const char *gas, *tank, *label;
    } cases[] = {
        {1, "2.32", "", "Nitrox"},
        {1, "2.32", "15.00", "Nitrox 15lt"},
        {1, "2.32", "12.50", "Nitrox 12.5lt"},
        {1, "1.21", "15.01", ""},
        {0, "1.21", "15.01", "Nitrox 15.0100002288818lt"},
        {1, "1.21", "12.51", "Nitrox 12.5100002288818lt"},  // 51 hundredths: a gas switch, not a bookmark
        {1, "", "15.00", ""},
    };
    for (const auto& c : cases) {
        m.SampleGases[static_cast<std::size_t>(c.k)] = c.gas;
        m.SampleTanks[static_cast<std::size_t>(c.k)] = c.tank;
        EXPECT_EQ(Dl7MarkLabel(m, c.k, "Nitrox"), c.label) << c.k << " " << c.gas << " " << c.tank;
    }
}

TEST_F(Dl7ProfileChartTest, TheLayoutDrawsGridProfileAndMarksAtTheClientSize) {
    Dl7ProfileModel m = Model(4, 6, 3, {0, 0.5f, 1, 0});
    m.SampleGases[2] = "2.32";
    m.SampleTanks[2] = "12.00";
    const Dl7ChartDrawing d = LayOutDl7Chart(m, 400, 120, [](int k) { return "gas" + std::to_string(k); });
    EXPECT_EQ(d.PixelsPerSample, 100);
    EXPECT_EQ(d.ChartHeight, 120);
    using P = Dl7ChartPen;
    // 400 pixels over 4 samples give 100 each, and y is the ratio times the height, so 0.5 lands
    // at 60. Five minutes are 15 samples here, more than the model has, hence the single time
    // line.
    const std::vector<Dl7ChartLine> expected{
        {0, 0, 400, 0, P::Grid},        {0, 60, 400, 60, P::Grid},  // depth grid at 0 and 3 m
        {0, 119, 400, 119, P::Grid},                                // bottom line
        {0, 0, 0, 120, P::Grid},                                    // time grid: sample 0 only
        {399, 0, 399, 120, P::Grid},                                // right edge
        {0, 0, 100, 60, P::Profile},    {100, 60, 200, 120, P::Profile},
        {200, 120, 300, 0, P::Profile}, {200, 0, 200, 120, P::Mark},
    };
    EXPECT_EQ(d.Lines, expected);
    EXPECT_EQ(d.Labels, (std::vector<Dl7ChartLabel>{{207, 1, "gas2 12lt"}}));
    // Beside the diver dialog the chart is too low for a depth grid.
    EXPECT_EQ(LayOutDl7Chart(m, 400, 115, [](int) { return std::string(); }).Lines.size(), expected.size() - 2);
}

TEST_F(Dl7ProfileChartTest, ThePointerSampleStaysWithinTheSamplesHeld) {
    EXPECT_EQ(Dl7PointerSample(0, 60, 600), 0);
    // 155 x 60 / 600 = 15.5 is cut to 15. The right edge computes 60, one past the last sample,
    // and is held at 59.
    EXPECT_EQ(Dl7PointerSample(155, 60, 600), 15);
    EXPECT_EQ(Dl7PointerSample(600, 60, 600), 59);
    EXPECT_EQ(Dl7PointerSample(-5, 60, 600), 0);
    EXPECT_EQ(Dl7PointerSample(10, 0, 600), 0);
    EXPECT_EQ(Dl7PointerSample(10, 60, 0), 0);
}

TEST_F(Dl7ProfileChartTest, TheChartReadsBadNumbersSilentlyAsZero) {
    // A comma counts as a decimal sign although the separator is a point. The whole text must be a
    // number: "1.2.3" gives 0, not 1.2.
    const struct {
        const char* text;
        float value;
    } cases[] = {{" 15.00", 15}, {"12,5", 12.5f}, {"", 0}, {"abc", 0}, {"1.2.3", 0}, {"-", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Dl7ChartNumber(c.text), c.value) << c.text;
}
