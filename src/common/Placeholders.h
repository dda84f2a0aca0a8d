#pragma once
// Routines of parts of the program not built yet stand in with the least body their callers need and log each
// call here, so that tests can check which action ran.
#include <functional>
#include <string>
#include <vector>

namespace common {

std::vector<std::string>& PlaceholderCalls();

// Logs a call, then runs the reaction a test may have set: a stand-in can so open a box (and let the main
// timer tick inside it) or fail with an exception, as the routine it stands for may.
void PlaceholderCall(const std::string& call);
std::function<void(const std::string& call)>& PlaceholderReaction();

}  // namespace common
