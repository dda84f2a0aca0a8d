#pragma once
// What a file dialog shows and the file it holds, as plain data: the open and save dialogs keep these settings
// between uses, and code below the windows reads and sets them without a dialog object.
#include <string>
#include <utility>
#include <vector>

namespace vcl {

struct FileDialogSettings {
    std::string FileName;
    std::string InitialDir;
    std::string Filter;      // "Description|*.ext;*.ex2|Other|*.x"
    int FilterIndex = 1;     // 1-based, as the classic dialogs
    std::string DefaultExt;  // without the dot
    std::string Title;
    bool OverwritePrompt = false;
    // Several existing files may be chosen in an open dialog; on OK `Files` holds them all, in the dialog's order,
    // and FileName the first.
    bool AllowMultiSelect = false;
    std::vector<std::string> Files;

    // The pairs of a filter text, and the file name completed with DefaultExt when it has no extension.
    static std::vector<std::pair<std::string, std::string>> FilterPairs(const std::string& filter);
    std::string WithDefaultExt(const std::string& name) const;
};

// Shows the platform's open (or save) dialog with `settings`, through the modal seam as every dialog; on OK the
// chosen file and filter come back into `settings`. True when the user chose a file.
bool ExecuteFileDialog(FileDialogSettings& settings, bool save);

}  // namespace vcl
