#include "profile/windows/ConvertkForm.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/Language.h"
#include "profile/computation/ProfileState.h"
#include "profile/methods/ConstantK.h"
#include "profile/methods/MethodConstantsResults.h"
#include "profile/report/LabelledValues.h"
#include "profile/report/TableLabels.h"
#include "profile/windows/charts/ChartFiles.h"
#include "vcl/Graphics.h"
#include "vcl/SaturatingCast.h"

using namespace common;

namespace profile {

vcl::LazyForm<TConvertkForm> ConvertkForm;

namespace {

// 69 pixels per unit of F, the zero line 69 ln 2 above the bottom (F(0) = -ln 2 lands on the bottom edge).
constexpr double kPixelsPerUnit = 69;
constexpr double kLn2 = 0.69314718055994530942;
// The list's band: one 12-pixel line for each of up to 16 compartments, and a margin under it.
constexpr int kListBand = 12 * 8 + 6;

}  // namespace

TConvertkForm::TConvertkForm() {
    SetName("ConvertkForm");
    // Centred on the frame and kept inside its client area, clear of its menu bar.
    SetPosition(vcl::poMainFormCenter);
    SetShowHint(true);
    // Its title says what the drawing is, its only label.
    SetTitleFit(true);
    // Room above the drawing for the list of constants: the steep curves would otherwise run through it.
    SetClientWidth(452);
    SetClientHeight(326 + kListBand);
    OnShow = [this](vcl::TObject*) { KeepChartInsideFrame(*this); };
    OnPaint = [this](vcl::TObject* Sender) { FormPaint(Sender); };
    OnResize = [this](vcl::TObject* Sender) { FormResize(Sender); };
}

void TConvertkForm::FormPaint(vcl::TObject*) {
    vcl::ScreenHourglass hourglass;
    const int width = ClientWidth();
    const int height = ClientHeight();
    vcl::TCanvas& canvas = Canvas();
    canvas.Font().SetName("Courier New");
    canvas.Font().SetSize(8);
    canvas.Brush().SetStyle(vcl::bsClear);
    canvas.Pen().SetColor(vcl::clTeal);
    canvas.Pen().SetWidth(height < 180 ? 1 : 2);
    const double base = height - kPixelsPerUnit * kLn2;
    canvas.MoveTo(0, vcl::SaturatedTrunc(base));
    canvas.LineTo(width, vcl::SaturatedTrunc(base));
    // The curves stop at a line under the list, which keeps the band above it (a lower window keeps none).
    const int top = height > kListBand + 180 ? kListBand : 0;
    if (top > 0) {
        canvas.MoveTo(0, top - 1);
        canvas.LineTo(width, top - 1);
    }

    const std::vector<ConstantKSearch> searches = ComputeNonHaldanianK(width);
    const int m = profile::State().MethodConstantsResults.ConstantsMethod;
    for (int p = 0; p < static_cast<int>(searches.size()); ++p) {
        const ConstantKSearch& search = searches[p];
        if (search.ZeroColumn)
            canvas.TextOut(*search.ZeroColumn - 6, vcl::SaturatedTrunc(base - 17), std::to_string(p));
        int previousY = 0;
        for (int x = 0; x < static_cast<int>(search.Values.size()); ++x) {
            const int y = vcl::SaturatedTrunc(base - kPixelsPerUnit * search.Values[x]);
            if (x > 0 && y >= top && y < height) {
                canvas.MoveTo(x - 1, std::max(previousY, top));
                canvas.LineTo(x, y);
            }
            previousY = y;
        }
        const std::string line = FormatHalfTimeValue(m, p, 5, 1, ModeValue) + "' K(" +
                                 FormatCompartmentNumberValue(p, 2, 0, ModeValue) +
                                 ")=" + FormatKnValue(p, 12, 10, ModeValue);
        canvas.TextOut(width / 2 + 5, 12 * p, line);
    }
}

void TConvertkForm::FormResize(vcl::TObject*) {
    // The constants follow the width, so a resize searches them again.
    Invalidate();
}

int ShowConstantKWindow() {
    if (!ConvertkForm)
        return 0;
    ConvertkForm->SetWindowState(vcl::wsNormal);
    ConvertkForm->SetCaption(Slots("Finestra di calcolo delle costanti k nel metodo non Haldaniano",
                                   "Window of calculation of the constants k in the method not Haldanian",
                                   "Fenêtre de calcul des constantes k dans la méthode de calcul non Haldanien"));
    ConvertkForm->SetHint(Slots("|Premi il pulsante di chiusura di questa finestra per continuare ...",
                                "|Press the button to close this window in order to continue ...",
                                "|Fermez cette fenêtre pour continuer..."));
    // The constants at the window's width are there even when the window never gets to paint; every painting
    // searches them again.
    ComputeNonHaldanianK(ConvertkForm->ClientWidth());
    ConvertkForm->ShowModal();
    return 0;
}

}  // namespace profile
