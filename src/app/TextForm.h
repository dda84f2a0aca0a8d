#pragma once
#include "vcl/Forms.h"

class TTextForm : public vcl::TForm {
public:
    TTextForm();
};
extern TTextForm* TextForm;
