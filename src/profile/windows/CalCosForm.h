#pragma once
// The method-constants chart: after the summary of a method the check shows it modally with the method's simulated
// safety-curve dives. Its popup menu saves the chart as a bitmap, prints it, or opens the printer set-up.
// The check sets its caption, hint and the default file name of the save (ChartFileName) before showing it.
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/LazyForm.h"
#include "vcl/Menus.h"

namespace profile {

class TCalCosForm : public vcl::TForm {
public:
    TCalCosForm();

    void FormPaint(vcl::TObject* Sender);
    void FormResize(vcl::TObject* Sender);
    void RegistraGrafClick(vcl::TObject* Sender);
    void StampaGrafClick(vcl::TObject* Sender);
    void FormatoGrafClick(vcl::TObject* Sender);

    vcl::TMenuItem RegistraGraf;
    vcl::TMenuItem StampaGraf;
    vcl::TMenuItem FormatoGraf;
    vcl::TPopupMenu PopupMenuGraf{this};

private:
    vcl::TSaveDialog ownSaveDialog_;
    vcl::TOpenDialog ownOpenDialog_;
    vcl::TPrintDialog ownPrintDialog_;
    vcl::TPrinterSetupDialog ownPrintSetupDialog_;

public:
    // The main window's dialogs serve the chart's commands; the frame points these at its own when both exist.
    vcl::TSaveDialog* SaveDialog = &ownSaveDialog_;
    vcl::TOpenDialog* OpenDialog = &ownOpenDialog_;
    vcl::TPrintDialog* PrintDialog = &ownPrintDialog_;
    vcl::TPrinterSetupDialog* PrintSetupDialog = &ownPrintSetupDialog_;
    // The frame's second chart pen (1 pixel), with which every painting starts.
    vcl::TPen* StartPen = &ownStartPen_;

private:
    vcl::TPen ownStartPen_;
};
extern vcl::LazyForm<TCalCosForm> CalCosForm;

}  // namespace profile
