/*
 * Gives the imports' questions and messages a hook slot each and sends every text through its
 * slot.
 */
#include "import/roads/ImportQuestions.h"

using namespace common;

namespace imports {

namespace {
// Never defined: each tag only selects its own InstalledHook instance.
struct QuestionTag;
struct MessageTag;
}  // namespace

QuestionHook& ImportQuestionHook() {
    return InstalledHook<QuestionTag, QuestionHook>();
}
MessageHook& ImportMessageHook() {
    return InstalledHook<MessageTag, MessageHook>();
}

bool AskImportQuestion(const Text3& question) {
    return AskThrough(ImportQuestionHook(), question);
}
void TellImportMessage(const Text3& message) {
    TellThrough(ImportMessageHook(), message);
}

}  // namespace imports
