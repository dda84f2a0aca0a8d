#pragma once
// The end of the real-time tracing of a new profile: the panel and the auxiliary windows close, the profile is
// saved (after a question and the save dialog, or at once while chaining), and the window keeps the finished
// profile as an ordinary one.
#include <string>

#include "vcl/Dialogs.h"

class TMDIChild;

void EndTracing(TMDIChild& window);
// The save dialog the end of tracing shows (tests script it through the modal seam).
vcl::TSaveDialog& TracingSaveDialog();
// Saves the window's profile as `fileName` with its report and XML. A name that exists is replaced only after the
// user confirms it; when the .gfs cannot be written the user is told and no companion file is written. True when
// the .gfs was written.
bool SaveTracedProfile(TMDIChild& window, const std::string& fileName);
