#pragma once
// The photo, video and sound files of a survey: listed by full path, added, removed from the list and opened
// with the program the desktop associates with them. No file is copied, moved or deleted. The list lives in the
// survey state's PhotoListText ("path|" each): every activation rebuilds the list from it and every closing
// writes it back, unless the current diver refused the processing of his data.
#include "vcl/Forms.h"
#include "vcl/LazyForm.h"
#include "vcl/ListControls.h"
#include "vcl/Menus.h"

namespace observations {

class TFotoForm : public vcl::TForm {
public:
    TFotoForm();

    void FormActivate(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    void AggiungiunfileClick(vcl::TObject* Sender);
    void CancellailfileClick(vcl::TObject* Sender);
    void ApriilfileClick(vcl::TObject* Sender);
    void CheckListBoxFotoDblClick(vcl::TObject* Sender);
    void CheckListBoxFotoClick(vcl::TObject* Sender);
    void OrgFormEsciClick(vcl::TObject* Sender);

    vcl::TCheckListBox CheckListBoxFoto{this};
    vcl::TPopupMenu PopupMenuFilesFoto{this};
    vcl::TMenuItem Aggiungiunfile, Cancellailfile, Apriilfile, EsciOra;
};
extern vcl::LazyForm<TFotoForm> FotoForm;

}  // namespace observations
