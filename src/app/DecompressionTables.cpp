/*
 * After one confirmation, walks the air decompression tables by index and shows a report for each
 * available one in the single shared text viewer. Each report is modal, so the next table is
 * reached when the viewer is dismissed, and caption, save name and lines are replaced on each
 * pass.
 */
#include "app/DecompressionTables.h"

#include "app/AppState.h"
#include "app/TextForm.h"
#include "common/Language.h"
#include "profile/computation/ProfileState.h"
#include "profile/tables/AirTables.h"
#include "profile/tables/DecoTablesReport.h"

using namespace common;
using namespace profile;

namespace app {

void ShowDecompressionTables(TMainForm*) {
    if (!AskQuestion(Slots(DecoTablesQuestion())))
        return;
    for (int t = 0; t < kAirTableMethodCount; ++t) {
        // The viewer may have gone while the previous report was shown.
        if (!TextForm)
            return;
        // The index t picks both the choice here and the report below, so the two must number the
        // tables alike.
        const profile::DecoTableChoice& table = profile::State().DecoTableChoices[t];
        if (!table.Available)
            continue;
        const std::string caption = Slots(DecoTablesCaption(table.BaseName, table.AscentRateText));
        app::Frame().ViewerSaveName = Slots(DecoTablesSaveName(table.FileNameText));
        TextForm->SetWindowState(vcl::wsNormal);
        TextForm->SetCaption(caption);
        vcl::TStrings& lines = TextForm->RichEditText.Lines();
        if (lines.Count() > 0)
            lines.Clear();
        for (const std::string& line :
             DecoTablesReportLines(t, CurrentLanguage(), table.BaseName, table.AscentRateText))
            lines.Add(line);
        TextForm->ShowModal();
    }
}

}  // namespace app
