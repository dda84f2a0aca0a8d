/*
 * Carries what the listing roads share: the 255-dive limit, the replaceable hooks and the traffic
 * with the selection window. A road fills the list, shows the window and then reads the chosen
 * position, which goes to DecodeSelectedDive. The window is looked up anew in each function, and
 * without one the list steps do nothing and the choice falls back to 1.
 */
#include "import/roads/ImportRoads.h"
#include "common/Reporter.h"
#include "import/roads/SelectWindow.h"

#include <limits>

#include "common/FileChecks.h"
#include "common/Language.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/SelectedDive.h"
#include "vcl/GlobalState.h"

using namespace common;

namespace imports {

bool CheckDiveCountLimit(int count) {
    // 255 itself still passes; 256 is the first count refused.
    if (count <= 255)
        return false;
    const std::string n = std::to_string(count);
    Report(MakeFinding(FindingKind::RefusedInput,
                       Text3{"Il numero delle immersioni registrate in questo file è " + n +
                                 " mentre il numero massimo consentito è 255.\n\n"
                                 "Apri questo file con l'apposito programma per cancellare le immersioni in eccesso.",
                             "The dives number registered in this file is " + n +
                                 " while the maximum number is 255.\n\n"
                                 "Open this file with the original software for delete dives exceeded.",
                             "Le nombre de plongées enregistrées dans ce fichier est " + n +
                                 " alors que le nombre maximum autorisé est 255.\n\n"
                                 "Ouvrez ce fichier avec le programme approprié pour effacer les plongées en trop."}));
    return true;
}

ImportRoadHooks& RoadHooks() {
    static ImportRoadHooks hooks;
    // The static initialiser runs once, on the first call, so the reset is registered a single
    // time. The reset assigns to the same object, so references handed out earlier stay valid.
    static const bool reset = [] {
        vcl::RegisterReset([] { hooks = ImportRoadHooks(); });
        return true;
    }();
    (void)reset;
    return hooks;
}

int DecodeSelectedDive(int listPosition) {
    return RoadHooks().DecodeSelectedDive ? RoadHooks().DecodeSelectedDive(listPosition)
                                          : ShowSelectedDive(listPosition);
}

bool SessionWorkflowRunning() {
    return RoadHooks().SessionWorkflowRunning && RoadHooks().SessionWorkflowRunning();
}

void FillSelectionList(const std::vector<std::string>& lines) {
    SelectWindow* window = InstalledSelectWindow();
    if (!window)
        return;
    vcl::TStrings& items = window->DiveListLines();
    items.Clear();
    for (const std::string& line : lines)
        items.Add(line);
}

void ShowSelectionWindow(int count, const std::string& fileName) {
    SelectWindow* window = InstalledSelectWindow();
    // The limit is tested first, so the user hears of too many dives even when no window exists.
    // On either early return DiveListLeft keeps its former value.
    if (CheckDiveCountLimit(count) || !window)
        return;
    const std::string n = std::to_string(count);
    window->SetListCaption(Pick({"Elenco delle " + n + " immersioni nel file " + fileName,
                                 "List of " + n + " dives in the file " + fileName,
                                 "Liste des " + n + " plongées dans le fichier " + fileName}));
    FileState().DiveListLeft = !window->ShowList();
}

std::int32_t ImportSizeOf(const std::string& fileName) {
    const std::int64_t size = FileSizeOf(fileName);
    // The comparison is made in 64 bits before narrowing: 2147483647 bytes is kept, 2147483648
    // gives 0 instead of a wrapped negative size.
    return size > std::numeric_limits<std::int32_t>::max() ? 0 : static_cast<std::int32_t>(size);
}

int ChosenListPosition() {
    int chosen = 1;
    SelectWindow* window = InstalledSelectWindow();
    if (!window)
        return chosen;
    for (int i = 0; i < window->DiveListLines().Count(); ++i)
        if (window->DiveListSelected(i))
            chosen = i + 1;
    return chosen;
}

}  // namespace imports
