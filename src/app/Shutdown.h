#pragma once
// The clean-up of the main window's close: the temporary files of session cabinets, the printing files and
// what a series computation leaves behind. Nothing is saved at shutdown.
#include <functional>
#include <string>
#include <vector>

#include "app/AppState.h"

namespace app {

// The folders in which session closings make their cabinet files: the drive's "Cartella", the sessions root
// and the base folder of closed sessions named on the first line of "Ultima cartella.txt".
std::vector<std::string> CabinetWorkFolders(const ApplicationState& s);
// A file the cabinet making leaves (a numbered copy "FILE0001.gfs", a directive file ".ddf", "setup.inf",
// "setup.rpt") lying inside one of the cabinet work folders.
bool IsCabinetWorkFile(const ApplicationState& s, const std::string& path);

// Deletes the files listed in "Elenco dei files cab.txt" that are cabinet work files, then the list when no
// deletion failed (a failure keeps the list for the next shutdown). `deleteFile` is the file deletion.
void DeleteListedTempFiles(ApplicationState& s, const std::function<bool(const std::string&)>& deleteFile = nullptr);
// Deletes "Testo in stampa.rtf" and "Grafico in stampa.bmp" where they exist.
void DeletePrintTempFiles(ApplicationState& s);
// Deletes the series list of a series computation and forgets the series.
void ClearReopenList(ApplicationState& s);
// The two state files a series computation leaves: the saturation state (its name is then forgotten) and
// the series state.
void DeleteSaturationStateFile(ApplicationState& s);
void DeleteSeriesStateFile(ApplicationState& s);

}  // namespace app
