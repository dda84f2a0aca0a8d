#pragma once
#include "vcl/Forms.h"

class TStartBox : public vcl::TForm {
public:
    TStartBox();
};
extern TStartBox* StartBox;
