/*
 * Checks requests to open, start or print something and hands those that pass to the installed
 * launcher. The public methods of Launcher do the checks and pack the request into a LaunchCall;
 * the virtual Launch then carries it out or, in the recorder, notes it down. The launcher and the
 * file printer share one process-wide slot, which the registered reset puts back to its starting
 * values.
 */
#include "vcl/Launcher.h"

#include "vcl/Printers.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QUrl>
#include <filesystem>

#include "vcl/Charset.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"

namespace vcl {

namespace {

struct LauncherSlot {
    std::unique_ptr<Launcher> launcher = std::make_unique<ShellLauncher>();
    // Files are printed by rendering them through the program's printer, never by an outside print command.
    FilePrinter printer = PrintFileThroughPrinter;
};

LauncherSlot& Slot() {
    static LauncherSlot slot;
    // Registered once, on first use of the slot. The callback calls Slot() itself, so it must not
    // run during the registration, while this static is still being initialised.
    static const bool registered = [] {
        RegisterReset([] {
            Slot().launcher = std::make_unique<ShellLauncher>();
            Slot().printer = PrintFileThroughPrinter;
        });
        return true;
    }();
    (void)registered;
    return slot;
}

bool Exists(std::string_view path, bool fileOnly) {
    // With an error code, a path that cannot be examined counts as missing and raises nothing.
    std::error_code ec;
    std::filesystem::path native = NativePath(path);
    return fileOnly ? std::filesystem::is_regular_file(native, ec) : std::filesystem::exists(native, ec);
}

QString AbsoluteQPath(const std::string& path) {
    return QFileInfo(ToQString(path)).absoluteFilePath();
}

}  // namespace

bool IsWebAddress(std::string_view address) {
    std::string lower = LowerCase(address.substr(0, 8));
    if (lower.rfind("http://", 0) != 0 && lower.rfind("https://", 0) != 0)
        return false;
    QUrl url(ToQString(address), QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty();
}

bool Launcher::OpenDocument(std::string_view path) {
    if (path.empty() || !Exists(path, false))
        return false;
    return Launch({LaunchVerb::OpenDocument, std::string(path), {}, false});
}

bool Launcher::OpenUrl(std::string_view address) {
    if (!IsWebAddress(address))
        return false;
    return Launch({LaunchVerb::OpenUrl, std::string(address), {}, false});
}

bool Launcher::StartProgram(std::string_view program, const std::vector<std::string>& arguments, bool hidden) {
    // Whether the program exists is not checked here; a failed start shows in the answer of
    // Launch.
    if (program.empty())
        return false;
    return Launch({LaunchVerb::StartProgram, std::string(program), arguments, hidden});
}

bool Launcher::StartProgramIn(std::string_view program, const std::vector<std::string>& arguments,
                              std::string_view workingFolder, bool hidden) {
    if (program.empty() || !DirectoryExists(workingFolder))
        return false;
    return Launch({LaunchVerb::StartProgram, std::string(program), arguments, hidden, std::string(workingFolder)});
}

bool Launcher::PrintFile(std::string_view path) {
    // Unlike OpenDocument, this takes regular files only, so a folder is refused.
    if (path.empty() || !Exists(path, true))
        return false;
    return Launch({LaunchVerb::PrintFile, std::string(path), {}, false});
}

bool ShellLauncher::Launch(const LaunchCall& call) {
    switch (call.verb) {
        case LaunchVerb::OpenDocument:
            return QDesktopServices::openUrl(QUrl::fromLocalFile(AbsoluteQPath(call.target)));
        case LaunchVerb::OpenUrl:
            return QDesktopServices::openUrl(QUrl(ToQString(call.target), QUrl::StrictMode));
        case LaunchVerb::StartProgram: {
            QProcess process;
            process.setProgram(ToQString(call.target));
            QStringList arguments;
            for (const std::string& a : call.arguments)
                arguments << ToQString(a);
            process.setArguments(arguments);
            // The started program gets no input from this one's terminal.
            process.setStandardInputFile(QProcess::nullDevice());
            if (!call.workingFolder.empty())
                process.setWorkingDirectory(AbsoluteQPath(call.workingFolder));
            if (call.hidden) {
                process.setStandardOutputFile(QProcess::nullDevice());
                process.setStandardErrorFile(QProcess::nullDevice());
            }
            // Detached, the program lives on after the local QProcess object is destroyed.
            return process.startDetached();
        }
        case LaunchVerb::PrintFile: {
            const FilePrinter& printer = Slot().printer;
            // Calling an empty std::function would throw, so a printer that was taken away answers
            // false.
            return printer ? printer(call.target) : false;
        }
    }
    return false;
}

bool LaunchRecorder::Launch(const LaunchCall& call) {
    calls.push_back(call);
    return result;
}

// The slot holds a launcher at all times, since SetLauncher turns null into a shell launcher; that
// makes the dereference valid.
Launcher& GetLauncher() {
    return *Slot().launcher;
}

void SetLauncher(std::unique_ptr<Launcher> launcher) {
    Slot().launcher = launcher ? std::move(launcher) : std::make_unique<ShellLauncher>();
}

LaunchRecorder& InstallLaunchRecorder() {
    auto recorder = std::make_unique<LaunchRecorder>();
    // Taken before the move: the pointer changes owner but the recorder stays where it is.
    LaunchRecorder& ref = *recorder;
    Slot().launcher = std::move(recorder);
    return ref;
}

void SetFilePrinter(FilePrinter printer) {
    Slot().printer = std::move(printer);
}

}  // namespace vcl
