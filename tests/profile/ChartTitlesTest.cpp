// The small chart windows (tensions, pressures, surveys, gradients) open wide enough for the window manager to
// show their whole title, in each language, and keep their chart as drawn: a 220-pixel square in the middle.
#include <gtest/gtest.h>

#include <QApplication>
#include <string>
#include <vector>

#include "common/SharedState.h"
#include "profile/windows/charts/ChartFiles.h"
#include "profile/windows/charts/GraficForm1.h"
#include "profile/windows/charts/GraficFormPerc.h"
#include "profile/windows/charts/GraficFormPress.h"
#include "profile/windows/charts/GraficFormRileva.h"
#include "support/fixture.h"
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
                EXPECT_GE(chart->Width(), vcl::TitleBarWidth(chart->Caption()));
                EXPECT_LE(chart->Left() + chart->Width(), vcl::Screen().WorkAreaWidth());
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

TEST_F(ChartTitles, ChartsShownTogetherLeaveEachOthersTitleBarsFree) {
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(language);
        shared::State().Language.LanguageIndex = language;
        Create();
        // The pressures, surveys and gradient charts stand in one row; a press on the profile shows them together.
        std::vector<vcl::TForm*> row{GraficFormPress, GraficFormRileva, GraficFormPerc};
        for (vcl::TForm* chart : row)
            chart->Show();
        QApplication::processEvents();
        const int screen = vcl::Screen().WorkAreaWidth();
        for (size_t i = 0; i < row.size(); ++i) {
            SCOPED_TRACE(row[i]->Caption());
            EXPECT_GE(row[i]->Left(), 0);
            EXPECT_LE(row[i]->Left() + row[i]->Width(), screen);
            if (i == 0)
                continue;
            // Right of the one before, unless the screen has no room left: then at its right edge.
            const int after = row[i - 1]->Left() + row[i - 1]->Width();
            if (after + row[i]->Width() + 8 <= screen)
                EXPECT_GE(row[i]->Left(), after) << "runs under " << row[i - 1]->Caption();
            else
                EXPECT_EQ(row[i]->Left() + row[i]->Width() + 4, screen);
        }
        Free();
    }
}
