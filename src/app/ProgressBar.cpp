#include "app/ProgressBar.h"

TProgressBarForm* ProgressBarForm = nullptr;

TProgressBarForm::TProgressBarForm() {
    SetName("ProgressBarForm");
}
