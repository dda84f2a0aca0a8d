/*
 * Holds one function-local hook set and, on first use, registers a reset that empties it in place.
 */
#include "research/forms/RebreatherHooks.h"

#include "vcl/GlobalState.h"

namespace research {

RebreatherHookSet& RebreatherHooks() {
    static RebreatherHookSet hooks;
    static const bool registered = [] {
        vcl::RegisterReset([] { hooks = RebreatherHookSet{}; });
        return true;
    }();
    (void)registered;
    return hooks;
}

}  // namespace research
