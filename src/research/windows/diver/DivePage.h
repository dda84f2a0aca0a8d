#pragma once
// Page 4 of the diver dialog: the diver's dive forms, their list and the selected form's fields. The page's
// controls are the working copy of one dive form: a selection builds the form, which fills them; a confirmation
// builds it again and reads them back. The page installs the dive form's DivePage() hooks.
#include <string>

#include "research/forms/DivePageState.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/ListControls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

namespace research {

class TPagesDlgMod;

class DivePage {
public:
    DivePage(TPagesDlgMod& dialog, vcl::TTabSheet& sheet);
    ~DivePage();
    DivePage(const DivePage&) = delete;
    DivePage& operator=(const DivePage&) = delete;

    TPagesDlgMod& Dialog;
    vcl::TTabSheet& Sheet;

    // The list and its walk, the empty page, selection, confirmation and validation.
    void LoadDiveList();
    void ShowNoDivePlanned();
    void ShowDiveFormControls();
    void ClearPreviousDiveFormValues();
    void MarkDiveFormModified();
    void HideDiveFormForPrivacy();
    void CheckListBoxImmPersClick(vcl::TObject* Sender);
    void CheckListBoxImmPersDblClick(vcl::TObject* Sender);
    void CheckListBoxImmPersClickCheck(vcl::TObject* Sender);
    void CheckListBoxImmPersMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void SpeedButtonOkModificheImmClick(vcl::TObject* Sender);
    void ConvalidaTuttePelagor1Click(vcl::TObject* Sender);
    void PopupMenuPelagorPopup(vcl::TObject* Sender);
    void TabSheet4Enter(vcl::TObject* Sender);
    void TabSheet4Exit(vcl::TObject* Sender);
    // Whether the dialog shows this page.
    bool Showing() const;

    // The steppers' formatting operations and the rules between related values.
    void UpDownIntervalToEdit();
    void UpDownStartTimeToEdit();
    void UpDownTotalTimeToEdit();
    void UpDownDepthToEdit();
    void UpDownBottomTimeToEdit();
    void UpDownAirTempToEdit();
    void UpDownWaterTempToEdit();
    void UpDownVentilationToEdit();
    void FillDeepStopChoices();
    // The ranges the dialog's activation sets, every position at 0.
    void SetStepperRanges();

    void UpDownIntervalloClick(vcl::TObject* Sender, vcl::TUDBtnType Button);
    void UpDownOraInizioClick(vcl::TObject* Sender, vcl::TUDBtnType Button);
    void UpDownDurataTotaleClick(vcl::TObject* Sender, vcl::TUDBtnType Button);
    void UpDownProfonditaClick(vcl::TObject* Sender, vcl::TUDBtnType Button);
    void UpDownTempoFondoClick(vcl::TObject* Sender, vcl::TUDBtnType Button);
    void UpDownTempAriaClick(vcl::TObject* Sender, vcl::TUDBtnType Button);
    void UpDownTempAcquaClick(vcl::TObject* Sender, vcl::TUDBtnType Button);
    void UpDownPressIniClick(vcl::TObject* Sender, vcl::TUDBtnType Button);
    void UpDownPressFinClick(vcl::TObject* Sender, vcl::TUDBtnType Button);
    void UpDownVolumeClick(vcl::TObject* Sender, vcl::TUDBtnType Button);
    void UpDownVentilazioneClick(vcl::TObject* Sender, vcl::TUDBtnType Button);
    void Edit70DblClick(vcl::TObject* Sender);
    void Edit73DblClick(vcl::TObject* Sender);
    void Edit74DblClick(vcl::TObject* Sender);
    void Edit75DblClick(vcl::TObject* Sender);
    void Edit64Change(vcl::TObject* Sender);
    void Edit65Change(vcl::TObject* Sender);
    void Edit67Change(vcl::TObject* Sender);
    void Edit69Change(vcl::TObject* Sender);
    void Edit70Change(vcl::TObject* Sender);
    void Edit71Change(vcl::TObject* Sender);
    void Edit72Change(vcl::TObject* Sender);
    void Edit76Change(vcl::TObject* Sender);
    void Edit63Click(vcl::TObject* Sender);
    void ComboBoxEdit87Enter(vcl::TObject* Sender);
    void ComboBoxEdit87Change(vcl::TObject* Sender);
    void ComboBoxEdit88Change(vcl::TObject* Sender);
    void ComboBoxEdit89Change(vcl::TObject* Sender);

    // Field editors: choice boxes with their missing mark, apparatus, bottom mix, problem boxes, letters, ppO2.
    void ChoiceBoxChange(vcl::TComboBox& box);
    void ComboBoxEdit77Change(vcl::TObject* Sender);
    // A trimix bottom mix is composed in the mixture window, with the dive's tank volume; the box takes its text.
    void ComposeTrimix();
    void ComboBoxEdit92Change(vcl::TObject* Sender);
    void ProblemBoxClick(int box);
    void CheckNoProblemBox();
    void CheckNoEquipmentProblemBox();
    void SpeedButtonCoefIniClick(vcl::TObject* Sender);
    void SpeedButtonCoefFinClick(vcl::TObject* Sender);
    void SpeedButtonPPO2Click(vcl::TObject* Sender);
    void ShowWindForceHint();
    void ShowWaveHeightHint();
    // A double click on a choice box offers its answer as the default of its number.
    void ComboBoxEditDblClick(int index, vcl::TComboBox& box);

    // The site fields: the location's hint, the coordinates' checks, the pressure from the altitude, and the
    // location chooser and dive-site dialog that fill the read-only edits.
    void Edit80Change(vcl::TObject* Sender);
    void Edit80Click(vcl::TObject* Sender);
    void Edit86Click(vcl::TObject* Sender);
    void Edit81Click(vcl::TObject* Sender);
    void Edit82Click(vcl::TObject* Sender);
    void Edit81Enter(vcl::TObject* Sender);
    void Edit82Enter(vcl::TObject* Sender);
    void Edit81Exit(vcl::TObject* Sender);
    void Edit82Exit(vcl::TObject* Sender);
    void ComboBoxEdit84Change(vcl::TObject* Sender);

    // The companion buttons.
    void SpeedButtonDopClick(vcl::TObject* Sender);
    void SpeedButtonRebClick(vcl::TObject* Sender);

    // The list's commands and the companion windows (DivePageCommands.cpp): deleting the selected dive, its
    // profile, its Doppler recordings, its surveys, and the profile template written into the comment.
    void Eliminaimmersione1Click(vcl::TObject* Sender);
    void Mostrailprofilo1Click(vcl::TObject* Sender);
    void DopplerClick(vcl::TObject* Sender);
    void SpeedButtonProfileClick(vcl::TObject* Sender);
    void SpeedButtonOssClick(vcl::TObject* Sender);
    void ComboBoxEdit137Change(vcl::TObject* Sender);
    vcl::TMenuItem Eliminaimmersione1;
    vcl::TMenuItem Mostrailprofilo1;
    vcl::TMenuItem Doppler;
    void CheckBox1Click(vcl::TObject*) { ProblemBoxClick(1); }
    void CheckBox2Click(vcl::TObject*) { ProblemBoxClick(2); }
    void CheckBox3Click(vcl::TObject*) { ProblemBoxClick(3); }
    void CheckBox4Click(vcl::TObject*) { ProblemBoxClick(4); }
    void CheckBox5Click(vcl::TObject*) { ProblemBoxClick(5); }
    void CheckBox6Click(vcl::TObject*) { ProblemBoxClick(6); }
    void CheckBox7Click(vcl::TObject*) { ProblemBoxClick(7); }
    void CheckBox8Click(vcl::TObject*) { ProblemBoxClick(8); }
    void CheckBox9Click(vcl::TObject*) { ProblemBoxClick(9); }
    void CheckBox10Click(vcl::TObject*) { ProblemBoxClick(10); }
    void CheckBox11Click(vcl::TObject*) { ProblemBoxClick(11); }
    void CheckBox12Click(vcl::TObject*) { ProblemBoxClick(12); }
    void CheckBox13Click(vcl::TObject*) { ProblemBoxClick(13); }
    void CheckBox14Click(vcl::TObject*) { ProblemBoxClick(14); }
    void CheckBox15Click(vcl::TObject*) { ProblemBoxClick(15); }
    void CheckBox16Click(vcl::TObject*) { ProblemBoxClick(16); }
    void CheckBox17Click(vcl::TObject*) { ProblemBoxClick(17); }
    void CheckBox18Click(vcl::TObject*) { ProblemBoxClick(18); }
    void CheckBox19Click(vcl::TObject*) { ProblemBoxClick(19); }
    void CheckBox20Click(vcl::TObject*) { ProblemBoxClick(20); }
    void CheckBox21Click(vcl::TObject*) { ProblemBoxClick(21); }
    void CheckBox22Click(vcl::TObject*) { ProblemBoxClick(22); }

    // The page put on the screen from a dive form, and read back.
    void Show(const research::DivePageView& view);
    research::DivePageContents Read() const;

    vcl::TCheckListBox CheckListBoxImmPers{&Sheet};
    vcl::TPopupMenu PopupMenuPelagor;
    vcl::TMenuItem ConvalidaTuttePelagor1;
    vcl::TLabel LabelData{&Sheet};
    vcl::TLabel LabelPrivacy4{&Sheet};
    vcl::TLabel Label1{&Sheet};
    vcl::TLabel Label2{&Sheet};
    vcl::TLabel Label3{&Sheet};
    vcl::TLabel Label4{&Sheet};
    vcl::TLabel Label5{&Sheet};
    vcl::TLabel Label6{&Sheet};
    vcl::TLabel Label7{&Sheet};
    vcl::TLabel Label8{&Sheet};
    vcl::TLabel Label9{&Sheet};
    vcl::TLabel Label10{&Sheet};
    vcl::TLabel Label11{&Sheet};
    vcl::TLabel Label12{&Sheet};
    vcl::TLabel Label14{&Sheet};
    vcl::TLabel Label15{&Sheet};
    vcl::TLabel Label16{&Sheet};
    vcl::TLabel Label17{&Sheet};
    vcl::TLabel Label18{&Sheet};
    vcl::TLabel Label19{&Sheet};
    vcl::TLabel Label20{&Sheet};
    vcl::TLabel Label21{&Sheet};
    vcl::TLabel Label22{&Sheet};
    vcl::TLabel Label23{&Sheet};
    vcl::TLabel Label24{&Sheet};
    vcl::TLabel Label25{&Sheet};
    vcl::TLabel Label26{&Sheet};
    vcl::TLabel Label27{&Sheet};
    vcl::TLabel Label28{&Sheet};
    vcl::TLabel Label29{&Sheet};
    vcl::TLabel Label30{&Sheet};
    vcl::TLabel Label31{&Sheet};
    vcl::TLabel Label32{&Sheet};
    vcl::TLabel Label33{&Sheet};
    vcl::TLabel Label34{&Sheet};
    vcl::TLabel Label35{&Sheet};
    vcl::TLabel Label36{&Sheet};
    vcl::TLabel Label37{&Sheet};
    // The PPO2 button of the dive-form page and its caption.
    vcl::TSpeedButton SpeedButtonPPO2{&Sheet};
    vcl::TLabel Label13{&Sheet};
    vcl::TSpeedButton SpeedButtonCoefIni{&Sheet};
    vcl::TSpeedButton SpeedButtonCoefFin{&Sheet};
    vcl::TEdit Edit63{&Sheet};
    vcl::TEdit Edit64{&Sheet};
    vcl::TEdit Edit65{&Sheet};
    vcl::TEdit Edit66{&Sheet};
    vcl::TEdit Edit67{&Sheet};
    vcl::TEdit Edit68{&Sheet};
    vcl::TEdit Edit69{&Sheet};
    vcl::TEdit Edit70{&Sheet};
    vcl::TEdit Edit71{&Sheet};
    vcl::TEdit Edit72{&Sheet};
    vcl::TEdit Edit73{&Sheet};
    vcl::TEdit Edit74{&Sheet};
    vcl::TEdit Edit75{&Sheet};
    vcl::TEdit Edit76{&Sheet};
    vcl::TEdit Edit78{&Sheet};
    vcl::TEdit Edit80{&Sheet};
    vcl::TEdit Edit81{&Sheet};
    vcl::TEdit Edit82{&Sheet};
    vcl::TEdit Edit86{&Sheet};
    vcl::TEdit Edit107{&Sheet};
    vcl::TEdit Edit119{&Sheet};
    vcl::TComboBox ComboBoxEdit77{&Sheet};
    vcl::TComboBox ComboBoxEdit79{&Sheet};
    vcl::TComboBox ComboBoxEdit83{&Sheet};
    vcl::TComboBox ComboBoxEdit84{&Sheet};
    vcl::TComboBox ComboBoxEdit85{&Sheet};
    vcl::TComboBox ComboBoxEdit87{&Sheet};
    vcl::TComboBox ComboBoxEdit88{&Sheet};
    vcl::TComboBox ComboBoxEdit89{&Sheet};
    vcl::TComboBox ComboBoxEdit90{&Sheet};
    vcl::TComboBox ComboBoxEdit91{&Sheet};
    vcl::TComboBox ComboBoxEdit92{&Sheet};
    vcl::TComboBox ComboBoxEdit93{&Sheet};
    vcl::TComboBox ComboBoxEdit94{&Sheet};
    vcl::TComboBox ComboBoxEdit95{&Sheet};
    vcl::TComboBox ComboBoxEdit120{&Sheet};
    vcl::TComboBox ComboBoxEdit121{&Sheet};
    vcl::TComboBox ComboBoxEdit122{&Sheet};
    vcl::TComboBox ComboBoxEdit123{&Sheet};
    vcl::TComboBox ComboBoxEdit136{&Sheet};
    vcl::TComboBox ComboBoxEdit137{&Sheet};
    vcl::TCheckBox CheckBox1{&Sheet};
    vcl::TCheckBox CheckBox2{&Sheet};
    vcl::TCheckBox CheckBox3{&Sheet};
    vcl::TCheckBox CheckBox4{&Sheet};
    vcl::TCheckBox CheckBox5{&Sheet};
    vcl::TCheckBox CheckBox6{&Sheet};
    vcl::TCheckBox CheckBox7{&Sheet};
    vcl::TCheckBox CheckBox8{&Sheet};
    vcl::TCheckBox CheckBox9{&Sheet};
    vcl::TCheckBox CheckBox10{&Sheet};
    vcl::TCheckBox CheckBox11{&Sheet};
    vcl::TCheckBox CheckBox12{&Sheet};
    vcl::TCheckBox CheckBox13{&Sheet};
    vcl::TCheckBox CheckBox14{&Sheet};
    vcl::TCheckBox CheckBox15{&Sheet};
    vcl::TCheckBox CheckBox16{&Sheet};
    vcl::TCheckBox CheckBox17{&Sheet};
    vcl::TCheckBox CheckBox18{&Sheet};
    vcl::TCheckBox CheckBox19{&Sheet};
    vcl::TCheckBox CheckBox20{&Sheet};
    vcl::TCheckBox CheckBox21{&Sheet};
    vcl::TCheckBox CheckBox22{&Sheet};
    vcl::TMemo MemoCommento{&Sheet};
    vcl::TPanel Panel3{&Sheet};
    vcl::TComboBox ComboBoxCompagno{&Panel3};
    vcl::TComboBox ComboBoxTipo{&Panel3};
    vcl::TComboBox ComboBoxVento{&Panel3};
    vcl::TComboBox ComboBoxMare{&Panel3};
    vcl::TLabel LabelCompagno{&Panel3};
    vcl::TLabel LabelTipo{&Panel3};
    vcl::TLabel LabelVento{&Panel3};
    vcl::TLabel LabelMare{&Panel3};
    vcl::TUpDown UpDownIntervallo{&Sheet};
    vcl::TUpDown UpDownOraInizio{&Sheet};
    vcl::TUpDown UpDownDurataTotale{&Sheet};
    vcl::TUpDown UpDownProfondita{&Sheet};
    vcl::TUpDown UpDownTempoFondo{&Sheet};
    vcl::TUpDown UpDownTempAria{&Sheet};
    vcl::TUpDown UpDownTempAcqua{&Sheet};
    vcl::TUpDown UpDownPressIni{&Sheet};
    vcl::TUpDown UpDownPressFin{&Sheet};
    vcl::TUpDown UpDownVolume{&Sheet};
    vcl::TUpDown UpDownVentilazione{&Sheet};
    // The confirm button and the companion buttons of the dive form.
    vcl::TSpeedButton SpeedButtonOkModificheImm{&Sheet};
    vcl::TSpeedButton SpeedButtonDop{&Sheet};
    vcl::TSpeedButton SpeedButtonProfile{&Sheet};
    vcl::TSpeedButton SpeedButtonOss{&Sheet};
    vcl::TSpeedButton SpeedButtonReb{&Sheet};

    // Set while the comment is being typed.
    bool CommentBeingEdited = false;

private:
    void Layout();
    void ApplyActivationCaptions();
    void Wire();
    // Puts the list's commands into its popup menu and wires them, the template box and the profile button.
    void BuildListCommands();
    void InstallHooks();
    bool ItemSelected() const;
    // The dive-form file of the selected item, set as the current one.
    std::string SelectCurrentDiveForm();
    // Stores the shown form when it has pending changes, also when the selection already moved away from it.
    void ConfirmShownForm();
    void ClearYellow(vcl::TControl& control);
    vcl::TUpDown& Stepper(int field);
    vcl::TControl& FieldControl(int field);

    void CoordinateExit(vcl::TEdit& edit, const std::string& remembered, bool latitude);
    std::string rememberedLatitude_, rememberedLongitude_;
    // The coordinate edit whose entry opened the dive-site dialog: the click that entered it opens no second one.
    const vcl::TEdit* siteDialogOnEntry_ = nullptr;
    // Set when the dive-site dialog hands the page back: the keyboard coming back to a coordinate edit is no
    // request to open the dialog again.
    bool siteDialogReturned_ = false;
    // The dive name shown last; a selection moved by the keyboard stores its pending changes first.
    std::string shownItem_;
};

}  // namespace research
