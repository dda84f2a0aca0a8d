#pragma once
#include "vcl/Forms.h"

class TLanguagesForm : public vcl::TForm {
public:
    TLanguagesForm();
};
extern TLanguagesForm* LanguagesForm;
