#include "profile/ProfileQuestions.h"

#include "vcl/GlobalState.h"

namespace profile {

QuestionHook& ProfileQuestionHook() {
    static QuestionHook hook;
    static const bool registered = [] {
        vcl::RegisterReset([] { hook = nullptr; });
        return true;
    }();
    (void)registered;
    return hook;
}

bool AskProfileQuestion(const Text3& question) {
    const QuestionHook& hook = ProfileQuestionHook();
    if (hook)
        return hook(question);
    // The box fills the language slots with the question first, as every three-language message does.
    return AskQuestion(Slots(question));
}

}  // namespace profile
