#pragma once
// The environmental measurements chart and shared buffer. An empty window with its memo and picture, created at
// start with the others, until it is built.
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

class TGraficFormRileva : public vcl::TForm {
public:
    TGraficFormRileva();
    // A line buffer while hidden; the main window shows the picture instead at every activation.
    vcl::TMemo Memo{this};
    vcl::TImage Immagine{this};
};
extern TGraficFormRileva* GraficFormRileva;
