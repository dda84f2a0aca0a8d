#pragma once
// The end of the real-time tracing of a new profile: the panel and the auxiliary windows close, the profile is
// saved (after a question and the save dialog, or at once for a planned dive, a series, a dive-set run or a
// chain), a planned dive gets its profile, the next file of a chain is left for File-Open, and the window keeps
// the finished profile as an ordinary one.
#include <functional>
#include <string>

#include "vcl/Dialogs.h"

namespace profile {

class TMDIChild;

// What the end of tracing needs of the frame and of the session records: the frame's save and open dialogs and
// the planned dive's attach and distribution (by the dive's number). Installed by the main window; unset, the end
// of tracing uses dialogs of its own and reports that no session window is installed for the two planned-dive
// calls.
struct TracingEndFrame {
    vcl::TSaveDialog* SaveDialog = nullptr;
    vcl::TOpenDialog* OpenDialog = nullptr;
    std::function<void(int number)> AttachProfile;
    std::function<void(int number)> DistributeToDivers;
};
TracingEndFrame& TracingEndHooks();

void EndTracing(TMDIChild& window);
// True while the window's new profile is being traced and has samples beyond its start.
bool TraceRunning(const TMDIChild& window);
// A window closed while its trace runs asks what the end of the trace asks: whether to save the profile, as far
// as it was traced; on OK it goes through the save dialog. Nothing is asked of any other window.
void OfferSaveOfRunningTrace(TMDIChild& window);
// The save dialog the end of tracing shows (tests script it through the modal seam).
vcl::TSaveDialog& TracingSaveDialog();
// Saves the window's profile as `fileName` with its report and XML. A name that exists is replaced only after the
// user confirms it, and only by a whole new file: a failed write leaves the old one as it was. When the .gfs
// cannot be written the user is told and no companion file is written. True when the .gfs was written.
bool SaveTracedProfile(TMDIChild& window, const std::string& fileName);
// The hidden file beside `fileName` that a replacing save writes first.
std::string ReplacementStagingName(const std::string& fileName);

}  // namespace profile
