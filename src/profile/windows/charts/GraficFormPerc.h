#pragma once
// The gradient-factor chart: a small tool window on which the profile window's panel draws the gradient factors
// of the selected method (ShowGradientChart). The window itself saves the chart as a bitmap, prints it and
// exports the gradient files to the outside workbook.
#include <cstdint>
#include <string>

#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/LazyForm.h"
#include "vcl/Menus.h"

namespace profile {

class Immersione;

class TGraficFormPerc : public vcl::TForm {
public:
    TGraficFormPerc();

    void FormCreate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    void Registraquestografico1Click(vcl::TObject* Sender);
    void StampaquestoGrafico1Click(vcl::TObject* Sender);
    void Esportainformatoxls1Click(vcl::TObject* Sender);

    vcl::TPopupMenu PopupMenuPerc{this};
    vcl::TMenuItem Esportainformatoxls1;
    vcl::TMenuItem Registraquestografico1;
    vcl::TMenuItem StampaquestoGrafico1;
    vcl::TMenuItem Formatodistampa1;
    // The chart last drawn by the panel, painted again whenever the window repaints its client area.
    vcl::TBitmap Chart;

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
extern vcl::LazyForm<TGraficFormPerc> GraficFormPerc;

// What the profile window's panel does for the chart at a traced sample s of its document: it records its own
// caption, draws the chart of the document's selected method on the window scaled to its client area, and,
// when the window was not shown, shows it and writes the method gradient files into the current folder when
// that folder may be used and `writeFiles` is set. Nothing while the chart option and the diagnostic mode are
// both off.
void ShowGradientChart(const Immersione& doc, int s, const std::string& profileCaption, bool writeFiles = true);

}  // namespace profile
