#pragma once
// The common dialogs. The objects keep their settings between uses (the program passes file names through
// them without showing them) and show through the modal seam.
#include <string>
#include <vector>

#include "vcl/FileDialogSettings.h"
#include "vcl/Object.h"

class QPrinter;

namespace vcl {

class TOpenDialog : public TObject, public FileDialogSettings {
public:
    // True when the user chose a file; FileName then holds it.
    virtual bool Execute();

protected:
    virtual bool IsSave() const { return false; }
};

class TSaveDialog : public TOpenDialog {
protected:
    bool IsSave() const override { return true; }
};

// The folder of the file last chosen in a confirmed open or save dialog (with its trailing separator), empty
// until then: the program's "current folder", which is never the process's working directory.
std::string LastDialogFolder();

// The printer the program prints on (the one the print and printer set-up dialogs configure).
QPrinter& PrinterDevice();

// A confirmed print dialog answers for the one print that follows it: its "print to file" name stays on the
// printer for the dialog to show again, but only the next document started is written to it. True when a confirmed
// dialog came since the last document started; the answer is then taken.
bool TakePrintDialogAnswer();

class TPrintDialog : public TObject {
public:
    bool Execute();
    int Copies = 1;
};

class TPrinterSetupDialog : public TObject {
public:
    bool Execute();
};

}  // namespace vcl
