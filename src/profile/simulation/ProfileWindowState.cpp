/*
 * Returns the profile state's own window part, never a copy.
 */
#include "profile/simulation/ProfileWindowState.h"

#include "profile/computation/ProfileState.h"

namespace profile {

ProfileWindowState& WindowState() {
    return State().Windows;
}

}  // namespace profile
