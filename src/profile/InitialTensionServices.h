#pragma once
// The question whether the initial tensions are to be set by hand, and the modal tensions editor, as the
// initial-tension step of the computation calls them. Stand-ins until they are built: each logs its call in
// PlaceholderCalls and does the least.
struct ProfileMainMembers;

// Shows the tensions editor for InitialTensionMethod; the tensions set are left in AirInertTension.
// Stand-in: leaves AirInertTension as it is.
void ShowInitialTensionsEditor(ProfileMainMembers& main);
