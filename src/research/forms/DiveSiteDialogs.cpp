/*
 * Holds one shared set of hooks; its first use registers the reset that swaps in empty ones.
 */
#include "research/forms/DiveSiteDialogs.h"

#include "vcl/GlobalState.h"

namespace research {

DiveSiteDialogHooks& DiveSiteDialogs() {
    static DiveSiteDialogHooks hooks;
    static const bool registered = (vcl::RegisterReset([] { hooks = DiveSiteDialogHooks(); }), true);
    (void)registered;
    return hooks;
}

}  // namespace research
