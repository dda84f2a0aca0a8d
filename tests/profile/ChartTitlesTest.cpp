// The small chart windows (tensions, pressures, surveys, gradients) open wide enough for the window manager to
// show their whole title, in each language, and keep their chart as drawn: a 220-pixel square in the middle.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <memory>
#include <string>
#include <vector>

#include "common/SharedState.h"
#include "profile/windows/charts/ChartFiles.h"
#include "profile/windows/charts/GraficForm1.h"
#include "profile/windows/charts/GraficFormPerc.h"
#include "profile/windows/charts/GraficFormPress.h"
#include "profile/windows/charts/GraficFormRileva.h"
#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/Forms.h"

using namespace common;
using namespace profile;

namespace {

class ChartTitles : public PelagorTest {
protected:
    void TearDown() override {
        Free();
        PelagorTest::TearDown();
    }
    void Create() {
        vcl::Application().CreateForm(GraficForm1);
        vcl::Application().CreateForm(GraficFormPress);
        vcl::Application().CreateForm(GraficFormRileva);
        vcl::Application().CreateForm(GraficFormPerc);
    }
    static void Free() {
        delete GraficFormPerc;
        GraficFormPerc = nullptr;
        delete GraficFormRileva;
        GraficFormRileva = nullptr;
        delete GraficFormPress;
        GraficFormPress = nullptr;
        delete GraficForm1;
        GraficForm1 = nullptr;
    }
    static std::vector<vcl::TForm*> Charts() {
        return {GraficForm1, GraficFormPress, GraficFormRileva, GraficFormPerc};
    }
};

}  // namespace

TEST_F(ChartTitles, EachChartShowsItsWholeTitleInEachLanguageAndKeepsItsChart) {
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(language);
        shared::State().Language.LanguageIndex = language;
        Create();
        // Shown twice: a window shown again opens at the same size.
        for (int showing = 0; showing < 2; ++showing) {
            for (vcl::TForm* chart : Charts()) {
                chart->Show();
                QApplication::processEvents();
                SCOPED_TRACE(chart->Caption());
                EXPECT_GT(vcl::TitleBarWidth(chart->Caption()), 220) << "every title is longer than the chart";
                EXPECT_GE(chart->TitledWidth(), vcl::TitleBarWidth(chart->Caption()));
                EXPECT_LE(chart->Left() + chart->TitledWidth(), vcl::Screen().WorkAreaWidth());
                // The client area is the chart's: the title's room lies beside it, no grey strip within it.
                EXPECT_EQ(chart->ClientWidth(), 220);
                if (showing == 0)
                    chart->Window()->grab().save(vcl::ToQString(ArtifactDir() + "/chart-" + chart->Name() + "-" +
                                                                std::to_string(language) + ".png"));
                const vcl::TRect square = ChartSquare(*chart);
                EXPECT_EQ(square.Width(), 220);
                EXPECT_EQ(square.Height(), 220);
                EXPECT_EQ(square.Left, (chart->ClientWidth() - 220) / 2);
            }
            for (vcl::TForm* chart : Charts())
                chart->Close();
        }
        // The tensions chart's paint box is the chart's square; the panel draws on it as it did.
        EXPECT_EQ(GraficForm1->Grafico.Width(), 220);
        EXPECT_EQ(GraficForm1->Grafico.Height(), 220);
        EXPECT_EQ(GraficForm1->Grafico.Left(), ChartSquare(*GraficForm1).Left);
        Free();
    }
}

TEST_F(ChartTitles, ChartsShownTogetherNeitherCoverEachOtherNorLeaveTheScreen) {
    // About the title bar the window manager draws above each client area.
    constexpr int kTitleBar = 24;
    const int screen = vcl::Screen().WorkAreaWidth();
    ASSERT_GT(screen, 0);
    // Four charts as wide as a third of the screen: two stand in the row, the next two above it from the right.
    std::vector<std::unique_ptr<vcl::TForm>> charts;
    for (int i = 0; i < 4; ++i) {
        charts.push_back(std::make_unique<vcl::TForm>());
        charts.back()->SetClientWidth(screen / 3);
        charts.back()->SetClientHeight(220);
    }
    // Shown twice, as a second press on the profile shows them again.
    for (int showing = 0; showing < 2; ++showing) {
        for (size_t i = 0; i < charts.size(); ++i) {
            charts[i]->Show();
            PlaceChartWindow(*charts[i], kChartRowLeft, kChartRowTop,
                             {i > 0 ? charts[0].get() : nullptr, i > 1 ? charts[1].get() : nullptr,
                              i > 2 ? charts[2].get() : nullptr});
        }
        for (size_t i = 0; i < charts.size(); ++i) {
            const vcl::TForm& a = *charts[i];
            SCOPED_TRACE(i);
            EXPECT_GE(a.Left(), 0);
            EXPECT_GE(a.Top(), kTitleBar);
            EXPECT_LE(a.Left() + a.Width(), screen);
            EXPECT_EQ(a.Top() == kChartRowTop, i < 2) << "the row, then above it";
            for (size_t j = 0; j < i; ++j) {
                const vcl::TForm& b = *charts[j];
                const bool apart = a.Left() >= b.Left() + b.Width() || b.Left() >= a.Left() + a.Width() ||
                                   a.Top() - kTitleBar >= b.Top() + b.Height() ||
                                   b.Top() - kTitleBar >= a.Top() + a.Height();
                EXPECT_TRUE(apart) << "covers chart " << j;
            }
        }
        for (auto& chart : charts)
            chart->Hide();
    }
}
