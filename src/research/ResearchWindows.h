#pragma once
// The windows of the research data that the program creates at start, standing in with an empty body until
// each is built in its own unit.
#include "vcl/Forms.h"

// The session window.
class TSubForm : public vcl::TForm {
public:
    TSubForm();
};
extern TSubForm* SubForm;

// The six-page diver dialog.
class TPagesDlgMod : public vcl::TForm {
public:
    TPagesDlgMod();
};
extern TPagesDlgMod* PagesDlgMod;

// The session identification dialog.
class TSessionForm1 : public vcl::TForm {
public:
    TSessionForm1();
};
extern TSessionForm1* SessionForm1;

// The diver's personal data password.
class TPasswordDlgPersonal : public vcl::TForm {
public:
    TPasswordDlgPersonal();
};
extern TPasswordDlgPersonal* PasswordDlgPersonal;

// The rebreather identification dialog.
class TRebForm : public vcl::TForm {
public:
    TRebForm();
};
extern TRebForm* RebForm;

// The sender address and mail server.
class TEmailClientDialogForm : public vcl::TForm {
public:
    TEmailClientDialogForm();
};
extern TEmailClientDialogForm* EmailClientDialogForm;
