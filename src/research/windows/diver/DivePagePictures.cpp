// The pictures of the dive page's companion buttons, which carry no caption: drawn here, 24 x 24 on a
// transparent ground, each showing the window it opens (Doppler recordings, the dive's profile, the surveys of
// the sea's life, the rebreather).
#include "research/windows/diver/DivePagePictures.h"

#include "vcl/Colors.h"
#include "vcl/ComCtrls.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"

namespace research {

namespace {

const vcl::TColor kInk = vcl::RGB(40, 40, 40);
const vcl::TColor kSea = vcl::RGB(0, 150, 200);
const vcl::TColor kBlue = vcl::RGB(30, 80, 170);

// A Doppler probe sending its waves towards two bubbles.
void DrawDoppler(vcl::TCanvas& c) {
    c.Pen().SetColor(kInk);
    c.Brush().SetColor(vcl::RGB(150, 150, 160));
    c.Rectangle(0, 10, 6, 14);
    c.RoundRect(5, 8, 10, 16, 2, 2);
    c.Pen().SetColor(kBlue);
    c.Pen().SetWidth(2);
    for (int ring = 0; ring < 3; ++ring) {
        const int x = 11 + ring * 3;
        c.Polyline({{x, 8 - ring}, {x + 2, 12}, {x, 16 + ring}});
    }
    c.Pen().SetWidth(1);
    c.Pen().SetColor(kSea);
    c.Brush().SetColor(vcl::RGB(200, 235, 250));
    c.Ellipse(19, 1, 24, 6);
    c.Ellipse(20, 18, 24, 22);
}

// The profile of a dive under the surface line: down, along the bottom, up with a stop.
void DrawProfile(vcl::TCanvas& c) {
    c.Pen().SetColor(kSea);
    c.Pen().SetWidth(2);
    c.MoveTo(0, 3);
    c.LineTo(24, 3);
    c.Pen().SetColor(kBlue);
    c.Polyline({{3, 3}, {6, 19}, {14, 19}, {18, 8}, {21, 8}, {23, 3}});
    c.Pen().SetWidth(1);
    // The depth axis, going down from the surface.
    c.Pen().SetColor(kInk);
    c.MoveTo(0, 3);
    c.LineTo(0, 23);
    c.Polyline({{0, 23}, {2, 20}});
}

// A fish beside a frond of weed: the surveys of the sea's life.
void DrawSurvey(vcl::TCanvas& c) {
    c.Pen().SetColor(vcl::RGB(0, 120, 40));
    c.Pen().SetWidth(2);
    c.Polyline({{4, 23}, {2, 17}, {5, 11}, {3, 5}});
    c.Polyline({{8, 23}, {9, 17}, {7, 12}});
    c.Pen().SetWidth(1);
    c.Pen().SetColor(vcl::RGB(170, 80, 0));
    c.Brush().SetColor(vcl::RGB(250, 150, 40));
    c.Polygon({{12, 11}, {8, 6}, {8, 16}});
    c.Ellipse(10, 6, 23, 16);
    c.Brush().SetColor(kInk);
    c.Pen().SetColor(kInk);
    c.Ellipse(18, 9, 20, 11);
}

// A closed loop of breathing gas over its cylinder.
void DrawRebreather(vcl::TCanvas& c) {
    c.Pen().SetColor(kInk);
    c.Brush().SetColor(vcl::RGB(240, 200, 40));
    c.RoundRect(8, 12, 16, 24, 4, 4);
    c.Rectangle(10, 10, 14, 12);
    c.Pen().SetColor(kBlue);
    c.Pen().SetWidth(2);
    c.Polyline({{3, 12}, {3, 4}, {21, 4}, {21, 12}});
    c.Pen().SetWidth(1);
    c.Brush().SetColor(kBlue);
    c.Polygon({{18, 11}, {24, 11}, {21, 15}});
}

}  // namespace

void DressCompanionButtons(vcl::TSpeedButton& doppler, vcl::TSpeedButton& profile, vcl::TSpeedButton& survey,
                           vcl::TSpeedButton& rebreather) {
    doppler.SetDrawnGlyph(24, 24, DrawDoppler);
    profile.SetDrawnGlyph(24, 24, DrawProfile);
    survey.SetDrawnGlyph(24, 24, DrawSurvey);
    rebreather.SetDrawnGlyph(24, 24, DrawRebreather);
}

}  // namespace research
