#pragma once
// The default of a hook before the window that serves it is installed: it reports that no window is installed.
// Each call is kept in UnsetHookCalls(), so that a test of the model alone can tell which action was asked; the
// running program also tells the user, once per call, since a hook it needs is missing.
#include <functional>
#include <string>
#include <vector>

namespace common {

std::vector<std::string>& UnsetHookCalls();

// Keeps the call, tells it when ReportUnsetHooks() is on, then runs the reaction a test may have set: a default
// can so open a box (and let the main timer tick inside it) or fail with an exception, as the window may.
void NoWindowInstalled(const std::string& call);
std::function<void(const std::string& call)>& UnsetHookReaction();
// On in the running program (main sets it): each call without its window is reported once per run.
bool& ReportUnsetHooks();

}  // namespace common
