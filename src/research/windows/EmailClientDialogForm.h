#pragma once
// The operator's e-mail address and SMTP host for the sender programs. Shown, not modally, by the session
// window's automatic-sending command; filled from "EmailInfo.xml" when it shows, stored when it closes.
#include "vcl/Forms.h"
#include "vcl/LazyForm.h"
#include "vcl/ListControls.h"
#include "vcl/StdCtrls.h"

namespace research {

class TEmailClientDialogForm : public vcl::TForm {
public:
    TEmailClientDialogForm();

    void FormShow(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    void OKButtonClick(vcl::TObject* Sender);

    vcl::TLabel Label1{this};
    vcl::TEdit Edit1{this};
    vcl::TLabel Label2{this};
    vcl::TComboBox ComboBox1{this};
    vcl::TButton OKButton{this};
};
extern vcl::LazyForm<TEmailClientDialogForm> EmailClientDialogForm;

}  // namespace research
