#pragma once
// The sender address and mail server. An empty window, created at start with the others, until it is built.
#include "vcl/Forms.h"

class TEmailClientDialogForm : public vcl::TForm {
public:
    TEmailClientDialogForm();
};
extern TEmailClientDialogForm* EmailClientDialogForm;
