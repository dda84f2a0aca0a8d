#pragma once
// The chart of the DL7 profile held by the DL7 window: depth over time with its grid and marks (gas switches and
// survey bookmarks), a read-out of time and depth under the pointer, and a popup menu to save or print the
// picture, compare with a planned profile and insert or delete marks. Every edit is written to the file at once.
#include <functional>
#include <string>

#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/LazyForm.h"
#include "vcl/Menus.h"
#include "vcl/PaintBox.h"
#include "vcl/StdCtrls.h"

namespace imports {

class TGraficFormDL7 : public vcl::TForm {
public:
    TGraficFormDL7();

    vcl::TPaintBox Grafico{this};
    vcl::TLabel Label1{this};
    vcl::TPopupMenu PopupMenuDL7{this};
    vcl::TMenuItem Registraquestografico1;
    vcl::TMenuItem StampaquestoGrafico1;
    vcl::TMenuItem ConfrontaCon;
    vcl::TMenuItem CambiaMiscela1;
    vcl::TMenuItem Cambiodimiscela;
    vcl::TMenuItem Aria;
    vcl::TMenuItem Nitrox;
    vcl::TMenuItem Trimix;
    vcl::TMenuItem Ossigeno;
    vcl::TMenuItem Rilevamentoambientale;
    vcl::TMenuItem EliminaCambio1;
    vcl::TMenuItem Esci1;

    void FormCreate(vcl::TObject* Sender);
    void FormActivate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void FormPaint(vcl::TObject* Sender);
    void FormResize(vcl::TObject* Sender);
    void FormCloseQuery(vcl::TObject* Sender, bool& CanClose);
    void GraficoMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void PopupMenuDL7Popup(vcl::TObject* Sender);
    void Registraquestografico1Click(vcl::TObject* Sender);
    void StampaquestoGrafico1Click(vcl::TObject* Sender);
    void ConfrontaConClick(vcl::TObject* Sender);
    void AriaClick(vcl::TObject* Sender);
    void NitroxClick(vcl::TObject* Sender);
    void TrimixClick(vcl::TObject* Sender);
    void OssigenoClick(vcl::TObject* Sender);
    void RilevamentoambientaleClick(vcl::TObject* Sender);
    void EliminaCambio1Click(vcl::TObject* Sender);
    void Esci1Click(vcl::TObject* Sender);

    // Sizes the client area, draws the chart and saves it as the thumbnail file of the paper forms.
    void SaveProfileGraphBitmap(int ClientW, int ClientH);
    // The chart at the current client size, as it is painted.
    void DrawChart(vcl::TCanvas& canvas, int width, int height);

    // The main window's dialogs, once the frame points these at its own.
    vcl::TSaveDialog* SaveDialog = &ownSaveDialog_;
    vcl::TOpenDialog* OpenDialog = &ownOpenDialog_;
    vcl::TPrintDialog* PrintDialog = &ownPrintDialog_;
    // What the windows of higher layers lend the chart, installed by the frame: File-Open of the open dialog's
    // file, the comment of the dive form open in the diver dialog, the text of the survey window's depth box and
    // the diver dialog's survey command.
    std::function<void()> FileOpen;
    std::function<std::string()> DiveFormComment;
    std::function<std::string()> SurveyDepthText;
    std::function<void()> OpenSurvey;

private:
    void SwitchGas(int presetGas);
    void MarkChanged();
    void CopyChart(vcl::TBitmap& bitmap);

    vcl::TSaveDialog ownSaveDialog_;
    vcl::TOpenDialog ownOpenDialog_;
    vcl::TPrintDialog ownPrintDialog_;
};
extern vcl::LazyForm<TGraficFormDL7> GraficFormDL7;

}  // namespace imports
