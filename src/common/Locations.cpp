/*
 * Decides which folders the program may save to, import from, convert in or use, and sets files
 * aside as dated archives or backups. The folder checks compare path texts only; the import and
 * convert checks tell the user why they refuse, while a save is redirected to the desktop instead.
 * Archiving asks first, then copies, and deletes the original only once the copy has succeeded, so
 * a failure leaves the data in at least one file.
 */
#include "common/Locations.h"

#include "common/Contains.h"
#include "common/DateTexts.h"
#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"

namespace common {

namespace {

// NowTexts has to run before the read, as the stamp is taken from the shared date texts.
std::string CurrentFileNameStamp() {
    NowTexts();
    return shared::State().DateTimeTexts.FileNameStamp;
}

// Held inside the function so that it exists at its first use, whatever the order of static
// initialisation; an empty path means no deletion is set to fail.
std::string& DeletionToFail() {
    static std::string path;
    return path;
}

const bool kResetRegistered = [] {
    vcl::RegisterReset([] { DeletionToFail().clear(); });
    return true;
}();

// Clearing the path on a match makes the failure happen once: a second try for the same file goes
// on to the real deletion.
bool DeleteArchivedFile(const std::string& path) {
    if (!DeletionToFail().empty() && DeletionToFail() == path) {
        DeletionToFail().clear();
        return false;
    }
    return vcl::DeleteFile(path);
}

// Only Vista and later protect their system folders. The texts are compared exactly, case included.
bool IsProtectedFolder(const std::string& folder) {
    const shared::WindowsVersionFlags& version = shared::State().WindowsVersionFlags;
    if (!version.OnWindows10 && !version.OnWindows81 && !version.OnWindows8 && !version.OnWindows7 &&
        !version.OnWindowsVista)
        return false;
    const shared::ProgramPaths& paths = shared::State().ProgramPaths;
    // The drive root is matched whole, because every folder of that drive begins with it; the
    // folder must therefore end in its separator, as ExtractFilePath leaves it.
    return Contains(folder, paths.WindowsFolder) || Contains(folder, paths.ProgramFilesFolder) ||
           folder == paths.ProgramFilesDrive + vcl::PathDelim;
}

// This system's own folders, which no file of the program belongs in whatever the Windows flags say: the root,
// the system's folders and the program's own folder (what it ships, beside the executable). Compared by text on
// the folder with its trailing separator.
bool IsSystemOrProgramFolder(const std::string& folder) {
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (path.empty() || path == "/")
        return true;
    // A root matches itself or anything below it: "/usr" takes in "/usr/share" but not "/usrdata".
    const auto within = [&path](const std::string& root) {
        return path.compare(0, root.size(), root) == 0 && (path.size() == root.size() || path[root.size()] == '/');
    };
    // Must come before the loop, where "/var" would claim it.
    if (within("/var/tmp"))
        return false;
    for (const char* system : {"/bin", "/boot", "/dev", "/etc", "/lib", "/lib32", "/lib64", "/libx32", "/opt", "/proc",
                               "/run", "/sbin", "/sys", "/usr", "/var"})
        if (within(system))
            return true;
    std::string program = shared::State().ProgramPaths.ProgramFolder;
    while (program.size() > 1 && program.back() == '/')
        program.pop_back();
    // An empty program folder has to be ruled out, for within("") is true of every path that
    // starts with a slash.
    return !program.empty() && within(program);
}

}  // namespace

// The path must be written exactly as ArchiveFileWithDate will receive it; an empty one cancels
// the request.
void FailNextDeletionForTests(const std::string& path) {
    DeletionToFail() = path;
}

void ArchiveFileWithDate(const std::string& path) {
    const std::string name = vcl::ExtractFileName(path);
    if (!AskQuestion(Slots("Vuoi rinominare ora l'intero file \"" + name + "\"?",
                           "Do you want to rename the file \"" + name + "\"?",
                           "Voulez-vous renommer le fichier complet \"" + name + "\"?")))
        return;
    // The stamp goes in before the extension, so "list.txt" becomes "list yyyy-mm-dd hh-nn-ss.txt"
    // in the same folder and keeps its file type.
    const std::string archive = vcl::ChangeFileExt(path, " " + CurrentFileNameStamp() + vcl::ExtractFileExt(path));
    if (!CopyFileChecked(path, archive))
        return;  // already reported; the file stays as it was
    if (!DeleteArchivedFile(path)) {
        // The list would go on growing in the old file, so the user must know.
        const std::string archiveName = vcl::ExtractFileName(archive);
        ShowInformation(Slots(
            "Il file \"" + name + "\" è stato copiato in \"" + archiveName + "\" ma non è stato possibile cancellarlo.",
            "The file \"" + name + "\" has been copied to \"" + archiveName + "\" but it could not be deleted.",
            "Le fichier \"" + name + "\" a été copié dans \"" + archiveName +
                "\" mais il n'a pas été possible de l'effacer."));
        return;
    }
    ShowInformation(Slots(
        "Per consentire l'inserimento di nuovi dati il file \"" + name +
            "\" è stato rinominato aggiungendovi la data odierna; un nuovo file vuoto verrà creato "
            "automaticamente.",
        "In order to insert new data the file \"" + name + "\" has been renamed with date; new file has been created.",
        "Afin d'autoriser l'insertion de nouvelles données le fichier \"" + name +
            "\" a été renommé avec la date du jour."));
}

// False means that no new backup was made, either because one exists or because the copy failed,
// so it is not by itself an error.
bool CopyFileToBackup(const std::string& path) {
    // An existing backup is never replaced, so it keeps the oldest content.
    const std::string backup = vcl::ChangeFileExt(path, ".bkp");
    if (vcl::FileExists(backup))
        return false;
    return CopyFileChecked(path, backup);
}

// The result is true on both paths, so a redirection shows only in SaveDialog.FileName, which the
// caller must read afterwards.
bool SaveWithDesktopFallback(vcl::FileDialogSettings& SaveDialog, vcl::FileDialogSettings& OpenDialog) {
    const std::string folder = vcl::ExtractFilePath(SaveDialog.FileName);
    if (IsProtectedFolder(folder)) {
        ShowInformation(Slots(
            "E' impossibile registrare il file nella cartella \"" + folder +
                "\".\n\nIl file verrà ora registrato sul tuo \"Desktop\" e da lì potrai spostarlo in altra posizione "
                "consentita.",
            "Is not possible save the file in the folder \"" + folder + "\".\n\nThe file is saved on your \"Desktop\".",
            "Impossible d'enregistrer le fichier dans le dossier \"" + folder +
                "\".\n\nLe fichier sera enregistré sur votre \"Desktop\" d'où vous pourrez le déplacer dans "
                "l'emplacement autorisé."));
        // Only the folder changes: "C:\Windows\dives.txt" becomes "dives.txt" on the desktop, and
        // the open dialog is pointed there too.
        const std::string& desktop = shared::State().ProgramPaths.DesktopFolder;
        OpenDialog.InitialDir = desktop;
        SaveDialog.FileName = desktop + vcl::PathDelim + vcl::ExtractFileName(SaveDialog.FileName);
    }
    return true;
}

bool CheckImportLocation(const std::string& path) {
    // A network path: "\\server\share", or "//server/share" as a platform path.
    if (!Contains(path, "\\\\") && !Contains(path, "//"))
        return true;
    ShowInformation(
        Slots("E' impossibile importare questo file lasciandolo posizionato nel percorso di rete \"" + path +
                  "\".\n\nIl file deve prima essere spostato in altra posizione in cui si sia abilitati "
                  "alla scrittura.",
              "Is not possible imports the file in the folder \"" + path + "\".\n\nReplace the file in other folder.",
              "Impossible d' importer ce fichier s'il reste dans le dossier \"" + path +
                  "\".\n\nLe fichier doit d'abord etre déplacé de façon à ce que l'écriture soit "
                  "possible."));
    return false;
}

// A refusal has already been explained to the user when false comes back, so the caller only has
// to stop.
bool CheckConvertLocation(const std::string& folder) {
    if (!IsProtectedFolder(folder))
        return true;
    ShowInformation(Slots(
        "E' impossibile convertire questo file lasciandolo posizionato nella cartella \"" + folder +
            "\".\n\nIl file deve prima essere spostato in altra posizione in cui si sia abilitati "
            "alla scrittura.",
        "Is not possible converts the file in the folder \"" + folder + "\".\n\nReplace the file in other folder.",
        "Impossible de convertir ce fichier s'il reste dans le dossier \"" + folder +
            "\".\n\nLe fichier doit d'abord etre déplacé de façon à ce que l'écriture soit "
            "possible."));
    return false;
}

// Shows nothing, so any message is up to the caller. The first test depends on the Windows flags
// and the second does not; an empty folder is refused by the second.
bool CheckUseLocation(const std::string& folder) {
    return !IsProtectedFolder(folder) && !IsSystemOrProgramFolder(folder);
}

}  // namespace common
