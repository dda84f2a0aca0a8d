#pragma once
#include "vcl/Forms.h"

class TProgressBarForm : public vcl::TForm {
public:
    TProgressBarForm();
};
extern TProgressBarForm* ProgressBarForm;
