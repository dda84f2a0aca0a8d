#pragma once
#include "vcl/Forms.h"

class TDebugForm : public vcl::TForm {
public:
    TDebugForm();
};
extern TDebugForm* DebugForm;
