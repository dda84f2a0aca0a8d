#pragma once
// The profile record of a memory-log dive: the decoded samples turned into the raw counts of the record's
// four channels, with the gas arrays and the initial values and compartment tensions the computer recorded.
#include "import/profiles/ImportedProfile.h"
#include "import/roads/ImportFileState.h"
#include "profile/methods/DiveComputerTensions.h"

namespace imports {

// Clears the state's staged record and builds the dive into it; sets the state's ImportedDiveLabel to the
// dive's start and the samples' maximum pressure. The road sets ProfileReadyMark.
void BuildStagedProfileFromLog(ProfileSampleArrays& samples, const DecodedDiveValues& dive,
                               const profile::DiveComputerTensions& tensions, const ProfileTables& tables,
                               ImportFileState& state);

}  // namespace imports
