#pragma once
// The user's decompression model, named by "DATA_DECK_NAME.txt" in the program's per-user documents folder.

namespace profile {

// Reads the model into method m's custom rows and its compartment count, and leaves the model file's path in
// the main-window members (empty when there is no model or it was refused). A model that is refused changes
// nothing of the method.
void ReadDecoModelFile(int m);

}  // namespace profile
