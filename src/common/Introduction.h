#pragma once
// The one-line text input dialog. A caller sets the caption, the two labels and the proposed text of Edit, shows
// it modally and reads Edit afterwards; the dialog only keeps the typed text within the free-text characters.
// One instance serves every caller and keeps the texts of its last use.
#include "vcl/Forms.h"
#include "vcl/LazyForm.h"
#include "vcl/StdCtrls.h"

namespace common {

class TIntroductionForm : public vcl::TForm {
public:
    TIntroductionForm();

    void FormActivate(vcl::TObject* Sender);
    void EditChange(vcl::TObject* Sender);
    void ButtonClick(vcl::TObject* Sender);

    vcl::TEdit Edit{this};
    vcl::TLabel Label1{this};
    vcl::TLabel Label2{this};
    vcl::TButton Button{this};
};
extern vcl::LazyForm<TIntroductionForm> IntroductionForm;

}  // namespace common
