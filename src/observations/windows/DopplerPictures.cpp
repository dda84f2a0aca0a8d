// The pictures of the Doppler window's buttons, which carry no text: a play sign on each row's listening button,
// a linked sheet on the experimental file's button and a warning sign on the decompression report's button.
#include "observations/windows/DopplerForm.h"
#include "vcl/Colors.h"
#include "vcl/Graphics.h"

namespace observations {

namespace {

const vcl::TColor kInk = vcl::RGB(40, 40, 40);

void Play(vcl::TCanvas& c) {
    c.Pen().SetColor(vcl::RGB(0, 100, 0));
    c.Brush().SetColor(vcl::RGB(40, 170, 60));
    c.Polygon({{4, 2}, {4, 12}, {12, 7}});
}

void LinkedSheet(vcl::TCanvas& c) {
    c.Pen().SetColor(kInk);
    c.Brush().SetColor(vcl::clWhite);
    c.Polygon({{4, 2}, {15, 2}, {19, 6}, {19, 22}, {4, 22}});
    for (int y = 8; y <= 18; y += 3) {
        c.MoveTo(7, y);
        c.LineTo(16, y);
    }
    // Two links of a chain at the sheet's corner.
    c.Pen().SetColor(vcl::RGB(0, 70, 160));
    c.Brush().SetColor(vcl::RGB(0, 70, 160));
    c.Brush().SetStyle(vcl::bsClear);
    c.Ellipse(12, 15, 20, 21);
    c.Ellipse(17, 18, 25, 24);
}

void Warning(vcl::TCanvas& c) {
    c.Pen().SetColor(vcl::RGB(150, 0, 0));
    c.Brush().SetColor(vcl::RGB(230, 40, 30));
    c.Polygon({{12, 1}, {23, 22}, {1, 22}});
    c.Pen().SetColor(vcl::clWhite);
    c.Brush().SetColor(vcl::clWhite);
    c.Rectangle(11, 8, 14, 16);
    c.Rectangle(11, 18, 14, 21);
}

}  // namespace

void TDopplerForm::DrawButtonPictures() {
    for (vcl::TSpeedButton* b : PlayButtons)
        b->SetDrawnGlyph(15, 15, Play);
    SpeedButton9.SetDrawnGlyph(25, 25, LinkedSheet);
    SpeedButton10.SetDrawnGlyph(25, 25, Warning);
}

}  // namespace observations
