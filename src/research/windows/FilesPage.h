#pragma once
// Page 6 of the diver dialog: the diver's dive-computer and logbook files and his Doppler recordings.
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"

class TPagesDlgMod;

class FilesPage {
public:
    FilesPage(TPagesDlgMod& dialog, vcl::TTabSheet& sheet);
    FilesPage(const FilesPage&) = delete;
    FilesPage& operator=(const FilesPage&) = delete;

    TPagesDlgMod& Dialog;
    vcl::TTabSheet& Sheet;

    // Imports the dives of a logbook file into dive forms; logs its name.
    void Importalepelagordalfile1Click(vcl::TObject* Sender);
};
