#pragma once
// Checks that keep the program from writing into folders Windows protects or from importing a file where it
// lies on a network path, the dated archive copy of a list file that must start again empty, and the one-time
// backup made before a file is rewritten.
#include <string>

#include "vcl/FileDialogSettings.h"

namespace common {

// Asks, then keeps the file's content under its name with the current date and time before the extension and
// deletes the file; the caller creates the new, empty file when it next writes.
void ArchiveFileWithDate(const std::string& path);
// Copies the file to the same name with ".bkp" unless that backup exists; false when it does.
bool CopyFileToBackup(const std::string& path);
// Redirects the save dialog's file to the desktop when its folder is protected (with a message). Always true.
bool SaveWithDesktopFallback(vcl::FileDialogSettings& SaveDialog, vcl::FileDialogSettings& OpenDialog);
// False, with a message, for a network path (a doubled separator anywhere).
bool CheckImportLocation(const std::string& path);
// False, with a message, for a protected folder.
bool CheckConvertLocation(const std::string& folder);
// False for a protected folder, without a message; on this system also for the root, the system's folders and the
// program's own folder, and for an empty folder text (no folder known).
bool CheckUseLocation(const std::string& folder);

// Tests: the next deletion of `path` by the archive copy fails, as a locked file's would (root deletes any
// file). Cleared by the global reset.
void FailNextDeletionForTests(const std::string& path);

}  // namespace common
