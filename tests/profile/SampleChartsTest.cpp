// The numbers of the sample charts: their geometry, the tolerated-tension levels they draw, and the parts of a
// tension bar that turn fuchsia or red; then what lands on a canvas.
#include <gtest/gtest.h>

#include <algorithm>

#include "HandFilledDocument.h"
#include "profile/windows/charts/SampleCharts.h"
#include "vcl/Graphics.h"

using namespace profile;

namespace {

class SampleCharts : public HandFilledDocument {
protected:
    static constexpr int kMethod = 9;
    static constexpr int kSample = 3;
    // Compartment c of method m at sample s: tension and its ratio on the profile's 10 kg/cm² scale.
    void SetTension(int m, int c, int s, float tension) {
        doc->CompartmentTension[m][c][s] = tension;
        doc->TensionScaleFraction[m][c][s] = 1 - tension / 10;
    }
    void SetTolerated(int m, int c, int level, float tension) {
        doc->ToleratedTensionByLevel[m][c][level] = tension;
        doc->ToleratedLevelScaleFraction[m][c][level] = 1 - tension / 10;
    }
    void SetCeiling(int m, int s, int level, int leading) {
        doc->MethodDeepestStop[m][s] = level;
        doc->MethodLeadingCompartment[m][s] = leading;
    }
};

}  // namespace

TEST(SampleChartGeometry, TensionChartColumnsAndRatios) {
    const TensionChartGeometry g = MakeTensionChartGeometry(220, 200, 170, 16);
    EXPECT_FLOAT_EQ(g.e, 20);
    EXPECT_FLOAT_EQ(g.P, 160);
    EXPECT_FLOAT_EQ(g.Yb, 180);
    EXPECT_FLOAT_EQ(g.dx, 10);
    EXPECT_FLOAT_EQ(g.ColumnX(0), 10);
    EXPECT_FLOAT_EQ(g.ColumnX(15), 160);
    EXPECT_FLOAT_EQ(g.RatioY(1), 180);  // no pressure: on the baseline
    EXPECT_FLOAT_EQ(g.RatioY(0), 20);   // full scale: at the top margin
    EXPECT_FLOAT_EQ(g.RatioY(0.75f), 140);
}

TEST(SampleChartGeometry, PressureChartScalesAndMValueLines) {
    const PressureChartGeometry g = MakePressureChartGeometry(220, 180, 10);
    EXPECT_FLOAT_EQ(g.e, 20);
    EXPECT_FLOAT_EQ(g.Pw, 180);
    EXPECT_FLOAT_EQ(g.Ph, 140);
    EXPECT_FLOAT_EQ(g.k, 18);
    EXPECT_FLOAT_EQ(g.X0, 20);
    EXPECT_FLOAT_EQ(g.Y0, 160);
    EXPECT_FLOAT_EQ(g.PressureX(1.033f), 20 + 18 * 1.033f);
    EXPECT_FLOAT_EQ(g.RatioY(0.5f), 90);
    EXPECT_FLOAT_EQ(g.GradientY(50), 90);

    const struct {
        float a, b;
        ChartSegment line;
    } lines[] = {
        // tension = ambient pressure: rises one pixel per pixel up to the top of the plot
        {0, 1, {20, 160, 160, 20}},
        // a = 2 kg/cm² (28 px up), b = 0.5: w = (140 - 28) × 0.5 = 56, rising 2 px per px
        {2, 0.5f, {20, 132, 76, 20}},
        // a gentle slope stops at the plot width
        {0, 2, {20, 160, 200, 70}},
    };
    for (const auto& l : lines) {
        const ChartSegment s = MValueLineSegment(g, l.a, l.b);
        EXPECT_FLOAT_EQ(s.X1, l.line.X1) << l.a << " " << l.b;
        EXPECT_FLOAT_EQ(s.Y1, l.line.Y1) << l.a << " " << l.b;
        EXPECT_FLOAT_EQ(s.X2, l.line.X2) << l.a << " " << l.b;
        EXPECT_FLOAT_EQ(s.Y2, l.line.Y2) << l.a << " " << l.b;
    }
    // No sensor range: no scale, no division by zero.
    const PressureChartGeometry none = MakePressureChartGeometry(220, 220, 0);
    EXPECT_FLOAT_EQ(none.k, 0);
    EXPECT_FLOAT_EQ(MValueLineSegment(none, 2, 1).Y1, none.Y0);
}

TEST(SampleChartGeometry, ToleratedLevelsDrawnAndCompared) {
    const struct {
        int m, ceiling, lines;
    } cases[] = {
        {9, 0, 1},     // no stop: the surface line only
        {9, 1, 1},     // L = 1: still level 0 alone
        {9, 5, 5},     // levels 0 .. 4
        {0, 7, 1},     // one chart level: level 0 whatever the ceiling
        {1, 9, 4},     // at most ChartLevelCount - 1
        {10, 30, 20},  // 24 chart levels, but 20 stored
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToleratedLinesShown(c.m, c.ceiling), c.lines) << c.m << " " << c.ceiling;
    EXPECT_EQ(ToleratedLevelIndex(9, 1), 0);
    EXPECT_EQ(ToleratedLevelIndex(9, 15), 14);
    EXPECT_EQ(ToleratedLevelIndex(9, 40), 14);   // method 9 keeps 15 levels
    EXPECT_EQ(ToleratedLevelIndex(10, 25), 19);  // method 10 would have 23, 20 are stored
    EXPECT_EQ(ToleratedLevelIndex(0, 3), 0);
    EXPECT_EQ(ChartLevelCount(10), 24);
    EXPECT_FALSE(MValueLineHidden(12));
    EXPECT_TRUE(MValueLineHidden(9));
    EXPECT_TRUE(FirstCompartmentMarked(11));
    EXPECT_FALSE(FirstCompartmentMarked(9));
}

TEST_F(SampleCharts, RedOnlyForTheLeadingCompartmentAboveTheLevelOverTheCeiling) {
    SetTolerated(kMethod, 2, 1, 2.5f);
    SetTolerated(kMethod, 3, 1, 2.5f);
    SetTension(kMethod, 2, kSample, 2.6f);
    SetTension(kMethod, 3, kSample, 2.6f);

    SetCeiling(kMethod, kSample, 0, 2);
    EXPECT_FALSE(LeadingAboveTolerated(*doc, kMethod, 2, kSample)) << "no stop, nothing red";
    SetCeiling(kMethod, kSample, 2, 2);
    EXPECT_TRUE(LeadingAboveTolerated(*doc, kMethod, 2, kSample));
    EXPECT_FALSE(LeadingAboveTolerated(*doc, kMethod, 3, kSample)) << "not the leading compartment";
    SetTension(kMethod, 2, kSample, 2.5f);
    EXPECT_FALSE(LeadingAboveTolerated(*doc, kMethod, 2, kSample)) << "equal is tolerated";

    // A ceiling beyond the 20 levels stored compares with the deepest one kept, never past the array.
    SetTolerated(10, 2, 19, 2.55f);
    doc->ToleratedTensionByLevel[10][3][0] = 1;  // what reading one level too far would find
    SetTension(10, 2, kSample, 2.5f);
    SetCeiling(10, kSample, 27, 2);
    EXPECT_FALSE(LeadingAboveTolerated(*doc, 10, 2, kSample));
    SetTension(10, 2, kSample, 2.6f);
    EXPECT_TRUE(LeadingAboveTolerated(*doc, 10, 2, kSample));
}

TEST_F(SampleCharts, TensionBarsTurnFuchsiaAboveTheInertPressureAndRedAboveTheTolerated) {
    const TensionChartGeometry g = MakeTensionChartGeometry(220, 220, 220, 16);
    // Surface air: inspired nitrogen 0.78 × 1.033.
    const float inert = 0.78f * 1.033f;
    const float inertY = g.RatioY(SampleInertPressureRatio(*doc, kSample));
    EXPECT_FLOAT_EQ(SampleInertPressureRatio(*doc, kSample), 1 - inert / 10);
    SetTolerated(kMethod, 0, 0, 1.5f);
    SetCeiling(kMethod, kSample, 1, 0);

    SetTension(kMethod, 1, kSample, 0.7f);
    auto bar = TensionBarStrokes(*doc, kMethod, 1, kSample, g);
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_EQ(bar[0].Color, vcl::clTeal);
    EXPECT_FLOAT_EQ(bar[0].ToY, g.RatioY(0.93f));

    SetTension(kMethod, 1, kSample, 1.2f);
    bar = TensionBarStrokes(*doc, kMethod, 1, kSample, g);
    ASSERT_EQ(bar.size(), 2u);
    EXPECT_EQ(bar[0].Color, vcl::clTeal);
    EXPECT_FLOAT_EQ(bar[0].ToY, inertY);
    EXPECT_EQ(bar[1].Color, vcl::clFuchsia);

    SetTension(kMethod, 0, kSample, 1.8f);
    bar = TensionBarStrokes(*doc, kMethod, 0, kSample, g);
    ASSERT_EQ(bar.size(), 3u);
    EXPECT_EQ(bar[1].Color, vcl::clFuchsia);
    EXPECT_FLOAT_EQ(bar[1].ToY, g.RatioY(0.85f));
    EXPECT_EQ(bar[2].Color, vcl::clRed);
    EXPECT_FLOAT_EQ(bar[2].ToY, g.RatioY(0.82f));

    // Compartment 0 of the methods that mark it starts blue.
    SetTension(11, 0, kSample, 0.5f);
    bar = TensionBarStrokes(*doc, 11, 0, kSample, g);
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_EQ(bar[0].Color, vcl::clBlue);
}

TEST_F(SampleCharts, ColumnsOf35PixelsOrLessCarryNoTexts) {
    // Method 1 has 5 compartments: 6 columns of 35 px, then of 36 px.
    constexpr int m = 1;
    for (int c = 0; c < 5; ++c)
        SetTension(m, c, kSample, 0.8f);
    auto blackInTopRows = [&](int boxWidth) {
        vcl::TBitmap bitmap;
        bitmap.SetSize(boxWidth, 220);
        DrawTensionChart(*doc, m, kSample, bitmap.Canvas(), boxWidth, 220, boxWidth);
        int black = 0;
        for (int y = 0; y < 36; ++y)
            for (int x = 0; x < boxWidth; ++x)
                black += bitmap.Canvas().Pixels(x, y) == vcl::clBlack;
        return black;
    };
    EXPECT_EQ(blackInTopRows(6 * 35), 0);
    EXPECT_GT(blackInTopRows(6 * 36), 50);
}

TEST_F(SampleCharts, GradientPathsOnlyFromANonNegativeToAPositivePercentage) {
    float(&g)[ProfileSamples] = doc->CompartmentGradientPercent[kMethod][4];
    g[0] = -1;
    const struct {
        float before, after;
        bool segment;
    } cases[] = {{-5, 10, false}, {0, 10, true}, {10, 0, false}, {10, -1, false}, {20, 30, true}};
    for (const auto& c : cases) {
        g[1] = c.before;
        g[2] = c.after;
        EXPECT_EQ(GradientChartHasSegment(*doc, kMethod, 2), c.segment) << c.before << " " << c.after;
        EXPECT_FALSE(GradientChartHasSegment(*doc, kMethod, 0)) << "no path at sample 0";
    }
    // Where the path is drawn: a segment from (ambient, g) of sample 1 to that of sample 2 in teal.
    g[1] = 20;
    g[2] = 50;
    doc->SampleAmbientPressure[1] = 2;
    doc->SampleAmbientPressure[2] = 4;
    vcl::TBitmap bitmap;
    bitmap.SetSize(220, 220);
    DrawGradientPathChart(*doc, kMethod, 2, bitmap.Canvas(), 220, 220);
    const PressureChartGeometry geometry = MakePressureChartGeometry(220, 220, 10);
    auto tealNear = [&](float x, float y) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (bitmap.Canvas().Pixels(static_cast<int>(x) + dx, static_cast<int>(y) + dy) == vcl::clTeal)
                    return true;
        return false;
    };
    EXPECT_TRUE(tealNear(geometry.PressureX(3), geometry.GradientY(35)));
    // Its margin bar stands at (c + 1) × 0.9 × e / n.
    const int barX = static_cast<int>(5 * 0.9f * geometry.e / DecoMethodTable.CompartmentCount[kMethod]);
    EXPECT_TRUE(tealNear(static_cast<float>(barX), geometry.GradientY(25)));
}

// The pressures chart drawn from paths kept from one drawing to the next must look as drawn anew: going on sample
// by sample, going back, after an earlier sample's tension or ambient pressure changed, on another picture and on
// another scale.
TEST_F(SampleCharts, PressureChartWithKeptPathsLooksAsDrawnAnew) {
    const int m = kMethod;
    for (int s = 0; s < 10; ++s) {
        // Down, along a bottom (samples falling on one pixel) and up again.
        doc->SampleAmbientPressure[s] = 1.033f + 0.5f * static_cast<float>(std::min(s, 3)) - (s > 7 ? 0.7f : 0.0f);
        for (int c = 0; c < ProfileCompartments; ++c)
            SetTension(m, c, s, 0.8f + 0.3f * static_cast<float>(std::min(s, 6)) / static_cast<float>(c + 1));
    }
    SetCeiling(m, 7, 1, 0);
    SetTolerated(m, 0, 0, 0.5f);
    PressurePaths kept;
    const auto check = [&](int s, int size, const char* what) {
        vcl::TBitmap fresh, again;
        for (vcl::TBitmap* b : {&fresh, &again}) {
            b->SetSize(size, size);
            b->Canvas().Brush().SetColor(vcl::clWhite);
            b->Canvas().FillRect(vcl::Rect(0, 0, size, size));
        }
        DrawPressureChart(*doc, m, s, fresh.Canvas(), size, size);
        DrawPressureChart(*doc, m, s, again.Canvas(), size, size, &kept);
        EXPECT_EQ(kept.Samples, s + 1) << what;
        int differ = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                differ += fresh.Canvas().Pixels(x, y) != again.Canvas().Pixels(x, y);
        EXPECT_EQ(differ, 0) << what << ", sample " << s;
    };
    for (int s = 1; s < 10; ++s)
        check(s, 220, "going on");
    check(4, 220, "back");
    check(6, 220, "on again");
    doc->TensionScaleFraction[m][2][1] -= 0.1f;
    check(7, 220, "an earlier tension changed");
    doc->SampleAmbientPressure[2] += 0.4f;
    check(8, 220, "an earlier ambient pressure changed");
    check(9, 180, "another picture");
    doc->Record.SensorMaxValue[1] = 12;
    check(9, 180, "another scale");
}
