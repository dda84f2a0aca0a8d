#include "profile/windows/charts/ChartFiles.h"

#include "common/FileChecks.h"
#include "common/Locations.h"
#include "common/SharedState.h"
#include "vcl/FileUtils.h"
#include "vcl/Launcher.h"
#include "vcl/Printers.h"

using namespace common;

namespace profile {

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
