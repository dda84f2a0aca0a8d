#pragma once
// The yes/no questions the profile computation puts to the user. The computation names this hook and never
// opens a box itself; the windows or the frame may install their own answer.
#include "common/QuestionHooks.h"

namespace profile {

using common::QuestionHook;

// The installed hook; empty until someone installs one.
common::QuestionHook& ProfileQuestionHook();

// Asks through the installed hook; without one, the question box of the current language, exactly as before.
bool AskProfileQuestion(const common::Text3& question);

}  // namespace profile
