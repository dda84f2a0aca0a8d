#pragma once
// The language window shown on the program's first start for a user.
#include "vcl/Forms.h"
#include "vcl/LazyForm.h"
#include "vcl/StdCtrls.h"

namespace app {

class TLanguagesForm : public vcl::TForm {
public:
    TLanguagesForm();

    void RadioGroup1Click(vcl::TObject* Sender);
    void Button1Click(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);

    vcl::TRadioGroup RadioGroup1{this};
    vcl::TButton Button1{this};
};
extern vcl::LazyForm<TLanguagesForm> LanguagesForm;

// Writes the language as the "Language" setting of the user's key, when the key exists and the language is
// 0, 1 or 2. False when nothing was written.
bool StoreLanguageSetting(int language);

}  // namespace app
