#pragma once
// What the diver dialog's activation asks of its dive and day pages: emptying them, the steppers' ranges, the
// companion list, the typed tank pressures of diagnostic mode and the research operators' layout.

namespace research {

class TPagesDlgMod;

// Sets the activation's members of the dialog's page hooks; the dialog installs them when it is built.
void InstallActivationHooks(TPagesDlgMod& dialog);

}  // namespace research
