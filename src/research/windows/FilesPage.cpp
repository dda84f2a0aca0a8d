/*
 * Binds the page to its dialog and tab sheet; the import command logs its name.
 */
#include "research/windows/FilesPage.h"

#include "common/Placeholders.h"
#include "research/windows/PagesDlgMod.h"

FilesPage::FilesPage(TPagesDlgMod& dialog, vcl::TTabSheet& sheet) : Dialog(dialog), Sheet(sheet) {}

void FilesPage::Importalepelagordalfile1Click(vcl::TObject*) {
    PlaceholderCall("TPagesDlgMod.Importalepelagordalfile1Click");
}
