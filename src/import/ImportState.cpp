/*
 * Takes the imports' state from the common slot for its type.
 */
#include "import/ImportState.h"

#include "common/StateSlot.h"

namespace imports {

ImportState& State() {
    return common::StateSlot<ImportState>::Get();
}

}  // namespace imports
