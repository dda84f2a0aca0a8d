#pragma once
// Stand-ins for the routines of the profile document, the decompression methods and the new-profile parameters
// that the frame's commands and its main timer run, until those are built. Each logs its call in
// PlaceholderCalls.
#include <string>

// The frame's start-up steps on the method table: CopyRevision6Tables, ConvertMValuesToAB, LocaliseMethodNames.
#include "profile/DecoMethods.h"

class TMainForm;
class TPreferencesForm;

// Asks whether to verify the decompression tables and shows them in the text viewer.
void ShowDecompressionTables(TMainForm* Form);
// Sets the previous dive of the new-profile parameters to none (stand-in: only that, without applying the
// parameters again).
void ResetPreviousDive(TPreferencesForm* Form);

// Carries the saturation of a series of repetitive dives through their surface intervals. Stand-in: logs its
// name and, as the routine does when it ends, clears SurfaceIntervalStarted.
void ComputeSurfaceIntervalSaturation(TMainForm* Form);
// Writes the tension and M-value percentage reports of a profile beside it. Stand-in: logs
// "WriteTensionReports <profile>".
void WriteTensionReports(TMainForm* Form, const std::string& Profile);
