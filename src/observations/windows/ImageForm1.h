#pragma once
// The species photo viewer: one photo at a time, unscaled, with the species' local name across its foot and the
// local names window below it; its popup leads through a photo tour.
#include <string>

#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/LazyForm.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

namespace observations {

class TImageForm1 : public vcl::TForm {
public:
    TImageForm1();

    void FormCreate(vcl::TObject* Sender);
    void FormActivate(vcl::TObject* Sender);
    void ImageClick(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    void PrecedenteClick(vcl::TObject* Sender);
    void SuccessivaClick(vcl::TObject* Sender);
    void InserisciClick(vcl::TObject* Sender);
    void EsciClick(vcl::TObject* Sender);

    // The photo keeps its size; one larger than the screen scrolls.
    vcl::TScrollBox Scroll{this};
    vcl::TImage Image{&Scroll};
    vcl::TLabel Label{this};
    vcl::TPopupMenu PopupMenuImage{this};
    vcl::TMenuItem Precedente, Successiva, Inserisci, Esci;
};
extern vcl::LazyForm<TImageForm1> ImageForm1;

// Shows one photo file modally, with its caption and the local names window; false (after saying so) when the
// file is no picture.
bool ShowSpeciesPhoto(const std::string& path);
// Looks the species up, fills the local names window and shows its photos one after another; the species' row,
// 0 when none has that name. `shown` tells whether a photo was shown.
int ShowSpeciesPhotos(const std::string& species, bool& shown);

}  // namespace observations
