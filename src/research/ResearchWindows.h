#pragma once
// The windows of the research data that the program creates at start, standing in with an empty body until
// each is built in its own unit. What the main timer uses of them logs its call in PlaceholderCalls.
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

// The session window.
class TSubForm : public vcl::TForm {
public:
    TSubForm();
    // Logs "TSubForm.FormClose".
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
};
extern TSubForm* SubForm;

// The six-page diver dialog.
class TPagesDlgMod : public vcl::TForm {
public:
    TPagesDlgMod();
    // Logs "TPagesDlgMod.FormClose".
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    // Prepares the survey window for the current dive; logs its name.
    void SpeedButtonOssClick(vcl::TObject* Sender);
    // Imports the dives of a logbook file into dive forms; logs its name.
    void Importalepelagordalfile1Click(vcl::TObject* Sender);

    // The PPO2 button of the dive-form page and its caption.
    vcl::TSpeedButton SpeedButtonPPO2{this};
    vcl::TLabel Label13{this};
};
extern TPagesDlgMod* PagesDlgMod;

// Makes page 1, 2, 3, 5 or 6 of the diver dialog the active page (any other number gives page 4). Stand-in:
// logs "ActivatePage <page>".
void ActivatePage(TPagesDlgMod* Dialog, int Page);

// The session identification dialog.
class TSessionForm1 : public vcl::TForm {
public:
    TSessionForm1();
    // Logs "TSessionForm1.FormClose".
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);

    // The user confirmed the dialog (its OK button; the main timer too).
    bool Accepted = false;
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
