#include "import/roads/ImportState.h"

#include "common/StateSlot.h"
#include "import/roads/ImportFileState.h"

namespace imports {

ImportState& State() {
    return common::StateSlot<ImportState>::Get();
}

ProfileSampleArrays& SampleArrays() {
    return State().Samples;
}

DecodedDiveValues& DecodedValues() {
    return State().Decoded;
}

void StartFileImport() {
    State().Samples = ProfileSampleArrays{};
    State().Decoded = DecodedDiveValues{};
    FileState().StagedGfsRecord = profile::GfsRecord{};
}

}  // namespace imports
