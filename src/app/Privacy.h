#pragma once
#include "vcl/Forms.h"

class TPrivacyForm : public vcl::TForm {
public:
    TPrivacyForm();
};
extern TPrivacyForm* PrivacyForm;

class TModulForm : public vcl::TForm {
public:
    TModulForm();
};
extern TModulForm* ModulForm;
