#pragma once
// What the rebreather window's closing needs of the dive page and of the dive form, installed by the diver
// dialog's dive page: the dive selected in its list, and the dive form of that dive (which takes the changed
// rebreather choices when asked and gives its dive identifier).
#include <functional>
#include <optional>
#include <string>

namespace research {

struct RebreatherSelectedDive {
    std::string DiveName;  // the list item's text: the dive form's name without ".txt"
    int Index = 0;         // 0-based position in the dive list
};

struct RebreatherHookSet {
    // The selected dive of the dive list; none when nothing is selected.
    std::function<std::optional<RebreatherSelectedDive>()> SelectedDive;
    // Builds the dive form of the current dive-form file; when `storeChanges`, stores the dive page into it
    // (which takes the RebreatherValues slots that were changed). Returns the form's dive identifier.
    std::function<std::string(bool storeChanges)> DiveFormAtClose;
};

// The hooks of the run, emptied at every reset. Without them the closing reports that no window is installed and
// finds no selected dive.
RebreatherHookSet& RebreatherHooks();

}  // namespace research
