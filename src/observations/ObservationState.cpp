/*
 * Gives access to the observations' state, held in a common::StateSlot.
 */
#include "observations/ObservationState.h"

#include "common/StateSlot.h"

namespace observations {

ObservationState& State() {
    return common::StateSlot<ObservationState>::Get();
}

}  // namespace observations
