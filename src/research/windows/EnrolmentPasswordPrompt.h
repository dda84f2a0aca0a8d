#pragma once
// The enrolment import's question for a protected diver's personal password, asked in the personal password
// window: the application installs it as research::EnrolmentHooks().EnterPersonalPassword.
#include <string>

namespace research {

// Shows the personal password window in enter mode for the diver `diverKey`; gives the typed text (empty when
// nothing was typed or the window was cancelled). The current diver is the same after as before.
std::string EnterPersonalPasswordInWindow(const std::string& diverKey);

}  // namespace research
