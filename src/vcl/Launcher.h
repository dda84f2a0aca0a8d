#pragma once
// The shell: opening a document, folder or web page, starting another program and printing a file all go
// through one launcher. Arguments travel as a list, never through a shell, and only http and https addresses
// are ever opened. Tests install a recorder in place of the real launcher and assert what was launched.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

enum class LaunchVerb { OpenDocument, OpenUrl, StartProgram, PrintFile };

struct LaunchCall {
    LaunchVerb verb = LaunchVerb::OpenDocument;
    std::string target;  // path, address or program
    std::vector<std::string> arguments;
    bool hidden = false;
    // The program's working folder; empty: the launcher's own.
    std::string workingFolder{};
    bool operator==(const LaunchCall&) const = default;
};

// The checks are the same whatever stands behind them: an empty target, a document or file to print that does
// not exist, and an address that is not http or https are refused (false) before anything is launched.
// Results are true when the thing was started; what the started program then does is not followed.
class Launcher {
public:
    virtual ~Launcher() = default;

    // A document or folder, in the program the desktop associates with it.
    bool OpenDocument(std::string_view path);
    bool OpenUrl(std::string_view address);
    // `hidden`: no window of its own is wanted (its output is discarded).
    bool StartProgram(std::string_view program, const std::vector<std::string>& arguments, bool hidden = false);
    // The same, run in `workingFolder` (refused when that folder does not exist).
    bool StartProgramIn(std::string_view program, const std::vector<std::string>& arguments,
                        std::string_view workingFolder, bool hidden = false);
    // Printed by the file printer of the window half of the layer (RTF reports, BMP charts); never handed
    // to a print command as a raw file.
    bool PrintFile(std::string_view path);

protected:
    virtual bool Launch(const LaunchCall& call) = 0;
};

// The desktop's own: Qt's URL opener for documents, folders and addresses, a detached process for programs,
// the installed file printer for printing (false while none is installed).
class ShellLauncher : public Launcher {
protected:
    bool Launch(const LaunchCall& call) override;
};

// Records every call that passed the checks and launches nothing.
class LaunchRecorder : public Launcher {
public:
    std::vector<LaunchCall> calls;
    // What the recorded calls answer, to play a program that cannot be started.
    bool result = true;

protected:
    bool Launch(const LaunchCall& call) override;
};

// True when the address is a well-formed http or https address with a host.
bool IsWebAddress(std::string_view address);

// The launcher in use: the shell launcher until another is installed; the global reset puts it back.
Launcher& GetLauncher();
void SetLauncher(std::unique_ptr<Launcher> launcher);
// Installs a fresh recorder and returns it (owned by the launcher slot, valid until the next install or reset).
LaunchRecorder& InstallLaunchRecorder();

// Prints one saved file; false when it cannot (unknown kind, unreadable file, no printer).
using FilePrinter = std::function<bool(const std::string& path)>;
// Set by the printing unit at program start; the global reset removes it.
void SetFilePrinter(FilePrinter printer);

}  // namespace vcl
