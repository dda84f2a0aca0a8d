#pragma once
// The wait window: WaitCaption over WaitMessage; it closes itself after WaitTicks ticks of its one-second timer
// when WaitTicks is above 0, and otherwise stays until the user closes it.
#include "vcl/Forms.h"
#include "vcl/LazyForm.h"
#include "vcl/StdCtrls.h"
#include "vcl/Timer.h"

namespace app {

class TWaitForm : public vcl::TForm {
public:
    TWaitForm();

    void FormShow(vcl::TObject* Sender);
    void Timer1Timer(vcl::TObject* Sender);

    vcl::TGroupBox GroupBox1{this};
    vcl::TPanel Panel1{&GroupBox1};
    vcl::TTimer Timer1;

    // Ticks since the window was last shown.
    int TickCount = 0;
};
extern vcl::LazyForm<TWaitForm> WaitForm;

}  // namespace app
