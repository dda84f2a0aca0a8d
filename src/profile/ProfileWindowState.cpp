/*
 * Exposes the Windows member of ProfileState by reference, so both share one lifetime.
 */
#include "profile/ProfileWindowState.h"

#include "profile/ProfileState.h"

namespace profile {

ProfileWindowState& WindowState() {
    return State().Windows;
}

}  // namespace profile
