#pragma once
// What the session window's print, maintenance and deletion commands reach above the research records: the
// paper-form printers and their layout, the text window that edits the personal-data controller and the block it
// fills, the converter's search, the clipboard and the support site's address.
#include <string>
#include <vector>

namespace app {

// Installs them; UninstallSessionCommandHooks puts the unset ones back.
void InstallSessionCommandHooks();
void UninstallSessionCommandHooks();

// Shows the controller's paragraphs in TModulForm for editing (770 wide, Times New Roman 10, word wrap) and gives
// back its paragraphs when it closes; the window gets its width and font back.
std::vector<std::string> EditControllerInModulForm(const std::vector<std::string>& paragraphs);

}  // namespace app
