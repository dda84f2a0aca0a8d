#pragma once
// The list of the dives of a file. An empty window, created at start with the others, until it is built.
#include "vcl/Forms.h"

class TSelectForm : public vcl::TForm {
public:
    TSelectForm();
    // Imports the selected dives; logs its name in PlaceholderCalls.
    void Importa1Click(vcl::TObject* Sender);
};
extern TSelectForm* SelectForm;
