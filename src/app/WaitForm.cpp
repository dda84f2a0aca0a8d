/*
 * Shows a caption and message from the shared request state and counts timer ticks until it
 * closes, so the request must be filled in before the window is shown.
 */
#include "app/WaitForm.h"

#include "app/AppState.h"

namespace app {

vcl::LazyForm<TWaitForm> WaitForm;

TWaitForm::TWaitForm() {
    SetName("WaitForm");
    SetCaption("Attesa");
    SetBorderStyle(vcl::bsToolWindow);
    SetPosition(vcl::poScreenCenter);
    SetClientWidth(370);
    SetClientHeight(29);
    GroupBox1.SetName("GroupBox1");
    GroupBox1.SetAlign(vcl::alClient);
    Panel1.SetName("Panel1");
    Panel1.SetBounds(4, 6, 362, 18);
    Timer1.SetInterval(1000);
    // The timer counts only while the window is shown.
    Timer1.SetEnabled(false);

    OnShow = [this](vcl::TObject* Sender) { FormShow(Sender); };
    OnHide = [this](vcl::TObject*) { Timer1.SetEnabled(false); };
    Timer1.OnTimer = [this](vcl::TObject* Sender) { Timer1Timer(Sender); };
}

void TWaitForm::FormShow(vcl::TObject*) {
    // The same form can be shown again, and a leftover count would close it early.
    TickCount = 0;
    SetCaption(app::State().Frame.Requests.WaitCaption);
    Panel1.SetCaption(app::State().Frame.Requests.WaitMessage);
    Timer1.SetEnabled(true);
}

void TWaitForm::Timer1Timer(vcl::TObject*) {
    // Read at every tick, so the limit may change during the wait; with 3, the third tick closes
    // the window.
    const int waitTicks = app::State().Frame.Requests.WaitTicks;
    if (waitTicks <= 0)
        return;
    ++TickCount;
    if (TickCount >= waitTicks)
        Close();
}

}  // namespace app
