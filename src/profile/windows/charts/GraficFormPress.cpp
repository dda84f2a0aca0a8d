/*
 * Draws two square charts for one sample of a dive, the pressures chart and the gradient chart,
 * and runs the window of the first. A drawing is made on the bitmap its window keeps and then
 * copied to that window, and the paint handler here copies the same bitmap again without working
 * anything out. DrawSampleCharts does the pressures chart first and goes on to the gradient chart
 * when diagnostic mode is on and PressChartShown is 1, the flag that FormShow sets and FormClose
 * clears. DrawMValueLine depends on an earlier DrawPressureChart, which leaves the bitmap and the
 * geometry it needs.
 */
#include "profile/windows/charts/GraficFormPress.h"

#include "common/Language.h"
#include "common/Locations.h"
#include "common/SharedState.h"
#include "profile/computation/Immersione.h"
#include "profile/simulation/ProfileWindowState.h"
#include "profile/windows/charts/ChartFiles.h"
#include "profile/windows/charts/GradientChart.h"
#include "profile/windows/charts/GraficForm1.h"
#include "profile/windows/charts/GraficFormPerc.h"
#include "vcl/Dialogs.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/Graphics.h"
#include "vcl/PaintBox.h"

using namespace common;

namespace profile {

vcl::LazyForm<TGraficFormPress> GraficFormPress;

namespace {

// One figure serves both sides, so the window starts square; FormShow hands the same figure to
// FitChartWindowToTitle.
constexpr int kClientSize = 220;

}  // namespace

TGraficFormPress::TGraficFormPress() {
    SetName("GraficFormPress");
    SetBorderStyle(vcl::bsSizeToolWin);
    SetClientHeight(kClientSize);
    SetClientWidth(kClientSize);
    for (vcl::TMenuItem* item : {&Registraquestografico1, &StampaquestoGrafico1, &Formatodistampa1})
        PopupMenuPress.Items().Add(item);
    Formatodistampa1.SetVisible(false);
    SetPopupMenu(&PopupMenuPress);
    Registraquestografico1.OnClick = [this](vcl::TObject* Sender) { Registraquestografico1Click(Sender); };
    StampaquestoGrafico1.OnClick = [this](vcl::TObject* Sender) { StampaquestoGrafico1Click(Sender); };
    OnCreate = [this](vcl::TObject* Sender) { FormCreate(Sender); };
    OnResize = [this](vcl::TObject* Sender) { FormResize(Sender); };
    OnShow = [this](vcl::TObject* Sender) { FormShow(Sender); };
    OnClose = [this](vcl::TObject* Sender, vcl::TCloseAction& Action) { FormClose(Sender, Action); };
    // The left edge is worked out at each paint from the present client area, while the bitmap
    // keeps the size it was drawn at. An empty bitmap, as before the first drawing or after a
    // resize, is skipped.
    OnPaint = [this](vcl::TObject*) {
        if (!Chart.Empty())
            Canvas().Draw(ChartSquare(*this).Left, 0, Chart);
    };
}

void TGraficFormPress::FormCreate(vcl::TObject*) {
    SetCaption(Pick({"Grafico delle pressioni e delle rette dei valori M",
                     "Graph of the pressures and of the lines of M Values",
                     "Graphique des pressions et des droites des valeurs M"}));
    SetHint(
        Pick({"Mostra il grafico delle pressioni|Mostra il grafico delle pressioni per il metodo decompressivo "
              "selezionato",
              "Show the graph of the pressures|Show the graph of the pressures in the selected method",
              "Montrez le graphique des pressions|Montrez le graphique des pressions pour la méthode "
              "décompressive sélectionnée"}));
    Registraquestografico1.SetCaption(Pick({"Registra questo grafico", "Save this graph", "Enregistre ce graphique"}));
    StampaquestoGrafico1.SetCaption(Pick({"Stampa questo grafico", "Print", "Imprime ce graphique"}));
    Formatodistampa1.SetCaption(Pick({"Formato di stampa", "Print setup", "Format d'impression"}));
}

void TGraficFormPress::FormResize(vcl::TObject*) {
    // The chart is square, so that both pressure axes share one scale; it waits for the panel's next drawing.
    Chart.SetSize(0, 0);
    // With the bitmap emptied, this repaint removes the picture of the old size, and
    // DrawMValueLine returns early until the next full drawing.
    Repaint();
}

void TGraficFormPress::FormShow(vcl::TObject*) {
    FitChartWindowToTitle(*this, kClientSize);
    PlaceChartWindow(*this, kChartRowLeft, kChartRowTop, {GraficForm1.IfBuilt()});
    profile::WindowState().PressChartShown = 1;
}

void TGraficFormPress::FormClose(vcl::TObject*, vcl::TCloseAction&) {
    // Cleared so that DrawSampleCharts stops at the pressures chart; otherwise the next sample
    // could show the gradient window that is closed just below.
    profile::WindowState().PressChartShown = 0;
    if (GraficFormPerc)
        GraficFormPerc->Close();
}

void TGraficFormPress::Registraquestografico1Click(vcl::TObject*) {
    vcl::TBitmap bitmap;
    CaptureChart(*this, bitmap);
    SaveChartBitmap(*this, bitmap, *SaveDialog, *OpenDialog, "Grafico delle pressioni.bmp",
                    Pick({"Registra un file bmp contenente questo grafico", "Save a bmp file contain ing this graph",
                          "Enregistre un fichier bmp contenant ce graphique"}),
                    true);
}

void TGraficFormPress::StampaquestoGrafico1Click(vcl::TObject*) {
    vcl::TBitmap bitmap;
    CaptureChart(*this, bitmap);
    PrintChartBitmap(bitmap, *PrintDialog, true);
}

// Adds one line to a chart that is already drawn. The line goes into the bitmap, so it survives
// repaints, and it lasts until DrawPressureChart fills the bitmap anew. A null window or an empty
// bitmap means there is no chart to add to, and the call does nothing.
void DrawMValueLine(TGraficFormPress* window, float a, float b) {
    if (!window || window->Chart.Empty())
        return;
    DrawMValueLine(window->Chart.Canvas(), window->Geometry, a, b);
    window->Canvas().Draw(ChartSquare(*window).Left, 0, window->Chart);
}

void DrawPressureChart(const Immersione& doc, int s) {
    TGraficFormPress* window = GraficFormPress;
    if (!window)
        return;
    const vcl::TRect square = ChartSquare(*window);
    const int width = square.Width();
    const int height = square.Height();
    // Stored from the same width and height as the bitmap, so that lines added later by
    // DrawMValueLine fall on the scale of this drawing.
    window->Geometry = MakePressureChartGeometry(width, height, FullScalePressure(doc));
    vcl::TBitmap& chart = window->Chart;
    chart.SetSize(width, height);
    chart.Canvas().Brush().SetStyle(vcl::bsSolid);
    chart.Canvas().Brush().SetColor(window->Color());
    chart.Canvas().FillRect(vcl::Rect(0, 0, width, height));
    // Paths lives in the window and not in this call, so what it has taken in from earlier samples
    // is still there for this one.
    DrawPressureChart(doc, doc.SelectedMethod, s, chart.Canvas(), width, height, &window->Paths);
    window->Repaint();
    window->Canvas().Draw(square.Left, 0, chart);
}

void DrawGradientPathChart(const Immersione& doc, int s, const std::string& profileCaption, bool writeFiles) {
    TGraficFormPerc* window = GraficFormPerc;
    if (!window)
        return;
    profile::WindowState().ChartSourceCaption = profileCaption;
    // Shown, and the profile's gradient files written, once for each showing and only when there is a path.
    if (!profile::WindowState().GradientChartShown && GradientChartHasSegment(doc, doc.SelectedMethod, s)) {
        window->Show();
        const std::string folder = vcl::LastDialogFolder();
        // CheckUseLocation comes last, so it is asked only when files are wanted and a folder is
        // known.
        if (writeFiles && !folder.empty() && CheckUseLocation(folder))
            WriteMethodGradientFiles(doc, s, folder);
    }
    // Measured after Show, because a show handler may resize the window, as FormShow above does
    // for the pressures window; a square taken earlier could then have the wrong size.
    const vcl::TRect square = ChartSquare(*window);
    const int width = square.Width();
    const int height = square.Height();
    vcl::TBitmap& chart = window->Chart;
    chart.SetSize(width, height);
    chart.Canvas().Brush().SetStyle(vcl::bsSolid);
    chart.Canvas().Brush().SetColor(window->Color());
    chart.Canvas().FillRect(vcl::Rect(0, 0, width, height));
    DrawGradientPathChart(doc, doc.SelectedMethod, s, chart.Canvas(), width, height);
    window->Repaint();
    window->Canvas().Draw(square.Left, 0, chart);
}

void DrawSampleCharts(const Immersione& doc, int s, const std::string& profileCaption, bool writeFiles) {
    DrawPressureChart(doc, s);
    if (shared::State().DiagnosticMode && profile::WindowState().PressChartShown == 1)
        DrawGradientPathChart(doc, s, profileCaption, writeFiles);
}

}  // namespace profile
