/*
 * Returns the slot's ProfileState by reference, so callers change the shared object itself.
 */
#include "profile/ProfileState.h"

#include "common/StateSlot.h"

namespace profile {

ProfileState& State() {
    return common::StateSlot<ProfileState>::Get();
}

}  // namespace profile
