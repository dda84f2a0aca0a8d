// The pictures of the dive page's companion buttons, which carry no text: Doppler bubbles over a sound wave, a
// dive profile, a fish for the surveys and a breathing loop for the rebreather.
#include "research/windows/DivePage.h"
#include "vcl/Colors.h"
#include "vcl/Graphics.h"

namespace research {

namespace {

const vcl::TColor kInk = vcl::RGB(40, 40, 40);
const vcl::TColor kSea = vcl::RGB(0, 90, 170);

void Bubbles(vcl::TCanvas& c) {
    c.Pen().SetColor(kSea);
    c.Polyline({{1, 18}, {4, 12}, {7, 22}, {10, 8}, {13, 23}, {16, 12}, {19, 19}, {22, 16}});
    c.Pen().SetColor(kInk);
    c.Brush().SetColor(vcl::RGB(170, 220, 250));
    c.Ellipse(3, 1, 9, 7);
    c.Ellipse(12, 3, 16, 7);
    c.Ellipse(17, 0, 22, 5);
}

void Profile(vcl::TCanvas& c) {
    c.Pen().SetColor(kInk);
    c.MoveTo(0, 3);
    c.LineTo(23, 3);
    c.Pen().SetColor(vcl::RGB(200, 30, 30));
    c.Pen().SetWidth(2);
    c.Polyline({{1, 3}, {6, 19}, {14, 19}, {17, 9}, {20, 9}, {22, 3}});
}

void Fish(vcl::TCanvas& c) {
    c.Pen().SetColor(kInk);
    c.Brush().SetColor(vcl::RGB(250, 170, 40));
    c.Polygon({{15, 12}, {23, 5}, {23, 19}});
    c.Ellipse(1, 5, 18, 19);
    c.Brush().SetColor(kInk);
    c.Ellipse(5, 9, 8, 12);
    c.Brush().SetColor(vcl::RGB(40, 150, 60));
    c.Polygon({{2, 23}, {5, 20}, {8, 23}});
}

void Loop(vcl::TCanvas& c) {
    c.Pen().SetColor(kInk);
    c.Brush().SetColor(vcl::RGB(230, 230, 230));
    c.RoundRect(1, 6, 9, 23, 4, 4);
    c.Brush().SetColor(vcl::RGB(60, 160, 90));
    c.RoundRect(15, 6, 23, 23, 4, 4);
    c.Pen().SetColor(kSea);
    c.Pen().SetWidth(2);
    c.Polyline({{5, 6}, {5, 2}, {19, 2}, {19, 6}});
}

}  // namespace

void DivePage::DrawCompanionPictures() {
    SpeedButtonDop.SetDrawnGlyph(24, 24, Bubbles);
    SpeedButtonProfile.SetDrawnGlyph(24, 24, Profile);
    SpeedButtonOss.SetDrawnGlyph(24, 24, Fish);
    SpeedButtonReb.SetDrawnGlyph(24, 24, Loop);
}

}  // namespace research
