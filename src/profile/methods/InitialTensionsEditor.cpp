/*
 * Keeps one editor function for the whole program and calls it on request, so the code that needs
 * tensions does not depend on the window that sets them.
 */
#include "profile/methods/InitialTensionsEditor.h"

#include "common/Reporter.h"
#include "vcl/GlobalState.h"

using namespace common;

namespace profile {

InitialTensionsEditor& InitialTensionsEditorHook() {
    static InitialTensionsEditor hook;
    static const bool registered = [] {
        // A static's initialiser runs once, so repeated calls register a single reset.
        vcl::RegisterReset([] { hook = nullptr; });
        return true;
    }();
    (void)registered;
    return hook;
}

void ShowInitialTensionsEditor(ProfileMainMembers& main) {
    const profile::InitialTensionsEditor& editor = profile::InitialTensionsEditorHook();
    if (editor)
        editor(main);
    else
        Report(MakeFinding(FindingKind::FailedOperation, "No window is installed for the initial tensions."));
}

}  // namespace profile
