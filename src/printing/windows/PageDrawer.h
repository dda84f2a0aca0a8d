#pragma once
// The page drawer of the paper forms: paints a page layout on its picture and saves it as a bitmap.
#include <string>

#include "printing/PaperForms.h"

namespace printing {

// Loads the layout's background, draws its items and saves the page at `path`. False, with the finding, when
// the picture cannot be read or the page cannot be written.
bool DrawPageOnPicture(const PageLayout& page, const std::string& path);
// Serves FormHooks().DrawPage with DrawPageOnPicture.
void InstallPageDrawer();

}  // namespace printing
