#pragma once
// The organism checklist of a survey: the plant or animal species of the catalogue, ticked and counted for the
// survey, searched, narrowed to a taxonomic group, and the door to the species photos. Shown only modally, by a
// fill; its closing writes the ticks back into the survey's flora or fauna text.
#include <map>
#include <memory>
#include <string>

#include "observations/Checklist.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/ListControls.h"
#include "vcl/Menus.h"

class TOrgForm : public vcl::TForm {
public:
    TOrgForm();

    void FormCreate(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    void FormActivate(vcl::TObject* Sender);
    void PopupMenuOrgPopup(vcl::TObject* Sender);
    void CheckListBoxOrgClick(vcl::TObject* Sender);
    void CheckListBoxOrgDblClick(vcl::TObject* Sender);
    void CheckListBoxOrgClickCheck(vcl::TObject* Sender);
    void PiuClick(vcl::TObject* Sender);
    void MenoClick(vcl::TObject* Sender);
    void DigitaClickClick(vcl::TObject* Sender);
    void InserisciClick(vcl::TObject* Sender);
    void PopupCercaClick(vcl::TObject* Sender);
    void ButtonOkClick(vcl::TObject* Sender);
    // Every leaf of the group tree (R1P1C1 ... R2P13) runs this with its own name.
    void GroupLeafClick(const std::string& leaf);
    void PopupMostraFotoClick(vcl::TObject* Sender);
    void InserisciunafotoClick(vcl::TObject* Sender);
    void EliminalafotoClick(vcl::TObject* Sender);
    void CercaunafotosuGoogleClick(vcl::TObject* Sender);
    void PopupEsciClick(vcl::TObject* Sender);

    // Lists the species of the kind, ticks the recorded ones and shows the window modally.
    void FillChecklist(observations::ChecklistKind kind, const std::string& filter);
    void InsertSpeciesPhoto();
    void DeleteSpeciesPhoto();
    void ShowLocalNameInChecklistCaption(const std::string& species);

    vcl::TCheckListBox CheckListBoxOrg{this};
    vcl::TPopupMenu PopupMenuOrg{this};
    vcl::TMenuItem PopupAvvistamenti, Piu, Meno, DigitaClick;
    vcl::TMenuItem PopupNomeLocale, Inserisci;
    vcl::TMenuItem PopupSeleziona;
    vcl::TMenuItem PopupCerca;
    vcl::TMenuItem PopupFoto, Inserisciunafoto, Eliminalafoto, CercaunafotosuGoogle;
    vcl::TMenuItem PopupMostraFoto, PopupEsci;
    // The group tree under PopupSeleziona, by item name ("R1", "R2P12C3O8", ...).
    vcl::TMenuItem* GroupItem(const std::string& name);

    vcl::TOpenDialog OpenDialog;

private:
    // The photo step of a line, then the requests it left.
    void PhotoStepOf(int index);
    void Mirror();
    void SyncChecks();
    std::map<std::string, std::unique_ptr<vcl::TMenuItem>> groupItems_;
    // From the fill until the window is active: the list taking the focus as it shows makes its first line
    // current, which is no click of the user's.
    bool opening_ = false;
};
extern TOrgForm* OrgForm;

void FillFloraChecklist(const std::string& filter);
void FillFaunaChecklist(const std::string& filter);
