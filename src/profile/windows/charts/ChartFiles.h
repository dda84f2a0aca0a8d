#pragma once
// The save and print commands the chart windows share: a chart is a picture of the window's client area.
#include <string>

#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"

namespace profile {

// The save command: the save dialog is set for a bitmap (with the main window's filter when `mainFilter`),
// proposing `proposedName` under `title` in the last save folder; once confirmed, the folder is kept, the window
// takes the file's name as its caption and the picture is written there.
void SaveChartBitmap(vcl::TForm& window, const vcl::TBitmap& picture, vcl::TSaveDialog& saveDialog,
                     vcl::TOpenDialog& openDialog, const std::string& proposedName, const std::string& title,
                     bool mainFilter);

// The print command: the picture is written to the print work file; after the print dialog it goes to the
// shell's print verb when printing through files is chosen and `shellAllowed` (the work file stays for the main
// window to delete), else it is drawn on the printer.
void PrintChartBitmap(const vcl::TBitmap& picture, vcl::TPrintDialog& printDialog, bool shellAllowed);

}  // namespace profile
