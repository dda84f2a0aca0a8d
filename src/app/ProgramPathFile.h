#pragma once
// The program's own line files that name an outside program (the converter's and the exporter's path files):
// read back from the user's program folder, where an installer or anything else may have written them.
#include <string>

namespace app {

// A path file names an outside program: its first line, trimmed, must be the full path of an existing
// executable file (a platform path, or a drive path such as "C:\..."). False, with `program` holding what the
// line names, when it does not.
bool ReadProgramPathFile(const std::string& pathFile, std::string& program);

// Whether `path` is a regular file (links followed) that someone may execute.
bool IsExecutableFile(const std::string& path);

}  // namespace app
