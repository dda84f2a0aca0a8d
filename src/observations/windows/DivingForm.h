#pragma once
// The extra diver data of diving centres. An empty window, created at start with the others, until it is built.
#include "vcl/Forms.h"

class TDivingForm : public vcl::TForm {
public:
    TDivingForm();
};
extern TDivingForm* DivingForm;
