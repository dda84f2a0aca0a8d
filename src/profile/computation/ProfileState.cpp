/*
 * Hands out the profile subsystems' single shared state from its slot.
 */
#include "profile/computation/ProfileState.h"

#include "common/StateSlot.h"

namespace profile {

ProfileState& State() {
    return common::StateSlot<ProfileState>::Get();
}

}  // namespace profile
