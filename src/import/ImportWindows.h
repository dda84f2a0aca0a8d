#pragma once
// The windows of file opening and import that the program creates at start, standing in with an empty body
// until each is built in its own unit.
#include "vcl/Forms.h"

// The list of the dives of a file.
class TSelectForm : public vcl::TForm {
public:
    TSelectForm();
};
extern TSelectForm* SelectForm;

// The hidden DL7 line buffers.
class TDL7Form : public vcl::TForm {
public:
    TDL7Form();
};
extern TDL7Form* DL7Form;

// The DL7 profile chart.
class TGraficFormDL7 : public vcl::TForm {
public:
    TGraficFormDL7();
};
extern TGraficFormDL7* GraficFormDL7;
