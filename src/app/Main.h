#pragma once
// The frame window of the program.
#include "vcl/Forms.h"

class TMainForm : public vcl::TForm {
public:
    TMainForm();
};

extern TMainForm* MainForm;
