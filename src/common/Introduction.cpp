#include "common/Introduction.h"

TIntroductionForm* IntroductionForm = nullptr;

TIntroductionForm::TIntroductionForm() {
    SetName("IntroductionForm");
}
