#pragma once
// The window that lists the dives of a file, as the imports reach it: its list of dives, the text of the dive in
// view, its caption and its modal run. The windows install where the current one is found; with none the
// imports list and show nothing.
#include <string>

#include "vcl/StringList.h"

namespace imports {

class SelectWindow {
public:
    // The lines of the list of dives, and whether the user selected line `index` (from 0).
    virtual vcl::TStrings& DiveListLines() = 0;
    virtual bool DiveListSelected(int index) const = 0;
    // The lines of the decoded text of the dive in view.
    virtual vcl::TStrings& DiveTextLines() = 0;
    virtual std::string ListCaption() const = 0;
    virtual void SetListCaption(const std::string& caption) = 0;
    // Shows the window modally; false when the user left it without choosing a dive (Escape, the close box).
    virtual bool ShowList() = 0;

protected:
    ~SelectWindow() = default;
};

// The current selection window, or nullptr (also before the windows installed `current`).
SelectWindow* InstalledSelectWindow();
void InstallSelectWindow(SelectWindow* (*current)());

}  // namespace imports
