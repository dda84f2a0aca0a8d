#pragma once
// The two ways the session window ends the current session without closing it for sending: the full deletion,
// which removes every diver of its list with his files, its groups, planned dives, summaries, survey files and
// folders; and the recoverable deletion, which only takes the session record and the diver list out of use and
// keeps copies of both in the data folder's "Errore" for the assistance service. Each asks first and returns
// true when the session is gone, so that the caller closes the session window and ends the program.
#include <functional>
#include <string>
#include <vector>

namespace research {

// A diver key read from a list names a folder and files: it must be one plain name (no separator, no "..", no
// control character, no leading dot or blank at either end).
bool IsPlainDiverKey(const std::string& key);

// The keys of "Elenco dei sub.txt" that the full deletion handles: every line, in list order, that passes the
// key check (a session's diver count never caps them).
std::vector<std::string> DiverKeysToDelete(const std::vector<std::string>& listLines);

// The full deletion. Cancel at its question touches nothing and gives false.
bool DeleteCurrentSession();

// The recoverable deletion. OK at its first question keeps the session; a copy into "Errore" that fails is
// reported and stops it with nothing deleted. True when the session record and list were taken out of use.
bool DeleteSessionKeepingCopies();

// The addresses the recoverable deletion names (settings; the application sets them from its own).
struct SessionDeletionSettings {
    std::string SupportSite = "https://pelagor.quorvatek.example/index.html";
};
SessionDeletionSettings& DeletionSettings();

// Ends the program once the session window has closed (the frame's close request); unset, logged.
std::function<void()>& EndProgramHook();

}  // namespace research
