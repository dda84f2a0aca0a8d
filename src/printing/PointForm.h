#pragma once
// The dive-site dialog. An empty window, created at start with the others, until it is built.
#include "vcl/Forms.h"

class TPointForm : public vcl::TForm {
public:
    TPointForm();
};
extern TPointForm* PointForm;
