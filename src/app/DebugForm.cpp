/*
 * Builds a small window of labels and edit fields in code and shows search figures in its first
 * two labels.
 */
#include "app/DebugForm.h"

#include <array>
#include <string>

#include "common/SharedState.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace app {

vcl::LazyForm<TDebugForm> DebugForm;

TDebugForm::TDebugForm() {
    SetName("DebugForm");
    SetCaption("Finestra di debug");
    SetBounds(0, 0, 347, 96);
    // Four labelled fields in two rows, the last two labels under them.
    const std::array<vcl::TLabel*, 6> labels{&Label1, &Label2, &Label3, &Label4, &Label5, &Label6};
    const std::array<vcl::TEdit*, 4> edits{&Edit1, &Edit2, &Edit3, &Edit4};
    for (int i = 0; i < 4; ++i) {
        // The remainder picks the column and the quotient the row: i = 3 gives left 176 and top
        // 26, so its edit starts at 220.
        const int left = 8 + (i % 2) * 168;
        const int top = 4 + (i / 2) * 22;
        labels[i]->SetName("Label" + vcl::IntToStr(i + 1));
        labels[i]->SetCaption("Label" + vcl::IntToStr(i + 1));
        labels[i]->SetLeft(left);
        labels[i]->SetTop(top + 4);
        edits[i]->SetName("Edit" + vcl::IntToStr(i + 1));
        edits[i]->SetText("Edit" + vcl::IntToStr(i + 1));
        edits[i]->SetBounds(left + 44, top, 112, 21);
    }
    for (int i = 4; i < 6; ++i) {
        labels[i]->SetName("Label" + vcl::IntToStr(i + 1));
        labels[i]->SetCaption("Label" + vcl::IntToStr(i + 1));
        labels[i]->SetLeft(8 + (i - 4) * 168);
        labels[i]->SetTop(52);
    }
}

void TDebugForm::ShowStopSearchFigures(const std::string& method, const std::string& value) {
    Label1.SetCaption(method);
    Label2.SetCaption(value);
    // Diagnostic mode governs only the opening; a window already visible is repainted in either
    // case, so new figures appear without waiting for the message loop.
    if (shared::State().DiagnosticMode)
        Show();
    if (Visible())
        Repaint();
}

}  // namespace app
