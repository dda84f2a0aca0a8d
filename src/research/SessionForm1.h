#pragma once
// The session identification dialog. An empty window, created at start with the others, until it is built.
#include "vcl/Forms.h"

class TSessionForm1 : public vcl::TForm {
public:
    TSessionForm1();
    // Logs "TSessionForm1.FormClose" in PlaceholderCalls; the window only hides.
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    // Confirms the dialog as its OK button does and closes it.
    void ConfirmAndClose();

    // The user confirmed the dialog (its OK button; the main timer too).
    bool Accepted = false;
};
extern TSessionForm1* SessionForm1;
