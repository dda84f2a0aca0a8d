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
#include "profile/windows/charts/GraficForm1.h"
#include "profile/windows/charts/GraficFormPerc.h"
#include "profile/windows/charts/GraficFormPress.h"
#include "profile/windows/charts/GraficFormRileva.h"
#include "vcl/Forms.h"

namespace {

struct Chart {
    const char* name;
    std::function<vcl::TForm*()> form;
    bool modal;  // shown modally, as the method constants show theirs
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
        {"tensions", [] { return profile::GraficForm1.Get(); }, false},
        {"pressures", [] { return profile::GraficFormPress.Get(); }, false},
        {"surveys", [] { return profile::GraficFormRileva.Get(); }, false},
        {"gradients", [] { return profile::GraficFormPerc.Get(); }, false},
        {"M values", [] { return profile::CalCosForm.Get(); }, true},
        {"constant k", [] { return profile::ConvertkForm.Get(); }, true},
        {"DL7 profile", [] { return imports::GraficFormDL7.Get(); }, false},
    };
    // Twice, as a chart shown again (the next method's) keeps the place it was given.
    for (int showing = 0; showing < 2; ++showing) {
        for (const Chart& chart : charts) {
            SCOPED_TRACE(std::string(chart.name) + " " + std::to_string(showing));
            vcl::TForm& form = *chart.form();
            form.SetCaption("Récapitulatif des valeurs M utilisées dans la méthode Hld5");
            QRect placed;
            auto look = [&] {
                QApplication::processEvents();
                placed = form.Window()->geometry();
            };
            if (chart.modal) {
                vcl::modal::Script([&](vcl::ModalRequest&) {
                    look();
                    return vcl::mrOk;
                });
                form.ShowModal();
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
