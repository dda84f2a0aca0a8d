#pragma once
// The lines other parts of the program hand the session window in files: a logbook of "Elenco dei logbooks.eli"
// turned into the diver it belongs to and the file to attach, and the diver of "Azioni automatiche.txt". Read
// from their text alone, so that nothing outside the divers' folders is ever named.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace research {

// A diver key as the records write it: not empty; capitals, digits, blanks, "'" and "-" only. Such a key names no
// other folder than his own.
bool IsDiverKeyText(std::string_view key);

// One line of "Elenco dei logbooks.eli": a logbook lying in a diver's folder of a closed session.
struct LogbookLine {
    std::string DiverKey;  // the name of the logbook's folder
    std::string Folder;    // that folder, ending in "/"
    std::string Logbook;   // the whole path
};
// The diver key and logbook of a line, read from its text alone: the line must name a file below the
// closed-sessions root (`sessionsRoot`), with at least the session's folder between, in a folder whose name is a
// diver key; no part may be empty, "." or "..", and no control character may appear. Nothing otherwise.
std::optional<LogbookLine> ReadLogbookLine(std::string_view line, std::string_view sessionsRoot);

// The entry of the session list (group, blank, DiverKey) whose key equals the first line of the automatic-actions
// file; -1 when the file does not have exactly three lines or no entry's key is equal.
int AutomaticActionEntry(const std::vector<std::string>& actionLines, const std::vector<std::string>& entries);

}  // namespace research
