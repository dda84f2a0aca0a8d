#pragma once
#include "vcl/Forms.h"

class TOptionsForm : public vcl::TForm {
public:
    TOptionsForm();
};
extern TOptionsForm* OptionsForm;
