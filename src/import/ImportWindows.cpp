#include "import/ImportWindows.h"

TSelectForm* SelectForm = nullptr;

TSelectForm::TSelectForm() {
    SetName("SelectForm");
}

TDL7Form* DL7Form = nullptr;

TDL7Form::TDL7Form() {
    SetName("DL7Form");
}

TGraficFormDL7* GraficFormDL7 = nullptr;

TGraficFormDL7::TGraficFormDL7() {
    SetName("GraficFormDL7");
}
