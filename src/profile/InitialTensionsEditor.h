#pragma once
// The editor of the initial tensions, as the computation asks for it: the window itself is TensionsForm's, so
// that the computation's units include no window header.
struct ProfileMainMembers;

// Shows the editor modally for main.InitialTensionMethod; the tensions set are left in main.AirInertTension.
void ShowInitialTensionsEditor(ProfileMainMembers& main);
