#pragma once
// The photo and video files of a survey. An empty window, created at start with the others, until it is built.
#include "vcl/Forms.h"

class TFotoForm : public vcl::TForm {
public:
    TFotoForm();
};
extern TFotoForm* FotoForm;
