#pragma once
// The closing step of File-Open for every imported file: it turns away a file that yields no profile, decides
// whether the decoded dive is stored (silently or after asking), names the ".gfs", writes the staged record
// whole and opens it through File-Open. An existing ".gfs" is overwritten only when the user asks for it.
#include <string>

#include "profile/files/GfsRecord.h"

namespace imports {

void StoreImportedProfile();

// Writes `record` whole as `fileName` (through the atomic save, so a failure leaves no partial file) unless a
// file of that name exists and `replace` is not set, when it stays as it is. True when the file stands stored.
bool WriteStagedProfile(const std::string& fileName, const profile::GfsRecord& record, bool replace = false);

// Whether the staged dive starts at an atmospheric pressure a dive site can have (common::PlausibleSitePressure).
// A pressure no site has (a sensor's offset, a wrong unit in the file) puts every depth of the dive wrong: then
// the user is told, in his language, that dive `diveNumber` (with its label, when the reader gave one) of the
// file `fileName` was not imported, and the answer is false.
bool StagedDiveSitePlausible(int diveNumber, const std::string& fileName);

// Whether a dive name can name a file on its own: not empty and holding no folder part.
bool UsableDiveName(const std::string& name);

}  // namespace imports
