#pragma once
// Questions and messages a model puts to the user through a hook the windows or the frame may install. A model
// names its hook and never opens a box itself; without a hook, the box of the current language, as always.
#include <functional>

#include "common/Language.h"
#include "vcl/GlobalState.h"

namespace common {

// Answers an OK/Cancel question given in the three languages; true only for OK.
using QuestionHook = std::function<bool(const Text3& question)>;
// Shows a message given in the three languages.
using MessageHook = std::function<void(const Text3& message)>;

// Asks through `hook`; without one, the question box (which fills the language slots with the question first).
bool AskThrough(const QuestionHook& hook, const Text3& question);
// Tells through `hook`; without one, the information box.
void TellThrough(const MessageHook& hook, const Text3& message);

// A hook of the run: empty at first and again at every reset of the program's state. Each `Tag` is one hook.
template <class Tag, class Hook>
Hook& InstalledHook() {
    static Hook hook;
    static const bool registered = [] {
        vcl::RegisterReset([] { hook = nullptr; });
        return true;
    }();
    (void)registered;
    return hook;
}

}  // namespace common
