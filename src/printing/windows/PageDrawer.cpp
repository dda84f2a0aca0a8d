/*
 * Paints a page layout onto its background bitmap and saves the result under another path. Brush
 * and font are set once, then the items are drawn in list order, so a later item covers an earlier
 * one where they overlap. A background that cannot be read ends the work before anything is drawn,
 * while an unreadable item picture costs just that item. InstallPageDrawer puts the function into
 * the form hooks.
 */
#include "printing/windows/PageDrawer.h"

#include "common/Reporter.h"
#include "vcl/Graphics.h"

using namespace common;

namespace printing {

namespace {

void SetPageFont(vcl::TFont& font, PageFont kind) {
    switch (kind) {
        case PageFont::CanvasDefaultBold:
            // Name and size stay those the canvas already has.
            font.SetStyle(vcl::fsBold);
            break;
        case PageFont::Arial10Bold:
            font.SetName("Arial");
            font.SetSize(10);
            font.SetStyle(vcl::fsBold);
            break;
        case PageFont::Arial8:
            font.SetName("Arial");
            font.SetSize(8);
            font.SetStyle(0);
            break;
    }
}

}  // namespace

bool DrawPageOnPicture(const PageLayout& page, const std::string& path) {
    vcl::TBitmap bitmap;
    try {
        bitmap.LoadFromFile(page.Background);
    } catch (const vcl::EGraphicError&) {
        Report(MakeFinding(FindingKind::FailedOperation, "The page picture cannot be read: " + page.Background));
        return false;
    }
    vcl::TCanvas& canvas = bitmap.Canvas();
    // The picture shows through around the letters.
    canvas.Brush().SetStyle(vcl::bsClear);
    SetPageFont(canvas.Font(), page.Font);
    for (const PageItem& item : page.Items) {
        if (item.Picture.empty()) {
            canvas.TextOut(item.X, item.Y, item.Text);
            continue;
        }
        vcl::TBitmap picture;
        try {
            picture.LoadFromFile(item.Picture);
        } catch (const vcl::EGraphicError&) {
            continue;  // a picture that cannot be read leaves its place empty
        }
        // Stretches when both sides are positive: X 10 and Right 110 give a width of 100. With
        // Right or Bottom left at 0 the picture keeps its own size.
        if (item.Right > item.X && item.Bottom > item.Y)
            canvas.StretchDraw(vcl::TRect{item.X, item.Y, item.Right, item.Bottom}, picture);
        else
            canvas.Draw(item.X, item.Y, picture);
    }
    try {
        bitmap.SaveToFile(path);
    } catch (const vcl::EGraphicError&) {
        Report(MakeFinding(FindingKind::FailedOperation, "The page could not be written: " + path));
        return false;
    }
    return true;
}

void InstallPageDrawer() {
    FormHooks().DrawPage = DrawPageOnPicture;
}

}  // namespace printing
