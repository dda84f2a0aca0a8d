/*
 * Builds a fixed set of sixteen vertical bars with numbered buttons once, then lays out and loads
 * those the current method needs each time the window is activated. ShowTensionsEditor points the
 * form at the caller's members before showing it, because activation and every handler read the
 * method through that pointer. Starting values come from FirstGasInertTension. A bar move is
 * either accepted or undone against the compartment's M0, and positions reach AirInertTension when
 * a bar loses focus or when the bottom button closes the window.
 */
#include "profile/windows/charts/TensionsForm.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/Language.h"
#include "profile/computation/ProfileMain.h"
#include "profile/computation/ProfileState.h"
#include "profile/methods/DecoMethods.h"
#include "profile/methods/TensionBars.h"
#include "vcl/SaturatingCast.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace profile {

vcl::LazyForm<TTensionsForm> TensionsForm;

namespace {
// The bars start at 13 and are 168 high, so 13 + 168 = 181 puts the buttons directly beneath them.
constexpr int ButtonTop = 181;
constexpr int ButtonSize = 14;

int CompartmentsOfMethod(int m) {
    if (m < 0 || m >= MethodCapacity)
        return 0;
    // The count is held to BarCount because it decides which bars are shown and focused; a method
    // number outside the table gives 0, hence no bars.
    return std::clamp<int>(DecoMethodTable.CompartmentCount[static_cast<std::size_t>(m)], 0, TTensionsForm::BarCount);
}
}  // namespace

TTensionsForm::TTensionsForm() : Main(&profile::State().Main) {
    SetName("TensionsForm");
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poScreenCenter);
    SetCaption("Stato iniziale delle tensioni");
    SetClientWidth(386);
    SetClientHeight(226);

    Panel1.SetName("Panel1");
    Panel1.SetBounds(0, 0, 386, 201);
    Panel1.SetCaption("");
    LabelCpt.SetName("LabelCpt");
    LabelCpt.SetBounds(2, 2, 32, 13);
    LabelCpt.Font().SetColor(vcl::clRed);
    LabelCpt.Font().SetStyle(vcl::fsBold);
    LabelCpt.SetCaption("Cpt");
    LabelPer.SetName("LabelPer");
    LabelPer.SetBounds(2, 100, 32, 13);
    LabelPer.Font().SetColor(vcl::clRed);
    LabelPer.SetCaption("Per");
    GroupBox1.SetName("GroupBox1");
    // The box starts at 386 - 350 = 36, leaving a strip on the left for the two 32-pixel labels.
    GroupBox1.SetBounds(386 - 350, 1, 350, 199);
    GroupBox1.SetCaption("Tensioni nei compartimenti");

    for (int k = 1; k <= BarCount; ++k) {
        // Compartment numbers run from 1 and the arrays from 0. Each handler captures k by value,
        // so it keeps its own bar's number after the loop ends.
        const auto i = static_cast<std::size_t>(k - 1);
        trackBars_[i] = std::make_unique<vcl::TTrackBar>(&GroupBox1);
        vcl::TTrackBar& bar = *trackBars_[i];
        bar.SetName("TrackBar" + vcl::IntToStr(k));
        bar.SetOrientation(vcl::trVertical);
        bar.SetFrequency(50);
        bar.SetBounds(0, 13, TensionBarWidth, 168);
        bar.OnEnter = [this, k](vcl::TObject*) { TrackBarEnter(k); };
        bar.OnChange = [this, k](vcl::TObject*) { TrackBarChange(k); };
        bar.OnExit = [this, k](vcl::TObject*) { TrackBarExit(k); };
        buttons_[i] = std::make_unique<vcl::TButton>(&GroupBox1);
        vcl::TButton& button = *buttons_[i];
        button.SetName("Button" + vcl::IntToStr(k));
        button.SetBounds(0, ButtonTop, ButtonSize, ButtonSize);
        button.Font().SetStyle(vcl::fsBold);
        button.SetCaption(vcl::IntToStr(k));
        button.OnClick = [this, k](vcl::TObject*) { ButtonClick(k); };
    }

    Panel2.SetName("Panel2");
    Panel2.SetBounds(0, 201, 386, 25);
    Panel2.SetCaption("");
    SpeedButton1.SetName("SpeedButton1");
    SpeedButton1.SetFlat(true);
    SpeedButton1.SetBounds((386 - 187) / 2, 3, 187, 19);
    SpeedButton1.OnClick = [this](vcl::TObject* s) { SpeedButton1Click(s); };

    OnActivate = [this](vcl::TObject* s) { FormActivate(s); };
}

void TTensionsForm::FormActivate(vcl::TObject*) {
    const int m = Main->InitialTensionMethod;
    const std::string methodName =
        m >= 0 && m < MethodCapacity ? DecoMethodTable.MethodName[static_cast<std::size_t>(m)] : std::string();
    SetCaption(Slots("Stato iniziale delle tensioni per il ", "Initial state of the tensions for the ",
                     "Etat initial des tension pour le ") +
               methodName);
    SpeedButton1.SetCaption(
        Slots("Passa al metodo successivo ->", "Pass to the next method ->", "Passez à la méthode suivante ->"));
    // All are hidden first, since the previous method may have shown more compartments than this
    // one.
    for (int k = 1; k <= BarCount; ++k) {
        TrackBar(k).Hide();
        Button(k).Hide();
    }
    const int n = CompartmentsOfMethod(m);
    BarGap = TensionBarGap(GroupBox1.Width(), n);
    for (int k = 1; k <= BarCount; ++k) {
        CurrentCompartment = k;
        if (k > n)
            continue;
        // With the group box at top 1 and 199 high, the bar gets top 13 and height 168, as in the
        // constructor.
        vcl::TTrackBar& bar = TrackBar(k);
        // The bars sit in the group box, so its own top is where they are measured from.
        bar.SetBounds(BarGap + (k - 1) * (BarGap + TensionBarWidth), GroupBox1.Top() + 12, TensionBarWidth,
                      GroupBox1.Height() - 31);
        Button(k).SetLeft(bar.Left());
        Button(k).SetCaption(vcl::IntToStr(k));
        bar.Show();
        Button(k).Show();
        // The range is set before the position because a track bar confines its position to its
        // range. A vertical bar has its minimum at the top, so 0 lies at the bottom.
        bar.SetMax(0);
        bar.SetMin(TensionBarTop);
        bar.SetPosition(TensionToBarPosition(Main->FirstGasInertTension[static_cast<std::size_t>(k - 1)]));
        bar.SetFocus();
    }
    // A hidden bar cannot take the focus, hence the test. Ending on bar 1 lets its enter handler
    // show the first compartment's texts.
    if (n > 0)
        TrackBar(1).SetFocus();
}

void TTensionsForm::ShowBarTexts(int k) {
    const int m = Main->InitialTensionMethod;
    if (m < 0 || m >= MethodCapacity)
        return;
    vcl::TTrackBar& bar = TrackBar(k);
    const int p = bar.Position();
    LabelCpt.SetCaption(BarTensionText(p));
    // The label's height follows the accepted position, not p, so TrackBarChange must record that
    // position before calling here.
    LabelPer.SetTop(PercentLabelTop(bar.Top(), bar.Height(), AcceptedPosition[static_cast<std::size_t>(k)]));
    LabelPer.SetCaption(
        BarPercentText(p, DecoMethodTable.M0[static_cast<std::size_t>(m)][static_cast<std::size_t>(k - 1)]));
}

void TTensionsForm::TrackBarEnter(int k) {
    CurrentCompartment = k;
    const int m = Main->InitialTensionMethod;
    if (m < 0 || m >= MethodCapacity)
        return;
    const float halfTime = DecoMethodTable.HalfTime[static_cast<std::size_t>(m)][static_cast<std::size_t>(k - 1)];
    GroupBox1.SetCaption(Slots(CompartmentTensionCaption(halfTime, Main->InitialTensionPatm)));
    ShowBarTexts(k);
}

void TTensionsForm::TrackBarChange(int k) {
    const int m = Main->InitialTensionMethod;
    if (m < 0 || m >= MethodCapacity)
        return;
    vcl::TTrackBar& bar = TrackBar(k);
    const float m0 = DecoMethodTable.M0[static_cast<std::size_t>(m)][static_cast<std::size_t>(k - 1)];
    // Putting the bar back re-enters this handler, so the outer call returns without recording the
    // refused position. Accepted values come from whole positions, so truncation loses nothing:
    // -120 is kept as -120.0 and returns as -120.
    if (BarExceedsMValue(bar.Position(), m0)) {
        // Put back; the bar's own change event shows the accepted position when it moves.
        bar.SetPosition(vcl::SaturatedTrunc(AcceptedPosition[static_cast<std::size_t>(k)]));
        return;
    }
    // This array is indexed by k itself, unlike the method tables, which use k - 1.
    AcceptedPosition[static_cast<std::size_t>(k)] = static_cast<float>(bar.Position());
    ShowBarTexts(k);
}

void TTensionsForm::StoreBar(int k) {
    Main->AirInertTension[static_cast<std::size_t>(k - 1)] = BarPositionTension(TrackBar(k).Position());
}

void TTensionsForm::TrackBarExit(int k) {
    StoreBar(k);
}

void TTensionsForm::ButtonClick(int k) {
    TrackBar(k).SetFocus();
}

// A speed button does not take the focus, so the bar last edited gets no exit event from this
// click; storing here keeps its value.
void TTensionsForm::SpeedButton1Click(vcl::TObject*) {
    // Every bar, the hidden ones too, each with the position it holds.
    for (int k = 1; k <= BarCount; ++k) {
        CurrentCompartment = k;
        StoreBar(k);
    }
    Close();
}

void ShowTensionsEditor(ProfileMainMembers& main) {
    if (!TensionsForm)
        return;
    // Must precede ShowModal, whose activation loads the bars through Main. The pointer remains
    // set after the window closes.
    TensionsForm->Main = &main;
    TensionsForm->ShowModal();
}

}  // namespace profile
