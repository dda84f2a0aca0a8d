#pragma once
// The routines of file opening that the frame's start runs.
#include <string>

class TMainForm;

namespace imports {

// Opens a ".gfs" profile in a new profile window captioned with its path.
void OpenGfsDocument(TMainForm* Form, const std::string& path);

}  // namespace imports
