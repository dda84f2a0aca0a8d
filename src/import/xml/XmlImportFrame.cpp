// What the dive-file readers reach of the windows: the dive list and the main progress bar.
#include "import/roads/ImportFrame.h"
#include "import/roads/ImportState.h"
#include "import/roads/SelectWindow.h"
#include "import/xml/XmlDiveImport.h"

namespace imports {

// The window is looked up on each call and may be gone by the next, so ask again instead of
// keeping the pointer.
vcl::TStrings* SelectListLines() {
    SelectWindow* window = InstalledSelectWindow();
    return window ? &window->DiveListLines() : nullptr;
}

vcl::TStrings* SelectTextLines() {
    SelectWindow* window = InstalledSelectWindow();
    return window ? &window->DiveTextLines() : nullptr;
}

void StartXmlProgress(int lines, bool listPass) {
    // StepXmlProgress makes the same test, so during a batch the bar is neither prepared nor
    // stepped.
    if (State().BatchConversionActive)
        return;
    ImportProgressBar& bar = MainProgressBar();
    bar.SetPosition(0);
    bar.SetMax(lines);
    // A fill pass resets the range but leaves the bar's visibility as it was.
    if (listPass) {
        bar.SetPosition(0);
        bar.SetVisible(true);
    }
}

void StepXmlProgress() {
    if (State().BatchConversionActive)
        return;
    ImportProgressBar& bar = MainProgressBar();
    if (bar.CanFocus())
        bar.StepIt();
}

}  // namespace imports
