#pragma once
// Pages 1 to 3 of the diver dialog: personal data, the last 48 hours and medical data. The diver record fills and
// reads the controls (through the hooks InstallDiverDialogHooks installs); the handlers here clean what is typed,
// mark the missing values, keep each box's companion field in step, take and confirm a new diver's birth date,
// offer the names of divers stored earlier and apply the privacy-restricted view.
#include <functional>
#include <map>
#include <string>

#include "research/diver/DiverDialogHooks.h"
#include "research/diver/DiverPages.h"
#include "vcl/ComCtrls.h"
#include "vcl/ListControls.h"
#include "vcl/StdCtrls.h"

namespace research {

class TPagesDlgMod;

// What the personal pages open above the research layer; the application installs them. Unset, nothing opens.
struct PersonalPagesWindows {
    // The general chooser over `names`, with its caption and hint; gives the chosen text or "" for none.
    std::function<std::string(const std::vector<std::string>& names, const std::string& caption,
                              const std::string& hint)>
        ChooseStoredDiver;
    // The diving centres' data dialog, modally.
    std::function<void()> ShowDivingCentre;
    // The diving centres' fields 119 to 126, read from and written into their window.
    std::function<void(research::DiverPageTexts& texts)> ReadDivingCentre;
    std::function<void(const research::DiverPageTexts& texts)> FillDivingCentre;
    // Their colours back to the window colour.
    std::function<void()> ResetDivingCentreColours;
};
PersonalPagesWindows& PersonalWindows();

class PersonalPages {
public:
    PersonalPages(TPagesDlgMod& dialog, vcl::TTabSheet& page1, vcl::TTabSheet& page2, vcl::TTabSheet& page3);
    PersonalPages(const PersonalPages&) = delete;
    PersonalPages& operator=(const PersonalPages&) = delete;

    TPagesDlgMod& Dialog;
    vcl::TTabSheet& Sheet1;
    vcl::TTabSheet& Sheet2;
    vcl::TTabSheet& Sheet3;

    // The privacy-restricted view, the identity edits' lock, the personal password and the missing-value marks.
    void HidePersonalDataForPrivacy();
    void UnlockIdentityEdits();
    void SpeedButtonPasswordClick(vcl::TObject* Sender);
    void ResetPersonalDataColours();

    // Identity and contacts.
    void Edit6Enter(vcl::TObject* Sender);
    void SuggestStoredDiverNames();
    void Edit6Exit(vcl::TObject* Sender);
    void Edit7Exit(vcl::TObject* Sender);
    void Edit4Change(vcl::TObject* Sender);
    void Edit12Change(vcl::TObject* Sender);
    void Edit13Change(vcl::TObject* Sender);
    void Edit18Change(vcl::TObject* Sender);
    // Leaving an address, city, postcode, phone or e-mail field marks the contact data changed.
    void ContactFieldExit(vcl::TObject* Sender);
    void SpeedButtonDivingClick(vcl::TObject* Sender);
    void SpeedButtonvCardClick(vcl::TObject* Sender);

    // Personal data: each choice box cleans (but the dive computer's), marks and copies into its value edit.
    void ComboBoxEdit3Change(vcl::TObject* Sender);
    void ComboBoxEdit3Exit(vcl::TObject* Sender);
    void ComboBoxEdit5Change(vcl::TObject* Sender);
    void ComboBoxEdit5Exit(vcl::TObject* Sender);
    void ComboBoxEdit11Change(vcl::TObject* Sender);
    void ComboBoxEdit11Exit(vcl::TObject* Sender);
    void ComboBoxEdit15Change(vcl::TObject* Sender);
    void ComboBoxEdit15Exit(vcl::TObject* Sender);
    void ComboBoxEdit16Change(vcl::TObject* Sender);
    void ComboBoxEdit16Exit(vcl::TObject* Sender);
    void ComboBoxEdit17Change(vcl::TObject* Sender);
    void ComboBoxEdit17Exit(vcl::TObject* Sender);
    void ComboBoxEdit19Change(vcl::TObject* Sender);
    void ComboBoxEdit19Exit(vcl::TObject* Sender);
    void ComboBoxEdit20Change(vcl::TObject* Sender);
    void ComboBoxEdit20Exit(vcl::TObject* Sender);
    // The address, city and postcode are cleaned and marked.
    void AddressFieldChange(vcl::TObject* Sender);
    void Edit14Enter(vcl::TObject* Sender);
    void Edit14Click(vcl::TObject* Sender);
    void Edit14Exit(vcl::TObject* Sender);

    // The last 48 hours and the medical data. A box with a companion field shows it while ticked and empties it
    // when cleared; "nothing significant" at present and the present conditions exclude each other.
    void CheckBoxWithFieldClick(vcl::TObject* Sender);
    void CheckBox29bClick(vcl::TObject* Sender);
    void PresentConditionClick(vcl::TObject* Sender);
    void Edit21Enter(vcl::TObject* Sender);
    void Edit23Enter(vcl::TObject* Sender);
    void Edit21Click(vcl::TObject* Sender);
    void Edit22Click(vcl::TObject* Sender);
    void Edit23Click(vcl::TObject* Sender);
    void Edit24Click(vcl::TObject* Sender);
    void Edit21Exit(vcl::TObject* Sender);
    void Edit23Exit(vcl::TObject* Sender);
    void Edit25Exit(vcl::TObject* Sender);
    void AltitudeExit(vcl::TObject* Sender);

    // The record's side: the texts, colours and visibility of a diver, and the pages read back (one text per
    // field, "X" or "" for a box).
    void Fill(const research::DiverPagesView& view);
    void Dress(const research::DiverDialogDressing& dressing);
    research::DiverPageTexts Read() const;
    void SetCompanionsVisible(const std::array<bool, research::kDiverFieldCount>& visible);
    // The control of a field of pages 1 to 3 (for a box, the box); null for the diving centres' fields.
    vcl::TControl* FieldControl(int field) const;
    vcl::TControl* FindControl(const std::string& name) const;

    // Windows opened from a handler of these pages that are still open; the dialog's activation moves no focus
    // meanwhile, so that it never re-enters the handler that opened them.
    int HandlerWindowDepth = 0;

    // Page 1.
    vcl::TEdit Edit0{&Sheet1};
    vcl::TEdit Edit1{&Sheet1};
    vcl::TEdit Edit2{&Sheet1};
    vcl::TEdit Edit3{&Sheet1};
    vcl::TEdit Edit4{&Sheet1};
    vcl::TEdit Edit5{&Sheet1};
    vcl::TEdit Edit6{&Sheet1};
    vcl::TEdit Edit7{&Sheet1};
    vcl::TEdit Edit8{&Sheet1};
    vcl::TEdit Edit9{&Sheet1};
    vcl::TEdit Edit10{&Sheet1};
    vcl::TEdit Edit11{&Sheet1};
    vcl::TEdit Edit12{&Sheet1};
    vcl::TEdit Edit13{&Sheet1};
    vcl::TEdit Edit14{&Sheet1};
    vcl::TEdit Edit15{&Sheet1};
    vcl::TEdit Edit16{&Sheet1};
    vcl::TEdit Edit17{&Sheet1};
    vcl::TEdit Edit18{&Sheet1};
    vcl::TEdit Edit19{&Sheet1};
    vcl::TEdit Edit20{&Sheet1};
    vcl::TComboBox ComboBoxEdit3{&Sheet1};
    vcl::TComboBox ComboBoxEdit5{&Sheet1};
    vcl::TComboBox ComboBoxEdit11{&Sheet1};
    vcl::TComboBox ComboBoxEdit15{&Sheet1};
    vcl::TComboBox ComboBoxEdit16{&Sheet1};
    vcl::TComboBox ComboBoxEdit17{&Sheet1};
    vcl::TComboBox ComboBoxEdit19{&Sheet1};
    vcl::TComboBox ComboBoxEdit20{&Sheet1};
    vcl::TLabel LabelPrivacy1{&Sheet1};
    vcl::TLabel LabelInformazioniPersonali{&Sheet1};
    vcl::TLabel LabelEdit0{&Sheet1};
    vcl::TLabel LabelEdit1{&Sheet1};
    vcl::TLabel LabelEdit2{&Sheet1};
    vcl::TLabel LabelEdit3{&Sheet1};
    vcl::TLabel LabelEdit4a{&Sheet1};
    vcl::TLabel LabelEdit4b{&Sheet1};
    vcl::TLabel LabelEdit5a{&Sheet1};
    vcl::TLabel LabelEdit5b{&Sheet1};
    vcl::TLabel LabelEdit6a{&Sheet1};
    vcl::TLabel LabelEdit6b{&Sheet1};
    vcl::TLabel LabelEdit7a{&Sheet1};
    vcl::TLabel LabelEdit7b{&Sheet1};
    vcl::TLabel LabelEdit8a{&Sheet1};
    vcl::TLabel LabelEdit8b{&Sheet1};
    vcl::TLabel LabelEdit9a{&Sheet1};
    vcl::TLabel LabelEdit9b{&Sheet1};
    vcl::TLabel LabelEdit10a{&Sheet1};
    vcl::TLabel LabelEdit10b{&Sheet1};
    vcl::TLabel LabelEdit11a{&Sheet1};
    vcl::TLabel LabelEdit11b{&Sheet1};
    vcl::TLabel LabelEdit12a{&Sheet1};
    vcl::TLabel LabelEdit12b{&Sheet1};
    vcl::TLabel LabelEdit13a{&Sheet1};
    vcl::TLabel LabelEdit13b{&Sheet1};
    vcl::TLabel LabelEdit14a{&Sheet1};
    vcl::TLabel LabelEdit14b{&Sheet1};
    vcl::TLabel LabelEdit15a{&Sheet1};
    vcl::TLabel LabelEdit15b{&Sheet1};
    vcl::TLabel LabelEdit16a{&Sheet1};
    vcl::TLabel LabelEdit16b{&Sheet1};
    vcl::TLabel LabelEdit17a{&Sheet1};
    vcl::TLabel LabelEdit17b{&Sheet1};
    vcl::TLabel LabelEdit18a{&Sheet1};
    vcl::TLabel LabelEdit18b{&Sheet1};
    vcl::TLabel LabelEsperienze2{&Sheet1};
    vcl::TLabel LabelEdit19a{&Sheet1};
    vcl::TLabel LabelEdit20a{&Sheet1};
    vcl::TSpeedButton SpeedButtonPassword{&Sheet1};
    vcl::TSpeedButton SpeedButtonDiving{&Sheet1};
    vcl::TSpeedButton SpeedButtonvCard{&Sheet1};

    // Page 2.
    vcl::TEdit Edit21{&Sheet2};
    vcl::TEdit Edit22{&Sheet2};
    vcl::TEdit Edit23{&Sheet2};
    vcl::TEdit Edit24{&Sheet2};
    vcl::TEdit Edit25{&Sheet2};
    vcl::TEdit Edit26{&Sheet2};
    vcl::TEdit Edit27{&Sheet2};
    vcl::TEdit Edit28{&Sheet2};
    vcl::TCheckBox CheckBox26b{&Sheet2};
    vcl::TCheckBox CheckBox27b{&Sheet2};
    vcl::TCheckBox CheckBox28b{&Sheet2};
    vcl::TLabel LabelPrivacy2{&Sheet2};
    vcl::TLabel LabelEsperienze{&Sheet2};
    vcl::TLabel LabelHaiFattoPelagor{&Sheet2};
    vcl::TLabel LabelQuandoSeiUscito{&Sheet2};
    vcl::TLabel LabelOra1{&Sheet2};
    vcl::TLabel LabelSeiAndato{&Sheet2};
    vcl::TLabel LabelQuandoFinita{&Sheet2};
    vcl::TLabel LabelOra2{&Sheet2};
    vcl::TLabel LabelQuantoSeiRimasto{&Sheet2};
    vcl::TLabel LabelOre{&Sheet2};
    vcl::TLabel LabelCheTipo{&Sheet2};

    // Page 3.
    vcl::TCheckBox CheckBox29a{&Sheet3};
    vcl::TCheckBox CheckBox29b{&Sheet3};
    vcl::TCheckBox CheckBox30a{&Sheet3};
    vcl::TCheckBox CheckBox30b{&Sheet3};
    vcl::TCheckBox CheckBox31a{&Sheet3};
    vcl::TCheckBox CheckBox31b{&Sheet3};
    vcl::TCheckBox CheckBox32a{&Sheet3};
    vcl::TCheckBox CheckBox32b{&Sheet3};
    vcl::TCheckBox CheckBox33a{&Sheet3};
    vcl::TCheckBox CheckBox33b{&Sheet3};
    vcl::TCheckBox CheckBox34a{&Sheet3};
    vcl::TCheckBox CheckBox34b{&Sheet3};
    vcl::TCheckBox CheckBox35a{&Sheet3};
    vcl::TCheckBox CheckBox35b{&Sheet3};
    vcl::TCheckBox CheckBox36a{&Sheet3};
    vcl::TCheckBox CheckBox36b{&Sheet3};
    vcl::TCheckBox CheckBox37a{&Sheet3};
    vcl::TCheckBox CheckBox37b{&Sheet3};
    vcl::TCheckBox CheckBox38a{&Sheet3};
    vcl::TCheckBox CheckBox38b{&Sheet3};
    vcl::TCheckBox CheckBox39a{&Sheet3};
    vcl::TCheckBox CheckBox39b{&Sheet3};
    vcl::TCheckBox CheckBox40a{&Sheet3};
    vcl::TCheckBox CheckBox40b{&Sheet3};
    vcl::TCheckBox CheckBox41a{&Sheet3};
    vcl::TCheckBox CheckBox41b{&Sheet3};
    vcl::TCheckBox CheckBox42a{&Sheet3};
    vcl::TCheckBox CheckBox42b{&Sheet3};
    vcl::TCheckBox CheckBox43a{&Sheet3};
    vcl::TCheckBox CheckBox43b{&Sheet3};
    vcl::TCheckBox CheckBox44a{&Sheet3};
    vcl::TCheckBox CheckBox44b{&Sheet3};
    vcl::TCheckBox CheckBox45a{&Sheet3};
    vcl::TCheckBox CheckBox45b{&Sheet3};
    vcl::TCheckBox CheckBox46a{&Sheet3};
    vcl::TCheckBox CheckBox46b{&Sheet3};
    vcl::TCheckBox CheckBox47a{&Sheet3};
    vcl::TCheckBox CheckBox47b{&Sheet3};
    vcl::TEdit Edit29{&Sheet3};
    vcl::TEdit Edit30{&Sheet3};
    vcl::TEdit Edit31{&Sheet3};
    vcl::TEdit Edit32{&Sheet3};
    vcl::TEdit Edit33{&Sheet3};
    vcl::TEdit Edit34{&Sheet3};
    vcl::TEdit Edit35{&Sheet3};
    vcl::TEdit Edit36{&Sheet3};
    vcl::TEdit Edit37{&Sheet3};
    vcl::TEdit Edit38{&Sheet3};
    vcl::TEdit Edit39{&Sheet3};
    vcl::TEdit Edit40{&Sheet3};
    vcl::TEdit Edit41{&Sheet3};
    vcl::TEdit Edit42{&Sheet3};
    vcl::TEdit Edit43{&Sheet3};
    vcl::TEdit Edit44{&Sheet3};
    vcl::TEdit Edit45{&Sheet3};
    vcl::TEdit Edit46{&Sheet3};
    vcl::TEdit Edit47{&Sheet3};
    vcl::TEdit Edit48{&Sheet3};
    vcl::TEdit Edit49{&Sheet3};
    vcl::TEdit Edit50{&Sheet3};
    vcl::TEdit Edit51{&Sheet3};
    vcl::TEdit Edit52{&Sheet3};
    vcl::TEdit Edit53{&Sheet3};
    vcl::TEdit Edit54{&Sheet3};
    vcl::TEdit Edit55{&Sheet3};
    vcl::TEdit Edit56{&Sheet3};
    vcl::TEdit Edit57{&Sheet3};
    vcl::TEdit Edit58{&Sheet3};
    vcl::TEdit Edit59{&Sheet3};
    vcl::TEdit Edit60{&Sheet3};
    vcl::TEdit Edit61{&Sheet3};
    vcl::TEdit Edit62{&Sheet3};
    vcl::TCheckBox CheckBox48{&Sheet3};
    vcl::TCheckBox CheckBox49{&Sheet3};
    vcl::TCheckBox CheckBox50{&Sheet3};
    vcl::TCheckBox CheckBox51{&Sheet3};
    vcl::TCheckBox CheckBox52{&Sheet3};
    vcl::TCheckBox CheckBox53{&Sheet3};
    vcl::TCheckBox CheckBox54{&Sheet3};
    vcl::TCheckBox CheckBox55{&Sheet3};
    vcl::TCheckBox CheckBox56{&Sheet3};
    vcl::TCheckBox CheckBox57{&Sheet3};
    vcl::TCheckBox CheckBox58{&Sheet3};
    vcl::TCheckBox CheckBox59{&Sheet3};
    vcl::TCheckBox CheckBox60{&Sheet3};
    vcl::TCheckBox CheckBox61{&Sheet3};
    vcl::TCheckBox CheckBox62{&Sheet3};
    vcl::TLabel LabelPrivacy3{&Sheet3};
    vcl::TLabel LabelCondizioniMediche{&Sheet3};
    vcl::TLabel LabelFarmaci{&Sheet3};
    vcl::TLabel LabelPassato{&Sheet3};
    vcl::TLabel LabelPresente{&Sheet3};
    vcl::TLabel LabelData2{&Sheet3};
    vcl::TLabel LabelSegnalaFarmaci{&Sheet3};
    vcl::TLabel LabelNomeFarmaco{&Sheet3};
    vcl::TLabel LabelEdit29{&Sheet3};
    vcl::TLabel LabelEdit30{&Sheet3};
    vcl::TLabel LabelEdit31{&Sheet3};
    vcl::TLabel LabelEdit32{&Sheet3};
    vcl::TLabel LabelEdit33{&Sheet3};
    vcl::TLabel LabelEdit34{&Sheet3};
    vcl::TLabel LabelEdit35{&Sheet3};
    vcl::TLabel LabelEdit36{&Sheet3};
    vcl::TLabel LabelEdit37{&Sheet3};
    vcl::TLabel LabelEdit38{&Sheet3};
    vcl::TLabel LabelEdit39{&Sheet3};
    vcl::TLabel LabelEdit40{&Sheet3};
    vcl::TLabel LabelEdit41{&Sheet3};
    vcl::TLabel LabelEdit42{&Sheet3};
    vcl::TLabel LabelEdit43{&Sheet3};
    vcl::TLabel LabelEdit44{&Sheet3};
    vcl::TLabel LabelEdit45{&Sheet3};
    vcl::TLabel LabelEdit46{&Sheet3};
    vcl::TLabel LabelEdit47{&Sheet3};

    // Page 1's captions written in two halves read as one: each second half follows its first half's text.
    // Run once the captions of the language are in.
    void JoinSplitCaptions();

private:
    void NameControls();
    void LayOut();
    void Wire();
    // Gives a refused field the focus back when it can take it.
    void Refocus(vcl::TEdit& edit);
    void CleanMarkCopy(vcl::TComboBox& box, vcl::TEdit& value, bool clean);
    void CleanAndMark(vcl::TEdit& edit);
    void PickDateAndTime(vcl::TEdit& date, vcl::TEdit& time, const char* key);
    // The 48-hours page's date and time of `field`, checked against the field table as they are left.
    void LeaveDate(vcl::TEdit& date, int field);
    void TimeExit(vcl::TEdit& time, int field);
    void RefuseBirthDate();
    // A typed birth date that names no day (31-02-1980) is refused with its message and emptied.
    bool RefuseImpossibleBirthDate();

    std::map<std::string, vcl::TControl*> byName_;
    // Fields 119 to 126 as the record gave them, handed back while no diving centres' window reads them.
    research::DiverPageTexts divingCentre_{};
    // A handler writing back into its own field raises its change again: the inner run does nothing.
    bool cleaning_ = false;
};

// Installs the diver record's hooks of the diver dialog (its dressing, caption, tabs, privacy view, password
// button, pages and modal showing) on the dialog PagesDlgMod points to when they are called.
void InstallDiverDialogHooks();

}  // namespace research
