#pragma once
// The general chooser: a sorted list of stored texts, an edit field and three buttons. The caller fills the list,
// sets the caption and states the purpose beside it, shows the window and reads observations::Chooser(). It
// deletes a stored diver with his files and marks a site or a profile that its caller then removes.
#include "observations/Chooser.h"
#include "vcl/Forms.h"
#include "vcl/LazyForm.h"
#include "vcl/ListControls.h"
#include "vcl/StdCtrls.h"

namespace observations {

class TChoiseForm : public vcl::TForm {
public:
    TChoiseForm();

    void FormCreate(vcl::TObject* Sender);
    void FormActivate(vcl::TObject* Sender);
    void ButtonSiClick(vcl::TObject* Sender);
    void ButtonNoClick(vcl::TObject* Sender);
    void ButtonCanClick(vcl::TObject* Sender);
    void ComboBoxEnter(vcl::TObject* Sender);
    void ComboBoxSelect(vcl::TObject* Sender);
    void ComboBoxDblClick(vcl::TObject* Sender);

    // What the list is for; set by each caller beside the caption, kept until the next caller sets it.
    observations::ChooserPurpose Purpose = observations::ChooserPurpose::Other;

    vcl::TComboBox ComboBox{this};
    vcl::TGroupBox GroupBox{this};
    vcl::TButton ButtonSi{&GroupBox};
    vcl::TButton ButtonCan{&GroupBox};
    vcl::TButton ButtonNo{&GroupBox};

private:
    // Step A of the deletion: the diver leaves the names list and, outside the current session, his files go.
    // A copy of the name: the listed item it was taken from leaves the list on the way.
    void DeleteStoredDiver(const std::string name);
};
extern vcl::LazyForm<TChoiseForm> ChoiseForm;

}  // namespace observations
