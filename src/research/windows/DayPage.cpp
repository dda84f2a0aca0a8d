/*
 * Binds the page to its dialog and tab sheet, which must outlive it.
 */
#include "research/windows/DayPage.h"

#include "research/windows/PagesDlgMod.h"

DayPage::DayPage(TPagesDlgMod& dialog, vcl::TTabSheet& sheet) : Dialog(dialog), Sheet(sheet) {}
