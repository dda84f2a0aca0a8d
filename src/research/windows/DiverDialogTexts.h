#pragma once
// The diver dialog's captions, hints and list items in the language of the run, applied by control name. The
// dialog's creation applies the fixed texts of its six pages (and records its list values in the translation
// table); every activation applies the texts that depend on it.
class TPagesDlgMod;

void ApplyDiverDialogTexts(TPagesDlgMod& dialog, int language);
void ApplyDiverDialogActivationTexts(TPagesDlgMod& dialog, int language);
