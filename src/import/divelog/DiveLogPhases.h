#pragma once
// The phases of one dive-log import call and the working data they share. The frame (ImportDiveLogFile) runs
// them in order; each returns false when it ended the import (the call's result is then 0).
#include <string>

#include "import/divelog/StagedThinning.h"

namespace dl7 {
class KelDL7forPlg;
}

namespace imports {

struct DiveLogRun {
    std::string FileName;
    // "FileTxt" on entry; after the kind detection the reader family: "SmartTrakTxt", "LogBookcsv",
    // "KelDL7Txt", "LogBookcsvAsulab" or "".
    std::string KindKey;
    int DiveIndex = 0;
    int Result = 0;
    // A SmartTrak text: every how many lines a sample is taken.
    int SmartTrakSampleStep = 1;
    // A SmartTrak text's profile columns handed to ProfileColumnsToGfs: fixed-width entries, one per sample.
    std::string DepthColumn, TemperatureColumn, PressureColumn, GasColumn, TankVolumeColumn;
    // The chosen staged dive's profile as its record takes it (thinned when longer than a record holds).
    ThinnedProfileColumns StagedProfile;
    // The chosen dive's start and end (yyyymmddhhmmss, padded with "0" to 14 characters), its site
    // altitude and the file's altitude unit, for its summary; every how many staged rows its profile keeps.
    std::string StartText, EndText, SiteAltitudeText, AltitudeUnitText;
    int ThinningStep = 1;
    // A SmartTrak text: the gas description that stands for samples without one (the last the twin read).
    std::string SmartTrakGasDescription;
    // Where the reader's confirmed corrections were written (never over the file read); empty when none were.
    std::string CorrectedCopy;
};

// The DL7 file's checks and repairs (on the listing call of a DL7 file).
bool RunDl7FileChecks(DiveLogRun& run);
// The ".zxu" twin of a SmartTrak text of the program's own (diagnostic mode).
void WriteSmartTrakDl7Twin(DiveLogRun& run);
// A SmartTrak text read as one dive; its profile goes to ProfileColumnsToGfs.
void ReadSmartTrakDive(DiveLogRun& run);
// Every dive of a DL7 file or CSV logbook read into the staging area (listing call); runs the data checks.
bool ReadAllDives(DiveLogRun& run);
// The data checks of a DL7 file's dives, on the reader's findings (diagnostic mode).
bool RunDiveDataChecksFirst(DiveLogRun& run, dl7::KelDL7forPlg& reader);
bool RunDiveDataChecksSecond(DiveLogRun& run, dl7::KelDL7forPlg& reader);
// What the reading left out, the result and the dive list (listing call), the chosen dive's profile columns,
// times and start (call for a dive).
void ReportStagingLimits(DiveLogRun& run);
void ListStagedDives(DiveLogRun& run);
// False (told) when the chosen dive cannot be held by a record: nothing of it is stored.
bool PrepareSelectedDive(DiveLogRun& run);
// The chosen dive's summary in the selection window and the current-dive texts.
void WriteSelectedDiveSummary(DiveLogRun& run);
// Level-5 data and the enrolment update, then the profile conversion of the chosen dive.
bool FinishSelectedDive(DiveLogRun& run);

}  // namespace imports
