#pragma once
// The closing of the current data-collection session: after the operator's consent and the completeness check,
// every diver is exported, the session's files are gathered in its destination folder and packed into a
// cabinet, the XML summaries are merged into the station's registers, the session is listed for sending and
// its working files are deleted. A journal keeps what the closing changes, so that a closing that fails or dies
// part-way is undone whole and one that died after it was recorded is finished.
#include <string>

#include "research/closing/ClosingJournal.h"

namespace research {

// Deletes the files listed in "Files da cancellare.txt" that lie in the user's own folders, then the list.
void WorkOffDeletionList(const std::string& listFile);
// The base folder of closed sessions ("Ultima cartella.txt", created dated under the documents folder on the
// first closing), ending in a separator. The closing saves a new one before its journal, whose places are worked
// out from it: its save is noted first (`ChangesBeforeJournal`).
std::string ClosingBaseFolder();
void CloseSession();
// Undoes the closing a crash interrupted (telling so; the session is then as before it), or finishes one that
// was recorded (telling so; no session is left): one whose session the closed-sessions list holds, or one its
// journal says sends nothing. A recorded journal of a session to send that is not listed deletes nothing: the
// session stays open (told; Open is returned). None when no closing was under way.
JournalState RecoverInterruptedClosing();

}  // namespace research
