#pragma once
// The decoding of the dive chosen in the selection window (list position n) of the file named in the open
// dialog, by the road of its kind; its summary goes to the selection window's text.
namespace imports {

int ShowSelectedDive(int n);

}  // namespace imports
