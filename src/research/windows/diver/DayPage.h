/*
 * Declares a page object that owns its controls as plain members and builds them on a tab sheet
 * handed in by the dialog. The public handlers take the events of the list, the popup menu, the
 * choice boxes, the typed edits and the medication pairs, while private lookups turn a field or
 * medication number into the control that holds it. The controls are public, so code outside the
 * class can reach them directly. Copying is deleted, as a copy would put a second set of controls
 * on the same sheet.
 */
#pragma once
// Page 5 of the diver dialog: the diver's day forms, their list and the selected form's fields. It repeats the
// dive page's design for day forms; the page installs the day form's DayPage() hooks.
#include <string>

#include "vcl/ComCtrls.h"
#include "vcl/ListControls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

namespace research {

class TPagesDlgMod;

class DayPage {
public:
    DayPage(TPagesDlgMod& dialog, vcl::TTabSheet& sheet);
    ~DayPage();
    DayPage(const DayPage&) = delete;
    DayPage& operator=(const DayPage&) = delete;

    // Both references are borrowed, so the dialog and the sheet must outlive the page. Sheet has
    // to stay declared above the controls: members are initialised in order of declaration, and
    // each control's initialiser takes its address.
    TPagesDlgMod& Dialog;
    vcl::TTabSheet& Sheet;

    void LoadDayList();
    void ShowNoDayForm();
    void ShowDayFormControls();
    void MarkDayFormModified();
    void HideDayFormForPrivacy();
    void CheckListBoxScheGiorClick(vcl::TObject* Sender);
    void CheckListBoxScheGiorClickCheck(vcl::TObject* Sender);
    void CheckListBoxScheGiorMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void SpeedButtonOkModificheGioClick(vcl::TObject* Sender);
    void PopupMenuGiorniPopup(vcl::TObject* Sender);
    void ConvalidaTutteSchedeGiornaliere1Click(vcl::TObject* Sender);
    bool Showing() const;

    // Field handlers.
    void ChoiceBoxChange(vcl::TComboBox& box);
    void ComboBoxEdit133Change(vcl::TObject* Sender);
    void ComboBoxEdit134Change(vcl::TObject* Sender);
    // The day typed is checked against the field table as it is left.
    void Edit124Exit(vcl::TObject* Sender);
    void Edit135Exit(vcl::TObject* Sender);
    // A medication box (0 to 14: CheckBox23 to CheckBox37) and its name edit (Edit136 to Edit150).
    void MedicationClick(int k);
    void MedicationNameExit(int k);
    void ComboBoxEditDblClick(int index, vcl::TComboBox& box);

    vcl::TCheckListBox CheckListBoxScheGior{&Sheet};
    vcl::TPopupMenu PopupMenuGiorni;
    vcl::TMenuItem ConvalidaTutteSchedeGiornaliere1;
    vcl::TLabel LabelGiorno{&Sheet};
    vcl::TLabel LabelPrivacy5b{&Sheet};
    vcl::TLabel Label39{&Sheet};
    vcl::TLabel Label40{&Sheet};
    vcl::TLabel Label41{&Sheet};
    vcl::TLabel Label42{&Sheet};
    vcl::TLabel Label43{&Sheet};
    vcl::TLabel Label44{&Sheet};
    vcl::TLabel Label45{&Sheet};
    vcl::TLabel Label46{&Sheet};
    vcl::TLabel Label47{&Sheet};
    vcl::TLabel Label48{&Sheet};
    vcl::TLabel Label49{&Sheet};
    vcl::TLabel Label50{&Sheet};
    vcl::TLabel Label51{&Sheet};
    vcl::TLabel Label52{&Sheet};
    vcl::TLabel Label53{&Sheet};
    vcl::TEdit Edit124{&Sheet};
    vcl::TEdit Edit125{&Sheet};
    vcl::TComboBox ComboBoxEdit126{&Sheet};
    vcl::TComboBox ComboBoxEdit127{&Sheet};
    vcl::TComboBox ComboBoxEdit128{&Sheet};
    vcl::TComboBox ComboBoxEdit129{&Sheet};
    vcl::TComboBox ComboBoxEdit130{&Sheet};
    vcl::TComboBox ComboBoxEdit131{&Sheet};
    vcl::TComboBox ComboBoxEdit132{&Sheet};
    vcl::TComboBox ComboBoxEdit133{&Sheet};
    vcl::TComboBox ComboBoxEdit134{&Sheet};
    vcl::TEdit Edit135{&Sheet};
    vcl::TCheckBox CheckBox23{&Sheet};
    vcl::TCheckBox CheckBox24{&Sheet};
    vcl::TCheckBox CheckBox25{&Sheet};
    vcl::TCheckBox CheckBox26{&Sheet};
    vcl::TCheckBox CheckBox27{&Sheet};
    vcl::TCheckBox CheckBox28{&Sheet};
    vcl::TCheckBox CheckBox29{&Sheet};
    vcl::TCheckBox CheckBox30{&Sheet};
    vcl::TCheckBox CheckBox31{&Sheet};
    vcl::TCheckBox CheckBox32{&Sheet};
    vcl::TCheckBox CheckBox33{&Sheet};
    vcl::TCheckBox CheckBox34{&Sheet};
    vcl::TCheckBox CheckBox35{&Sheet};
    vcl::TCheckBox CheckBox36{&Sheet};
    vcl::TCheckBox CheckBox37{&Sheet};
    vcl::TEdit Edit136{&Sheet};
    vcl::TEdit Edit137{&Sheet};
    vcl::TEdit Edit138{&Sheet};
    vcl::TEdit Edit139{&Sheet};
    vcl::TEdit Edit140{&Sheet};
    vcl::TEdit Edit141{&Sheet};
    vcl::TEdit Edit142{&Sheet};
    vcl::TEdit Edit143{&Sheet};
    vcl::TEdit Edit144{&Sheet};
    vcl::TEdit Edit145{&Sheet};
    vcl::TEdit Edit146{&Sheet};
    vcl::TEdit Edit147{&Sheet};
    vcl::TEdit Edit148{&Sheet};
    vcl::TEdit Edit149{&Sheet};
    vcl::TEdit Edit150{&Sheet};
    vcl::TSpeedButton SpeedButtonOkModificheGio{&Sheet};

private:
    void Layout();
    void InstallHooks();
    bool ItemSelected() const;
    void SelectCurrentDayForm();
    // Takes the same k as MedicationClick. The box's number is 23 + k and its name edit's is 136 +
    // k, so k = 3 means CheckBox26 and Edit139.
    vcl::TCheckBox& Medication(int k);
    vcl::TEdit& MedicationName(int k);
    vcl::TComboBox& Choice(int field);

    // Empty until a form is shown. The dive page's field of this name holds the list item whose
    // form is on the page, which tells a later click which form is being left.
    std::string shownItem_;
};

}  // namespace research
