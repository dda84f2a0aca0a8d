#pragma once
// Stand-ins for the routines of the decompression methods and of the new-profile parameters that the frame's
// commands run, until those are built. Each logs its call in PlaceholderCalls.
class TMainForm;
class TPreferencesForm;

// Asks whether to verify the decompression tables and shows them in the text viewer.
void ShowDecompressionTables(TMainForm* Form);
// Asks whether to check the numerical constants of the sixteen methods and shows them.
void AskCheckMethodConstants(TMainForm* Form);
// Sets the previous dive of the new-profile parameters to none (stand-in: only that, without applying the
// parameters again).
void ResetPreviousDive(TPreferencesForm* Form);
