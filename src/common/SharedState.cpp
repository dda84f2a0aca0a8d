/*
 * Gives access to the one shared state through its slot.
 */
#include "common/SharedState.h"

#include "common/StateSlot.h"

namespace common::shared {

SharedState& State() {
    return common::StateSlot<SharedState>::Get();
}

}  // namespace common::shared
