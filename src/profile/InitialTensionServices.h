#pragma once
// The question whether the initial tensions are to be set by hand, and the modal tensions editor, as the
// initial-tension step of the computation calls them. Stand-ins until they are built: each logs its call in
// PlaceholderCalls and does the least.
struct ProfileMainMembers;

// Sets SetInitialTensionsRequested to the user's answer. Stand-in: leaves it at 0.
void AskInitialTensionsKnown(ProfileMainMembers& main);
