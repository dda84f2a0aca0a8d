#pragma once
// The gradient-factor chart. An empty window, created at start with the others, until it is built.
#include "vcl/Forms.h"

class TGraficFormPerc : public vcl::TForm {
public:
    TGraficFormPerc();
};
extern TGraficFormPerc* GraficFormPerc;
