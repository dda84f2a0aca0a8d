#include "profile/windows/charts/ChartFiles.h"

#include <algorithm>

#include "common/FileChecks.h"
#include "common/Locations.h"
#include "common/SharedState.h"
#include "vcl/FileUtils.h"
#include "vcl/Launcher.h"
#include "vcl/PaintBox.h"
#include "vcl/Printers.h"

using namespace common;

namespace profile {

void FitChartWindowToTitle(vcl::TForm& window, int chartSize) {
    // The client area keeps the chart's size (a client widened for the title left grey strips beside the chart);
    // the window widens for its title by the layer's margin, as the other small windows whose title is their
    // label do.
    if (window.ClientWidth() != chartSize)
        window.SetClientWidth(chartSize);
    window.SetTitleFit(true);
}

void PlaceChartWindow(vcl::TForm& window, int left, int top, std::initializer_list<const vcl::TForm*> before) {
    // The window manager's border between two neighbours.
    constexpr int kGap = 4;
    // About the height of the title bar the window manager draws above a client area (places are client places).
    constexpr int kTitleBar = 24;
    // The row stands in the frame's client area, below its menu and tool bars.
    const vcl::TRect area = vcl::MainFormClientArea(&window);
    left = std::max(left, area.Left + kGap);
    top = std::max(top, area.Top + kTitleBar);
    // Charts that found no room in the row stand above it, from the area's right edge leftwards.
    int aboveRight = area.Right;
    for (const vcl::TForm* other : before) {
        if (!other || other == &window || !other->Visible())
            continue;
        if (other->Top() + other->Height() <= top)
            aboveRight = std::min(aboveRight, other->Left());
        else
            left = std::max(left, other->Left() + other->TitledWidth() + kGap);
    }
    // Windows take their place by the width they show, their title's margin included.
    if (!area.IsEmpty() && left + window.TitledWidth() + kGap > area.Right) {
        left = std::max(area.Left + kGap, aboveRight - window.TitledWidth() - kGap);
        top = std::max(area.Top + kTitleBar, top - kTitleBar - window.Height() - kGap);
    }
    window.SetLeft(left);
    window.SetTop(top);
    vcl::MoveInto(window, area);
}

void KeepChartInsideFrame(vcl::TForm& window) {
    vcl::MoveInto(window, vcl::MainFormClientArea(&window));
}

vcl::TRect ChartSquare(const vcl::TForm& window) {
    const int side = std::max(0, std::min(window.ClientWidth(), window.ClientHeight()));
    const int left = (window.ClientWidth() - side) / 2;
    return vcl::Rect(left, 0, left + side, side);
}

void CaptureChart(vcl::TForm& window, vcl::TBitmap& picture) {
    vcl::TBitmap client;
    vcl::CaptureClient(window, client);
    const vcl::TRect square = ChartSquare(window);
    if (square.Width() == client.Width() && square.Height() == client.Height()) {
        picture.Assign(client);
        return;
    }
    picture.SetSize(square.Width(), square.Height());
    picture.Canvas().CopyRect(vcl::Rect(0, 0, square.Width(), square.Height()), client.Canvas(), square);
}

void SaveChartBitmap(vcl::TForm& window, const vcl::TBitmap& picture, vcl::TSaveDialog& saveDialog,
                     vcl::TOpenDialog& openDialog, const std::string& proposedName, const std::string& title,
                     bool mainFilter) {
    shared::ProgramPaths& paths = shared::State().ProgramPaths;
    if (mainFilter)
        SetSaveDialogFilter(saveDialog);
    saveDialog.FileName = proposedName;
    saveDialog.Title = title;
    saveDialog.FilterIndex = 3;
    saveDialog.DefaultExt = "bmp";
    saveDialog.InitialDir = paths.LastSaveFolder;
    if (!saveDialog.Execute() || !SaveWithDesktopFallback(saveDialog, openDialog))
        return;
    const std::string path = saveDialog.FileName;
    paths.LastSaveFolder = vcl::ExtractFilePath(path);
    window.SetCaption(path);
    picture.SaveToFile(path);
}

void PrintChartBitmap(const vcl::TBitmap& picture, vcl::TPrintDialog& printDialog, bool shellAllowed) {
    const shared::SharedState& state = shared::State();
    const std::string& workFile = state.ProgramPaths.PrintChartFile;
    picture.SaveToFile(workFile);
    if (!printDialog.Execute())
        return;
    if (shellAllowed && state.OptionFlags.PrintThroughShell) {
        vcl::GetLauncher().PrintFile(workFile);
        return;
    }
    vcl::TPrinter& printer = vcl::Printer();
    if (!printer.BeginDoc())
        return;
    printer.Canvas().Draw(0, 0, picture);
    printer.EndDoc();
}

}  // namespace profile
