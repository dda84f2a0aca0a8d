/*
 * Collects reset callbacks and runs them in registration order, keeping them for later resets.
 */
#include "vcl/GlobalState.h"

#include <vector>

namespace vcl {

namespace {
std::vector<std::function<void()>>& Resets() {
    // Built on first use, so registering works even during static initialisation.
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void RegisterReset(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void ResetGlobalState() {
    for (auto& r : Resets())
        r();
}

}  // namespace vcl
