#pragma once
// The closing of the current data-collection session: after the operator's consent and the completeness check,
// every diver is exported, the session's files are gathered in its destination folder and packed into a
// cabinet, the XML summaries are merged into the station's registers, the session is listed for sending and
// its working files are deleted.
#include <string>

namespace research {

// Deletes the files listed in "Files da cancellare.txt" that lie in the user's own folders, then the list.
void WorkOffDeletionList(const std::string& listFile);
// The base folder of closed sessions ("Ultima cartella.txt", created dated under the documents folder on the
// first closing), ending in a separator.
std::string ClosingBaseFolder();
void CloseSession();

}  // namespace research
