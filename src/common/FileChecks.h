#pragma once
// The file services the program uses instead of calling the file system directly: a copy that reports every
// failure in the three languages (through the reporter in force, common/Reporter.h) and checks the copy by its size,
// the size of a file, a path-length check, the short form of a path (and, from their own unit, the preset filters of
// the main window's open and save dialogs).
#include <cstdint>
#include <string>

#include "common/DialogFilters.h"

namespace common {

// Copies `source` over `destination` and compares their sizes; true only when both went well. A work copy is not
// synced to disk (vcl::CopyWorkFile): for a file that is read at once and deleted after.
enum class CopyKind { Kept, Work };
bool CopyFileChecked(const std::string& source, const std::string& destination, CopyKind kind = CopyKind::Kept);
// The size in bytes; 0 when the file cannot be opened.
std::int64_t FileSizeOf(const std::string& path);
// False, with a finding, for a path longer than 260 characters.
bool CheckPathLength(const std::string& path);
// The path with its folder in short form, for outside programs; empty on any failure.
std::string GetShortFilePath(const std::string& path);

}  // namespace common
