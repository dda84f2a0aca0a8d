/*
 * Keeps one program-wide log of call names and one optional reaction to them; a registered reset
 * empties both.
 */
#include "app/Placeholders.h"

#include "vcl/GlobalState.h"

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
    // Logged before the reaction runs, so the reaction already finds this call in the log.
    PlaceholderCalls().push_back(call);
    // A copy: the reaction may replace itself.
    if (auto reaction = PlaceholderReaction())
        reaction(call);
}
