/*
 * Routes a question or a message to the given hook, or to the standard box when it is empty.
 */
#include "common/QuestionHooks.h"

namespace common {

bool AskThrough(const QuestionHook& hook, const Text3& question) {
    if (hook)
        return hook(question);
    return AskQuestion(Slots(question));
}

void TellThrough(const MessageHook& hook, const Text3& message) {
    if (hook)
        hook(message);
    else
        ShowInformation(Slots(message));
}

}  // namespace common
