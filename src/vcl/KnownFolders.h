#pragma once
// The folders the program asks of the system, all from this one place. Each can be pointed elsewhere by an
// environment variable (read at every call, so tests and a fresh user start from empty folders). The design's
// all-users and system folders map into the user's own Pelagor folder: a single-user program needs no shared,
// world-writable folder. Answers are program paths without a trailing separator; nothing here creates a folder.
#include <string>
#include <string_view>

#include "vcl/Exceptions.h"

namespace vcl {

enum class Folder {
    Program,            // the shipped data/ folder beside the executable; PELAGOR_PROGRAM_DIR
    Documents,          // the user's documents; PELAGOR_DOCUMENTS_DIR
    Desktop,            // PELAGOR_DESKTOP_DIR
    AppData,            // the user's application data; PELAGOR_APPDATA_DIR
    User,               // the per-user Pelagor folder; PELAGOR_USER_DIR, else <AppData>/Pelagor
    Config,             // the settings files; PELAGOR_CONFIG_DIR
    CommonDocuments,    // <User>/common-documents
    CommonAppData,      // <User>/common-appdata
    Windows,            // <User>/drive-c/WINDOWS, the same place DrivePath gives "C:\WINDOWS"
    ProgramFiles,       // <User>/drive-c/Program Files
    ProgramFilesDrive,  // <User>/drive-c, the design's "C:"
    ProgramDrive,       // <User>/drive-c, the drive the design's program lies on
};

// Raised by KnownFolder; the message says which folder and why.
class FolderError : public Exception {
public:
    using Exception::Exception;
};

// What was refused, for a message in the user's own language: the folder that the system could not give (for a
// folder below another, that other one), its path with "?" for what the code page lacks (empty when it was not
// found at all) and the environment variable that named it, if any.
struct FolderRefusal {
    Folder folder = Folder::Program;
    std::string shown;
    std::string variable;
};

// The folder's path. False, with an English message in `error`, when it cannot be found or holds a character
// that Windows-1252 cannot hold: such a path is refused, never turned into "?".
bool GetKnownFolder(Folder folder, std::string& path, std::string* error = nullptr, FolderRefusal* refusal = nullptr);
// The same, raising FolderError instead of answering false.
std::string KnownFolder(Folder folder);

// A fixed drive path of the design as a path under the user's Pelagor folder: "C:\Cartella\x.txt" becomes
// <User>/drive-c/Cartella/x.txt, "D:\" becomes <User>/drive-d/, and a path rooted with "\" but no drive
// ("\Cartella") lies on drive C:, the program's drive. After the drive "\" and "/" both separate; a trailing
// separator is kept. Refused (false, with a message): anything else (a relative, network or platform path)
// and any ".." part.
bool DrivePath(std::string_view designPath, std::string& path, std::string* error = nullptr,
               FolderRefusal* refusal = nullptr);

}  // namespace vcl
