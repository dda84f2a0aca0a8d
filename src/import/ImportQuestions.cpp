/*
 * Routes the imports' questions and messages either to an installed hook or to the standard boxes.
 * Each hook sits in a function static that starts empty and is emptied again by a reset callback
 * registered on first access.
 */
#include "import/ImportQuestions.h"

#include "vcl/GlobalState.h"

namespace imports {

QuestionHook& ImportQuestionHook() {
    static QuestionHook hook;
    static const bool registered = [] {
        vcl::RegisterReset([] { hook = nullptr; });
        return true;
    }();
    (void)registered;
    return hook;
}

bool AskImportQuestion(const Text3& question) {
    const QuestionHook& hook = ImportQuestionHook();
    // With a hook installed its answer is final and the language slots are left untouched.
    if (hook)
        return hook(question);
    // The box fills the language slots with the question first, as every three-language message does.
    return AskQuestion(Slots(question));
}

MessageHook& ImportMessageHook() {
    static MessageHook hook;
    static const bool registered = [] {
        vcl::RegisterReset([] { hook = nullptr; });
        return true;
    }();
    (void)registered;
    return hook;
}

void TellImportMessage(const Text3& message) {
    const MessageHook& hook = ImportMessageHook();
    if (hook)
        hook(message);
    else
        ShowInformation(Slots(message));
}

}  // namespace imports
