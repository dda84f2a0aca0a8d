/*
 * Keeps the frame's one set of hooks, which the global reset puts back to empty.
 */
#include "app/FrameHooks.h"

#include "vcl/GlobalState.h"

FrameHooks& Hooks() {
    static FrameHooks hooks;
    static const bool resetRegistered = [] {
        vcl::RegisterReset([] { Hooks() = FrameHooks(); });
        return true;
    }();
    (void)resetRegistered;
    return hooks;
}
