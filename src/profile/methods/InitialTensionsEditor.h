#pragma once
// The editor of the initial tensions, as the computation asks for it. The window is TensionsForm's, which the
// frame installs here, so that the computation's units include no window header.
#include <functional>

namespace profile {

struct ProfileMainMembers;

// Shows the editor modally for main.InitialTensionMethod; the tensions set are left in main.AirInertTension.
using InitialTensionsEditor = std::function<void(ProfileMainMembers& main)>;
// The installed editor; empty until the windows install it.
InitialTensionsEditor& InitialTensionsEditorHook();

// Opens the installed editor; without one, reports that no window is installed and leaves the tensions as
// they are.
void ShowInitialTensionsEditor(ProfileMainMembers& main);

}  // namespace profile
