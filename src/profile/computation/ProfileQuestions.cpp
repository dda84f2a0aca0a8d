/*
 * Keeps the computation's question hook apart from other hooks by a tag type private to this file,
 * and asks through it.
 */
#include "profile/computation/ProfileQuestions.h"

using namespace common;

namespace profile {

namespace {
struct QuestionTag;
}  // namespace

QuestionHook& ProfileQuestionHook() {
    return InstalledHook<QuestionTag, QuestionHook>();
}

bool AskProfileQuestion(const Text3& question) {
    return AskThrough(ProfileQuestionHook(), question);
}

}  // namespace profile
