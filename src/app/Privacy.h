#pragma once
// The agreement and privacy-notice window, the consent it records, the personal-data controller block and the
// preview-and-confirm window. The consent is given only by an explicit "I agree" / "I authorize": the window
// clears it when it opens, so closing it without a choice records none.
#include <functional>
#include <string>

#include "vcl/Forms.h"
#include "vcl/LazyForm.h"
#include "vcl/StdCtrls.h"

namespace app {

// One window, two uses: the agreement on the first start (FirstStartMode on), the privacy notice for a diver's
// consent otherwise. Texts, captions and choices are rebuilt at every activation.
class TPrivacyForm : public vcl::TForm {
public:
    TPrivacyForm();

    void FormActivate(vcl::TObject* Sender);
    void RadioGroup1Click(vcl::TObject* Sender);

    vcl::TRichEdit RichEditText{this};
    vcl::TRadioGroup RadioGroup1{this};
};
extern vcl::LazyForm<TPrivacyForm> PrivacyForm;

// A text the caller wants reviewed and confirmed: the caller sets the caption, the text and
// ModulButtonCaption, shows it modally and reads or prints RichEditText afterwards.
class TModulForm : public vcl::TForm {
public:
    TModulForm();

    void FormActivate(vcl::TObject* Sender);
    void BitBtn1Click(vcl::TObject* Sender);

    vcl::TPanel Panel1{this};
    vcl::TBitBtn BitBtn1{&Panel1};
    vcl::TRichEdit RichEditText{this};
};
extern vcl::LazyForm<TModulForm> ModulForm;

// The text file of the program folder that serves a use in a language: "<base>L1.rtf" (English) or
// "<base>L2.rtf" (French) when present, else "<base>.rtf" when present, else empty.
std::string NoticeFile(const std::string& programFolder, const std::string& base, int language);

// The first start for a user: the language window, then the agreement in the chosen language, which becomes
// the program's language; the choice is stored as the "Language" setting. True when the agreement was accepted.
// `languageChosen` runs once a language other than the current one is chosen, before the agreement shows.
bool ShowFirstStartWindows(const std::function<void()>& languageChosen = {});

// A diver's consent to the processing of his personal data: the privacy notice in the current language; without
// an explicit "I authorize" the diver is told that his data will not be sent. The caller records the answer.
bool AskPrivacyConsent();

// Reloads DataControllerBlock from the DataControllerFile ("Diving.rtf"), creating the file with its four
// placeholder lines when missing. Gives the controller's name, or an empty text when the block was not read.
std::string BuildPrivacyControllerBlock();

}  // namespace app
