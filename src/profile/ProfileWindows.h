#pragma once
// The windows of the dive profile, its methods and its planning that the program creates at start, standing
// in with an empty body until each is built in its own unit.
#include <cstdint>
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

// The simulated dive-computer panel; the main timer writes its live readings.
class TComputerForm1 : public vcl::TForm {
public:
    TComputerForm1();

    vcl::TPanel Panel6{this};  // vertical speed
    vcl::TPanel Panel9{this};  // breathing
    vcl::TPanel Panel3{this};  // temperature
};
extern TComputerForm1* ComputerForm1;

// What the panel's steppers set, in raw steps of the simulated sensors: the ambient-pressure change per sample
// (positive when descending), the temperature and the ventilation outputs.
extern std::int32_t SpeedRaw;
extern std::int32_t TemperatureRaw;
extern std::int32_t VentilationRaw;

// The parameters of a new profile.
class TPreferencesForm : public vcl::TForm {
public:
    TPreferencesForm();
};
extern TPreferencesForm* PreferencesForm;

// The dive report window.
class TReportForm1 : public vcl::TForm {
public:
    TReportForm1();
};
extern TReportForm1* ReportForm1;

// The decompression-tables window.
class TTabelForm1 : public vcl::TForm {
public:
    TTabelForm1();
};
extern TTabelForm1* TabelForm1;

// The pressures and M-values chart.
class TGraficFormPress : public vcl::TForm {
public:
    TGraficFormPress();
};
extern TGraficFormPress* GraficFormPress;

// The compartment tensions chart.
class TGraficForm1 : public vcl::TForm {
public:
    TGraficForm1();
};
extern TGraficForm1* GraficForm1;

// The computed method constants.
class TCalCosForm : public vcl::TForm {
public:
    TCalCosForm();
};
extern TCalCosForm* CalCosForm;

// The k-constant calculation drawing.
class TConvertkForm : public vcl::TForm {
public:
    TConvertkForm();
};
extern TConvertkForm* ConvertkForm;

// The environmental measurements chart and shared buffer.
class TGraficFormRileva : public vcl::TForm {
public:
    TGraficFormRileva();
    // A line buffer while hidden; the main window shows the picture instead at every activation.
    vcl::TMemo Memo{this};
    vcl::TImage Immagine{this};
};
extern TGraficFormRileva* GraficFormRileva;

// The gradient-factor chart.
class TGraficFormPerc : public vcl::TForm {
public:
    TGraficFormPerc();
};
extern TGraficFormPerc* GraficFormPerc;

// The initial tissue tensions editor.
class TTensionsForm : public vcl::TForm {
public:
    TTensionsForm();
};
extern TTensionsForm* TensionsForm;

// The digital clock.
class TWatchForm : public vcl::TForm {
public:
    TWatchForm();
};
extern TWatchForm* WatchForm;

// The segmented dive-profile designer.
class TCameraForm : public vcl::TForm {
public:
    TCameraForm();
    // Logs "TCameraForm.ShowModal" in PlaceholderCalls; shows nothing and answers mrCancel.
    int ShowModal();
};
extern TCameraForm* CameraForm;

// The composition of a mixture.
class TMixtureForm : public vcl::TForm {
public:
    TMixtureForm();
};
extern TMixtureForm* MixtureForm;
