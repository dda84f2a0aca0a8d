/*
 * Keeps references to the dialog and its first three sheets without owning them.
 */
#include "research/windows/PersonalPages.h"

#include "research/windows/PagesDlgMod.h"

PersonalPages::PersonalPages(TPagesDlgMod& dialog, vcl::TTabSheet& page1, vcl::TTabSheet& page2, vcl::TTabSheet& page3)
    : Dialog(dialog), Sheet1(page1), Sheet2(page2), Sheet3(page3) {}
