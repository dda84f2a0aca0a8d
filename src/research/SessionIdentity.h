#pragma once
// The research event's name, renamed from the session window: kept as the one line of "Evento di ricerca.txt".
#include <string>

namespace research {

// The present name: the file's first line, empty without the file.
std::string StoredResearchEventName();

// Cleans the typed name and stores it (an emptied name deletes the file). A name with a character a file name
// cannot hold is refused with a message and nothing is stored: false, and the program goes on. True when the
// program is to end: the closing notice has been shown.
bool StoreResearchEventName(const std::string& typedName);

}  // namespace research
