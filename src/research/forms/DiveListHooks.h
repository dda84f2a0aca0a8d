#pragma once
// What a dive form asks of the dive list on the dive page of the diver dialog (CheckListBoxImmPers and the
// start-group button above it). The dive page installs the hooks; unset, each reports that no window is installed,
// so forms walked without the window (a test, a benchmark) still do their work.
#include <functional>
#include <string>

namespace research {

struct DiveListHooks {
    // The check mark and enabled state of the selected dive of the list; nothing when no dive is selected.
    std::function<void(bool ticked, bool enabled)> SetSelectedDiveItem;
    // The caption of SpeedButtonCoefIni: the repetitive group the dive starts with.
    std::function<void(const std::string& group)> SetStartGroupCaption;
};
DiveListHooks& DiveList();

}  // namespace research
