#pragma once
// The routines of file opening that the frame's start runs.
#include <string>

namespace app {
class TMainForm;
}

namespace imports {

// Opens a ".gfs" profile in a new profile window captioned with its path.
void OpenGfsDocument(app::TMainForm* Form, const std::string& path);

}  // namespace imports
