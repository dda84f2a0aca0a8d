#pragma once
// The pressures and M-values chart. An empty window, created at start with the others, until it is built.
#include "vcl/Forms.h"

class TGraficFormPress : public vcl::TForm {
public:
    TGraficFormPress();
};
extern TGraficFormPress* GraficFormPress;
