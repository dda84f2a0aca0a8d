/*
 * Runs a small window in which a memo and a picture both take the whole client area, so one of
 * them has to be hidden for the other to be seen. The picture is drawn by code when the window is
 * built, and a click on it closes the window. Showing and closing keep SurveyChartShown in step
 * with the window. InstallSurveysChartBuffer lends the memo's lines to other code through a shared
 * hook.
 */
#include "profile/windows/charts/GraficFormRileva.h"

#include "common/Language.h"
#include "common/SharedBuffers.h"
#include "profile/simulation/ProfileWindowState.h"
#include "profile/windows/charts/ChartFiles.h"
#include "profile/windows/charts/GraficForm1.h"
#include "profile/windows/charts/GraficFormPress.h"
#include "vcl/GlobalState.h"
#include "vcl/Graphics.h"

using namespace common;

namespace profile {

vcl::LazyForm<TGraficFormRileva> GraficFormRileva;

namespace {

constexpr int kClientSize = 220;

// The stored picture: a small sea-and-seabed sketch with a depth line.
void DrawStoredPicture(vcl::TBitmap& picture) {
    picture.SetSize(64, 64);
    vcl::TCanvas& c = picture.Canvas();
    c.Brush().SetColor(vcl::RGB(0, 96, 160));
    c.FillRect(vcl::Rect(0, 0, 64, 64));
    c.Brush().SetColor(vcl::RGB(194, 178, 128));
    // Painted after the sea, which covers the full 64 by 64 square, so the sand replaces its
    // bottom 16 rows. The depth line ends at row 44 and so stays clear of the sand, which begins
    // at row 48.
    c.FillRect(vcl::Rect(0, 48, 64, 64));
    c.Pen().SetColor(vcl::clWhite);
    c.MoveTo(8, 8);
    c.LineTo(8, 44);
    c.MoveTo(4, 40);
    c.LineTo(8, 44);
    c.LineTo(12, 40);
}

}  // namespace

TGraficFormRileva::TGraficFormRileva() {
    SetName("GraficFormRileva");
    SetBorderStyle(vcl::bsSizeToolWin);
    SetShowHint(true);
    SetClientHeight(kClientSize);
    SetClientWidth(kClientSize);
    Memo.SetName("Memo");
    Memo.SetAlign(vcl::alClient);
    Memo.SetReadOnly(true);
    Immagine.SetName("Immagine");
    Immagine.SetAlign(vcl::alClient);
    Immagine.SetCenter(true);
    vcl::TBitmap picture;
    DrawStoredPicture(picture);
    Immagine.SetPicture(picture.Image());
    Immagine.OnClick = [this](vcl::TObject* Sender) { ImmagineClick(Sender); };
    OnCreate = [this](vcl::TObject* Sender) { FormCreate(Sender); };
    OnResize = [this](vcl::TObject* Sender) { FormResize(Sender); };
    OnShow = [this](vcl::TObject* Sender) { FormShow(Sender); };
    OnClose = [this](vcl::TObject* Sender, vcl::TCloseAction& Action) { FormClose(Sender, Action); };
}

void TGraficFormRileva::FormCreate(vcl::TObject*) {
    SetCaption(Pick({"Grafico dei rilevamenti ambientali", "Graph of the biological surveys",
                     "Graphique des relevé environnementaux"}));
    SetHint(
        Pick({"Mostra il grafico dei rilevamenti ambientali (nessun rilevamento registrato)|Mostra in una "
              "finestra il grafico dei rilevamenti ambientali (se precedentemente registrati)",
              "Show the graph of the biological surveys|Show the graph of the biological surveys",
              "Montrez le graphique des relevés environnementaux (aucun relevé enregistré)|Montrez dans une "
              "fenêtre le graphique des relevés environnementaux (si précédement enregistrés)"}));
}

void TGraficFormRileva::FormResize(vcl::TObject*) {
    // Free to take any shape: the picture stays in the middle, the notes fill the window.
    Repaint();
}

void TGraficFormRileva::FormShow(vcl::TObject*) {
    FitChartWindowToTitle(*this, kClientSize);
    // Two neighbours are passed here, where the pressures window passes GraficForm1 alone.
    PlaceChartWindow(*this, kChartRowLeft, kChartRowTop, {GraficForm1.IfBuilt(), GraficFormPress.IfBuilt()});
    profile::WindowState().SurveyChartShown = 1;
}

void TGraficFormRileva::FormClose(vcl::TObject*, vcl::TCloseAction&) {
    profile::WindowState().SurveyChartShown = 0;
}

void TGraficFormRileva::ImmagineClick(vcl::TObject*) {
    Close();
}

void InstallSurveysChartBuffer() {
    // The window is looked up each time the hook is called, not when it is installed, so
    // installing it early does no harm. Callers must be ready for a null result, and the lines
    // belong to the window's memo, so the pointer must not be kept beyond the window's life.
    BufferHooks().SurveysChartLines = []() -> vcl::TStrings* {
        return GraficFormRileva ? &GraficFormRileva->Memo.Lines() : nullptr;
    };
}

}  // namespace profile
