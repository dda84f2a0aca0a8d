#pragma once
// The computed method constants. An empty window, created at start with the others, until it is built.
#include "vcl/Forms.h"

class TCalCosForm : public vcl::TForm {
public:
    TCalCosForm();
};
extern TCalCosForm* CalCosForm;
