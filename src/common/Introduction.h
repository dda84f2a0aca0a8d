#pragma once
#include "vcl/Forms.h"

class TIntroductionForm : public vcl::TForm {
public:
    TIntroductionForm();
};
extern TIntroductionForm* IntroductionForm;
