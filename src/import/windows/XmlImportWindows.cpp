// The windows of the dive-file readers: the dive list, the hidden XML buffer and the main progress bar.
#include "common/BufferForms.h"
#include "import/ImportFrame.h"
#include "import/ImportState.h"
#include "import/XmlDiveImport.h"
#include "import/windows/SelectForm.h"

namespace imports {

// Null while the selection window does not exist, so callers must test it; the list belongs to the
// form and must not be used after it.
vcl::TStrings* SelectListLines() {
    return SelectForm ? &SelectForm->ListBox.Items() : nullptr;
}

vcl::TStrings* SelectTextLines() {
    return SelectForm ? &SelectForm->RichEditSelect.Lines() : nullptr;
}

vcl::TStrings* XmlBufferLines() {
    return XmlForm ? &XmlForm->Memo.Lines() : nullptr;
}

void SetXmlBufferWordWrap(bool on) {
    if (XmlForm)
        XmlForm->Memo.SetWordWrap(on);
}

void StartXmlProgress(int lines, bool listPass) {
    if (State().BatchConversionActive)
        return;
    vcl::TProgressBar& bar = MainProgressBar();
    bar.SetPosition(0);
    bar.SetMax(lines);
    // Only the list pass makes the bar visible; a pass for one dive just resets its position and
    // range.
    if (listPass) {
        bar.SetPosition(0);
        bar.SetVisible(true);
    }
}

void StepXmlProgress() {
    if (State().BatchConversionActive)
        return;
    vcl::TProgressBar& bar = MainProgressBar();
    // In the VCL CanFocus needs a visible, enabled control, so a hidden bar is not stepped.
    if (bar.CanFocus())
        bar.StepIt();
}

}  // namespace imports
