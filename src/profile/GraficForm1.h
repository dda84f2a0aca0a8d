#pragma once
// The compartment tensions chart. An empty window, created at start with the others, until it is built.
#include "vcl/Forms.h"

class TGraficForm1 : public vcl::TForm {
public:
    TGraficForm1();
};
extern TGraficForm1* GraficForm1;
