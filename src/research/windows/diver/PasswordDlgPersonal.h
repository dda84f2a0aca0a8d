#pragma once
// The window in which a diver chooses his personal password, or types it to open his data. It never keeps the
// typed text: in choose mode it leaves the new password's hash in TypedPersonalPassword (or the marker of no
// password), in enter and re-enter mode the typed text in EnteredPersonalPassword for its user to verify.
// Its users set ChoosePasswordMode / ReenterStoredPassword before showing it and clear them afterwards.
#include <string>

#include "vcl/Forms.h"
#include "vcl/LazyForm.h"
#include "vcl/StdCtrls.h"

namespace research {

class TPasswordDlgPersonal : public vcl::TForm {
public:
    TPasswordDlgPersonal();

    void FormActivate(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    void OKBtnClick(vcl::TObject* Sender);
    void CancelBtnClick(vcl::TObject* Sender);

    // Choose mode: ChoosePasswordMode on and ReenterStoredPassword off; every other state is enter mode.
    static bool ChooseMode();

    vcl::TLabel Label1{this};
    vcl::TEdit Password{this};
    vcl::TButton OKBtn{this};
    vcl::TButton CancelBtn{this};
};
extern vcl::LazyForm<TPasswordDlgPersonal> PasswordDlgPersonal;

}  // namespace research
