#pragma once
// The session window's maintenance commands that put back the lists the program ships with. Each asks twice
// before it acts and returns true when the session window is to close.
#include <string>

namespace research {

// Rebuilds the standard dive profiles' lists from the shipped standard list after two questions; true (the window
// closes) once the restore ran, whatever it reported.
bool AskRestoreStandardProfiles();

// Clears the way for the standard dive sites: the saved list is deleted, so that the next opening of a session
// writes it anew from the standard list. Ends silently when there is no saved list, no standard list to restore
// from, or the saved list cannot be deleted.
bool AskRestoreStandardDivePoints();

// Copies the program folder's "Organism.xml" over the organism archive in use (`organismArchive`). A missing
// shipped list is named in a notice; a failed copy is reported by the copy and keeps the window open.
bool UpdateOrganismList(const std::string& organismArchive);

// The logbook converter (Varnoc): the program neither installs nor removes it; it leads the user to its download
// page or to the system's own uninstaller. `ConverterProgramReady` is brought up to date first. On Windows 8 or
// later an opened page also goes on the clipboard, is told and ends the program (true).
bool InstallConverter();

// The converter's download page (the setting "DownloadPageVarnoc"; empty until set, and then said).
struct MaintenanceSettings {
    std::string ConverterDownloadPage;
};
MaintenanceSettings& Maintenance();

}  // namespace research
