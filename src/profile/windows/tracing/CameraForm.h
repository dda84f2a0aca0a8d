#pragma once
// The segmented profile designer: the user draws a dive profile of straight strokes with the mouse on a
// time-depth chart; each confirmed click stores a stroke in ProfileStrokeTable, and a stroke that reaches the
// surface hands the profile to the new-profile text writer. Created at start, shown modally by File-New and by
// the frame's diagnostic double click.
#include <string>

#include "vcl/Forms.h"
#include "vcl/LazyForm.h"
#include "vcl/Menus.h"
#include "vcl/PaintBox.h"
#include "vcl/StdCtrls.h"

namespace profile {

class TCameraForm : public vcl::TForm {
public:
    TCameraForm();

    void FormActivate(vcl::TObject* Sender);
    void GraficoMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void GraficoClick(vcl::TObject* Sender);
    void AriaClick(vcl::TObject* Sender);
    void NitroxClick(vcl::TObject* Sender);
    void TrimixClick(vcl::TObject* Sender);
    void OssigenoClick(vcl::TObject* Sender);
    void Button1Click(vcl::TObject* Sender);
    void Button2Click(vcl::TObject* Sender);
    void Button3Click(vcl::TObject* Sender);
    void FormPaint(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);

    vcl::TPaintBox Grafico{this};
    vcl::TLabel Label1{this};
    vcl::TLabel Label2{this};
    vcl::TButton Button1{this};
    vcl::TButton Button2{this};
    vcl::TButton Button3{this};
    vcl::TEdit Edit{this};
    vcl::TMenuItem Aria;
    vcl::TMenuItem Nitrox;
    vcl::TMenuItem Trimix;
    vcl::TMenuItem Ossigeno;
    vcl::TPopupMenu PopupMenu1{this};

private:
    // Set when the window is shown: only the activation that follows starts a new drawing, not the one after
    // the mixture window of the gas menu closes.
    bool newDrawingDue_ = false;
    // The pointer has moved over the chart since the drawing started: the rubber band is drawn.
    bool pointerSeen_ = false;
    // The chart cleared, its axes, the confirmed strokes and, on request, the rubber band to the pointer.
    void DrawChart(bool rubberBand);
    // The name the first stroke's gas begins with for mixture `mixture`, as the gas menu names it.
    std::string StartGasName(int mixture) const;
    // The gas menu: the mixture window on `mixture`, then the stroke's gas from what it chose.
    void ChooseGas(int mixture, bool nitrox, const std::string& caption);
};
extern vcl::LazyForm<TCameraForm> CameraForm;

// The captions that change with the language; the window built at start takes the language chosen later.
void SetCameraFormTexts(TCameraForm& form);
void LocaliseCameraForm();

}  // namespace profile
