#pragma once
// The save of a new simulated profile as a SmartTrak text through the frame's dialogs, and its opening as a
// profile through File-Open.
#include <functional>
#include <string>

#include "vcl/Dialogs.h"

namespace profile {

// What the text writer needs of the frame: its save and open dialogs and File-Open, which makes a profile of the
// saved text. Installed by the main window; unset, the writer saves nothing.
struct SmartTrakFrame {
    vcl::TSaveDialog* SaveDialog = nullptr;
    vcl::TOpenDialog* OpenDialog = nullptr;
    std::function<void()> FileOpen;
};
SmartTrakFrame& SmartTrakFrameHooks();

// The SmartTrak text of the strokes, saved through the frame's save dialog on request and opened through
// File-Open. `fileName` (may be empty) proposes the saved name when no new-dive base is set.
void CreaUnFileTxtSmartTrak(const std::string& fileName);

}  // namespace profile
