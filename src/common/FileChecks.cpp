/*
 * Checks path lengths, copies files with a comparison of sizes afterwards, and gives the short
 * form of a path. CopyFileChecked sorts out empty, identical and missing paths before it touches
 * the destination, then copies and measures both files with FileSizeOf. Problems go to the user
 * through Report and to the caller as false or an empty text, though not every refusal is
 * reported.
 */
#include "common/FileChecks.h"

#include <exception>

#include "common/Contains.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "vcl/FileUtils.h"
#include "vcl/SysUtils.h"

namespace common {

namespace {

constexpr size_t MaxPathLength = 260;
constexpr size_t ShortPathBufferSize = 1024;

// The Windows call that gives the short (8.3) form of a path: the length written, the size the buffer would
// need when it is too small, 0 when the path does not exist. This system keeps no short names, so the short
// form of a path is the path itself.
size_t ShortPathName(const std::string& path, std::string& shortPath, size_t bufferSize) {
    if (!vcl::DirectoryExists(path) && !vcl::FileExists(path))
        return 0;
    // The extra one is room for the closing zero: a path of 1023 characters fits a buffer of 1024,
    // while one of 1024 returns 1025, which the caller recognises as larger than its buffer.
    if (path.size() + 1 > bufferSize)
        return path.size() + 1;
    shortPath = path;
    return path.size();
}

}  // namespace

bool CheckPathLength(const std::string& path) {
    // A path of exactly 260 characters still passes; 261 is reported.
    if (path.size() <= MaxPathLength)
        return true;
    Report(MakeFinding(FindingKind::RefusedInput, "Path \"" + path + "\" length exceeded " + "."));
    return false;
}

std::int64_t FileSizeOf(const std::string& path) {
    // The full 64-bit size: a copy of a file of 2 GB or more is still checked correctly.
    const std::int64_t size = vcl::FileSize(path);
    // A negative size counts as 0, so a file that cannot be measured looks the same as an empty
    // one.
    return size < 0 ? 0 : size;
}

bool CopyFileChecked(const std::string& source, const std::string& destination, CopyKind kind) {
    // The answers are not used: an overlong path is reported here and the copy is still tried.
    CheckPathLength(source);
    CheckPathLength(destination);
    // Refused without a report, unlike the cases below.
    if (source.empty() || destination.empty())
        return false;
    // Compares the texts byte by byte, so two spellings of one file are not recognised as the
    // same.
    if (source == destination) {
        // Inside the sessions folder a copy onto itself is refused silently. With that folder
        // unset, Contains is false and the report is made.
        if (!Contains(source, shared::State().ProgramPaths.SessionsRootFolder)) {
            Report(
                MakeFinding(FindingKind::FailedOperation,
                            Text3{"Il file di partenza (" + source + ") e di destinazione (" + destination +
                                      ") coincidono; non \xE8 quindi possibile effettuare la copia.",
                                  "The destination and departure file coincide; it is not therefore possible to "
                                  "carry out the copy.",
                                  "Le fichier " + source +
                                      " de d\xE9part et de destination coincident; il est donc impossible d'effectuer "
                                      "la copie."}));
        }
        return false;
    }
    if (!vcl::FileExists(source)) {
        Report(MakeFinding(
            FindingKind::FailedOperation,
            Text3{"Il file " + source +
                      " \xE8 stato rimosso dalla sua posizione originale; non \xE8 quindi possibile "
                      "effettuare la copia.",
                  "The file " + source +
                      " it has been removed from its position originates them; it is not therefore "
                      "possible to carry out the copy.",
                  "Le fichier " + source +
                      " a \xE9t\xE9 effac\xE9 de sa position d'origine, il est donc impossible d'effectuer la "
                      "copie."}));
        return false;
    }
    bool succeeded = true;
    try {
        // A false result does not end the method: the sizes are still compared, so that the user
        // can be told how many bytes arrived.
        if (!(kind == CopyKind::Work ? vcl::CopyWorkFile(source, destination)
                                     : vcl::CopyFile(source, destination, false)))
            succeeded = false;
    } catch (const std::exception&) {
        // After an exception the sizes are not compared, which leaves the user with this one
        // message.
        Report(MakeFinding(FindingKind::FailedOperation,
                           Text3{"Errore nella copia del file.", "Error in the copyng the file.",
                                 "Erreur durant la copie du fichier."}));
        return false;
    }
    const std::int64_t sourceSize = FileSizeOf(source);
    const std::int64_t destinationSize = FileSizeOf(destination);
    // Equal sizes do not turn a failed copy into a success, because `succeeded` is only ever
    // lowered. That matters for an empty source, where a destination that was never written also
    // measures 0.
    if (sourceSize != destinationSize) {
        Report(MakeFinding(FindingKind::FailedOperation, vcl::IntToStr(sourceSize) + " bytes in " + source + "\n" +
                                                             vcl::IntToStr(destinationSize) + " bytes in " +
                                                             destination));
        succeeded = false;
    }
    return succeeded;
}

std::string GetShortFilePath(const std::string& path) {
    // Only the folder goes through ShortPathName and the name is added back unchanged, so the
    // folder has to exist but the file need not.
    const std::string folder = vcl::ExtractFilePath(path);
    const std::string name = vcl::ExtractFileName(path);
    // Governs the reports alone; each failure returns an empty text in either mode, so callers
    // have to test for it.
    const bool diagnostic = shared::State().DiagnosticMode;
    if (folder.size() > ShortPathBufferSize) {
        if (diagnostic)
            Report(MakeFinding(FindingKind::FailedOperation, "Length>" + std::string("260")));
        return std::string();
    }
    std::string shortFolder;
    const size_t result = ShortPathName(folder, shortFolder, ShortPathBufferSize);
    if (result == 0) {
        if (diagnostic)
            Report(MakeFinding(FindingKind::FailedOperation, "GetShortPathName fails (" + std::string("0") + ")"));
        return std::string();
    }
    // Reached by a folder of exactly 1024 characters: it passes the first length test, but needs
    // 1025 with the closing zero.
    if (result > ShortPathBufferSize) {
        if (diagnostic)
            Report(MakeFinding(FindingKind::FailedOperation,
                               "Buffer required (" + vcl::IntToStr(static_cast<long long>(result)) + ")"));
        return std::string();
    }
    // No separator is added, since ExtractFilePath leaves the closing one on the folder.
    return shortFolder + name;
}

}  // namespace common
