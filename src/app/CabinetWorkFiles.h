#pragma once
// Which files the shutdown may delete as the temporary files of session cabinets: only those the cabinet making
// leaves, and only inside the folders where it makes them. Read from the program's own line files (the last
// folder of closed sessions and the list of cabinet files), which anything may have written.
#include <functional>
#include <string>
#include <vector>

#include "common/SharedState.h"

namespace app {

// The folders in which session closings make their cabinet files: the drive's "Cartella", the sessions root
// and the base folder of closed sessions named on the first line of "Ultima cartella.txt".
std::vector<std::string> CabinetWorkFolders(const common::shared::ProgramPaths& p);
// A file the cabinet making leaves (a numbered copy "FILE0001.gfs", a directive file ".ddf", "setup.inf",
// "setup.rpt") lying inside one of the cabinet work folders.
bool IsCabinetWorkFile(const common::shared::ProgramPaths& p, const std::string& path);
// Deletes the files listed in "Elenco dei files cab.txt" that are cabinet work files, then the list when no
// deletion failed (a failure keeps the list for the next shutdown). `deleteFile` is the file deletion.
void DeleteListedTempFiles(const common::shared::ProgramPaths& p,
                           const std::function<bool(const std::string&)>& deleteFile = nullptr);

}  // namespace app
