#pragma once
// The species legend. An empty window, created at start with the others, until it is built.
#include "vcl/Forms.h"

class TLegendForm : public vcl::TForm {
public:
    TLegendForm();
};
extern TLegendForm* LegendForm;
