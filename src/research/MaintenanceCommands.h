#pragma once
// The session window's maintenance commands that put back the lists the program ships with. Each asks twice
// before it acts and returns true when the session window is to close.
#include <string>

namespace research {

// Clears the way for the standard dive sites: the saved list is deleted, so that the next opening of a session
// writes it anew from the standard list. Ends silently when there is no saved list, no standard list to restore
// from, or the saved list cannot be deleted.
bool AskRestoreStandardDivePoints();

// Copies the program folder's "Organism.xml" over the organism archive in use (`organismArchive`). A missing
// shipped list is named in a notice; a failed copy is reported by the copy and keeps the window open.
bool UpdateOrganismList(const std::string& organismArchive);

}  // namespace research
