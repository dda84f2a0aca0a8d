#pragma once
// The decompression-tables window. An empty window, created at start with the others, until it is built.
#include "vcl/Forms.h"

class TTabelForm1 : public vcl::TForm {
public:
    TTabelForm1();
};
extern TTabelForm1* TabelForm1;
