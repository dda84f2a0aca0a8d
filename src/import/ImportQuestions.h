#pragma once
// The yes/no questions the imports put to the user (store the dive? correct the file first? ...), and the outcome
// of a file's checks that the user must read even while a reading's findings are being collected. The imports
// name these hooks and never open a box themselves; the windows or the frame may install their own.
#include <functional>

#include "common/Language.h"

namespace imports {

// Answers an OK/Cancel question given in the three languages; true only for OK.
using QuestionHook = std::function<bool(const Text3& question)>;
// The installed hook; empty until someone installs one.
QuestionHook& ImportQuestionHook();

// Asks through the installed hook; without one, the question box of the current language, exactly as before.
bool AskImportQuestion(const Text3& question);

// Shows a message given in the three languages.
using MessageHook = std::function<void(const Text3& message)>;
MessageHook& ImportMessageHook();

// Tells through the installed hook; without one, the information box of the current language, as before.
void TellImportMessage(const Text3& message);

}  // namespace imports
