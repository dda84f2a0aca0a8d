/*
 * Clears working files when the main window closes. The three cabinet functions unwrap the shared
 * ProgramPaths and pass them to overloads that take the paths alone, so the rules for what may be
 * deleted lie in those. The print and state-file functions take their names from the application
 * state and test that the file exists before deleting it.
 */
#include "app/Shutdown.h"

#include "app/CabinetWorkFiles.h"
#include "profile/computation/SaturationChaining.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"

using namespace profile;

namespace app {

std::vector<std::string> CabinetWorkFolders(const ApplicationState& s) {
    return CabinetWorkFolders(s.Shared.ProgramPaths);
}

bool IsCabinetWorkFile(const ApplicationState& s, const std::string& path) {
    return IsCabinetWorkFile(s.Shared.ProgramPaths, path);
}

void DeleteListedTempFiles(ApplicationState& s, const std::function<bool(const std::string&)>& deleteFile) {
    DeleteListedTempFiles(s.Shared.ProgramPaths, deleteFile);
}

void DeletePrintTempFiles(ApplicationState& s) {
    for (const std::string& file : {s.Shared.ProgramPaths.PrintTextFile, s.Shared.ProgramPaths.PrintChartFile}) {
        if (vcl::FileExists(file))
            vcl::DeleteFile(file);
    }
}

void ClearReopenList(ApplicationState& s) {
    ClearDiveSetList(s.Profile);
}

void DeleteSaturationStateFile(ApplicationState& s) {
    SeriesFiles& series = s.Profile.SeriesFiles;
    // The name is forgotten without looking at the result of the deletion. When the file is not
    // there, the name stays as it was.
    if (!series.SaturationStateFile.empty() && vcl::FileExists(series.SaturationStateFile)) {
        vcl::DeleteFile(series.SaturationStateFile);
        series.SaturationStateFile.clear();
    }
}

void DeleteSeriesStateFile(ApplicationState& s) {
    const std::string& file = s.Profile.SeriesFiles.SeriesStateFile;
    if (!file.empty() && vcl::FileExists(file))
        vcl::DeleteFile(file);
}

}  // namespace app
