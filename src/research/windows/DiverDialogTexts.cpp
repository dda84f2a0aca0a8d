#include "research/windows/DiverDialogTexts.h"

// The text tables are transcribed beside the dialog; until they land the controls keep their design names.
void ApplyDiverDialogTexts(TPagesDlgMod&, int) {}

void ApplyDiverDialogActivationTexts(TPagesDlgMod&, int) {}
