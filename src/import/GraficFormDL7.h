#pragma once
// The DL7 profile chart. An empty window, created at start with the others, until it is built.
#include "vcl/Forms.h"

class TGraficFormDL7 : public vcl::TForm {
public:
    TGraficFormDL7();
    // Logs "TGraficFormDL7.FormClose" in PlaceholderCalls; the window only hides.
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
};
extern TGraficFormDL7* GraficFormDL7;
