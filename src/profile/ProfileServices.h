#pragma once
// Stand-ins for the routines of the profile document, the decompression methods and the new-profile parameters
// that the frame's commands and its main timer run, until those are built. Each logs its call in
// PlaceholderCalls.
#include <string>

class TMainForm;
class TPreferencesForm;

// Asks whether to verify the decompression tables and shows them in the text viewer.
void ShowDecompressionTables(TMainForm* Form);
// Asks whether to check the numerical constants of the sixteen methods and shows them.
void AskCheckMethodConstants(TMainForm* Form);
// Sets the previous dive of the new-profile parameters to none (stand-in: only that, without applying the
// parameters again).
void ResetPreviousDive(TPreferencesForm* Form);

// Carries the saturation of a series of repetitive dives through their surface intervals. Stand-in: logs its
// name and, as the routine does when it ends, clears SurfaceIntervalStarted.
void ComputeSurfaceIntervalSaturation(TMainForm* Form);
// Writes the tension and M-value percentage reports of a profile beside it. Stand-in: logs
// "WriteTensionReports <profile>".
void WriteTensionReports(TMainForm* Form, const std::string& Profile);
// Copies the US Navy revision-6 tables of the methods over the working ones (the frame's show, revision "6").
void CopyRevision6Tables();
// The a and b constants of method m (0 to 15) from its M-values; a disabled method is left alone.
void ConvertMValuesToAB(int m);
// Method m's name and description in the interface language (nothing to do for Italian).
void LocaliseMethodNames(int m);
// Describes the breathing mixtures and fills the mixture list of the new-profile parameters.
void FillMixtureList();
