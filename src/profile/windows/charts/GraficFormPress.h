#pragma once
// The pressures and M-values chart: a small square tool window on which the dive-computer panel draws, for the
// sample it shows, the tensions against the ambient pressure with each compartment's M-value line. The window
// saves and prints its picture; closing it closes the gradient chart as well.
#include <cstdint>
#include <string>

#include "profile/windows/charts/SampleCharts.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/LazyForm.h"
#include "vcl/Menus.h"

namespace profile {

class Immersione;

class TGraficFormPress : public vcl::TForm {
public:
    TGraficFormPress();

    void FormCreate(vcl::TObject* Sender);
    void FormResize(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    void Registraquestografico1Click(vcl::TObject* Sender);
    void StampaquestoGrafico1Click(vcl::TObject* Sender);

    vcl::TPopupMenu PopupMenuPress{this};
    vcl::TMenuItem Registraquestografico1;
    vcl::TMenuItem StampaquestoGrafico1;
    vcl::TMenuItem Formatodistampa1;
    // The geometry of the chart drawn last; DrawMValueLine reads it.
    PressureChartGeometry Geometry;
    // The chart as the panel drew it last, painted again whenever the client area is erased; a resize empties it
    // until the panel draws again.
    vcl::TBitmap Chart;
    // The compartments' paths of the charts drawn, taken in sample by sample.
    PressurePaths Paths;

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
extern vcl::LazyForm<TGraficFormPress> GraficFormPress;

// The M-value line (a, b) on the window's canvas with its current pen, in the geometry of its last chart.
void DrawMValueLine(TGraficFormPress* window, float a, float b);

// The pressures chart of sample s of the document's selected method on the window, which is first emptied.
void DrawPressureChart(const Immersione& doc, int s);

// The gradient chart of sample s on the gradient window, recording `profileCaption` as the profile the chart and
// its files belong to; the window is shown, and the gradient files written into the current folder when it may
// be used and `writeFiles` is set, before its first path is drawn.
void DrawGradientPathChart(const Immersione& doc, int s, const std::string& profileCaption, bool writeFiles = true);

// What the dive-computer panel draws for sample s apart from the tensions chart (whose paint box belongs to the
// tensions window; DrawTensionChart in SampleCharts.h draws it): the pressures chart, then, in diagnostic mode
// while the pressures chart is shown, the gradient chart of the profile window captioned `profileCaption`.
void DrawSampleCharts(const Immersione& doc, int s, const std::string& profileCaption, bool writeFiles = true);

}  // namespace profile
