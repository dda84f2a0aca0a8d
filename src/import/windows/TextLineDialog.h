#pragma once
// The imports' one-line questions answered by the shared text input dialog.

namespace imports {

// Lets the imports ask for a line of text through the shared text input dialog (while it exists).
void InstallTextLineDialog();

}  // namespace imports
