#pragma once
// The level-5 data of a chosen dive and the diver's enrolment update (see FinishSelectedDive).
#include <string>

#include "dl7/ImportStaging.h"

namespace imports {

// The marker of a diver's enrolment update in `dataFolder`: "Upd " + family name, given name and birth date
// (yyyy-mm-dd) + ".txt". Empty when the names of the file would make it leave the folder (a separator or "..").
std::string EnrolmentMarkerPath(const dl7::ImportStaging& staging, const std::string& dataFolder);

// Whether the staged file carries level-5 data from a sender whose data the program takes.
bool IsAcceptedLevel5File(const dl7::ImportStaging& staging);

}  // namespace imports
