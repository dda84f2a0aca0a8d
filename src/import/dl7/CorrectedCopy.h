#pragma once
// Where a repair of a dive file the user chose is written: a new file in the program's own logbooks folder, so
// that the user's file stays exactly as it was.
#include <string>

#include "common/Language.h"

namespace imports {

// A name in the logbooks folder (made when missing; the folder of `userFile` when none is set) taken by no file:
// the file's own name, else the name with " (2)", " (3)" ... before its extension. Empty when the folder cannot
// be made or no name is free.
std::string CorrectedCopyPath(const std::string& userFile);

// A file name next to nothing: `wanted` itself when no file has it, else with " (2)", " (3)" ... before the
// extension. Empty when none is free.
std::string FreeFileName(const std::string& wanted);

// The notice that names both files, followed by `then` (what happens next).
common::Text3 CorrectedCopyNotice(const std::string& userFile, const std::string& copy, const common::Text3& then);

}  // namespace imports
