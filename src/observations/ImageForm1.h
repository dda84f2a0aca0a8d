#pragma once
// The species photo viewer. An empty window, created at start with the others, until it is built.
#include "vcl/Forms.h"

class TImageForm1 : public vcl::TForm {
public:
    TImageForm1();
};
extern TImageForm1* ImageForm1;
