#include "import/roads/ImportState.h"

#include "common/StateSlot.h"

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

}  // namespace imports
