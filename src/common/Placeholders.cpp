#include "common/Placeholders.h"

#include "vcl/GlobalState.h"

namespace common {

namespace {
const bool kResetRegistered = [] {
    vcl::RegisterReset([] {
        PlaceholderCalls().clear();
        PlaceholderReaction() = nullptr;
    });
    return true;
}();
}  // namespace

std::vector<std::string>& PlaceholderCalls() {
    static std::vector<std::string> calls;
    return calls;
}

std::function<void(const std::string& call)>& PlaceholderReaction() {
    static std::function<void(const std::string& call)> reaction;
    return reaction;
}

void PlaceholderCall(const std::string& call) {
    // Stand-ins called on every tick (the tracing) must not let a long-running program's log grow without end.
    std::vector<std::string>& calls = PlaceholderCalls();
    if (calls.size() >= 10000)
        calls.erase(calls.begin(), calls.begin() + 5000);
    calls.push_back(call);
    // A copy: the reaction may replace itself.
    if (auto reaction = PlaceholderReaction())
        reaction(call);
}

}  // namespace common
