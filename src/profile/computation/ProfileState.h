#pragma once
// The state of the dive-profile subsystems: the decompression-table choices, the repetitive groups, the profile being
// opened, the series of repetitive dives, and the requests the main timer serves for them (closing and reopening
// profile windows, the surface interval, the tension reports).
#include <array>
#include <cstdint>
#include <string>

#include "profile/computation/GasFunctions.h"
#include "profile/computation/ProfileMain.h"
#include "profile/methods/DiveComputerTensions.h"
#include "profile/methods/MethodConstantsResults.h"
#include "profile/simulation/CameraDesign.h"
#include "profile/simulation/DiveParameters.h"
#include "profile/simulation/ParametersDialogState.h"
#include "profile/simulation/ProfileWindowState.h"
#include "profile/simulation/SimulationConstants.h"

namespace profile {

// One of the eight decompression-table choices.
struct DecoTableChoice {
    std::string BaseName;
    std::string DisplayName;
    std::string AscentRateText;
    std::string FileNameText;
    bool Available = false;
};

// Indexed by the character code of a repetitive-group letter.
struct RepetitiveGroupTable {
    std::array<std::string, 255> PressureText{};
    std::array<std::string, 255> ShortText{};
    std::array<float, 255> ExcessPressure{};
};

// What a series computation of repetitive dives leaves behind; the shutdown deletes its files.
struct SeriesFiles {
    std::string SeriesListFile;  // "DivesGfsSet.txt"
    int SeriesPosition = 0;
    std::string SeriesStateText;
    std::string SaturationStateFile;
    std::string SeriesStateFile;
};

struct ProfileRequests {
    bool SeriesRunning = false;
    bool SeriesNextProfile = false;
    bool CloseActiveProfile = false;
    bool SeriesProfileClosed = false;
    bool SeriesFinished = false;
    std::array<std::string, 51> ReopenList{};
    int ReopenCount = 0;
    bool CompareCloseRequested = false;
    bool ReopenProfilesRequested = false;
    bool LiveProfileActive = false;
    bool PreferencesOpen = false;
    bool SurfaceIntervalRequested = false;
    bool SurfaceIntervalStarted = false;
    bool SurfaceIntervalDone = false;
    // A surface step ran after an earlier one of the same chain (the first one fixes the end moment).
    bool SurfaceStepRepeated = false;
    bool CloseDatePickerRequested = false;
};

struct ProfileState {
    std::array<DecoTableChoice, 8> DecoTableChoices{};
    profile::RepetitiveGroupTable RepetitiveGroupTable;
    // The size in bytes of the profile file being opened (the progress window's caption tells versions apart).
    int OpenedFileSize = 0;
    // The active work is the profile of a planned dive.
    bool PlannedDiveMode = false;
    profile::SeriesFiles SeriesFiles;
    ProfileRequests Requests;
    // Filled by the dive-computer imports, read by the next profile computation.
    profile::DiveComputerTensions DiveComputerTensions;
    // The main window's members that the profile documents read and write.
    ProfileMainMembers Main;
    // The members the new-profile parameters dialog keeps for the main window.
    ParametersDialogMembers Dialog;
    // What the profile windows share.
    ProfileWindowState Windows;
    DiveParametersState Dive;
    // The constants of the simulated profile being made, and its running number (0 before the first of the run).
    SimulationConstants Simulation;
    std::int32_t NewDiveCounter = 0;
    MaximumOperatingDepthTexts OperatingDepthTexts;
    // The segmented profile of the designer or of a strokes file, kept until the next writer clears it, and the
    // designer's working state (some of it kept for the whole run).
    ProfileStrokeTableData ProfileStrokeTable;
    CameraDesignerState CameraDesigner;
    // What the last run of the method-constants check left for its windows.
    MethodConstantsResultsData MethodConstantsResults;
};

ProfileState& State();

}  // namespace profile
