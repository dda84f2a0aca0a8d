#pragma once
// The common dialogs. The objects keep their settings between uses (the program passes file names through
// them without showing them) and show through the modal seam.
#include <string>
#include <vector>

#include "vcl/Object.h"

class QPrinter;

namespace vcl {

class TOpenDialog : public TObject {
public:
    // True when the user chose a file; FileName then holds it.
    virtual bool Execute();

    std::string FileName;
    std::string InitialDir;
    std::string Filter;      // "Description|*.ext;*.ex2|Other|*.x"
    int FilterIndex = 1;     // 1-based, as the classic dialogs
    std::string DefaultExt;  // without the dot
    std::string Title;
    bool OverwritePrompt = false;

    // The pairs of a filter text, and the file name completed with DefaultExt when it has no extension.
    static std::vector<std::pair<std::string, std::string>> FilterPairs(const std::string& filter);
    std::string WithDefaultExt(const std::string& name) const;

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
