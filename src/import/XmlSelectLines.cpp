#include "import/XmlSelectLines.h"

#include "import/ImportFrame.h"
#include "import/ImportState.h"
#include "import/SelectForm.h"

namespace imports {

void AddDiveListLine(const std::string& line) {
    if (SelectForm != nullptr)
        SelectForm->ListBox.Items().Add(line);
}

void AddSummaryLine(const std::string& line) {
    if (SelectForm != nullptr)
        SelectForm->RichEditSelect.Lines().Add(line);
}

void HideImportProgressBar() {
    if (!State().BatchConversionActive)
        MainProgressBar().Hide();
}

}  // namespace imports
