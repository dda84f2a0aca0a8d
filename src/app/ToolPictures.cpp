#include "app/ToolPictures.h"

#include <vector>

#include "vcl/Colors.h"
#include "vcl/ComCtrls.h"
#include "vcl/Graphics.h"

namespace app {

namespace {

// A thin line with both ends drawn; the canvas leaves out the last pixel, as the classic line drawing does.
void Line(vcl::TCanvas& c, int x1, int y1, int x2, int y2) {
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
    c.SetPixels(x2, y2, c.Pen().Color());
}

// A stroke through the given pixels, the last one included. Slanted strokes are given pixel by pixel: the
// canvas's line would step them differently.
void Stroke(vcl::TCanvas& c, const std::vector<vcl::TPoint>& path) {
    c.Polyline(path);
    c.SetPixels(path.back().X, path.back().Y, c.Pen().Color());
}

// A white sheet whose frame covers (x, y) to (x + w, y + h).
void Page(vcl::TCanvas& c, int x, int y, int w, int h) {
    c.Brush().SetColor(vcl::clWhite);
    c.Rectangle(x, y, x + w + 1, y + h + 1);
}

// Small drawn pictures for the commands the style has none for.
void DrawPicture(vcl::TCanvas& c, Picture which) {
    c.Pen().SetColor(vcl::RGB(40, 40, 40));
    switch (which) {
        case picCut:
            Stroke(c, {{5, 1}, {5, 2}, {6, 3}, {6, 4}, {7, 5}, {8, 6}, {8, 7}, {9, 8}, {9, 9}, {10, 10}});
            Stroke(c, {{10, 1}, {9, 2}, {8, 3}, {8, 4}, {7, 5}, {7, 6}, {6, 7}, {6, 8}, {5, 9}, {5, 10}});
            c.Brush().SetStyle(vcl::bsClear);
            c.Ellipse(2, 10, 7, 15);
            c.Ellipse(9, 10, 14, 15);
            break;
        case picCopy:
            Page(c, 1, 1, 8, 10);
            Page(c, 6, 4, 8, 10);
            break;
        case picPaste:
            c.Brush().SetColor(vcl::RGB(190, 140, 60));
            c.Rectangle(2, 2, 13, 15);
            Page(c, 6, 5, 8, 10);
            break;
        case picCascade:
            Page(c, 1, 1, 9, 7);
            Page(c, 3, 4, 9, 7);
            Page(c, 5, 7, 9, 7);
            break;
        case picTileHorizontal:
            Page(c, 1, 1, 13, 6);
            Page(c, 1, 8, 13, 6);
            break;
        case picTileVertical:
            Page(c, 1, 1, 6, 13);
            Page(c, 8, 1, 6, 13);
            break;
        case picContents:
            c.Brush().SetColor(vcl::RGB(40, 90, 170));
            c.Rectangle(3, 1, 14, 16);
            c.Pen().SetColor(vcl::clWhite);
            Line(c, 5, 2, 5, 14);
            break;
        case picElements:
            Page(c, 1, 1, 13, 13);
            c.Pen().SetColor(vcl::RGB(0, 0, 200));
            Stroke(c, {{2, 3},
                       {2, 5},
                       {3, 6},
                       {3, 7},
                       {4, 8},
                       {4, 10},
                       {5, 11},
                       {9, 11},
                       {10, 10},
                       {10, 9},
                       {11, 8},
                       {11, 6},
                       {12, 5},
                       {12, 4},
                       {13, 3}});
            break;
        case picReport:
            Page(c, 2, 1, 11, 14);
            for (int y = 4; y <= 12; y += 3)
                Line(c, 4, y, 10, y);
            break;
        default:
            break;
    }
}

}  // namespace

int AddToolPicture(vcl::TImageList& list, Picture which) {
    switch (which) {
        case picNew:
            return list.AddStandard(vcl::spFile);
        case picOpen:
            return list.AddStandard(vcl::spOpen);
        case picClose:
            return list.AddStandard(vcl::spClose);
        case picExit:
            return list.AddStandard(vcl::spStop);
        case picFastHelp:
            return list.AddStandard(vcl::spQuestion);
        case picAbout:
            return list.AddStandard(vcl::spInformation);
        case picSend:
            return list.AddStandard(vcl::spArrowUp);
        default:
            return list.AddDrawn([which](vcl::TCanvas& c) { DrawPicture(c, which); });
    }
}

}  // namespace app
