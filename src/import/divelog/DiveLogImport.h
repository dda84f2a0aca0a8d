#pragma once
// The dive-log import: text, CSV-logbook and DL7 files. Called twice for a file: with dive index 0 it loads the
// file into the DL7 buffer, recognises its kind, reads every dive into the DL7 import staging and lists them
// in the selection window, returning the number of dives; with dive n it builds dive n's profile and summary.
#include <functional>
#include <string>

namespace imports {

int ImportDiveLogFile(const std::string& fileName, std::string kindKey, int diveIndex);

// The diver summary of a session ("Riepilogo dati dei sub.txt") unpacked into diver records, through the
// maintenance mode's routine that `app` installs in SessionSummaryUnpacker(); unset, the call is logged.
void UnpackSessionSummary(const std::string& fileName);
std::function<void(const std::string& fileName)>& SessionSummaryUnpacker();

}  // namespace imports
