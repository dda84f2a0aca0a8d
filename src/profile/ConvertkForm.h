#pragma once
// The k-constant calculation drawing. An empty window, created at start with the others, until it is built.
#include "vcl/Forms.h"

class TConvertkForm : public vcl::TForm {
public:
    TConvertkForm();
};
extern TConvertkForm* ConvertkForm;
