/*
 * Lets the user set the parameters of a simulated dive on six pages, and keeps the field texts,
 * the shared parameter set and derived values such as sample count, altitude and depth limit in
 * step. The first activation of a showing loads the saved summary into the parameters, writes the
 * fields from them and then sets steppers, limit bars and mixture, each step using the one before.
 * Later a stepper beside a field writes its text and runs the field's exit handler, which clamps
 * and stores the number. OK checks the texts, saves them as the new summary and closes.
 */
#include "profile/windows/PreferencesForm.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/Units.h"
#include "profile/computation/GasFunctions.h"
#include "profile/computation/ProfileState.h"
#include "profile/report/MixtureDescriptions.h"
#include "profile/simulation/DiveParameters.h"
#include "profile/simulation/ParameterRules.h"
#include "profile/simulation/PlannedDive.h"
#include "profile/simulation/PreferencesPages.h"
#include "profile/simulation/SelfLimits.h"
#include "profile/windows/MixtureForm.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/Graphics.h"
#include "vcl/Rtf.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace profile {

vcl::LazyForm<TPreferencesForm> PreferencesForm;

namespace {

// The functions the frame lends to the dialog. They are empty until the frame installs them
// through ParametersFrame, so each is tested before it is called.
ParametersDialogFrame gFrame;

// The constant exists so that the registration runs during static initialisation. The reset drops
// the functions of the frame, which must not be called once the frame is gone.
const bool kReset = [] {
    vcl::RegisterReset([] { gFrame = ParametersDialogFrame(); });
    return true;
}();

// Pressures are kept in kg/cm2. The first two factors lead to the units on screen, the last two
// are their reciprocals for the way back: 1 kg/cm2 shows as 981 mbar or 735.6 mmHg, and 1000 mbar
// is stored as about 1.0197.
constexpr double kMbarPerKgCm2 = 980.6625823872708;
constexpr double kMmHgPerKgCm2 = 735.5574267104129;
constexpr double kKgCm2PerMbar = 0.001019718726868986;
constexpr double kKgCm2PerMmHg = 0.0013595131578947371;
// The sea picture stands for dives below about 700 m of altitude.
constexpr float kSeaPictureMinPressure = 0.9458f;

// Gives the shared working set itself, not a copy, so a value stored by a field editor is in force
// before OK is pressed.
DiveParametersData& P() {
    return profile::DiveState().DiveParameters;
}
shared::OptionFlags& Flags() {
    return shared::State().OptionFlags;
}
profile::ParametersDialogMembers& Dialog() {
    return profile::State().Dialog;
}
// The dialog serves the panel's tank change.
bool TankChangeMode() {
    return Flags().ParametersFromPanel;
}
float& PpO2Limit() {
    return GasMixtureTable.OxygenPartialPressureLimit;
}
float& PpN2Limit() {
    return GasMixtureTable.NitrogenPartialPressureLimit;
}

// Cuts toward zero: 3.7 gives 3 and -3.7 gives -3. Converting a double that does not fit an int is
// undefined in C++, so such values stop at 2000000000 or its negative. The negated test also
// catches NaN, which ends at the negative limit.
int Trunc(double value) {
    if (!(value > -2e9 && value < 2e9))
        return value > 0 ? 2000000000 : -2000000000;
    return static_cast<int>(std::trunc(value));
}

// Reads a field, clamps its number into the range, writes it back and gives the stored value.
float ApplyField(vcl::TControl& field, float min, float max, unsigned width, unsigned decimals) {
    // With a range of 1 to 60 an entry of 75 becomes 60 in the parameter and on screen. The number
    // returned is not rounded to the decimals shown: 12.345 is stored whole while the field has
    // two decimals.
    const float value = ClampParameter(ReadParameterNumber(field.Text()), min, max);
    field.SetText(FormatFixedPrefs(value, 1, width, decimals));
    return value;
}

// Moves a bar to a new range without letting its maximum pass below its minimum on the way. From
// 20..100 to 0..10 the minimum goes down first, then the maximum. A maximum below the minimum
// gives an empty range at the minimum.
void SetBarRange(vcl::TTrackBar& bar, int min, int max) {
    if (max < bar.Min())
        bar.SetMin(min);
    bar.SetMax(max < min ? min : max);
    bar.SetMin(min);
}

// The range is set before the position, so that the position is taken within the new limits and
// not the old ones. The hint is looked up by the control's name, so the stepper must have been
// named before.
void SetStepper(vcl::TUpDown& stepper, int min, int max, int position, int step) {
    stepper.SetMin(min);
    stepper.SetMax(max);
    stepper.SetPosition(position);
    stepper.SetIncrement(step);
    stepper.SetHint(StepperHint(stepper.Name()));
}

const Text3 kNoPreviousDive{"Non è stata effettuata nessuna immersione precedente", "No previous dive done",
                            "Aucune précédente plongée n'a été effectuée"};
const Text3 kPreviousDive{"E' stata effettuata un'immersione precedente", "A previous dive is done",
                          "Une précédente plongée a été effectuée"};

}  // namespace

ParametersDialogFrame& ParametersFrame() {
    return gFrame;
}

std::string TPreferencesForm::SummaryFile() {
    const shared::ProgramPaths& paths = shared::State().ProgramPaths;
    // Without the per-user folder there is no summary file (never one at the root of the file system).
    if (paths.UserProgramFolder.empty() || paths.PreliminaryDataFileName.empty())
        return {};
    // An empty result means that there is no file to read or write, and SaveSummary tests for it.
    return paths.UserProgramFolder + "/" + paths.PreliminaryDataFileName;
}

TPreferencesForm::TPreferencesForm() {
    SetName("PreferencesForm");
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poScreenCenter);
    SetKeyPreview(true);
    SetClientWidth(386);
    SetClientHeight(226);
    SetShowHint(true);

    // Every control is named as the window has always named it; the caption and hint tables go by these names.
    std::map<std::string, vcl::TControl*> named;
    // Names the control and enters it in the map that the fonts, captions and hints below work
    // from. A control missing from the map keeps its default font, and a row of the text tables
    // that names such a control makes named.at throw.
    auto name = [&named](vcl::TControl& c, const char* n) {
        c.SetName(n);
        named[n] = &c;
    };
    auto place = [&](vcl::TControl& c, const char* n, int x, int y, int w, int h) {
        name(c, n);
        c.SetBounds(x, y, w, h);
    };
    place(PageControl1, "PageControl1", 0, 0, 386, 193);
    vcl::TTabSheet* sheets[] = {&TabSheet1, &TabSheet2, &TabSheet3, &TabSheet4, &TabSheet5, &TabSheet6};
    for (int i = 0; i < 6; ++i)
        name(*sheets[i], ("TabSheet" + std::to_string(i + 1)).c_str());

    // Duration
    place(GroupBoxDurata, "GroupBoxDurata", 4, 2, 370, 50);
    place(LabelDur1, "LabelDur1", 8, 22, 200, 13);
    place(EditDur1, "EditDur1", 250, 18, 60, 21);
    place(UpDownDur, "UpDownDur", 312, 18, 34, 21);
    place(ImageOrologio, "ImageOrologio", 350, 14, 16, 16);
    place(LabelDt, "LabelDt", 8, 58, 300, 13);
    place(LabelDtNum, "LabelDtNum", 330, 58, 40, 13);
    place(GroupBoxPrec, "GroupBoxPrec", 4, 76, 370, 66);
    place(LabelGrApp, "LabelGrApp", 8, 20, 250, 13);
    // Right of the longest caption beside it (the French one), with a gap.
    place(ComboBoxGrApp, "ComboBoxGrApp", 290, 16, 74, 21);
    place(LabelSosSup, "LabelSosSup", 8, 44, 250, 13);
    place(EditSosSup, "EditSosSup", 296, 40, 68, 21);
    place(LabelPrecSiNo, "LabelPrecSiNo", 8, 146, 360, 13);
    place(LabelTenAgg, "LabelTenAgg", 8, 160, 360, 13);

    // Computer
    place(GroupBoxDt, "GroupBoxDt", 4, 2, 370, 48);
    place(LabelDt2, "LabelDt2", 8, 22, 230, 13);
    place(EditDt2, "EditDt2", 250, 18, 60, 21);
    place(UpDownDt, "UpDownDt", 312, 18, 34, 21);
    place(ImageTimer, "ImageTimer", 350, 14, 16, 16);
    place(GroupBoxSens, "GroupBoxSens", 4, 52, 370, 112);
    vcl::TLabel* sensLabels[] = {&LabelSens0, &LabelSens1, &LabelSens2, &LabelSens3};
    vcl::TUpDown* sensSteppers[] = {&UpDown0, &UpDown1, &UpDown2, &UpDown3};
    vcl::TBitBtn* sensButtons[] = {&BitBtn0, &BitBtn1, &BitBtn2, &BitBtn3};
    for (int i = 0; i < SensorCount; ++i) {
        const std::string n = std::to_string(i);
        // The four rows stand 22 apart, at 20, 42, 64 and 86, so the last stepper ends at 106
        // within the group's height of 112.
        const int y = 20 + i * 22;
        place(*sensLabels[i], ("LabelSens" + n).c_str(), 4, y + 3, 300, 13);
        place(*sensSteppers[i], ("UpDown" + n).c_str(), 318, y, 30, 20);
        place(*sensButtons[i], ("BitBtn" + n).c_str(), 352, y + 4, 12, 12);
        sensSteppers[i]->SetOrientation(vcl::udHorizontal);
        sensButtons[i]->SetShowHint(true);
    }

    // Environment
    place(GroupBoxAmb, "GroupBoxAmb", 4, 2, 370, 162);
    place(LabelTempAria, "LabelTempAria", 8, 20, 220, 13);
    place(EditTemAria, "EditTemAria", 240, 16, 60, 20);
    place(UpDownTemAria, "UpDownTemAria", 302, 16, 34, 20);
    place(LabelTemp, "LabelTemp", 8, 42, 220, 13);
    place(EditTem, "EditTem", 240, 38, 60, 20);
    place(UpDownTem, "UpDownTem", 302, 38, 34, 20);
    place(LabelPsAcqua, "LabelPsAcqua", 8, 64, 220, 13);
    place(EditPsAcqua, "EditPsAcqua", 240, 60, 80, 20);
    place(LabelPsAria, "LabelPsAria", 8, 86, 220, 13);
    place(LabelPsAria2, "LabelPsAria2", 244, 86, 80, 13);
    place(LabelPsAtmos, "LabelPsAtmos", 8, 108, 220, 13);
    place(EditPrAtm, "EditPrAtm", 240, 104, 80, 20);
    place(LabelPsAtmNew, "LabelPsAtmNew", 8, 108, 220, 13);
    place(EditPrMBar, "EditPrMBar", 240, 104, 40, 20);
    place(EditPrMmHg, "EditPrMmHg", 282, 104, 48, 20);
    place(LabelQuota, "LabelQuota", 8, 134, 220, 13);
    place(LabelAltSlm, "LabelAltSlm", 244, 134, 40, 13);
    place(UpDownPrAtm, "UpDownPrAtm", 290, 130, 34, 20);
    // Both pictures share one place. Later only the visibility of the sea picture is switched,
    // according to the pressure.
    place(ImageMonti, "ImageMonti", 338, 120, 28, 28);
    place(ImageMare, "ImageMare", 338, 120, 28, 28);
    // Hidden but still in use: this field carries the pressure in kg/cm2. The mbar and mmHg
    // editors write into it and run its exit handler, and both CheckFields and the summary read
    // it.
    LabelPsAtmos.Hide();
    EditPrAtm.Hide();

    // Mixture
    place(GroupBoxMisc, "GroupBoxMisc", 4, 2, 370, 86);
    place(LabelMisc, "LabelMisc", 8, 20, 140, 13);
    place(ComboBoxMisc, "ComboBoxMisc", 150, 16, 210, 21);
    place(LabelMOD, "LabelMOD", 8, 42, 340, 13);
    place(LabelComp, "LabelComp", 8, 68, 354, 13);
    place(LabelPerc, "LabelPerc", 200, 42, 100, 13);
    place(LabelPpGas, "LabelPpGas", 310, 42, 50, 13);
    place(LabelPsMisc, "LabelPsMisc", 8, 55, 260, 13);
    place(LabelPsMisc2, "LabelPsMisc2", 280, 55, 80, 13);
    place(GroupBoxBomb, "GroupBoxBomb", 4, 90, 370, 74);
    place(LabelVolBomb, "LabelVolBomb", 8, 18, 220, 13);
    place(ComboBoxBomb, "ComboBoxBomb", 240, 14, 64, 21);
    place(LabelPrBomb, "LabelPrBomb", 8, 38, 220, 13);
    place(EditPrBomb, "EditPrBomb", 240, 34, 50, 20);
    place(UpDownPrBomb, "UpDownPrBomb", 292, 34, 34, 20);
    place(LabelVolVent, "LabelVolVent", 8, 56, 220, 13);
    place(EditVolRes, "EditVolRes", 240, 52, 50, 20);
    place(UpDownVolRes, "UpDownVolRes", 292, 52, 34, 20);
    place(ImageBombole, "ImageBombole", 336, 16, 28, 48);

    // Various
    place(GroupBoxRis, "GroupBoxRis", 4, 2, 370, 44);
    place(LabelRis, "LabelRis", 8, 20, 220, 13);
    place(EditRis, "EditRis", 240, 16, 60, 20);
    place(UpDownRis, "UpDownRis", 302, 16, 34, 20);
    place(ImageManometro, "ImageManometro", 344, 16, 20, 20);
    place(GroupBoxVel, "GroupBoxVel", 4, 48, 370, 64);
    place(LabelVelDis, "LabelVelDis", 8, 20, 220, 13);
    place(EditVelDis, "EditVelDis", 240, 16, 60, 20);
    place(UpDownVelDis, "UpDownVelDis", 302, 16, 34, 20);
    place(LabelVelRis, "LabelVelRis", 8, 42, 220, 13);
    place(EditVelRis, "EditVelRis", 240, 38, 60, 20);
    place(UpDownVelRis, "UpDownVelRis", 302, 38, 34, 20);
    place(ImagePercento, "ImagePercento", 344, 24, 20, 20);
    place(GroupBoxLatLong, "GroupBoxLatLong", 4, 114, 370, 50);
    place(LabelLatLong, "LabelLatLong", 8, 24, 120, 13);
    place(EditLatLong, "EditLatLong", 130, 20, 232, 20);
    EditLatLong.SetReadOnly(true);

    // Self-imposed limits
    vcl::TGroupBox* limitBoxes[] = {&GroupBoxProfMax, &GroupBoxDurOpe, &GroupBoxPPO2Max, &GroupBoxPPN2Max};
    vcl::TTrackBar* limitBars[] = {&TrackBarProf, &TrackBarDur, &TrackBarO2, &TrackBarN2};
    const char* boxNames[] = {"GroupBoxProfMax", "GroupBoxDurOpe", "GroupBoxPPO2Max", "GroupBoxPPN2Max"};
    const char* barNames[] = {"TrackBarProf", "TrackBarDur", "TrackBarO2", "TrackBarN2"};
    for (int i = 0; i < 4; ++i) {
        place(*limitBoxes[i], boxNames[i], 4, 2 + i * 40, 370, 39);
        place(*limitBars[i], barNames[i], 8, 16, 354, 20);
        limitBars[i]->SetFrequency(10);
    }

    place(SpeedButtonCamera, "SpeedButtonCamera", 4, 198, 130, 25);
    place(Button1, "Button1", 146, 198, 75, 25);
    place(Button2, "Button2", 226, 198, 75, 25);
    place(Button3, "Button3", 306, 198, 75, 25);
    Button1.SetCaption("OK");
    Button1.SetDefault(true);
    Button2.SetCancel(true);
    // Cancel closes a modal window through its modal result. OK gets none, because its handler
    // closes the window only after the checks and the confirmation.
    Button2.SetModalResult(vcl::mrCancel);

    vcl::TUpDown* steppers[] = {&UpDownDur,    &UpDownDt,     &UpDownTemAria, &UpDownTem,    &UpDownPrAtm,
                                &UpDownPrBomb, &UpDownVolRes, &UpDownRis,     &UpDownVelDis, &UpDownVelRis};
    for (vcl::TUpDown* s : steppers) {
        s->SetOrientation(vcl::udHorizontal);
        s->SetShowHint(true);
    }
    ComboBoxMisc.SetStyle(vcl::csDropDownList);
    ComboBoxMisc.SetDropDownCount(20);

    // A narrow face keeps the long captions of the small window within their rows.
    for (auto& [n, control] : named) {
        control->Font().SetName("Arial");
        control->Font().SetHeight(11);
    }
    // The English composition ("... other gases  1.04 % volume") is a few pixels wider than its group at 11.
    LabelComp.Font().SetHeight(10);

    // Texts, in the language current at start.
    for (const ControlText& row : PreferencesCaptions()) {
        // A row without a control name holds the caption of the window itself.
        if (row.Control.empty())
            SetCaption(Slots(row.Text));
        else if (row.Control == "ComboBoxGrApp")
            ;  // its first item, below
        else
            named.at(row.Control)->SetCaption(Slots(row.Text));
    }
    for (const ControlText& row : PreferencesHints()) {
        vcl::TControl& c = row.Control.empty() ? static_cast<vcl::TControl&>(*this) : *named.at(row.Control);
        c.SetHint(Slots(row.Text));
        c.SetShowHint(true);
    }
    for (const std::string& item : PreviousGroupItems())
        ComboBoxGrApp.Items().Add(item);
    // Uses the same text that is written into the box whenever there is no previous dive, so the
    // box and its list agree and the text is found again as a group.
    ComboBoxGrApp.Items().Put(0, NoPreviousDiveText());
    for (const std::string& item : TankVolumeItems())
        ComboBoxBomb.Items().Add(item);
    LabelPerc.Hide();
    LabelPpGas.Hide();
    // The fields start with the parameters the program starts with, so that a previous dive can be reset (and
    // the set saved) before the dialog was ever shown.
    WriteFields();
    FormCreate();
    SetHelpContext(201);

    // The handlers are connected last, so the texts and positions set above reach none of them
    // while the window is half built.
    OnActivate = [this](vcl::TObject* s) { FormActivate(s); };
    OnClose = [this](vcl::TObject* s, vcl::TCloseAction& a) { FormClose(s, a); };
    // Both events clear the loading mark, so that the next showing loads the summary again. Hiding
    // also allows the message about the missing file once more.
    OnShow = [this](vcl::TObject*) { loadedForShowing_ = false; };
    OnHide = [this](vcl::TObject*) { summaryAbsenceTold_ = loadedForShowing_ = false; };
    PageControl1.OnChange = [this](vcl::TObject* s) { PageControl1Change(s); };
    TabSheet4.OnShow = [this](vcl::TObject* s) { TabSheet4Show(s); };
    EditDur1.OnExit = [this](vcl::TObject* s) { EditDur1Exit(s); };
    EditDt2.OnExit = [this](vcl::TObject* s) { EditDt2Exit(s); };
    EditTemAria.OnExit = [this](vcl::TObject* s) { EditTemAriaExit(s); };
    EditTem.OnExit = [this](vcl::TObject* s) { EditTemExit(s); };
    EditPsAcqua.OnExit = [this](vcl::TObject* s) { EditPsAcquaExit(s); };
    EditPrAtm.OnExit = [this](vcl::TObject* s) { EditPrAtmExit(s); };
    ComboBoxBomb.OnExit = [this](vcl::TObject* s) { ComboBoxBombExit(s); };
    EditPrBomb.OnExit = [this](vcl::TObject* s) { EditPrBombExit(s); };
    EditVolRes.OnExit = [this](vcl::TObject* s) { EditVolResExit(s); };
    EditRis.OnExit = [this](vcl::TObject* s) { EditRisExit(s); };
    EditSosSup.OnExit = [this](vcl::TObject* s) { EditSosSupExit(s); };
    EditVelDis.OnExit = [this](vcl::TObject* s) { EditVelDisExit(s); };
    EditVelRis.OnExit = [this](vcl::TObject* s) { EditVelRisExit(s); };
    EditLatLong.OnExit = [this](vcl::TObject* s) { EditLatLongExit(s); };
    EditPrMBar.OnExit = [this](vcl::TObject* s) { EditPrMBarExit(s); };
    EditPrMmHg.OnExit = [this](vcl::TObject* s) { EditPrMmHgExit(s); };
    ComboBoxMisc.OnChange = [this](vcl::TObject* s) { ComboBoxMiscChange(s); };
    ComboBoxGrApp.OnChange = [this](vcl::TObject* s) { ComboBoxGrAppChange(s); };
    Button1.OnClick = [this](vcl::TObject* s) { Button1Click(s); };
    Button2.OnClick = [this](vcl::TObject* s) { Button2Click(s); };
    Button3.OnClick = [this](vcl::TObject* s) { Button3Click(s); };
    SpeedButtonCamera.OnClick = [this](vcl::TObject* s) { SpeedButtonCameraClick(s); };
    UpDownDur.OnClick = [this](vcl::TObject* s, vcl::TUDBtnType b) { UpDownDurClick(s, b); };
    UpDownDt.OnClick = [this](vcl::TObject* s, vcl::TUDBtnType b) { UpDownDtClick(s, b); };
    UpDownTemAria.OnClick = [this](vcl::TObject* s, vcl::TUDBtnType b) { UpDownTemAriaClick(s, b); };
    UpDownTem.OnClick = [this](vcl::TObject* s, vcl::TUDBtnType b) { UpDownTemClick(s, b); };
    UpDownPrBomb.OnClick = [this](vcl::TObject* s, vcl::TUDBtnType b) { UpDownPrBombClick(s, b); };
    UpDownVolRes.OnClick = [this](vcl::TObject* s, vcl::TUDBtnType b) { UpDownVolResClick(s, b); };
    UpDownRis.OnClick = [this](vcl::TObject* s, vcl::TUDBtnType b) { UpDownRisClick(s, b); };
    UpDownVelDis.OnClick = [this](vcl::TObject* s, vcl::TUDBtnType b) { UpDownVelDisClick(s, b); };
    UpDownVelRis.OnClick = [this](vcl::TObject* s, vcl::TUDBtnType b) { UpDownVelRisClick(s, b); };
    UpDownPrAtm.OnClick = [this](vcl::TObject* s, vcl::TUDBtnType b) { UpDownPrAtmClick(s, b); };
    UpDown0.OnClick = [this](vcl::TObject* s, vcl::TUDBtnType b) { UpDown0Click(s, b); };
    UpDown1.OnClick = [this](vcl::TObject* s, vcl::TUDBtnType b) { UpDown1Click(s, b); };
    UpDown2.OnClick = [this](vcl::TObject* s, vcl::TUDBtnType b) { UpDown2Click(s, b); };
    UpDown3.OnClick = [this](vcl::TObject* s, vcl::TUDBtnType b) { UpDown3Click(s, b); };
    for (int i = 0; i < SensorCount; ++i)
        sensButtons[i]->OnClick = [this, i](vcl::TObject*) { SensorButtonClick(i); };
    TrackBarProf.OnEnter = [this](vcl::TObject* s) { TrackBarProfEnter(s); };
    TrackBarProf.OnChange = [this](vcl::TObject* s) { TrackBarProfChange(s); };
    TrackBarProf.OnExit = [this](vcl::TObject* s) { TrackBarProfExit(s); };
    TrackBarDur.OnEnter = [this](vcl::TObject* s) { TrackBarDurEnter(s); };
    TrackBarDur.OnChange = [this](vcl::TObject* s) { TrackBarDurChange(s); };
    TrackBarDur.OnExit = [this](vcl::TObject* s) { TrackBarDurExit(s); };
    TrackBarO2.OnEnter = [this](vcl::TObject* s) { TrackBarO2Enter(s); };
    TrackBarO2.OnChange = [this](vcl::TObject* s) { TrackBarO2Change(s); };
    TrackBarO2.OnExit = [this](vcl::TObject* s) { TrackBarO2Exit(s); };
    TrackBarN2.OnEnter = [this](vcl::TObject* s) { TrackBarN2Enter(s); };
    TrackBarN2.OnChange = [this](vcl::TObject* s) { TrackBarN2Change(s); };
    TrackBarN2.OnExit = [this](vcl::TObject* s) { TrackBarN2Exit(s); };
}

void TPreferencesForm::FormCreate() {
    PutPartialPressureLimitsAtTheBarsTops();
}

// Puts both limits at the values the bars of the limits page have at their upper end. It needs no
// form.
void PutPartialPressureLimitsAtTheBarsTops() {
    PpO2Limit() = PpO2Max;
    PpN2Limit() = PpN2Max;
}

// --- Activation -----------------------------------------------------------------------------------------------

void TPreferencesForm::ShowPreviousDive(bool none, const Text3& noneText, const Text3& someText) {
    // Without a previous dive the interval is set to 0 and written into the field although the
    // field is hidden, because CheckFields and the summary read it either way.
    EditSosSup.SetVisible(!none);
    LabelSosSup.SetVisible(!none);
    if (none)
        P().SurfaceInterval = 0;
    LabelPrecSiNo.SetCaption(Slots(none ? noneText : someText));
    EditSosSup.SetText(FormatFixedPrefs(P().SurfaceInterval, 1, 6, 1));
}

void TPreferencesForm::LoadSummary() {
    vcl::TStringList lines;
    SummaryLoad loaded;
    // The thresholds below follow the line order of SummaryLines: the group is the third line, the
    // surface interval the fourth and the mixture the eighth. With a file cut after the third line
    // the group's text comes back, but its code and the interval are not set from it.
    if (vcl::FileExists(SummaryFile()) && vcl::LoadRtfFile(SummaryFile(), lines))
        loaded = ApplySummary(lines, P());
    // The group and the mixture come back in the language of this run, whichever the file was saved in.
    if (loaded.LinesRead > 2)
        ComboBoxGrApp.SetText(TranslateToCurrent(loaded.GroupText));
    if (loaded.LinesRead > 7)
        P().MixtureName = TranslateToCurrent(loaded.MixtureText);
    if (loaded.LinesRead > 3) {
        // A negative code means that the text matches no group, and the group already stored
        // stays. The groups are character codes, so "no previous dive" is the character '0' and
        // not the number 0.
        const int code = PreviousGroupCode(ComboBoxGrApp.Text());
        if (code >= 0)
            P().PreviousGroup = static_cast<std::int16_t>(code);
        if (P().PreviousGroup == '0') {
            ShowPreviousDive(true, kNoPreviousDive, kPreviousDive);
        } else {
            ShowPreviousDive(false, kNoPreviousDive, kPreviousDive);
            Flags().PreviousDiveSet = true;
        }
    }
    // Seventeen is the number of rows SummaryLines writes, so a shorter file is treated as
    // missing. Two values are set here instead of being taken over from the file: the position,
    // from the planned site or the default, and the air temperature. With water at 18 and a
    // difference of 4 the air is at 22.
    if (loaded.LinesRead == 17) {
        P().LatLong = profile::State().PlannedDiveMode ? Dialog().DiveSiteResult.LatLongText : DefaultLatLong;
        P().AirTemp = P().WaterTemp + P().AirWaterTempDelta;
        return;
    }
    // The window comes back active after its own boxes and windows, and under some window managers once more
    // after it first appears: the user is told only once.
    if (summaryAbsenceTold_)
        return;
    summaryAbsenceTold_ = true;
    const std::string file = SummaryFile();
    ShowInformation(Slots("Il file " + file +
                              ", che contiene i dati impostati nell'ultima immersione simulata, non è presente e "
                              "quindi verrà creato ora utilizzando i dati impostati di default dal programma.",
                          "The file " + file +
                              ", that contains the set up data in the last simulated dive, it will create now "
                              "using the set up data of default from the program.",
                          "Le fichier " + file +
                              ", qui contient les données insérées dans la dernière plongée simulée, n'est pas "
                              "présent et sera donc créé maintenant utilisant les données par défaut du "
                              "programme."));
}

void TPreferencesForm::WriteFields() {
    // Goes one way, from the parameters to the fields; the exit handlers go the other way.
    // Fractions are shown as percentages, so 0.79 reads 79.00, and the one stored pressure is
    // written in three units.
    const DiveParametersData& p = P();
    EditDur1.SetText(FormatFixedPrefs(p.Duration, 1, 6, 2));
    LabelDtNum.SetCaption(FormatFixedPrefs(p.IntervalMin, 1, 6, 2));
    EditDt2.SetText(FormatFixedPrefs(p.Interval, 1, 6, 2));
    EditTem.SetText(FormatFixedPrefs(p.WaterTemp, 1, 5, 2));
    EditPsAcqua.SetText(FormatFixedPrefs(p.WaterDensity, 1, 10, 8));
    LabelPsAria2.SetCaption(FormatFixedPrefs(p.AirDensity, 1, 10, 8));
    EditPrAtm.SetText(FormatFixedPrefs(p.AtmPressure, 1, 10, 8));
    EditPrMBar.SetText(FormatFixedPrefs(p.AtmPressure, kMbarPerKgCm2, 4, 0));
    EditPrMmHg.SetText(FormatFixedPrefs(p.AtmPressure, kMmHgPerKgCm2, 5, 1));
    LabelAltSlm.SetCaption(FormatFixedPrefs(p.Altitude, 1, 4, 0));
    LabelPpGas.SetCaption(FormatFixedPrefs(p.InertFraction * 100, 1, 5, 2));
    LabelPsMisc2.SetCaption(FormatFixedPrefs(p.MixDensity, 1, 10, 8));
    ComboBoxBomb.SetText(FormatFixedPrefs(p.TankVolume, 1, 4, 1));
    EditPrBomb.SetText(FormatFixedPrefs(p.TankPressure, 1, 5, 1));
    EditVolRes.SetText(FormatFixedPrefs(p.Ventilation, 1, 4, 1));
    EditRis.SetText(FormatFixedPrefs(p.Reserve, 1, 6, 1));
    EditVelDis.SetText(FormatFixedPrefs(p.MValuePercent, 1, 4, 1));
    EditVelRis.SetText(FormatFixedPrefs(p.MGradientPercent, 1, 4, 1));
    EditTemAria.SetText(FormatFixedPrefs(p.AirTemp, 1, 5, 2));
    ComboBoxMisc.SetText(p.MixtureName);
    EditLatLong.SetText(p.LatLong);
}

void TPreferencesForm::SetSteppers() {
    DiveParametersData& p = P();
    const SensorChannelTable& t = profile::DiveState().SensorChannels;
    // The steppers hold whole numbers, so a field reading 12.50 starts its stepper at 12. The
    // texts are read here, which means that WriteFields must have run before.
    auto field = [](const vcl::TControl& c) { return Trunc(ReadParameterNumber(c.Text())); };
    SetStepper(UpDownDur, Trunc(p.DurationMin), Trunc(p.DurationMax), field(EditDur1), 1);
    SetStepper(UpDownDt, Trunc(p.IntervalMin), Trunc(p.IntervalMax), field(EditDt2), 1);
    SetStepper(UpDownTemAria, Trunc(p.AirTempMin), Trunc(p.AirTempMax), field(EditTemAria), 1);
    SetStepper(UpDownTem, Trunc(p.WaterTempMin), Trunc(t.SensorValueMax[2]), field(EditTem), 1);
    SetStepper(UpDown0, 1, 400, Trunc(t.SensorValueMax[0]), 1);
    // This sensor is stepped in tenths: position 105 stands for 10.5, and UpDown1Click multiplies
    // by 0.1 to get the value back.
    SetStepper(UpDown1, Trunc(SeaLevelPressure * 10), 192, Trunc(t.SensorValueMax[1] * 10), 1);
    SetStepper(UpDown2, Trunc(p.WaterTempMin + 1), 99, Trunc(t.SensorValueMax[2]), 1);
    SetStepper(UpDown3, Trunc(p.VentilationMin + 1), 120, Trunc(t.SensorValueMax[3]), 1);
    // The stepper counts hundredths and reaches one step past both limits, because the cut to a
    // whole number would leave the exact limits out of reach. A minimum of 0.567 gives 56 - 1 =
    // 55, and UpDownPrAtmClick brings 0.55 back to 0.567. The step is negative, so stepping up
    // lowers the pressure, as a rising altitude does.
    SetStepper(UpDownPrAtm, Trunc(p.AtmPressureMin * 100) - 1, Trunc(SeaLevelPressure * 100) + 1,
               Trunc(ReadParameterNumber(EditPrAtm.Text()) * 100), -1);
    // The sensor's range is kept in kg/cm2 while the tank pressure is in bar, hence the
    // conversion. A sensor range of 200 allows about 196 bar.
    SetStepper(UpDownPrBomb, Trunc(p.TankPressureMin), Trunc(t.SensorValueMax[0] * units::KgCm2ToBar),
               field(EditPrBomb), 5);
    SetStepper(UpDownVolRes, Trunc(p.VentilationMin), Trunc(t.SensorValueMax[3]), field(EditVolRes), 1);
    SetStepper(UpDownRis, Trunc(p.ReserveMin), Trunc(p.ReserveMax), field(EditRis), 10);
    SetStepper(UpDownVelDis, Trunc(p.MValuePercentMin), Trunc(p.MValuePercentMax), field(EditVelDis), 1);
    SetStepper(UpDownVelRis, Trunc(p.MValuePercentMin), Trunc(p.MValuePercentMax), field(EditVelRis), 1);
    ApplySensorMaxima(p, t);
    ImageMare.SetVisible(ReadParameterNumber(EditPrAtm.Text()) >= kSeaPictureMinPressure);
}

void TPreferencesForm::ShowSensorScales() {
    const auto captions = ComputeSensorScales(profile::DiveState().SensorChannels);
    vcl::TLabel* labels[] = {&LabelSens0, &LabelSens1, &LabelSens2, &LabelSens3};
    for (int i = 0; i < SensorCount; ++i)
        labels[i]->SetCaption(captions[static_cast<std::size_t>(i)]);
    // New figures may be wider than the old ones, so the rows are fitted after each change of the
    // captions.
    FitSensorRows();
}

void TPreferencesForm::FitSensorRows() {
    vcl::TLabel* labels[] = {&LabelSens0, &LabelSens1, &LabelSens2, &LabelSens3};
    // Serves only for measuring: each caption is measured in the font of its own label.
    vcl::TCanvas canvas;
    int widest = 0;
    for (vcl::TLabel* label : labels) {
        canvas.Font().Assign(label->Font());
        widest = std::max(widest, canvas.TextWidth(label->Caption()));
    }
    // The sensor rows' steppers stand right of the widest range, with a gap; the whole column of the page's
    // fields moves with them, and the window and its frames widen as much. Never narrowed again, so that the
    // window does not jump as the figures change.
    const int delta = LabelSens0.Left() + widest + 8 - UpDown0.Left();
    if (delta <= 0)
        return;
    vcl::TControl* moved[] = {&UpDown0, &UpDown1, &UpDown2, &UpDown3,  &BitBtn0,   &BitBtn1,
                              &BitBtn2, &BitBtn3, &EditDt2, &UpDownDt, &ImageTimer};
    for (vcl::TControl* c : moved)
        c->SetLeft(c->Left() + delta);
    vcl::TControl* widened[] = {&PageControl1,    &GroupBoxDurata,  &GroupBoxPrec,   &GroupBoxDt,      &GroupBoxSens,
                                &GroupBoxAmb,     &GroupBoxMisc,    &GroupBoxBomb,   &GroupBoxRis,     &GroupBoxVel,
                                &GroupBoxLatLong, &GroupBoxProfMax, &GroupBoxDurOpe, &GroupBoxPPO2Max, &GroupBoxPPN2Max,
                                &TrackBarProf,    &TrackBarDur,     &TrackBarO2,     &TrackBarN2};
    for (vcl::TControl* c : widened)
        c->SetWidth(c->Width() + delta);
    SetClientWidth(ClientWidth() + delta);
}

void TPreferencesForm::SetLimits() {
    DiveParametersData& p = P();
    const profile::DiveSiteLimits& site = Dialog().DiveSiteResult;
    const bool planned = profile::State().PlannedDiveMode;
    // The pressure left for the water, times ten, over the water's density: a sensor up to 11
    // kg/cm2 at a surface pressure of 1 and a density of 1 gives (11 - 1) * 10 / 1 = 100 m. On a
    // planned dive a shallower site takes its place.
    profile::DiveState().NewProfileMaxDepth =
        (profile::DiveState().SensorChannels.SensorValueMax[1] - p.AtmPressure) * 10.0f / p.WaterDensity;
    if (planned && site.Depth < profile::DiveState().NewProfileMaxDepth)
        profile::DiveState().NewProfileMaxDepth = site.Depth;
    SetBarRange(TrackBarProf, 0, Trunc(profile::DiveState().NewProfileMaxDepth));
    TrackBarProf.SetPosition(TrackBarProf.Max());
    // Called by hand as well, because a position that does not change raises no event and the
    // caption would keep its old text. The other three bars do the same.
    TrackBarProfChange(&TrackBarProf);

    profile::State().Dialog.DurationLimit = p.Duration;
    if (planned) {
        // The whole dive must leave a fifth more than the site's time for the ascent. With 40 min
        // at the site, a duration of 45 brings the message, since 48 are needed, and 50 does not.
        // The limit becomes the site's time in either case.
        if (site.Time * 1.2f > profile::State().Dialog.DurationLimit) {
            const std::string t = vcl::FloatToStr(site.Time);
            ShowInformation(Slots(
                "Nella pagina\"Durata\" la durata complessiva massima prevista per l'immersione deve adeguatamente "
                "superare i " +
                    t +
                    " min in modo da comprendere sia il tempo di risalita che l'eventuale decompressione "
                    "necessaria.\n\nNella pagina \"Autolimitazioni\" il cursore della durata della fase operativa "
                    "deve essere posizionato esattamente su " +
                    t + " min.",
                "In the page\"Length\" the maximum time of dive must be greater of " + t +
                    " min in order to include the ascent time and the decompression if necessary.\n\nIn the page "
                    "\"Autolimitations\" the cursor of the time of the operative phase must be set exactly on " +
                    t + " min.",
                "Dans la page\"Durée\" la durée totale max prévue pour la plongée doit dépasser suffisamment les " + t +
                    " min afin de comprendre le temps de remontée et l'éventuelle décompression nécessaire.\n\nDans "
                    "la page \"Autolimitations\" le curseur de la durée de la phase opérationnelle doit être placé "
                    "exactement sur " +
                    t + " min."));
        }
        profile::State().Dialog.DurationLimit = site.Time;
    }
    SetBarRange(TrackBarDur, 0, Trunc(profile::State().Dialog.DurationLimit));
    TrackBarDur.SetPosition(TrackBarDur.Max());
    TrackBarDurChange(&TrackBarDur);

    PpO2Limit() = PpO2Max;
    SetBarRange(TrackBarO2, 0, PartialPressureBarMaximum(PpO2Max));
    TrackBarO2.SetPosition(Trunc(TrackBarO2.Max() * 0.8734177215189872));
    TrackBarO2Change(&TrackBarO2);
    // Leaving the bar reconciles the depth and would tell the user about a reduced depth while the
    // dialog is still opening. ReconcileDepth clears the mark when it uses it, so it is set again
    // before the nitrogen bar.
    Dialog().LimitsMessageSuppressed = 1;
    TrackBarO2Exit(&TrackBarO2);

    PpN2Limit() = PpN2Max;
    SetBarRange(TrackBarN2, 0, PartialPressureBarMaximum(PpN2Max));
    TrackBarN2.SetPosition(Trunc(TrackBarN2.Max() * 0.7307971014492753));
    TrackBarN2Change(&TrackBarN2);
    Dialog().LimitsMessageSuppressed = 1;
    TrackBarN2Exit(&TrackBarN2);

    // Without a function from the frame the command counts as enabled. The saved limits are the
    // ones TabSheet4Show puts back during a tank change.
    const bool newEnabled = !gFrame.NewCommandEnabled || gFrame.NewCommandEnabled();
    if (newEnabled) {
        profile::State().Dialog.SavedDurationLimit = profile::State().Dialog.DurationLimit;
        profile::State().Dialog.SavedPpO2Limit = PpO2Limit();
        profile::State().Dialog.SavedPpN2Limit = PpN2Limit();
    }
}

void TPreferencesForm::ChooseStartMixture() {
    profile::DiveState().CurrentMixture = 0;
    const vcl::TStrings& items = ComboBoxMisc.Items();
    bool named = false;
    for (int i = 0; i < items.Count(); ++i) {
        // The place in the list serves as the row of the gas table, so the items must stay in the
        // order of the table. The search does not stop at a match: with two equal names the later
        // one is taken.
        if (items[i] == P().MixtureName) {
            profile::DiveState().CurrentMixture = static_cast<std::int16_t>(i);
            named = true;
        }
    }
    // No summary yet (a first start) or a name no longer listed: the box shows the mixture the dive computes
    // with (CurrentMixture, the first), and the summary names it.
    if (!named && items.Count() > 0) {
        ComboBoxMisc.SetItemIndex(0);
        P().MixtureName = ComboBoxMisc.Text();
    }
    // Called directly, since the mixture page need not be the one on display, and the composition,
    // the depth texts and the depth bar must fit the mixture just chosen.
    TabSheet4Show(&TabSheet4);
}

void TPreferencesForm::FormActivate(vcl::TObject*) {
    profile::State().Requests.PreferencesOpen = true;
    // The window can be activated more than once in a showing, for instance after a message box.
    // Loading again would overwrite what the user has typed since.
    if (loadedForShowing_)
        return;
    loadedForShowing_ = true;
    ComboBoxGrApp.SetText(NoPreviousDiveText());
    ShowPreviousDive(true,
                     {"Non è stata effettuata nessuna immersione precedente", "No previous dive",
                      "Aucune précédente plongée n'a été effectuée"},
                     kPreviousDive);
    // Loading comes before anything is displayed: WriteFields shows the loaded values, SetSteppers
    // reads those fields, and SetLimits sets the range of the depth bar, which ChooseStartMixture
    // then lowers if the mixture requires it.
    LoadSummary();
    DialogCancelled = 0;
    PageControl1.SetActivePage(TankChangeMode() ? &TabSheet4 : &TabSheet1);
    // A tank change serves a profile being traced: no segmented profile is offered then.
    SpeedButtonCamera.SetVisible(!TankChangeMode() && !Flags().SegmentedProfilePending);
    WriteFields();
    SetSteppers();
    GroupBoxSens.SetCaption(Slots("Campo di funzionamento e sensibilità dei sensori utilizzati",
                                  "Operating range and sensibility of the sensors used",
                                  "Champ de fonctionnement et sensibilité des capteurs utilisés"));
    vcl::TBitBtn* buttons[] = {&BitBtn0, &BitBtn1, &BitBtn2, &BitBtn3};
    // The table holds the highest output value and the hint gives the number of steps: 1023 is
    // told as 1024.
    for (int i = 0; i < SensorCount; ++i)
        buttons[i]->SetHint(SensorButtonHint(
            i, profile::DiveState().SensorChannels.SensorOutputMax[static_cast<std::size_t>(i)] + 1, true));
    ShowSensorScales();
    SetLimits();
    ChooseStartMixture();
}

// --- Field editors ------------------------------------------------------------------------------------------

void TPreferencesForm::EditDur1Exit(vcl::TObject*) {
    DiveParametersData& p = P();
    // The duration drives everything below it. The shortest interval is found from it, the
    // interval is put back to that minimum even if the user had chosen a longer one, and the
    // sample count follows from the two.
    p.Duration = ApplyField(EditDur1, p.DurationMin, p.DurationMax, 7, 2);
    p.IntervalMin = IntervalMinFor(p.Duration);
    p.Interval = p.IntervalMin;
    p.SampleCount = SampleCountFor(p.Duration, p.Interval);
    LabelDtNum.SetCaption(FormatFixedPrefs(p.IntervalMin, 1, 6, 2));
    EditDt2.SetText(FormatFixedPrefs(p.Interval, 1, 6, 2));
    UpDownDt.SetMin(Trunc(p.Interval));
    UpDownDt.SetPosition(Trunc(p.Interval));
    // The three calls act as if the user had used the bar: entering gives it the new range, the
    // position goes to the top, and leaving stores it. A new duration thus resets the limit of the
    // operative phase to the whole dive.
    TrackBarDurEnter(&TrackBarDur);
    TrackBarDur.SetPosition(TrackBarDur.Max());
    TrackBarDurExit(&TrackBarDur);
}

void TPreferencesForm::EditDt2Exit(vcl::TObject*) {
    DiveParametersData& p = P();
    p.Interval = ApplyField(EditDt2, p.IntervalMin, p.IntervalMax, 6, 2);
    // These are warnings only, and the interval stays as entered. 45 seconds brings the first
    // message, 75 brings both.
    if (p.Interval > 30)
        ShowInformation(
            Slots("Intervalli di rilevazione superiori ai 30 secondi comportano minor accuratezza dei "
                  "dati ottenuti.\n\nDiminuisci la durata della immersione o l' intervallo di "
                  "rilevazione.",
                  "Record intervals greater of 30 second are a no good qualty of data collection.\n\nDo "
                  "you want to change it?",
                  "Des intervalles de relevé supérieurs à 30 secondes donnent des données moins "
                  "précises.\n\nDiminuez la durée de la plongée ou l'intervalle de relevé."));
    if (p.Interval > 60)
        ShowInformation(
            Slots("Intervalli di rilevazione superiori ai 60 secondi comportano la disattivazione della "
                  "risalita automatica.",
                  "The automatic ascent is desabled with record intervals greater of 60 seconds.",
                  "Des intervalles de relevé supérieurs à 60 secondes désactivent la remontée "
                  "automatique."));
    p.SampleCount = SampleCountFor(p.Duration, p.Interval);
}

void TPreferencesForm::EditTemAriaExit(vcl::TObject*) {
    P().AirTemp = ApplyField(EditTemAria, P().AirTempMin, P().AirTempMax, 5, 2);
}

void TPreferencesForm::EditTemExit(vcl::TObject*) {
    P().WaterTemp = ApplyField(EditTem, P().WaterTempMin, P().WaterTempMax, 5, 2);
}

void TPreferencesForm::EditPsAcquaExit(vcl::TObject*) {
    P().WaterDensity = ApplyField(EditPsAcqua, P().WaterDensityMin, P().WaterDensityMax, 10, 8);
}

void TPreferencesForm::EditPrAtmExit(vcl::TObject*) {
    DiveParametersData& p = P();
    p.AtmPressure = ApplyField(EditPrAtm, p.AtmPressureMin, SeaLevelPressure, 10, 8);
    p.Altitude = AltitudeFor(p.AtmPressure, p.AirDensity);
    LabelAltSlm.SetCaption(FormatFixedPrefs(p.Altitude, 1, 4, 0));
    // Between 1.032 and sea-level pressure the density the user typed is left alone. Below 1.032,
    // and at exactly sea-level pressure, it is worked out again from the pressure and the present
    // density, and its field is rewritten.
    if (p.AtmPressure < 1.032f || p.AtmPressure == SeaLevelPressure) {
        p.WaterDensity = WaterDensityFor(p.AtmPressure, p.WaterDensity);
        EditPsAcqua.SetText(FormatFixedPrefs(p.WaterDensity, 1, 10, 8));
    }
}

void TPreferencesForm::ComboBoxBombExit(vcl::TObject*) {
    P().TankVolume = ApplyField(ComboBoxBomb, P().TankVolumeMin, P().TankVolumeMax, 4, 1);
}

void TPreferencesForm::EditPrBombExit(vcl::TObject*) {
    P().TankPressure = ApplyField(EditPrBomb, P().TankPressureMin, P().TankPressureMax, 5, 1);
}

void TPreferencesForm::EditVolResExit(vcl::TObject*) {
    P().Ventilation = ApplyField(EditVolRes, P().VentilationMin, P().VentilationMax, 4, 1);
}

void TPreferencesForm::EditRisExit(vcl::TObject*) {
    P().Reserve = ApplyField(EditRis, P().ReserveMin, P().ReserveMax, 6, 1);
}

void TPreferencesForm::EditSosSupExit(vcl::TObject*) {
    P().SurfaceInterval = ApplyField(EditSosSup, P().SurfaceIntervalMin, P().SurfaceIntervalMax, 6, 1);
}

void TPreferencesForm::EditVelDisExit(vcl::TObject*) {
    P().MValuePercent = ApplyField(EditVelDis, P().MValuePercentMin, P().MValuePercentMax, 4, 1);
}

void TPreferencesForm::EditVelRisExit(vcl::TObject*) {
    // Takes its limits from MValuePercent, as its stepper and its check in CheckFields do, so a
    // change of that range affects both percentages.
    P().MGradientPercent = ApplyField(EditVelRis, P().MValuePercentMin, P().MValuePercentMax, 4, 1);
}

void TPreferencesForm::EditLatLongExit(vcl::TObject*) {
    P().LatLong = EditLatLong.Text();
    EditLatLong.SetText(P().LatLong);
}

void TPreferencesForm::ComboBoxMiscChange(vcl::TObject*) {
    DiveParametersData& p = P();
    // A cleared box or a text outside the list is taken as the first mixture.
    if (ComboBoxMisc.Text().empty() || ComboBoxMisc.ItemIndex() < 0)
        ComboBoxMisc.SetItemIndex(0);
    const int x = ComboBoxMisc.ItemIndex();
    if (x < 0 || x >= MixtureCount)
        return;
    profile::DiveState().CurrentMixture = static_cast<std::int16_t>(x);
    // These two have no fixed composition, so the mixture window opens for the row named in
    // SelectedMixtureNumber. It returns once closed, with the row edited or, after a refusal,
    // restored; the fractions are therefore read after it.
    if ((x == MixtureTrimix || x == MixtureHeliox) && MixtureForm != nullptr) {
        profile::State().Main.SelectedMixtureNumber = x;
        MixtureForm->ShowModal();
    }
    const auto& fractions = GasMixtureTable.MixtureFraction[static_cast<std::size_t>(x)];
    p.InertFraction = fractions[GasNitrogen];
    p.MixDensity = GasMixtureTable.MixtureDensity[static_cast<std::size_t>(x)];
    p.MixtureName = ComboBoxMisc.Text();
    LabelComp.SetCaption(GasMixtureTable.MixtureCompositionTexts[static_cast<std::size_t>(x)]);
    LabelPpGas.SetCaption(FormatFixedPrefs(p.InertFraction * 100, 1, 5, 2));
    LabelPsMisc2.SetCaption(FormatFixedPrefs(p.MixDensity, 1, 10, 8));
    ShowMaximumOperatingDepth(fractions[GasOxygen], p.AtmPressure, p.WaterDensity);
    LabelMOD.SetCaption(profile::State().OperatingDepthTexts.ParametersLabel);
    profile::DiveState().MixtureDepthLimit = MixtureDepthLimitFor(x, p.AtmPressure, p.WaterDensity);
    // A tank change must not touch the depth limit of the profile being traced, so the depth bar
    // is left as it is.
    if (TankChangeMode())
        return;
    // The depth goes back to the top of its bar first, so a mixture that allows more than the one
    // before gives the depth back. It is then lowered if the new mixture allows less: with a bar
    // up to 60 and a limit of 56.7 it stands at 56.
    TrackBarProf.SetPosition(TrackBarProf.Max());
    profile::DiveState().NewProfileMaxDepth = static_cast<float>(TrackBarProf.Position());
    if (TrackBarProf.Max() > profile::DiveState().MixtureDepthLimit) {
        TrackBarProf.SetPosition(Trunc(profile::DiveState().MixtureDepthLimit));
        TrackBarProfExit(&TrackBarProf);
    }
}

void TPreferencesForm::ComboBoxGrAppChange(vcl::TObject*) {
    // A text that is not a group is replaced by "no previous dive" before the code is stored, so
    // that -1 is not kept as a group.
    if (PreviousGroupCode(ComboBoxGrApp.Text()) < 0)
        ComboBoxGrApp.SetText(NoPreviousDiveText());
    P().PreviousGroup = static_cast<std::int16_t>(PreviousGroupCode(ComboBoxGrApp.Text()));
    ShowPreviousDive(P().PreviousGroup == '0',
                     {"Non è stata effettuata nessuna immersione precedente", "No previous dive recorded",
                      "Auncune précédente plongée n'a été effectuée"},
                     {"E' stata effettuata un'immersione precedente", "There's a  previous dive",
                      "Une précédente plongée a été effectuée"});
}

// --- OK, Cancel, help -----------------------------------------------------------------------------------------

bool TPreferencesForm::CheckFields() {
    const DiveParametersData& p = P();
    // One row per field to check. The label names the field in the messages, tolerantMin decides
    // whether the dialog refuses, and min decides which fields are then listed. The interval has
    // two different minima because its text has two decimals: a minimum of 2.344 is shown as 2.34,
    // which is below it and must still pass.
    struct Field {
        vcl::TControl* field;
        vcl::TLabel* label;
        float max, min, tolerantMin;
    };
    const Field fields[] = {
        {&EditDur1, &LabelDur1, p.DurationMax, p.DurationMin, p.DurationMin},
        {&EditSosSup, &LabelSosSup, p.SurfaceIntervalMax, p.SurfaceIntervalMin, p.SurfaceIntervalMin},
        {&EditDt2, &LabelDt2, p.IntervalMax, p.IntervalMin, p.IntervalMin - 0.01f},
        {&EditTem, &LabelTemp, p.WaterTempMax, p.WaterTempMin, p.WaterTempMin},
        {&EditPsAcqua, &LabelPsAcqua, p.WaterDensityMax, p.WaterDensityMin, p.WaterDensityMin},
        {&EditPrAtm, &LabelPsAtmos, SeaLevelPressure, p.AtmPressureMin - 0.0000001f, p.AtmPressureMin - 0.0000001f},
        {&ComboBoxBomb, &LabelVolBomb, p.TankVolumeMax, p.TankVolumeMin, p.TankVolumeMin},
        {&EditPrBomb, &LabelPrBomb, p.TankPressureMax, p.TankPressureMin, p.TankPressureMin},
        {&EditVolRes, &LabelVolVent, p.VentilationMax, p.VentilationMin, p.VentilationMin},
        {&EditRis, &LabelRis, p.ReserveMax, p.ReserveMin, p.ReserveMin},
        {&EditVelDis, &LabelVelDis, p.MValuePercentMax, p.MValuePercentMin, p.MValuePercentMin},
        {&EditVelRis, &LabelVelRis, p.MValuePercentMax, p.MValuePercentMin, p.MValuePercentMin},
    };
    // The texts are judged, not the parameters, so a number typed into a field that has not been
    // left yet is checked too.
    auto value = [](const Field& f) { return ReadParameterNumber(f.field->Text()); };
    auto tell = [](const Field& f, const std::string& tail) {
        ShowInformation(f.label->Caption() + " " + f.field->Text() + tail);
    };
    // Values that are too high are reported first and end the check; the low ones are looked at
    // only when none is too high. One general message comes first, then one for each field
    // concerned.
    bool high = false;
    for (const Field& f : fields)
        high = high || value(f) > f.max;
    if (high) {
        ShowInformation(Slots("Hai fornito un valore superiore al massimo consentito, correggilo ...",
                              "This value is to high, please correct it ...",
                              "Vous avez fourni une valeur supérieure au maximum autorisé, corrigez-la ..."));
        for (const Field& f : fields) {
            if (value(f) > f.max)
                tell(f, "");
        }
        return false;
    }
    bool low = false;
    // Written as a negated comparison, so that a value that is not a number counts as too low
    // instead of passing.
    for (const Field& f : fields)
        low = low || !(value(f) >= f.tolerantMin);
    if (low) {
        ShowInformation(Slots("Hai fornito un valore inferiore al minimo consentito, correggilo ...",
                              "This value is to low, please correct it ...",
                              "Vous avez fourni une valeur inférieure au maximum autorisé, corrigez-la ..."));
        for (const Field& f : fields) {
            if (value(f) >= f.min)
                continue;
            // The interval is named with its minimum, cut to two decimals.
            const bool interval = f.field == &EditDt2;
            // A minimum of 2.347 is told as 2.34: cut and not rounded, so the figure named is
            // never above the real minimum.
            tell(f, interval ? "<" + vcl::FloatToStr(std::trunc(p.IntervalMin * 100.0) / 100) : "");
        }
        return false;
    }
    if (PreviousGroupCode(ComboBoxGrApp.Text()) < 0) {
        ShowInformation(
            Slots("Hai fornito un valore non compreso fra quelli consentiti, correggilo oppure premi il "
                  "tasto tabulatore per impostare automaticamente il valore minimo consentito.",
                  "The value is noty accepted, please correct it or press tab key ...",
                  "Vous avez fourni une valeur non comprise parmi celles autorisées, corrigez-la ou "
                  "cliquez sur le bouton de la tabulation afin de règler automatiquement la valeur "
                  "autorisée."));
        return false;
    }
    return true;
}

std::vector<std::string> TPreferencesForm::SummaryLines() const {
    // The order of these rows is the layout of the summary file. LoadSummary relies on it, with
    // the group third, the mixture eighth and seventeen lines in all, so a row added or moved here
    // needs the same change there.
    const std::pair<const vcl::TControl*, const vcl::TControl*> rows[] = {
        {&LabelDur1, &EditDur1},       {&LabelDt2, &EditDt2},          {&LabelGrApp, &ComboBoxGrApp},
        {&LabelSosSup, &EditSosSup},   {&LabelTemp, &EditTem},         {&LabelPsAcqua, &EditPsAcqua},
        {&LabelPsAtmos, &EditPrAtm},   {&LabelMisc, &ComboBoxMisc},    {&LabelPerc, &LabelPpGas},
        {&LabelPsMisc, &LabelPsMisc2}, {&LabelVolBomb, &ComboBoxBomb}, {&LabelPrBomb, &EditPrBomb},
        {&LabelVolVent, &EditVolRes},  {&LabelRis, &EditRis},          {&LabelVelDis, &EditVelDis},
        {&LabelVelRis, &EditVelRis},   {&LabelLatLong, &EditLatLong},
    };
    std::vector<std::string> lines;
    for (const auto& [label, field] : rows)
        lines.push_back(label->Caption() + "=" + field->Text());
    return lines;
}

namespace {

void SaveSummary(const vcl::TStringList& lines) {
    const std::string file = TPreferencesForm::SummaryFile();
    if (!file.empty())
        vcl::SaveRtfFile(file, lines);
}

}  // namespace

void TPreferencesForm::CloseWithSummary() {
    const std::vector<std::string> lines = SummaryLines();
    vcl::TStringList list;
    for (const std::string& line : lines)
        list.Add(line);
    const std::string caption = Slots("Riepilogo dei dati forniti prima dell'inizio dell'immersione simulata",
                                      "Recapitulation of the data before to start the simulated dive",
                                      "Récapitulatif des données fournies avant le début de la plongée simulée");
    // With confirmation the summary is shown, and it is saved only after the user agrees;
    // otherwise nothing is written and the dialog stays open for corrections. Without confirmation
    // it is saved and closed at once, which ResetPreviousDive uses.
    if (Flags().ConfirmInitialData) {
        if (gFrame.ShowSummary)
            gFrame.ShowSummary(caption, lines, HelpContext());
        if (AskQuestion(Slots("I dati iniziali forniti per l'immersione sono esatti?\n\nSe non lo sono puoi ancora "
                              "annullare e modificare i dati impostati.",
                              "Are the start data correct?\n\nYou can delete or modify them.",
                              "Les données initiales fournies pour la plongée sont-elles exactes?\n\nSi ce n'est "
                              "pas le cas vous pouvez encore annuler ou modifier les données."))) {
            SaveSummary(list);
            Close();
        }
    } else {
        SaveSummary(list);
        Close();
    }
}

void TPreferencesForm::Button1Click(vcl::TObject*) {
    if (!CheckFields())
        return;
    CloseWithSummary();
    if (TankChangeMode())
        shared::State().Language.MessageBoxShowing = true;
}

void TPreferencesForm::Button2Click(vcl::TObject*) {
    // The mark stays for the caller and is cleared when the next showing loads. A segmented
    // profile chosen in this showing is taken back as well, and its button returns.
    DialogCancelled = 1;
    if (Flags().SegmentedProfilePending) {
        Flags().SegmentedProfilePending = false;
        SpeedButtonCamera.Show();
    }
}

void TPreferencesForm::Button3Click(vcl::TObject*) {
    // The constructor sets 201, so the first press opens that general topic. Each press ends by
    // setting 0, and later ones open the topic of the page on display: the third page has index 2
    // and gives 303.
    if (HelpContext() != 201)
        SetHelpContext(301 + PageControl1.ActivePageIndex());
    OpenHelpTopic(HelpContext());
    SetHelpContext(0);
}

void TPreferencesForm::ClearInitialTensionMatrix() {
    for (auto& row : profile::State().Main.InitialTensionMatrix)
        for (float& entry : row)
            entry = 0;
}

void TPreferencesForm::ResetPreviousDive() {
    // Goes the way of the OK button, with its checks and its saving, but without the question on
    // the initial data. The flag that asks it is switched off for the one call and put back even
    // when the checks refuse the fields.
    ComboBoxGrApp.SetText(NoPreviousDiveText());
    ShowPreviousDive(true,
                     {"Non è stata effettuata nessuna immersione precedente", "No previous dive done",
                      "Aucune plongée précédente n'a été effectuée"},
                     kPreviousDive);
    Flags().ConfirmInitialData = false;
    Button1Click(&Button1);
    Flags().ConfirmInitialData = true;
    Flags().PreviousDiveSet = false;
}

// --- Pages, closing, segmented profile ------------------------------------------------------------------------

void TPreferencesForm::PageControl1Change(vcl::TObject*) {
    // During a tank change only the mixture page may be used, so any other page chosen is switched
    // back.
    if (TankChangeMode())
        PageControl1.SetActivePage(&TabSheet4);
}

void TPreferencesForm::FormClose(vcl::TObject*, vcl::TCloseAction&) {
    // Entries 0 and 4 of the texts the dialog leaves: the stroke designer and the SmartTrak writer read them.
    profile::DiveState().PlannedDurationText = EditDur1.Text();
    profile::DiveState().WaterTemperatureText = EditTem.Text();
    // The air temperature is the current dive's: a planned dive's forms and its stored-profiles line take it.
    Planning().CurrentDiveValues.AirTemperatureText = FormatFixedPrefs(P().AirTemp, 1, 5, 2);
    profile::State().Requests.PreferencesOpen = false;
}

void TPreferencesForm::SpeedButtonCameraClick(vcl::TObject*) {
    profile::ParametersDialogMembers& d = Dialog();
    if (!AskQuestion(Slots("Vuoi semplificare il profilo d'immersione considerandolo costituito da soli tratti "
                           "d'immersione rettilinei e cioè effettuati o a profondità costante o a velocità di "
                           "variazione di quota costante?",
                           "Do you want to simplify the dive profile considering that is constituted alone strokes "
                           "to the depth constant and alone strokes to depth of variation of speed constant?",
                           "Voulez-vous simplifier le profil de plongée le considérant constitué exclusivement de "
                           "segments rectilignes effectués à profondeur constante ou à vitesse de variation de la "
                           "profondeur constante?")))
        return;
    // From here the choice is pending. The button stays hidden until Cancel or a later showing
    // brings it back.
    Flags().SegmentedProfilePending = true;
    SpeedButtonCamera.Hide();
    if (AskQuestion(Slots("Vuoi concatenare al profilo d'immersione a tratti rettilinei un secondo profilo, relativo "
                          "ad un'immersione successiva, precedentemente memorizzato in un file di testo in formato "
                          "SmartTrak?",
                          "Do you want add to this profile the other one created and saved into the txt file "
                          "SmartTrak?",
                          "Vous voulez ajouter ce profil de plongée au profil relatif à une plongée successive "
                          "précédemment créé et enregistré dans le fichier txt SmartTrak?"))) {
        // Set as if a file had been chosen, and taken back below when the choice comes back empty.
        d.ConcatenationActive = 1;
        d.ConcatenationStart = 1;
        d.ConcatenatedProfileCount = 0;
        // Without the frame's file window the case is reported and then treated like a cancelled
        // choice, with an empty file name.
        if (gFrame.SelectSmartTrakTextFile) {
            d.SecondProfileFile = gFrame.SelectSmartTrakTextFile();
        } else {
            Report(MakeFinding(FindingKind::FailedOperation,
                               Text3{"Nessuna finestra di scelta dei file è installata: nessun file SmartTrak è "
                                     "stato scelto.",
                                     "No file selection window is installed: no SmartTrak file was chosen.",
                                     "Aucune fenêtre de choix de fichiers n'est installée: aucun fichier SmartTrak "
                                     "n'a été choisi."}));
            d.SecondProfileFile.clear();
        }
        if (d.SecondProfileFile.empty()) {
            d.ConcatenationActive = 0;
            d.ConcatenationStart = 0;
        }
    } else {
        d.ConcatenationActive = 0;
        d.ConcatenationStart = 0;
        // Depends on whether the question was already declined earlier. The first refusal clears
        // the file name and, at the end of this branch, sets the mark; a further one announces the
        // end of the program and asks for it through ProgramCloseRequested.
        if (d.SecondProfileOffered) {
            ShowInformation(Slots("Il programma verrà ora chiuso automaticamente.\n\nOccorrerà poi riavviarlo.",
                                  "The program will be closed.\n\nIt will be necessary restart it.",
                                  "Le programme se fermera automatiquement.\n\nIl faudra ensuite le redémarrer."));
            d.ProgramCloseRequested = 1;
        } else {
            d.SecondProfileFile.clear();
        }
        if (AskQuestion(Slots("Vuoi creare ora il secondo profilo, relativo ad un'immersione successiva, "
                              "memorizzandolo in un file di testo in formato SmartTrak?",
                              "Do you want create now the other one profile and saved into the txt file SmartTrak?",
                              "Vous voulez créér le profil de plongée relatif à une plongée successive et "
                              "l'enregistrér dans le fichier txt SmartTrak?")))
            d.CreateSecondProfile = 1;
        d.SecondProfileOffered = 1;
    }
    // Only the name of the file is shown, without its folder.
    if (!d.SecondProfileFile.empty()) {
        const std::string quoted = "\"" + vcl::ExtractFileName(d.SecondProfileFile) + "\"";
        ShowInformation(Slots("Il profilo dell'immersione successiva contenuto nel file " + quoted +
                                  " potrà essere concatenato al profilo della prima immersione che verrà creato ora.",
                              "The profile of the next dive contained into the file " + quoted +
                                  " could be add to the first one profile that will be create now.",
                              "Le profil de la plongée successive contenu dans le fichier " + quoted +
                                  " pourra être ajouté au profil de la première plongée qui sera créé maintenant."));
    }
}

// --- Steppers, sensors and pressure units -----------------------------------------------------------------

void TPreferencesForm::UpDownDurClick(vcl::TObject*, vcl::TUDBtnType) {
    // The pattern of the steppers that stand beside a field: the position goes into the parameter
    // and the text, then the field's exit handler runs as if the user had typed it. Clamping and
    // dependent values are thus handled in one place.
    P().Duration = static_cast<float>(UpDownDur.Position());
    EditDur1.SetText(FormatFixedPrefs(P().Duration, 1, 7, 2));
    EditDur1Exit(&EditDur1);
}

void TPreferencesForm::UpDownDtClick(vcl::TObject*, vcl::TUDBtnType) {
    P().Interval = static_cast<float>(UpDownDt.Position());
    EditDt2.SetText(FormatFixedPrefs(P().Interval, 1, 6, 2));
    // The stepper's minimum is a whole number below the real one. With a minimum of 2.34 the
    // position 2 is raised to 2.34 here, and the warnings on long intervals appear as for a typed
    // value.
    EditDt2Exit(&EditDt2);
}

void TPreferencesForm::UpDownTemAriaClick(vcl::TObject*, vcl::TUDBtnType) {
    P().AirTemp = static_cast<float>(UpDownTemAria.Position());
    EditTemAria.SetText(FormatFixedPrefs(P().AirTemp, 1, 5, 2));
    EditTemAriaExit(&EditTemAria);
}

void TPreferencesForm::UpDownTemClick(vcl::TObject*, vcl::TUDBtnType) {
    P().WaterTemp = static_cast<float>(UpDownTem.Position());
    EditTem.SetText(FormatFixedPrefs(P().WaterTemp, 1, 5, 2));
    EditTemExit(&EditTem);
}

void TPreferencesForm::UpDownPrBombClick(vcl::TObject*, vcl::TUDBtnType) {
    P().TankPressure = static_cast<float>(UpDownPrBomb.Position());
    EditPrBomb.SetText(FormatFixedPrefs(P().TankPressure, 1, 5, 1));
    EditPrBombExit(&EditPrBomb);
}

void TPreferencesForm::UpDownVolResClick(vcl::TObject*, vcl::TUDBtnType) {
    P().Ventilation = static_cast<float>(UpDownVolRes.Position());
    EditVolRes.SetText(FormatFixedPrefs(P().Ventilation, 1, 4, 1));
    EditVolResExit(&EditVolRes);
}

void TPreferencesForm::UpDownRisClick(vcl::TObject*, vcl::TUDBtnType) {
    P().Reserve = static_cast<float>(UpDownRis.Position());
    EditRis.SetText(FormatFixedPrefs(P().Reserve, 1, 6, 1));
    EditRisExit(&EditRis);
}

void TPreferencesForm::UpDownVelDisClick(vcl::TObject*, vcl::TUDBtnType) {
    P().MValuePercent = static_cast<float>(UpDownVelDis.Position());
    EditVelDis.SetText(FormatFixedPrefs(P().MValuePercent, 1, 4, 1));
    EditVelDisExit(&EditVelDis);
}

void TPreferencesForm::UpDownVelRisClick(vcl::TObject*, vcl::TUDBtnType) {
    P().MGradientPercent = static_cast<float>(UpDownVelRis.Position());
    EditVelRis.SetText(FormatFixedPrefs(P().MGradientPercent, 1, 4, 1));
    EditVelRisExit(&EditVelRis);
}

void TPreferencesForm::UpDownPrAtmClick(vcl::TObject*, vcl::TUDBtnType) {
    DiveParametersData& p = P();
    // Hundredths back to kg/cm2. The stepper goes one step beyond the limits on both sides, so the
    // value is clamped before the three pressure fields are written from it.
    p.AtmPressure = UpDownPrAtm.Position() * 0.01f;
    if (p.AtmPressure < p.AtmPressureMin)
        p.AtmPressure = p.AtmPressureMin;
    if (p.AtmPressure > SeaLevelPressure)
        p.AtmPressure = SeaLevelPressure;
    EditPrAtm.SetText(FormatFixedPrefs(p.AtmPressure, 1, 10, 8));
    EditPrMBar.SetText(FormatFixedPrefs(p.AtmPressure, kMbarPerKgCm2, 4, 0));
    EditPrMmHg.SetText(FormatFixedPrefs(p.AtmPressure, kMmHgPerKgCm2, 5, 1));
    // Stores the pressure again from the text, and brings the altitude and, where it applies, the
    // water density into line.
    EditPrAtmExit(&EditPrAtm);
    ImageMare.SetVisible(p.AtmPressure >= kSeaPictureMinPressure);
}

void TPreferencesForm::UpDown0Click(vcl::TObject*, vcl::TUDBtnType) {
    DiveParametersData& p = P();
    profile::DiveState().SensorChannels.SensorValueMax[0] = static_cast<float>(UpDown0.Position());
    // The range of the sensor is the ceiling of the quantity it measures. When it changes, the
    // maximum of the parameter and the stepper of its field change with it, and a value now too
    // high is pulled down and shown again. The temperature and ventilation sensors work the same
    // way.
    p.TankPressureMax = static_cast<float>(UpDown0.Position() * units::KgCm2ToBar);
    UpDownPrBomb.SetMax(Trunc(p.TankPressureMax));
    if (p.TankPressure > p.TankPressureMax) {
        p.TankPressure = p.TankPressureMax;
        EditPrBomb.SetText(FormatFixedPrefs(p.TankPressure, 1, 5, 1));
    }
    ShowSensorScales();
}

void TPreferencesForm::UpDown1Click(vcl::TObject*, vcl::TUDBtnType) {
    profile::DiveState().SensorChannels.SensorValueMax[1] = UpDown1.Position() * 0.1f;
    ShowSensorScales();
    // The depth that can be recorded depends on this sensor, so the depth bar gets its new range,
    // goes to the top and stores that depth as the limit.
    TrackBarProfEnter(&TrackBarProf);
    TrackBarProf.SetPosition(TrackBarProf.Max());
    TrackBarProfExit(&TrackBarProf);
}

void TPreferencesForm::UpDown2Click(vcl::TObject*, vcl::TUDBtnType) {
    DiveParametersData& p = P();
    profile::DiveState().SensorChannels.SensorValueMax[2] = static_cast<float>(UpDown2.Position());
    UpDownTem.SetMax(UpDown2.Position());
    ShowSensorScales();
    p.WaterTempMax = profile::DiveState().SensorChannels.SensorValueMax[2];
    if (p.WaterTemp > p.WaterTempMax) {
        p.WaterTemp = p.WaterTempMax;
        EditTem.SetText(FormatFixedPrefs(p.WaterTemp, 1, 5, 2));
    }
}

void TPreferencesForm::UpDown3Click(vcl::TObject*, vcl::TUDBtnType) {
    DiveParametersData& p = P();
    profile::DiveState().SensorChannels.SensorValueMax[3] = static_cast<float>(UpDown3.Position());
    UpDownVolRes.SetMax(UpDown3.Position());
    ShowSensorScales();
    p.VentilationMax = profile::DiveState().SensorChannels.SensorValueMax[3];
    if (p.Ventilation > p.VentilationMax) {
        p.Ventilation = p.VentilationMax;
        EditVolRes.SetText(FormatFixedPrefs(p.Ventilation, 1, 4, 1));
    }
}

void TPreferencesForm::SensorButtonClick(int channel) {
    // A reference into the shared channel table: the assignment below changes the channel itself,
    // and the scales are worked out again from it.
    float& outputMax = profile::DiveState().SensorChannels.SensorOutputMax[static_cast<std::size_t>(channel)];
    outputMax = NextSensorResolution(outputMax);
    ShowSensorScales();
    vcl::TBitBtn* buttons[] = {&BitBtn0, &BitBtn1, &BitBtn2, &BitBtn3};
    buttons[channel]->SetHint(SensorButtonHint(channel, outputMax + 1, false));
}

void TPreferencesForm::EditPrMBarExit(vcl::TObject*) {
    const DiveParametersData& p = P();
    // The limits are converted to mbar, so the entry is clamped in the unit the user typed it in.
    const float v =
        ClampParameter(ReadParameterNumber(EditPrMBar.Text()), static_cast<float>(p.AtmPressureMin * kMbarPerKgCm2),
                       static_cast<float>(SeaLevelPressure * kMbarPerKgCm2));
    EditPrMBar.SetText(FormatFixedPrefs(v, 1, 4, 0));
    // 1000 mbar gives 1.01971873 kg/cm2 and 750.1 mmHg. The value is stored through the hidden
    // kg/cm2 field, whose exit handler reads it from the text; the field must therefore be filled
    // before that call.
    const float kg = static_cast<float>(v * kKgCm2PerMbar);
    EditPrAtm.SetText(FormatFixedPrefs(kg, 1, 10, 8));
    EditPrMmHg.SetText(FormatFixedPrefs(kg, kMmHgPerKgCm2, 5, 1));
    EditPrAtmExit(&EditPrAtm);
}

void TPreferencesForm::EditPrMmHgExit(vcl::TObject*) {
    const DiveParametersData& p = P();
    const float v =
        ClampParameter(ReadParameterNumber(EditPrMmHg.Text()), static_cast<float>(p.AtmPressureMin * kMmHgPerKgCm2),
                       static_cast<float>(SeaLevelPressure * kMmHgPerKgCm2));
    EditPrMmHg.SetText(FormatFixedPrefs(v, 1, 5, 1));
    // The same way as for mbar: 750 mmHg gives about 1.01963 kg/cm2, shown as 1000 mbar.
    const float kg = static_cast<float>(v * kKgCm2PerMmHg);
    EditPrAtm.SetText(FormatFixedPrefs(kg, 1, 10, 8));
    EditPrMBar.SetText(FormatFixedPrefs(kg, kMbarPerKgCm2, 4, 0));
    EditPrAtmExit(&EditPrAtm);
}

// --- Limits page ----------------------------------------------------------------------------------------------

void TPreferencesForm::TrackBarProfEnter(vcl::TObject*) {
    // The range is worked out on entering, because the sensor, the pressure or the density may
    // have changed on another page since the bar was last used.
    SetBarRange(
        TrackBarProf, 0,
        DepthBarMaximum(profile::DiveState().SensorChannels.SensorValueMax[1], P().AtmPressure, P().WaterDensity));
}

void TPreferencesForm::TrackBarProfChange(vcl::TObject*) {
    // While a bar moves only its caption follows. The limit itself is stored when the bar is left;
    // this holds for all four bars of the page.
    GroupBoxProfMax.SetCaption(DepthBarCaption(TrackBarProf.Position()));
}

void TPreferencesForm::TrackBarProfExit(vcl::TObject*) {
    profile::DiveState().NewProfileMaxDepth = static_cast<float>(TrackBarProf.Position());
}

void TPreferencesForm::TrackBarDurEnter(vcl::TObject*) {
    SetBarRange(TrackBarDur, 0, Trunc(P().Duration));
}

void TPreferencesForm::TrackBarDurChange(vcl::TObject*) {
    GroupBoxDurOpe.SetCaption(DurationBarCaption(TrackBarDur.Position()));
}

void TPreferencesForm::TrackBarDurExit(vcl::TObject*) {
    // Kept twice: the second copy is what a later tank change gets back.
    profile::State().Dialog.DurationLimit = static_cast<float>(TrackBarDur.Position());
    profile::State().Dialog.SavedDurationLimit = profile::State().Dialog.DurationLimit;
}

void TPreferencesForm::TrackBarO2Enter(vcl::TObject*) {
    SetBarRange(TrackBarO2, 0, PartialPressureBarMaximum(PpO2Max));
}

void TPreferencesForm::TrackBarO2Change(vcl::TObject*) {
    GroupBoxPPO2Max.SetCaption(OxygenBarCaption(TrackBarO2.Position()));
}

void TPreferencesForm::TrackBarO2Exit(vcl::TObject*) {
    // Position 140 stands for 1.40. The limit has to be stored before the depth is reconciled,
    // because the depth allowed by the mixture follows from it.
    PpO2Limit() = TrackBarO2.Position() * 0.01f;
    profile::State().Dialog.SavedPpO2Limit = PpO2Limit();
    ReconcileDepth(false);
}

void TPreferencesForm::TrackBarN2Enter(vcl::TObject*) {
    SetBarRange(TrackBarN2, 0, PartialPressureBarMaximum(PpN2Max));
}

void TPreferencesForm::TrackBarN2Change(vcl::TObject*) {
    GroupBoxPPN2Max.SetCaption(NitrogenBarCaption(TrackBarN2.Position()));
}

void TPreferencesForm::TrackBarN2Exit(vcl::TObject*) {
    PpN2Limit() = TrackBarN2.Position() * 0.01f;
    profile::State().Dialog.SavedPpN2Limit = PpN2Limit();
    ReconcileDepth(true);
}

// Brings the depth limit into line with the partial pressure just set. The parameter only chooses
// the wording of the message, according to the bar that caused it.
void TPreferencesForm::ReconcileDepth(bool afterNitrogenBar) {
    const DiveParametersData& p = P();
    const auto& fractions =
        GasMixtureTable.MixtureFraction[static_cast<std::size_t>(profile::DiveState().CurrentMixture)];
    ShowMaximumOperatingDepth(fractions[GasOxygen], p.AtmPressure, p.WaterDensity);
    LabelMOD.SetCaption(profile::State().OperatingDepthTexts.ParametersLabel);
    profile::DiveState().MixtureDepthLimit =
        MixtureDepthLimitFor(profile::DiveState().CurrentMixture, p.AtmPressure, p.WaterDensity);
    // Starts again from the top, so a limit that was relaxed gives depth back. With a bar up to 80
    // and a mixture limit of 66.4 the depth becomes 66; with a limit of 90 it stays at 80 and no
    // message appears.
    TrackBarProf.SetPosition(TrackBarProf.Max());
    profile::DiveState().NewProfileMaxDepth = static_cast<float>(TrackBarProf.Position());
    if (!(TrackBarProf.Max() > profile::DiveState().MixtureDepthLimit))
        return;
    TrackBarProf.SetPosition(Trunc(profile::DiveState().MixtureDepthLimit));
    TrackBarProfExit(&TrackBarProf);
    // One message is left out, and the mark is used up by it. It is reached only when the depth
    // has really been lowered.
    if (Dialog().LimitsMessageSuppressed) {
        Dialog().LimitsMessageSuppressed = 0;
        return;
    }
    ShowInformation(DepthLimitMessage(TrackBarProf.Position(), afterNitrogenBar));
}

void TPreferencesForm::TabSheet4Show(vcl::TObject*) {
    const DiveParametersData& p = P();
    const auto x = static_cast<std::size_t>(profile::DiveState().CurrentMixture);
    LabelComp.SetCaption(GasMixtureTable.MixtureCompositionTexts[x]);
    ShowMaximumOperatingDepth(GasMixtureTable.MixtureFraction[x][GasOxygen], p.AtmPressure, p.WaterDensity);
    LabelMOD.SetCaption(profile::State().OperatingDepthTexts.ParametersLabel);
    profile::DiveState().MixtureDepthLimit =
        MixtureDepthLimitFor(profile::DiveState().CurrentMixture, p.AtmPressure, p.WaterDensity);
    if (TankChangeMode()) {
        // During a tank change the limits of the profile being traced are put back, and its depth
        // limit is not touched.
        PpO2Limit() = profile::State().Dialog.SavedPpO2Limit;
        PpN2Limit() = profile::State().Dialog.SavedPpN2Limit;
        profile::State().Dialog.DurationLimit = profile::State().Dialog.SavedDurationLimit;
        return;
    }
    // The depth before the mixture is considered, kept for the comparison below: on a planned dive
    // it tells how much of the planned depth the mixture takes away.
    const float previous = profile::DiveState().NewProfileMaxDepth;
    TrackBarProf.SetPosition(TrackBarProf.Max());
    profile::DiveState().NewProfileMaxDepth = static_cast<float>(TrackBarProf.Position());
    if (TrackBarProf.Max() > profile::DiveState().MixtureDepthLimit) {
        TrackBarProf.SetPosition(Trunc(profile::DiveState().MixtureDepthLimit));
        TrackBarProfExit(&TrackBarProf);
        // Differences up to 0.1 m are not reported: from 40 to 39.95 nothing is said, from 40 to
        // 36.5 the message appears.
        if (profile::State().PlannedDiveMode && previous - profile::DiveState().MixtureDepthLimit > 0.1f)
            ShowInformation(ReducedPlannedDepthMessage(previous, profile::DiveState().MixtureDepthLimit));
    }
}

void FillMixtureList() {
    // The names are described first, because the box is filled from them. A dialog that has not
    // been built yet is not built for this.
    DescribeMixtureList();
    if (TPreferencesForm* form = PreferencesForm.IfBuilt())
        FillMixtureBox(*form);
}

void FillMixtureBox(TPreferencesForm& form) {
    const GasMixtureTableRecord& t = GasMixtureTable;
    vcl::TStrings& items = form.ComboBoxMisc.Items();
    items.BeginUpdate();
    items.Clear();
    // The items are added in table order, one per row from 0, which lets the list position be used
    // as the mixture's row elsewhere.
    for (int a = 0; a < t.ListedMixtureCount; ++a)
        items.Add(t.MixtureNames[static_cast<std::size_t>(a)]);
    items.EndUpdate();
    // Clearing the items also drops the selection, so it is set again from the table's current
    // mixture.
    form.ComboBoxMisc.SetItemIndex(t.CurrentMixture);
}

void ResetPreviousDive(TPreferencesForm* Form) {
    // A null form is accepted and nothing is done.
    if (Form != nullptr)
        Form->ResetPreviousDive();
}

}  // namespace profile
