#include "common/SharedState.h"

#include "common/StateSlot.h"

namespace shared {

SharedState& State() {
    return common::StateSlot<SharedState>::Get();
}

}  // namespace shared
