#pragma once
// The parameters of a new simulated dive: a six-page dialog (duration, computer, environment, mixture, various,
// self-imposed limits) shown modally before File-New builds a profile, and by the panel's tank change. Each
// field applies and clamps its value when it is left; OK checks the fields and saves the summary file of the
// last confirmed set, which the next activation loads again.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/Language.h"

#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/LazyForm.h"
#include "vcl/ListControls.h"
#include "vcl/StdCtrls.h"

namespace profile {

// What the dialog asks of the frame and of the layers above it; the frame installs them at start.
struct ParametersDialogFrame {
    // Whether the frame's File-New command is enabled (the saved limits follow only then).
    std::function<bool()> NewCommandEnabled;
    // Shows the text viewer modally with the summary (caption, lines, help context).
    std::function<void(const std::string& caption, const std::vector<std::string>& lines, int helpContext)> ShowSummary;
    // The SmartTrak text file chooser of the file-opening subsystem: the chosen file, or "".
    std::function<std::string()> SelectSmartTrakTextFile;
};
ParametersDialogFrame& ParametersFrame();

class TPreferencesForm : public vcl::TForm {
public:
    TPreferencesForm();

    vcl::TPageControl PageControl1{this};
    vcl::TTabSheet TabSheet1{&PageControl1};
    vcl::TTabSheet TabSheet2{&PageControl1};
    vcl::TTabSheet TabSheet3{&PageControl1};
    vcl::TTabSheet TabSheet4{&PageControl1};
    vcl::TTabSheet TabSheet5{&PageControl1};
    vcl::TTabSheet TabSheet6{&PageControl1};

    // Duration
    vcl::TGroupBox GroupBoxDurata{&TabSheet1};
    vcl::TLabel LabelDur1{&GroupBoxDurata};
    vcl::TEdit EditDur1{&GroupBoxDurata};
    vcl::TUpDown UpDownDur{&GroupBoxDurata};
    vcl::TImage ImageOrologio{&GroupBoxDurata};
    vcl::TLabel LabelDt{&TabSheet1};
    vcl::TLabel LabelDtNum{&TabSheet1};
    vcl::TGroupBox GroupBoxPrec{&TabSheet1};
    vcl::TLabel LabelGrApp{&GroupBoxPrec};
    vcl::TComboBox ComboBoxGrApp{&GroupBoxPrec};
    vcl::TLabel LabelSosSup{&GroupBoxPrec};
    vcl::TEdit EditSosSup{&GroupBoxPrec};
    vcl::TLabel LabelPrecSiNo{&TabSheet1};
    vcl::TLabel LabelTenAgg{&TabSheet1};

    // Computer
    vcl::TGroupBox GroupBoxDt{&TabSheet2};
    vcl::TLabel LabelDt2{&GroupBoxDt};
    vcl::TEdit EditDt2{&GroupBoxDt};
    vcl::TUpDown UpDownDt{&GroupBoxDt};
    vcl::TImage ImageTimer{&GroupBoxDt};
    vcl::TGroupBox GroupBoxSens{&TabSheet2};
    vcl::TLabel LabelSens0{&GroupBoxSens}, LabelSens1{&GroupBoxSens}, LabelSens2{&GroupBoxSens},
        LabelSens3{&GroupBoxSens};
    vcl::TUpDown UpDown0{&GroupBoxSens}, UpDown1{&GroupBoxSens}, UpDown2{&GroupBoxSens}, UpDown3{&GroupBoxSens};
    vcl::TBitBtn BitBtn0{&GroupBoxSens}, BitBtn1{&GroupBoxSens}, BitBtn2{&GroupBoxSens}, BitBtn3{&GroupBoxSens};

    // Environment
    vcl::TGroupBox GroupBoxAmb{&TabSheet3};
    vcl::TLabel LabelTempAria{&GroupBoxAmb};
    vcl::TEdit EditTemAria{&GroupBoxAmb};
    vcl::TUpDown UpDownTemAria{&GroupBoxAmb};
    vcl::TLabel LabelTemp{&GroupBoxAmb};
    vcl::TEdit EditTem{&GroupBoxAmb};
    vcl::TUpDown UpDownTem{&GroupBoxAmb};
    vcl::TLabel LabelPsAcqua{&GroupBoxAmb};
    vcl::TEdit EditPsAcqua{&GroupBoxAmb};
    vcl::TLabel LabelPsAria{&GroupBoxAmb};
    vcl::TLabel LabelPsAria2{&GroupBoxAmb};
    vcl::TLabel LabelPsAtmos{&GroupBoxAmb};
    vcl::TEdit EditPrAtm{&GroupBoxAmb};
    vcl::TLabel LabelPsAtmNew{&GroupBoxAmb};
    vcl::TEdit EditPrMBar{&GroupBoxAmb};
    vcl::TEdit EditPrMmHg{&GroupBoxAmb};
    vcl::TLabel LabelQuota{&GroupBoxAmb};
    vcl::TLabel LabelAltSlm{&GroupBoxAmb};
    vcl::TUpDown UpDownPrAtm{&GroupBoxAmb};
    vcl::TImage ImageMonti{&GroupBoxAmb};
    vcl::TImage ImageMare{&GroupBoxAmb};

    // Mixture
    vcl::TGroupBox GroupBoxMisc{&TabSheet4};
    vcl::TLabel LabelMisc{&GroupBoxMisc};
    // The breathing mixtures a new profile can start with, in the order of the mixture table.
    vcl::TComboBox ComboBoxMisc{&GroupBoxMisc};
    vcl::TLabel LabelMOD{&GroupBoxMisc};
    vcl::TLabel LabelComp{&GroupBoxMisc};
    vcl::TLabel LabelPerc{&GroupBoxMisc};
    vcl::TLabel LabelPpGas{&GroupBoxMisc};
    vcl::TLabel LabelPsMisc{&GroupBoxMisc};
    vcl::TLabel LabelPsMisc2{&GroupBoxMisc};
    vcl::TGroupBox GroupBoxBomb{&TabSheet4};
    vcl::TLabel LabelVolBomb{&GroupBoxBomb};
    // The total volume of the connected tanks, in litres; the mixture window starts from its text.
    vcl::TComboBox ComboBoxBomb{&GroupBoxBomb};
    vcl::TLabel LabelPrBomb{&GroupBoxBomb};
    vcl::TEdit EditPrBomb{&GroupBoxBomb};
    vcl::TUpDown UpDownPrBomb{&GroupBoxBomb};
    vcl::TLabel LabelVolVent{&GroupBoxBomb};
    vcl::TEdit EditVolRes{&GroupBoxBomb};
    vcl::TUpDown UpDownVolRes{&GroupBoxBomb};
    vcl::TImage ImageBombole{&GroupBoxBomb};

    // Various
    vcl::TGroupBox GroupBoxRis{&TabSheet5};
    vcl::TLabel LabelRis{&GroupBoxRis};
    vcl::TEdit EditRis{&GroupBoxRis};
    vcl::TUpDown UpDownRis{&GroupBoxRis};
    vcl::TImage ImageManometro{&GroupBoxRis};
    vcl::TGroupBox GroupBoxVel{&TabSheet5};
    vcl::TLabel LabelVelDis{&GroupBoxVel};
    vcl::TEdit EditVelDis{&GroupBoxVel};
    vcl::TUpDown UpDownVelDis{&GroupBoxVel};
    vcl::TLabel LabelVelRis{&GroupBoxVel};
    vcl::TEdit EditVelRis{&GroupBoxVel};
    vcl::TUpDown UpDownVelRis{&GroupBoxVel};
    vcl::TImage ImagePercento{&GroupBoxVel};
    vcl::TGroupBox GroupBoxLatLong{&TabSheet5};
    vcl::TLabel LabelLatLong{&GroupBoxLatLong};
    vcl::TEdit EditLatLong{&GroupBoxLatLong};

    // Self-imposed limits
    vcl::TGroupBox GroupBoxProfMax{&TabSheet6};
    vcl::TTrackBar TrackBarProf{&GroupBoxProfMax};
    vcl::TGroupBox GroupBoxDurOpe{&TabSheet6};
    vcl::TTrackBar TrackBarDur{&GroupBoxDurOpe};
    vcl::TGroupBox GroupBoxPPO2Max{&TabSheet6};
    vcl::TTrackBar TrackBarO2{&GroupBoxPPO2Max};
    vcl::TGroupBox GroupBoxPPN2Max{&TabSheet6};
    vcl::TTrackBar TrackBarN2{&GroupBoxPPN2Max};

    vcl::TSpeedButton SpeedButtonCamera{this};
    vcl::TButton Button1{this};
    vcl::TButton Button2{this};
    vcl::TButton Button3{this};

    // 1 after Cancel, 0 after each activation.
    std::uint8_t DialogCancelled = 0;

    void FormCreate();
    void FormActivate(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    void PageControl1Change(vcl::TObject* Sender);

    // Field editors (OnExit) and the two lists (OnChange).
    void EditDur1Exit(vcl::TObject* Sender);
    void EditDt2Exit(vcl::TObject* Sender);
    void EditTemAriaExit(vcl::TObject* Sender);
    void EditTemExit(vcl::TObject* Sender);
    void EditPsAcquaExit(vcl::TObject* Sender);
    void EditPrAtmExit(vcl::TObject* Sender);
    void ComboBoxBombExit(vcl::TObject* Sender);
    void EditPrBombExit(vcl::TObject* Sender);
    void EditVolResExit(vcl::TObject* Sender);
    void EditRisExit(vcl::TObject* Sender);
    void EditSosSupExit(vcl::TObject* Sender);
    void EditVelDisExit(vcl::TObject* Sender);
    void EditVelRisExit(vcl::TObject* Sender);
    void EditLatLongExit(vcl::TObject* Sender);
    void ComboBoxMiscChange(vcl::TObject* Sender);
    void ComboBoxGrAppChange(vcl::TObject* Sender);

    void Button1Click(vcl::TObject* Sender);  // OK
    void Button2Click(vcl::TObject* Sender);  // Cancel
    void Button3Click(vcl::TObject* Sender);  // help
    void SpeedButtonCameraClick(vcl::TObject* Sender);

    // Steppers, sensor full scales and resolutions, pressures typed in mbar or mmHg.
    void UpDownDurClick(vcl::TObject* Sender, vcl::TUDBtnType Button);
    void UpDownDtClick(vcl::TObject* Sender, vcl::TUDBtnType Button);
    void UpDownTemAriaClick(vcl::TObject* Sender, vcl::TUDBtnType Button);
    void UpDownTemClick(vcl::TObject* Sender, vcl::TUDBtnType Button);
    void UpDownPrBombClick(vcl::TObject* Sender, vcl::TUDBtnType Button);
    void UpDownVolResClick(vcl::TObject* Sender, vcl::TUDBtnType Button);
    void UpDownRisClick(vcl::TObject* Sender, vcl::TUDBtnType Button);
    void UpDownVelDisClick(vcl::TObject* Sender, vcl::TUDBtnType Button);
    void UpDownVelRisClick(vcl::TObject* Sender, vcl::TUDBtnType Button);
    void UpDownPrAtmClick(vcl::TObject* Sender, vcl::TUDBtnType Button);
    void UpDown0Click(vcl::TObject* Sender, vcl::TUDBtnType Button);
    void UpDown1Click(vcl::TObject* Sender, vcl::TUDBtnType Button);
    void UpDown2Click(vcl::TObject* Sender, vcl::TUDBtnType Button);
    void UpDown3Click(vcl::TObject* Sender, vcl::TUDBtnType Button);
    // BitBtn0Click .. BitBtn3Click.
    void SensorButtonClick(int channel);
    void EditPrMBarExit(vcl::TObject* Sender);
    void EditPrMmHgExit(vcl::TObject* Sender);

    // The limits page and the mixture page's show handler.
    void TrackBarProfEnter(vcl::TObject* Sender);
    void TrackBarProfChange(vcl::TObject* Sender);
    void TrackBarProfExit(vcl::TObject* Sender);
    void TrackBarDurEnter(vcl::TObject* Sender);
    void TrackBarDurChange(vcl::TObject* Sender);
    void TrackBarDurExit(vcl::TObject* Sender);
    void TrackBarO2Enter(vcl::TObject* Sender);
    void TrackBarO2Change(vcl::TObject* Sender);
    void TrackBarO2Exit(vcl::TObject* Sender);
    void TrackBarN2Enter(vcl::TObject* Sender);
    void TrackBarN2Change(vcl::TObject* Sender);
    void TrackBarN2Exit(vcl::TObject* Sender);
    void TabSheet4Show(vcl::TObject* Sender);

    // Sets every entry of the initial-tension matrix to 0 (File-New, before a new profile).
    void ClearInitialTensionMatrix();
    // Ends the previous dive: the group back to none and the parameters saved again without a question.
    void ResetPreviousDive();

    // The summary file "Dati Preliminari.rtf" in the per-user profile folder.
    static std::string SummaryFile();

private:
    // The missing summary file is told once per showing, however often the window is activated meanwhile.
    bool summaryAbsenceTold_ = false;
    // A showing starts from the saved parameters once: the window comes back active after its own windows (the
    // summary shown by OK, a list), and what the user chose meanwhile must stay.
    bool loadedForShowing_ = false;

    void ShowPreviousDive(bool none, const common::Text3& noneText, const common::Text3& someText);
    void LoadSummary();
    void WriteFields();
    void SetSteppers();
    void ShowSensorScales();
    // Makes room for the sensor ranges beside their steppers.
    void FitSensorRows();
    void SetLimits();
    void ReconcileDepth(bool afterNitrogenBar);
    void ChooseStartMixture();
    bool CheckFields();
    std::vector<std::string> SummaryLines() const;
    void CloseWithSummary();
};
extern vcl::LazyForm<TPreferencesForm> PreferencesForm;

// Describes every listed mixture (DescribeMixtureList), fills the parameters window's mixture list and selects
// the current mixture. A window not built yet gets the list when it is built; the texts are described anyway.
void FillMixtureList();
// The partial-pressure limits at the tops of the window's bars, as the window's creation puts them; the program's
// start puts them there too, so that profiles computed before the window is built use the same limits.
void PutPartialPressureLimitsAtTheBarsTops();
// The preferences window's mixture box filled from the mixture table (when the window is built).
void FillMixtureBox(TPreferencesForm& form);
// Ends the previous dive of the new-profile parameters: the dialog's group back to none, its parameters saved
// again without a question.
void ResetPreviousDive(TPreferencesForm* Form);

}  // namespace profile
