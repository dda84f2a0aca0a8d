#include "common/UnsetHooks.h"

#include <set>

#include "common/Reporter.h"
#include "vcl/GlobalState.h"

namespace common {

namespace {

std::set<std::string>& Reported() {
    static std::set<std::string> reported;
    return reported;
}

const bool kResetRegistered = [] {
    vcl::RegisterReset([] {
        UnsetHookCalls().clear();
        UnsetHookReaction() = nullptr;
        Reported().clear();
    });
    return true;
}();

}  // namespace

std::vector<std::string>& UnsetHookCalls() {
    static std::vector<std::string> calls;
    return calls;
}

std::function<void(const std::string& call)>& UnsetHookReaction() {
    static std::function<void(const std::string& call)> reaction;
    return reaction;
}

bool& ReportUnsetHooks() {
    static bool on = false;
    return on;
}

void NoWindowInstalled(const std::string& call) {
    // Defaults called on every tick must not let a long-running program's log grow without end.
    std::vector<std::string>& calls = UnsetHookCalls();
    if (calls.size() >= 10000)
        calls.erase(calls.begin(), calls.begin() + 5000);
    calls.push_back(call);
    // Told once per call: a default reached on every tick must not open a box on every tick.
    if (ReportUnsetHooks() && Reported().insert(call).second)
        Report(MakeFinding(FindingKind::FailedOperation, "No window is installed for " + call + "."));
    // A copy: the reaction may replace itself.
    if (auto reaction = UnsetHookReaction())
        reaction(call);
}

}  // namespace common
