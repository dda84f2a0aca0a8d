#pragma once
// The windows of file opening and import that the program creates at start, standing in with an empty body
// until each is built in its own unit. What the main timer uses of them logs its call in PlaceholderCalls.
#include <string>

#include "vcl/Forms.h"

// The list of the dives of a file.
class TSelectForm : public vcl::TForm {
public:
    TSelectForm();
    // Imports the selected dives; logs its name.
    void Importa1Click(vcl::TObject* Sender);
};
extern TSelectForm* SelectForm;

// The hidden DL7 line buffers, holding the current DL7 profile.
class TDL7Form : public vcl::TForm {
public:
    TDL7Form();
    // Loads a DL7 profile into the window; logs "TDL7Form.LoadProfile <file>".
    void LoadProfile(const std::string& FileName);
    // Places and sizes the DL7 chart; logs "TDL7Form.PlaceProfileGraph <left> <top> <width> <height>"
    // followed by " centred" or " placed".
    void PlaceProfileGraph(int Left, int Top, int Width, int Height, bool Centre);

    // The DL7 profile file; set by the callers before LoadProfile.
    std::string ProfileFileName;
};
extern TDL7Form* DL7Form;

// The DL7 profile chart.
class TGraficFormDL7 : public vcl::TForm {
public:
    TGraficFormDL7();
    // Logs "TGraficFormDL7.FormClose".
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
};
extern TGraficFormDL7* GraficFormDL7;
