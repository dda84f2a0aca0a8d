#pragma once
// The strokes read back from their XML are written as a SmartTrak text by the profile windows' writer.

namespace imports {

// Lets the strokes reader hand the strokes to the SmartTrak text writer, which saves through the frame's dialogs.
void InstallSmartTrakTextWriter();

}  // namespace imports
