/*
 * Keeps the one set of hooks that the process shares and calls them, reporting those left unset.
 */
#include "research/closing/ClosingHooks.h"

#include "common/UnsetHooks.h"
#include "vcl/GlobalState.h"

using namespace common;

namespace research {

SessionClosingHooks& ClosingHooks() {
    static SessionClosingHooks hooks;
    // Being static, this registers once, on the first call; the reset then swaps the whole set for
    // unset hooks.
    static const bool registered = (vcl::RegisterReset([] { hooks = SessionClosingHooks(); }), true);
    (void)registered;
    return hooks;
}

bool CallHook(const std::function<bool()>& hook, const char* name, bool fallback) {
    if (hook)
        return hook();
    NoWindowInstalled(name);
    return fallback;
}

void CallHook(const std::function<void()>& hook, const char* name) {
    if (hook)
        hook();
    else
        NoWindowInstalled(name);
}

}  // namespace research
