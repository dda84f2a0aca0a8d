#pragma once
// The session identification dialog: start date, start locality, base code and operator of a new session. The
// session record dresses it and reads it back through ShowSessionDialog, which the application installs as the
// record's dialog hook.
#include <functional>
#include <string>

#include "research/session/Sessione.h"
#include "vcl/DateTimeCtrls.h"
#include "vcl/Forms.h"
#include "vcl/LazyForm.h"
#include "vcl/ListControls.h"
#include "vcl/StdCtrls.h"

namespace research {

// The location chooser, which lies above the session records: it takes the locality's text and gives the text
// composed (the application installs it; unset, the locality stays as typed).
std::function<std::string(const std::string& locality)>& SessionLocalityChooserHook();

class TSessionForm1 : public vcl::TForm {
public:
    TSessionForm1();
    // The window's, Cancel's and Help's captions in the language of the run.
    void FormCreate(vcl::TObject* Sender);
    // Nothing to do: the session record reads the controls after the dialog has closed.
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    // Each activation unmarks the dialog and proposes "ITALIA" for an empty locality.
    void FormActivate(vcl::TObject* Sender);
    // Help topic 55 of the current help file.
    void HelpBtnClick(vcl::TObject* Sender);
    // Keeps the dialog open after OK refused it.
    void FormCloseQuery(vcl::TObject* Sender, bool& CanClose);
    // A missing locality, base code or operator is named in a message and the dialog stays open.
    void OKBtnClick(vcl::TObject* Sender);
    void CancelBtnClick(vcl::TObject* Sender);
    // Leaving the operator strips its trailing blanks.
    void Edit3Exit(vcl::TObject* Sender);
    // A click into the locality, or entering it, composes it in the location chooser.
    void Edit1Click(vcl::TObject* Sender);
    // Confirms the dialog as its OK button does and closes it; what is missing keeps it open, as OK does.
    void ConfirmAndClose();

    vcl::TDateTimePicker DataEdit0{this};
    vcl::TEdit Edit1{this};
    vcl::TComboBox ComboBoxEdit2{this};
    vcl::TEdit Edit3{this};
    vcl::TLabel Label0{this};
    vcl::TLabel Label1{this};
    vcl::TLabel Label2{this};
    vcl::TLabel Label3{this};
    vcl::TButton OKBtn{this};
    vcl::TButton CancelBtn{this};
    vcl::TButton HelpBtn{this};

    // The user confirmed the dialog (its OK button; the main timer too).
    bool Accepted = false;

private:
    // Tells what is missing; true when something is.
    bool RefuseMissingFields();
    // The first field whose text holds a character the session's names refuse: the box names the character and
    // the cursor goes to that field. Trailing blanks of the operator go first, as on leaving his field.
    bool RefuseCharacters();
    // OK refused the dialog: the close it started is refused once.
    bool keepOpen_ = false;
};
extern vcl::LazyForm<TSessionForm1> SessionForm1;

// Dresses SessionForm1 with `data`, shows it modally and gives the entered values and the confirmation back.
// Without the window nothing is confirmed.
void ShowSessionDialog(research::SessionDialogData& data);

}  // namespace research
