#pragma once
// The preset filters of the main window's open and save dialogs, apart from the file services so that those link
// without the dialogs.
#include "vcl/FileDialogSettings.h"

namespace common {

// The open dialog back to dive profiles; the save dialog to profiles, rich text and bitmaps.
void SetOpenDialogFilter(vcl::FileDialogSettings& OpenDialog);
void SetSaveDialogFilter(vcl::FileDialogSettings& SaveDialog);

}  // namespace common
