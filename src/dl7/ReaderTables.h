#pragma once
// The tables the DL7 reader fills for the writers of a recorded dive, and the two options that decide
// whether a read file is also written as XML.
#include <array>
#include <functional>
#include <string>

#include "dl7/DiveSlots.h"

namespace dl7 {

inline constexpr int kDiveSlots = 51;        // 50 dives and the slot that takes every surplus dive
inline constexpr int kTankVolumeSlots = 99;  // gas-switch slots 0 to 98
inline constexpr int kFirstTankEndPressureEntries = 52;

struct Dl7ReaderTables {
    // Per dive slot and gas-switch slot: the tank volume, as the file writes it, last given while that gas
    // was in use.
    DiveSlots<std::array<std::string, kTankVolumeSlots>, kDiveSlots> GasSwitchTankVolumes;
    // Entry n for the n-th dive of the file counted from 1: the first tank's end pressure in bar, 0 when none.
    std::array<float, kFirstTankEndPressureEntries> Dl7FirstTankEndPressures{};
    // Switched in the options window while the diagnostic mode is on: every DL7 file read is also written
    // as XML.
    bool TranslateDl7ToXml = false;
    // Set while the File-Forms session workflow runs: no XML is written then.
    bool FormsWorkflowRunning = false;
    // Steps the main window's progress bar once per line read (when the bar can take the focus); installed
    // by the window that owns the bar.
    std::function<void()> StepProgressBar;
};

}  // namespace dl7
