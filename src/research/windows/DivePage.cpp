/*
 * Binds the page to a dialog and tab sheet that must outlive it, and names its two controls.
 */
#include "research/windows/DivePage.h"

#include "research/windows/PagesDlgMod.h"

DivePage::DivePage(TPagesDlgMod& dialog, vcl::TTabSheet& sheet) : Dialog(dialog), Sheet(sheet) {
    SpeedButtonPPO2.SetName("SpeedButtonPPO2");
    Label13.SetName("Label13");
}
