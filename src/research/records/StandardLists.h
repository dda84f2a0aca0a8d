#pragma once
// Two station-maintenance routines: the standard dive profiles split into one list per depth, which the dive
// planning offers, and the survey researchers' list removed once none of its folders exists any more.
#include <string>

namespace research {

// The per-depth list of `depthField` (the three characters a profile line starts with, " 42"): the profiles list
// without ".txt", " a", the depth field and " mt.txt".
std::string DepthProfileList(const std::string& profileListFile, const std::string& depthField);
// Splits "Elenco dei profili standard.txt" of the data folder (copied from the old data folder when missing)
// into its per-depth lists.
void RestoreStandardProfiles();
// Deletes the researchers list when none of the folders it names exists; true when it was deleted.
bool DeleteResearcherListIfUnused();

}  // namespace research
