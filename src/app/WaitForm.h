#pragma once
#include "vcl/Forms.h"

class TWaitForm : public vcl::TForm {
public:
    TWaitForm();
};
extern TWaitForm* WaitForm;
