/*
 * Passes lines and captions on to the selection window and the text form, and keeps no state of
 * its own. List and summary lines are dropped silently while no selection window is installed; the
 * echo makes no such test.
 */
#include "import/xml/XmlSelectLines.h"

#include "import/roads/ImportFrame.h"
#include "import/roads/ImportState.h"
#include "import/roads/SelectWindow.h"
#include "vcl/StringList.h"

namespace imports {

void AddDiveListLine(const std::string& line) {
    if (SelectWindow* window = InstalledSelectWindow())
        window->DiveListLines().Add(line);
}

void AddSummaryLine(const std::string& line) {
    if (SelectWindow* window = InstalledSelectWindow())
        window->DiveTextLines().Add(line);
}

void ShowProfileEcho(const std::vector<std::string>& lines, const std::string& caption) {
    vcl::TStrings& text = TextFormText().Lines();
    text.Clear();
    for (const std::string& line : lines)
        text.Add(line);
    SetTextFormCaption(caption);
}

void HideImportProgressBar() {
    if (!State().BatchConversionActive)
        MainProgressBar().Hide();
}

}  // namespace imports
