#include "profile/windows/CalCosForm.h"

#include "common/SharedState.h"
#include "profile/windows/charts/ChartFiles.h"
#include "profile/windows/charts/ConstantsChart.h"
#include "vcl/FileUtils.h"
#include "vcl/PaintBox.h"

using namespace common;

namespace profile {

vcl::LazyForm<TCalCosForm> CalCosForm;

TCalCosForm::TCalCosForm() {
    SetName("CalCosForm");
    // Centred on the frame and kept inside its client area, clear of its menu bar.
    SetPosition(vcl::poMainFormCenter);
    SetShowHint(true);
    // Its title names the method and the values drawn, which the drawing does not.
    SetTitleFit(true);
    SetClientWidth(452);
    SetClientHeight(326);
    ownStartPen_.SetColor(vcl::clAqua);

    // The same captions in every language.
    RegistraGraf.SetCaption("Registra questo grafico");
    RegistraGraf.SetHint("Registra in archivio il grafico visualizzato nella finestra in formato .bmp");
    StampaGraf.SetCaption("Stampa questo grafico");
    StampaGraf.SetHint("Stampa il grafico visualizzato nella finestra");
    FormatoGraf.SetCaption("Formato di stampa");
    FormatoGraf.SetHint("Imposta la stampante ed il formato del foglio da usare");
    // Printing through the shell needs no printer set-up of the program's own.
    FormatoGraf.SetVisible(!shared::State().OptionFlags.PrintThroughShell);
    PopupMenuGraf.Items().Add(&RegistraGraf);
    PopupMenuGraf.Items().Add(&StampaGraf);
    PopupMenuGraf.Items().Add(&FormatoGraf);
    RegistraGraf.OnClick = [this](vcl::TObject* Sender) { RegistraGrafClick(Sender); };
    StampaGraf.OnClick = [this](vcl::TObject* Sender) { StampaGrafClick(Sender); };
    FormatoGraf.OnClick = [this](vcl::TObject* Sender) { FormatoGrafClick(Sender); };
    SetPopupMenu(&PopupMenuGraf);

    OnShow = [this](vcl::TObject*) { KeepChartInsideFrame(*this); };
    OnPaint = [this](vcl::TObject* Sender) { FormPaint(Sender); };
    OnResize = [this](vcl::TObject* Sender) { FormResize(Sender); };
}

void TCalCosForm::FormPaint(vcl::TObject*) {
    vcl::ScreenHourglass hourglass;
    DrawConstantsChart(Canvas(), ClientWidth(), ClientHeight(), *StartPen);
}

void TCalCosForm::FormResize(vcl::TObject*) {
    Invalidate();
}

void TCalCosForm::RegistraGrafClick(vcl::TObject*) {
    vcl::TBitmap bitmap;
    vcl::CaptureClient(*this, bitmap);
    SaveChartBitmap(*this, bitmap, *SaveDialog, *OpenDialog, shared::State().ProgramPaths.ChartFileName,
                    "Registra un file bmp contenente questo grafico", false);
}

void TCalCosForm::StampaGrafClick(vcl::TObject*) {
    vcl::TBitmap bitmap;
    vcl::CaptureClient(*this, bitmap);
    PrintChartBitmap(bitmap, *PrintDialog, true);
}

void TCalCosForm::FormatoGrafClick(vcl::TObject*) {
    PrintSetupDialog->Execute();
}

}  // namespace profile
