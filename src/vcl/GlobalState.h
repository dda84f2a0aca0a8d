#pragma once
// Process-wide state of the layer (test clock, decimal separator override, dialog script, launcher recorder,
// injected system answers) registers a reset here, so that the test fixture can start every test clean.
#include <functional>

namespace vcl {

void RegisterReset(std::function<void()> reset);
void ResetGlobalState();

}  // namespace vcl
