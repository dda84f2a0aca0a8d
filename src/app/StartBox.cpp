/*
 * Paints a splash picture once, in the constructor, and shows it in a borderless window that
 * closes itself. Showing the window zeroes the tick count and starts the timer, the timer's
 * handler closes the window, and hiding it stops the timer. The version is read from the shared
 * state while the picture is painted, so it must be set before the form is constructed.
 */
#include "app/StartBox.h"

#include "app/AppState.h"
#include "common/Language.h"
#include "vcl/Graphics.h"

using namespace common;

namespace app {

vcl::LazyForm<TStartBox> StartBox;

namespace {

// The splash picture: the program's name and version on a sea-blue ground.
void DrawSplash(vcl::TBitmap& picture, int width, int height) {
    picture.SetSize(width, height);
    vcl::TCanvas& canvas = picture.Canvas();
    const int bands = 16;
    for (int i = 0; i < bands; ++i) {
        const int shade = 0x60 - i * 0x05;
        // TColor keeps blue in its high byte. From band 0 to band 15 blue falls from 0x90 to 0x36
        // and green from 0x60 to 0x15, while red stays 0x10.
        canvas.Brush().SetColor(static_cast<vcl::TColor>((0x90 - i * 0x06) << 16 | (shade << 8) | 0x10));
        // Multiplying before dividing leaves no gap between bands: at height 273 the first covers
        // 0 to 17 and the last 255 to 273.
        canvas.FillRect(vcl::TRect{0, height * i / bands, width, height * (i + 1) / bands});
    }
    // A clear brush keeps the text from painting a box over the bands.
    canvas.Brush().SetStyle(vcl::bsClear);
    canvas.Font().SetName("Arial");
    canvas.Font().SetColor(vcl::clWhite);
    canvas.Font().SetSize(40);
    canvas.Font().SetStyle(vcl::fsBold);
    const std::string title = "Pelagor";
    canvas.TextOut((width - canvas.TextWidth(title)) / 2, height / 3, title);
    if (shared::State().ProgramVersion.empty())
        return;
    canvas.Font().SetSize(11);
    canvas.Font().SetStyle(0);
    const std::string version = SplashVersionText();
    canvas.TextOut((width - canvas.TextWidth(version)) / 2, height * 2 / 3, version);
}

}  // namespace

std::string SplashVersionText() {
    return Pick({"Versione ", "Version ", "Version "}) + shared::State().ProgramVersion;
}

TStartBox::TStartBox() {
    SetName("StartBox");
    SetBorderStyle(vcl::bsNone);
    SetPosition(vcl::poScreenCenter);
    SetClientWidth(457);
    SetClientHeight(273);
    Image.SetName("Image");
    Image.SetAlign(vcl::alClient);
    Image.SetStretch(true);
    vcl::TBitmap splash;
    DrawSplash(splash, 457, 273);
    Image.SetPicture(splash);
    Timer1.SetInterval(1000);
    // The timer counts only while the window is shown.
    Timer1.SetEnabled(false);

    OnShow = [this](vcl::TObject* Sender) { FormShow(Sender); };
    OnHide = [this](vcl::TObject*) { Timer1.SetEnabled(false); };
    Timer1.OnTimer = [this](vcl::TObject* Sender) { Timer1Timer(Sender); };
}

void TStartBox::FormShow(vcl::TObject*) {
    TickCount = 0;
    Timer1.SetEnabled(true);
}

void TStartBox::Timer1Timer(vcl::TObject*) {
    if (TickCount == 2) {
        Close();
        return;
    }
    ++TickCount;
}

}  // namespace app
