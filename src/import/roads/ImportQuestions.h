#pragma once
// The yes/no questions the imports put to the user (store the dive? correct the file first? ...), and the outcome
// of a file's checks that the user must read even while a reading's findings are being collected. The imports
// name these hooks and never open a box themselves; the windows or the frame may install their own.
#include "common/QuestionHooks.h"

namespace imports {

using common::MessageHook;
using common::QuestionHook;

// The installed hooks; empty until someone installs one.
common::QuestionHook& ImportQuestionHook();
common::MessageHook& ImportMessageHook();

// Asks through the installed hook; without one, the question box of the current language, exactly as before.
bool AskImportQuestion(const common::Text3& question);
// Tells through the installed hook; without one, the information box of the current language, as before.
void TellImportMessage(const common::Text3& message);

}  // namespace imports
