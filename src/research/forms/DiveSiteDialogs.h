#pragma once
// The two dialogs the dive page's site fields open, both above the research layer: the location chooser, which
// composes the dive's place, and the dive-site dialog, which edits its start point through the planning's
// DiveSiteResult. The application installs them; unset, the page reports that no window is installed.
#include <functional>
#include <string>
#include <vector>

namespace research {

struct DiveSiteDialogHooks {
    // The location chooser opened for a dive's place on `location`; the location text it leaves.
    std::function<std::string(const std::string& location)> ChooseLocation;
    // The nations the location chooser lists (drawn from the saved sites), in its order.
    std::function<std::vector<std::string>()> LocationNations;
    // The dive-site dialog shown for the start point of a dive: it reads and writes Planning().DiveSiteResult.
    std::function<void()> EditStartPoint;
    // Whether the user refused the saved sites the dialog offered; the mark is cleared as it is read.
    std::function<bool()> TakeSiteRefusal;
    // The dialog's result back to its defaults.
    std::function<void()> ResetSiteResult;
};
// The hooks of the run, emptied at every reset.
DiveSiteDialogHooks& DiveSiteDialogs();

}  // namespace research
