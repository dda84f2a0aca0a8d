#pragma once
// The composition of a mixture: eight vertical bars with their percentage fields, one per gas of the mixture
// table, the maximum operating depth and the tank volume. Shown modally for the main window's
// SelectedMixtureNumber; the choice goes back through the main window's mixture members. A nitrox changes no
// row of the table: its oxygen bar picks the nitrox of that percentage.
#include <array>
#include <memory>

#include "profile/simulation/MixtureComposition.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/LazyForm.h"
#include "vcl/ListControls.h"
#include "vcl/StdCtrls.h"

namespace profile {

class TMixtureForm : public vcl::TForm {
public:
    TMixtureForm();

    vcl::TGroupBox GroupBox1{this};
    // TrackBar0 .. TrackBar7, Edit0 .. Edit7 and Label0 .. Label7, indexed by gas (not by place on screen).
    vcl::TTrackBar& TrackBar(int gas) { return *trackBars_[static_cast<std::size_t>(gas)]; }
    vcl::TEdit& Edit(int gas) { return *edits_[static_cast<std::size_t>(gas)]; }
    vcl::TLabel& Label(int gas) { return *labels_[static_cast<std::size_t>(gas)]; }
    vcl::TImage ImageBombole{this};
    vcl::TLabel Label8{this};
    vcl::TComboBox ComboBoxBomb{this};
    vcl::TLabel Label9{this};
    vcl::TEdit Edit8{this};
    vcl::TSpeedButton SpeedButton1{this};

    void FormActivate(vcl::TObject* Sender);
    // TrackBar0Change .. TrackBar7Change.
    void TrackBarChange(int gas);
    void CheckMixtureTotal();
    void SetMixtureCaption(int a);
    void SpeedButton1Click(vcl::TObject* Sender);
    void FormCloseQuery(vcl::TObject* Sender, bool& CanClose);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);

    // One set for the single window.
    MixtureFractions MixtureBackup{};
    float MixtureTotal = 0;
    bool MixtureAccepted = false;
    bool MixtureActivating = false;
    int CurrentGasIndex = 0;
    int LastOxygenPosition = 0;

private:
    int Edited() const;
    MixtureFractions& Fractions();
    void SetField(int gas, float fraction);
    void ShowGas(int gas);
    void ShowOperatingDepth(float oxygenFraction);
    void CheckComposition();
    std::string PreferencesTankVolume() const;

    std::array<std::unique_ptr<vcl::TTrackBar>, common::GasComponentCount> trackBars_;
    std::array<std::unique_ptr<vcl::TEdit>, common::GasComponentCount> edits_;
    std::array<std::unique_ptr<vcl::TLabel>, common::GasComponentCount> labels_;
};
extern vcl::LazyForm<TMixtureForm> MixtureForm;

}  // namespace profile
