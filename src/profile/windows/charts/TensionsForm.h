#pragma once
// The initial tissue tensions editor: one vertical bar per compartment of a method, from 0 to 4.12 kg/cm² in
// hundredths, shown modally once per method by the initial-tension step of the computation. It reads the
// method, the site pressure and the current tensions from the main window's members and leaves the tensions
// set in AirInertTension.
#include <array>
#include <memory>

#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/LazyForm.h"
#include "vcl/StdCtrls.h"

namespace profile {

struct ProfileMainMembers;

class TTensionsForm : public vcl::TForm {
public:
    static constexpr int BarCount = 16;

    TTensionsForm();

    vcl::TPanel Panel1{this};
    vcl::TLabel LabelCpt{&Panel1};
    vcl::TLabel LabelPer{&Panel1};
    vcl::TGroupBox GroupBox1{&Panel1};
    vcl::TPanel Panel2{this};
    vcl::TSpeedButton SpeedButton1{&Panel2};
    // TrackBar1 .. TrackBar16 and Button1 .. Button16 of compartments 1 to 16.
    vcl::TTrackBar& TrackBar(int k) { return *trackBars_[static_cast<std::size_t>(k - 1)]; }
    vcl::TButton& Button(int k) { return *buttons_[static_cast<std::size_t>(k - 1)]; }

    void FormActivate(vcl::TObject* Sender);
    // The family of handlers of bar k (TrackBar1Enter .. TrackBar16Enter and so on).
    void TrackBarEnter(int k);
    void TrackBarChange(int k);
    void TrackBarExit(int k);
    void ButtonClick(int k);
    void SpeedButton1Click(vcl::TObject* Sender);

    // The members the editor reads and writes: those of the document being computed.
    ProfileMainMembers* Main;

    // Kept for the whole run, from one showing and one method to the next.
    int CurrentCompartment = 0;
    std::array<float, BarCount + 1> AcceptedPosition{};  // by compartment number 1 to 16
    int BarGap = 0;

private:
    void ShowBarTexts(int k);
    void StoreBar(int k);

    std::array<std::unique_ptr<vcl::TTrackBar>, BarCount> trackBars_;
    std::array<std::unique_ptr<vcl::TButton>, BarCount> buttons_;
};
extern vcl::LazyForm<TTensionsForm> TensionsForm;

// The computation's initial-tensions editor (the frame installs it): shows TensionsForm modally for
// main.InitialTensionMethod; nothing without the window.
void ShowTensionsEditor(ProfileMainMembers& main);

}  // namespace profile
