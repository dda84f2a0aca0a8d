#pragma once
// Dive names ("yyyy-mm-dd hh-nn-ss", the start of a dive) taken from a file's content, and the lines of a
// diver's pending import list, checked before they name or touch any file. Standard library and layer only, so
// that the fuzz harness can run them.
#include <string>
#include <string_view>

namespace imports {

// The dive name rebuilt from the numbers read in `text`; empty when `text` is not one (a wrong layout, a
// character that is no digit, a year before 1900, or a month, day, hour, minute or second out of range). Only a
// name rebuilt so ever names a file: its dive form, its profile, its SmartTrak export.
std::string RebuildDiveName(std::string_view text);

// True when `path` names a saved dive form ("yyyy-mm-dd hh-nn-ss.txt") inside `folder` (a folder path ending
// in its separator), through no "." or ".." step and no empty one.
bool IsPendingImportEntry(std::string_view path, std::string_view folder);

}  // namespace imports
