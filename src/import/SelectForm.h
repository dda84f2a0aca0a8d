#pragma once
// The list of the dives of a file. A window with its list and text only, created at start with the others,
// until it is built.
#include "vcl/Forms.h"
#include "vcl/ListControls.h"
#include "vcl/StdCtrls.h"

class TSelectForm : public vcl::TForm {
public:
    TSelectForm();
    // Imports the selected dives; logs its name in PlaceholderCalls.
    void Importa1Click(vcl::TObject* Sender);

    // The list of the file's dives and the decoded text of the chosen one.
    vcl::TListBox ListBox{this};
    vcl::TRichEdit RichEditSelect{this};
};
extern TSelectForm* SelectForm;
