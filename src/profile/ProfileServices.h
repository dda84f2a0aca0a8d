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
// Asks whether to check the numerical constants of the sixteen methods and shows them.
void AskCheckMethodConstants(TMainForm* Form);
// Sets the previous dive of the new-profile parameters to none (stand-in: only that, without applying the
// parameters again).
void ResetPreviousDive(TPreferencesForm* Form);

// Writes the tension and M-value percentage reports of a profile beside it. Stand-in: logs
// "WriteTensionReports <profile>".
void WriteTensionReports(TMainForm* Form, const std::string& Profile);
