// Every chart window of the program opens inside the frame's client area, clear of its menu and tool bars and
// of its right edge: the M-value chart of the method constants once opened over the menu bar, cut at the right.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <functional>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "import/windows/GraficFormDL7.h"
#include "profile/windows/CalCosForm.h"
#include "profile/windows/ConvertkForm.h"
#include "profile/windows/MethodConstantsWindows.h"
#include "profile/windows/charts/GraficForm1.h"
#include "profile/windows/charts/GraficFormPerc.h"
#include "profile/windows/charts/GraficFormPress.h"
#include "profile/windows/charts/GraficFormRileva.h"
#include "vcl/Forms.h"

namespace {

struct Chart {
    const char* name;
    std::function<vcl::TForm*()> form;
    // How the program shows a chart it shows modally (the method constants' ones); empty: shown as a window.
    std::function<void()> showModally;
};

// About the title bar the window manager draws above a window's client area.
constexpr int kTitleBar = 24;

}  // namespace

class ChartPlacement : public MainWindowTest {};

TEST_F(ChartPlacement, EveryChartOpensInsideTheFramesClientArea) {
    Start(2);
    ShowFrame();
    // A frame smaller than the screen, away from its corner: its client area is not the screen.
    app::MainForm->SetWindowState(vcl::wsNormal);
    app::MainForm->SetBounds(40, 30, 760, 560);
    QApplication::processEvents();
    const vcl::TRect area = vcl::MainFormClientArea();
    const QRect frame = app::MainForm->Window()->geometry();
    // The client area lies under the frame's menu and tool bars.
    ASSERT_GT(area.Top, frame.top() + 30);
    ASSERT_LE(area.Right, frame.right() + 1);
    const std::vector<Chart> charts = {
        {"tensions", [] { return profile::GraficForm1.Get(); }, nullptr},
        {"pressures", [] { return profile::GraficFormPress.Get(); }, nullptr},
        {"surveys", [] { return profile::GraficFormRileva.Get(); }, nullptr},
        {"gradients", [] { return profile::GraficFormPerc.Get(); }, nullptr},
        // Brought to the normal state first: that once showed it at the screen's corner, over the menu bar.
        {"M values", [] { return profile::CalCosForm.Get(); },
         [] {
             profile::ShowMethodConstantsChart("Récapitulatif des valeurs M utilisées dans la méthode Hld5",
                                               "|Fermez cette fenêtre pour continuer ...");
         }},
        {"constant k", [] { return profile::ConvertkForm.Get(); }, [] { profile::ShowConstantKWindow(); }},
        {"DL7 profile", [] { return imports::GraficFormDL7.Get(); }, nullptr},
    };
    // Twice, as a chart shown again (the next method's) keeps the place it was given.
    for (int showing = 0; showing < 2; ++showing) {
        for (const Chart& chart : charts) {
            SCOPED_TRACE(std::string(chart.name) + " " + std::to_string(showing));
            vcl::TForm& form = *chart.form();
            QRect placed;
            auto look = [&] {
                QApplication::processEvents();
                placed = form.Window()->geometry();
            };
            if (chart.showModally) {
                vcl::modal::Script([&](vcl::ModalRequest& r) {
                    EXPECT_EQ(r.subject, &form);
                    look();
                    return vcl::mrOk;
                });
                chart.showModally();
                EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
            } else {
                form.Show();
                look();
                form.Hide();
            }
            EXPECT_GE(placed.left(), area.Left);
            EXPECT_GE(placed.top() - kTitleBar, area.Top) << "its title bar over the frame's menu or tool bar";
            EXPECT_LE(placed.right() + 1, area.Right) << "cut at the frame's right edge";
            EXPECT_LE(placed.bottom() + 1, area.Bottom);
        }
    }
}
