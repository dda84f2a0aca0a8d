#pragma once
// The paper-form windows that the program creates at start, standing in with an empty body until each is
// built in its own unit.
#include "vcl/Forms.h"

// The dive-site dialog.
class TPointForm : public vcl::TForm {
public:
    TPointForm();
};
extern TPointForm* PointForm;
