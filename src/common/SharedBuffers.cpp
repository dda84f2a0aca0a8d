/*
 * Holds the one set of hooks to the shared line buffers, emptied at a reset, and tells whether a
 * buffer is free.
 */
#include "common/SharedBuffers.h"

#include "common/Language.h"
#include "common/SharedState.h"
#include "vcl/GlobalState.h"

namespace common {

SharedBufferHooks& BufferHooks() {
    static SharedBufferHooks hooks;
    static const bool reset = [] {
        vcl::RegisterReset([] { hooks = SharedBufferHooks(); });
        return true;
    }();
    (void)reset;
    return hooks;
}

vcl::TStrings* SharedLines(const std::function<vcl::TStrings*()>& hook) {
    return hook ? hook() : nullptr;
}

// Reserves nothing: a buffer counts as busy only while it holds a line.
bool BufferFree(const vcl::TStrings& buffer, const std::string& busyText) {
    if (buffer.Count() == 0)
        return true;
    if (shared::State().DiagnosticMode)
        ShowInformation(busyText);
    return false;
}

}  // namespace common
