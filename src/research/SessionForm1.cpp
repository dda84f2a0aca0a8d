/*
 * Names the session dialog, logs its closing and lets other code confirm it.
 */
#include "research/SessionForm1.h"

#include "common/Placeholders.h"

TSessionForm1* SessionForm1 = nullptr;

TSessionForm1::TSessionForm1() {
    SetName("SessionForm1");
    OnClose = [this](vcl::TObject* Sender, vcl::TCloseAction& Action) { FormClose(Sender, Action); };
}

void TSessionForm1::FormClose(vcl::TObject*, vcl::TCloseAction&) {
    PlaceholderCall("TSessionForm1.FormClose");
}

void TSessionForm1::ConfirmAndClose() {
    // Set before Close, so that code run by the closing already finds the dialog accepted.
    Accepted = true;
    Close();
}
