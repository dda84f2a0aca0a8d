#pragma once
// The general chooser. An empty window, created at start with the others, until it is built.
#include "vcl/Forms.h"
#include "vcl/ListControls.h"
#include "vcl/StdCtrls.h"

class TChoiseForm : public vcl::TForm {
public:
    TChoiseForm();
    // The chooser confirms its current choice; logs its name in PlaceholderCalls.
    void ButtonSiClick(vcl::TObject* Sender);
    // The choices, kept sorted, and the group of the answer buttons; the planning fills them.
    vcl::TComboBox ComboBox{this};
    vcl::TGroupBox GroupBox{this};
};
extern TChoiseForm* ChoiseForm;
