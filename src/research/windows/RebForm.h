#pragma once
// The rebreather identification dialog. An empty window, created at start with the others, until it is built.
#include "vcl/Forms.h"

class TRebForm : public vcl::TForm {
public:
    TRebForm();
};
extern TRebForm* RebForm;
