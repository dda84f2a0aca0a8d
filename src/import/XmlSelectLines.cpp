/*
 * Adds lines to the selection window's dive list and text, refills the text window and hides the
 * progress bar; a line is dropped while SelectForm is still null.
 */
#include "import/XmlSelectLines.h"

#include "import/ImportFrame.h"
#include "import/ImportState.h"
#include "import/windows/SelectForm.h"
#include "vcl/StringList.h"

namespace imports {

void AddDiveListLine(const std::string& line) {
    if (SelectForm != nullptr)
        SelectForm->ListBox.Items().Add(line);
}

void AddSummaryLine(const std::string& line) {
    if (SelectForm != nullptr)
        SelectForm->RichEditSelect.Lines().Add(line);
}

// Clears the text first, so that the echo of an earlier profile does not stay above this one.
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
