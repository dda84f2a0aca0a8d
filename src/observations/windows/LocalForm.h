#pragma once
// The location chooser: nation, then for Italy region, province and town from lists, then a port, composed into
// the location text of observations::Location(). Shown modally by the session dialog, the dive-form page and the
// dive-site dialog; it has no cancel: every closing writes the text from the fields.
#include <string>

#include "observations/Location.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/LazyForm.h"
#include "vcl/ListControls.h"
#include "vcl/StdCtrls.h"

namespace observations {

class TLocalForm : public vcl::TForm {
public:
    TLocalForm();

    void FormCreate(vcl::TObject* Sender);
    void FormActivate(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    void OKbtnClick(vcl::TObject* Sender);
    void ComboBoxNazioneChange(vcl::TObject* Sender);
    void ComboBoxNazioneExit(vcl::TObject* Sender);
    void ComboBoxRegioneChange(vcl::TObject* Sender);
    void ComboBoxProvinciaChange(vcl::TObject* Sender);
    void ComboBoxComuneChange(vcl::TObject* Sender);
    void ComboBoxPortoExit(vcl::TObject* Sender);
    // The nation list becomes the nations of the saved dive sites.
    void FillNationsFromSiteList();

    vcl::TGroupBox GroupBoxNazione{this}, GroupBoxRegione{this}, GroupBoxProvincia{this}, GroupBoxComune{this},
        GroupBoxPorto{this};
    vcl::TComboBox ComboBoxNazione{&GroupBoxNazione};
    vcl::TComboBox ComboBoxRegione{&GroupBoxRegione};
    vcl::TComboBox ComboBoxProvincia{&GroupBoxProvincia};
    vcl::TComboBox ComboBoxComune{&GroupBoxComune};
    vcl::TComboBox ComboBoxPorto{&GroupBoxPorto};
    vcl::TProgressBar ProgressBar{this};
    vcl::TButton OKbtn{this};

    // Set while a new nation is typed, so the nation handling waits until the field is left.
    bool NationTypingFlag = false;
    // The nation field completes from its list except while it is empty.
    bool NationAutoComplete = true;
    // The parts of the text given at opening still to be put into their fields.
    observations::LocationParts Pending;

private:
    bool SessionMode() const;
    static void FocusIfPossible(vcl::TControl& control);
};
extern vcl::LazyForm<TLocalForm> LocalForm;

}  // namespace observations
