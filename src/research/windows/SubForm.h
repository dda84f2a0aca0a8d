#pragma once
// The session window. An empty window, created at start with the others, until it is built.
#include "vcl/Forms.h"

class TSubForm : public vcl::TForm {
public:
    TSubForm();
    // Logs "TSubForm.FormClose" in PlaceholderCalls; the window only hides.
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
};
extern TSubForm* SubForm;
