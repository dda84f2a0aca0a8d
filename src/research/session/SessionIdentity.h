#pragma once
// The research event's name, renamed from the session window: kept as the one line of "Evento di ricerca.txt".
#include <functional>
#include <string>

namespace research {

// The present name: the file's first line, empty without the file.
std::string StoredResearchEventName();

// Cleans the typed name and stores it (an emptied name deletes the file). A name with a character a file name
// cannot hold is refused with a message and nothing is stored: false, and the program goes on. True when the
// program is to end: the closing notice has been shown.
bool StoreResearchEventName(const std::string& typedName);

// Asks, then writes "Ultima sessione chiusa.rtf" as an empty rich-text document (through the writer given): the next
// closing of a session finds it and lets the session after it take base code and operator as typed. Refused in the KEL
// programme, where the base code is part of the operator's code. True when the request was written.
bool RequestBaseOperatorChange(const std::function<bool(const std::string& path)>& writeEmptyRichText);

}  // namespace research
