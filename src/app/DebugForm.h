#pragma once
// A debug window with six labels and four edit fields; created at start and never shown.
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

class TDebugForm : public vcl::TForm {
public:
    TDebugForm();

    vcl::TLabel Label1{this};
    vcl::TLabel Label2{this};
    vcl::TLabel Label3{this};
    vcl::TLabel Label4{this};
    vcl::TLabel Label5{this};
    vcl::TLabel Label6{this};
    vcl::TEdit Edit1{this};
    vcl::TEdit Edit2{this};
    vcl::TEdit Edit3{this};
    vcl::TEdit Edit4{this};
};
extern TDebugForm* DebugForm;
