#pragma once
// The hidden DL7 line buffers, holding the current DL7 profile. An empty window, created at start with the
// others, until it is built; what the main timer uses of it logs its call in PlaceholderCalls.
#include <string>

#include "vcl/Forms.h"

class TDL7Form : public vcl::TForm {
public:
    TDL7Form();
    // Loads a DL7 profile into the window; logs "TDL7Form.LoadProfile <file>".
    void LoadProfile(const std::string& FileName);
    // Places and sizes the DL7 chart; logs "TDL7Form.PlaceProfileGraph <left> <top> <width> <height>"
    // followed by " centred" or " placed".
    void PlaceProfileGraph(int Left, int Top, int Width, int Height, bool Centre);

    // The DL7 profile file; set by the callers before LoadProfile.
    std::string ProfileFileName;
};
extern TDL7Form* DL7Form;
