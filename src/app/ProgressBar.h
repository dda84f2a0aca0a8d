#pragma once
// The progress window shown (not modally) while a file is read or data are prepared; its caption says which.
#include <string>

#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/LazyForm.h"

namespace app {

class TProgressBarForm : public vcl::TForm {
public:
    TProgressBarForm();

    void FormCreate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void FormCloseQuery(vcl::TObject* Sender, bool& CanClose);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);

    vcl::TProgressBar ProgressBar{this};
};
extern vcl::LazyForm<TProgressBarForm> ProgressBarForm;

// The caption for the work in progress, from OpenedFileSize and the Preparing/Importing/Reading flags of the
// application state, in the current language (empty when nothing matches).
std::string ProgressCaption();

}  // namespace app
