#pragma once
// The compartment tensions chart: a small tool window whose paint box the dive-computer panel draws on. The
// window saves its picture as a bitmap and prints it. Beside it, the bitmap of a profile window's chart.
#include <string>

#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/LazyForm.h"
#include "vcl/Menus.h"
#include "vcl/PaintBox.h"

namespace profile {

class TGraficForm1 : public vcl::TForm {
public:
    TGraficForm1();

    void FormCreate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void Registraquestografico1Click(vcl::TObject* Sender);
    void StampaquestoGrafico1Click(vcl::TObject* Sender);

    vcl::TPopupMenu PopupMenuTens{this};
    vcl::TMenuItem Registraquestografico1;
    vcl::TMenuItem StampaquestoGrafico1;
    vcl::TMenuItem Formatodistampa1;
    vcl::TPaintBox Grafico{this};

private:
    vcl::TSaveDialog ownSaveDialog_;
    vcl::TOpenDialog ownOpenDialog_;
    vcl::TPrintDialog ownPrintDialog_;

public:
    // The main window's dialogs, once the frame points these at its own.
    vcl::TSaveDialog* SaveDialog = &ownSaveDialog_;
    vcl::TOpenDialog* OpenDialog = &ownOpenDialog_;
    vcl::TPrintDialog* PrintDialog = &ownPrintDialog_;
};
extern vcl::LazyForm<TGraficForm1> GraficForm1;

// Stores what the client area of `window` shows as "<name of fileName>.bmp" in the per-user profile folder (and,
// for a planned dive with a print list, a copy in the print folder named in the list). Nothing for an empty name
// or a new profile ("Nuova immersione..."), which has no file yet.
void SaveProfileBitmap(vcl::TControl& window, const std::string& fileName);
// The same with the picture already made (a window cannot be captured while it paints itself).
void SaveProfileBitmapPicture(const vcl::TBitmap& bitmap, const std::string& fileName);
// Where SaveProfileBitmap stores the bitmap of a profile file: "<per-user profile folder>/<name>.bmp".
std::string ProfileBitmapPath(const std::string& fileName);

}  // namespace profile
