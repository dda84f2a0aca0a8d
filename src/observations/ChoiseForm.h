#pragma once
// The general chooser. An empty window, created at start with the others, until it is built.
#include "vcl/Forms.h"

class TChoiseForm : public vcl::TForm {
public:
    TChoiseForm();
    // The chooser confirms its current choice; logs its name in PlaceholderCalls.
    void ButtonSiClick(vcl::TObject* Sender);
};
extern TChoiseForm* ChoiseForm;
