#pragma once
// What the application installs for the diver dialog and the session window: the diver record's hooks on the
// dialog, the session window's list refresh for the group records, and the windows the personal pages open (the
// general chooser of stored divers, the diving centres' dialog and its fields 119 to 126).

namespace app {

// Whether a routine below the diver dialog (an import, a DL7 header, a survey) may build the current diver's
// record: a session is open and the current diver key names a stored diver. Any other record would be a new
// diver's, whose building opens the dialog to register him.
bool CurrentDiverRecordAvailable();

void InstallDiverDialogWiring();
// Puts the unset hooks back.
void UninstallDiverDialogWiring();

}  // namespace app
