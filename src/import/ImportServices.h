#pragma once
// Stand-ins for the routines of file opening that the frame's start runs, until those are built. Each logs its
// call in PlaceholderCalls.
#include <string>

class TMainForm;

// Opens a ".gfs" profile in a new profile window captioned with its path.
void OpenGfsDocument(TMainForm* Form, const std::string& path);
