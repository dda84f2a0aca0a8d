#pragma once
// The session, diver and dive-form records the import of selected dives works with. They lie above the import and
// are reached through the hooks the application installs; unset, each routine reports that no window is installed
// and answers from DiveFormStandIns(), which tests fill with the records they need.
#include <functional>
#include <string>

namespace imports {

// What the stand-in records answer.
struct DiveFormStandInValues {
    // The current session: its name (start, base code and operator joined by blanks) and its folder.
    std::string SessionName;
    std::string SessionFolder;
    // The current diver's folder (the session's folder and the diver key).
    std::string DiverFolder;
};
DiveFormStandInValues& DiveFormStandIns();

// Sessione::Sessione for the current session: its name and folder, both empty when no session is loaded. The
// session record lies above the import: it answers through the hook the application installs; without it the
// default reports that no window is installed ("Sessione") and answers from DiveFormStandIns().
struct SessionRecordValues {
    std::string Name;
    std::string Folder;
};
SessionRecordValues CurrentSessionRecord();
std::function<SessionRecordValues()>& CurrentSessionHook();

// Subacqueo::Subacqueo for the current diver: gives his folder. The diver record lies above the imports: the
// application installs DiverFolderHook(), which builds it; unset, it reports "Subacqueo" as not installed and answers.
std::string CurrentDiverFolder();
std::function<std::string()>& DiverFolderHook();
// Subacqueo::IncrementDiveCount and Subacqueo::AddDl7File on the current diver, through the hooks the application
// installs (the diver record lies above the imports); unset, they log "Subacqueo.IncrementDiveCount" and
// "Subacqueo.AddDl7File <path>".
void IncrementDiverDiveCount();
void AddDiverDl7File(const std::string& path);
// The folder in which the import puts the DL7 copy of a dive of `logbook` (named after the dive, ".zxl"): beside
// the logbook, or for a "DIVE.xml" the folder above the one holding it.
std::string Dl7CopyFolder(const std::string& logbook);
struct DiverCountHooks {
    std::function<void()> IncrementDiveCount;
    std::function<void(const std::string& path)> AddDl7File;
    std::function<void()> CheckImportedDiverData;
};
DiverCountHooks& DiverRecordHooks();
// Subacqueo::CheckImportedDiverData on the current diver, through DiverRecordHooks(); unset, it logs
// "Subacqueo.CheckImportedDiverData".
void CheckImportedDiverData();

// The dive form lies above the imports: the application installs these hooks, which build it for the current
// dive-form path. Unset, each reports that no window is installed.
struct DiveFormRecordHooks {
    std::function<std::string()> Build;
    std::function<void(const std::string& entry)> SetSourceLogbookFile;
};
DiveFormRecordHooks& DiveFormHooks();
// ModuloImmersione::ModuloImmersione on the current dive-form path (unset: logs "ModuloImmersione <path>"). Gives
// the form's surface interval (its value 4), which a new form takes from the current dive values.
std::string BuildDiveForm();
// ModuloImmersione::SetSourceLogbookFile (unset: logs "ModuloImmersione.SetSourceLogbookFile <entry>").
void SetDiveFormSourceLogbookFile(const std::string& entry);

}  // namespace imports
