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
#include "vcl/LazyForm.h"
#include "vcl/ListControls.h"
#include "vcl/Menus.h"

namespace observations {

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
    // Every leaf of the group tree runs this with its own name: it closes the list, leaves the leaf's group as
    // the filter and asks the main timer to open the leaf's list again.
    void GroupLeafClick(const std::string& leaf);
    // clang-format off
    void R1P1C1Click(vcl::TObject*) { GroupLeafClick("R1P1C1"); }
    void R1P2C1Click(vcl::TObject*) { GroupLeafClick("R1P2C1"); }
    void R1P2C2Click(vcl::TObject*) { GroupLeafClick("R1P2C2"); }
    void R1P2C3Click(vcl::TObject*) { GroupLeafClick("R1P2C3"); }
    void R1P2C4Click(vcl::TObject*) { GroupLeafClick("R1P2C4"); }
    void R1P2C5Click(vcl::TObject*) { GroupLeafClick("R1P2C5"); }
    void R1P2C6Click(vcl::TObject*) { GroupLeafClick("R1P2C6"); }
    void R1P2C7Click(vcl::TObject*) { GroupLeafClick("R1P2C7"); }
    void R1P3Click(vcl::TObject*) { GroupLeafClick("R1P3"); }
    void R1P4Click(vcl::TObject*) { GroupLeafClick("R1P4"); }
    void R2P1C1Click(vcl::TObject*) { GroupLeafClick("R2P1C1"); }
    void R2P1C2Click(vcl::TObject*) { GroupLeafClick("R2P1C2"); }
    void R2P1C3Click(vcl::TObject*) { GroupLeafClick("R2P1C3"); }
    void R2P1C4Click(vcl::TObject*) { GroupLeafClick("R2P1C4"); }
    void R2P2C1Click(vcl::TObject*) { GroupLeafClick("R2P2C1"); }
    void R2P2C2Click(vcl::TObject*) { GroupLeafClick("R2P2C2"); }
    void R2P2C3Click(vcl::TObject*) { GroupLeafClick("R2P2C3"); }
    void R2P2C4SC1E1Click(vcl::TObject*) { GroupLeafClick("R2P2C4SC1E1"); }
    void R2P2C4SC1E2Click(vcl::TObject*) { GroupLeafClick("R2P2C4SC1E2"); }
    void R2P2C4SC1E3Click(vcl::TObject*) { GroupLeafClick("R2P2C4SC1E3"); }
    void R2P2C4SC1E4Click(vcl::TObject*) { GroupLeafClick("R2P2C4SC1E4"); }
    void R2P2C4SC1E5Click(vcl::TObject*) { GroupLeafClick("R2P2C4SC1E5"); }
    void R2P2C4SC2E1Click(vcl::TObject*) { GroupLeafClick("R2P2C4SC2E1"); }
    void R2P2C4SC2E2Click(vcl::TObject*) { GroupLeafClick("R2P2C4SC2E2"); }
    void R2P2C4SC2E3Click(vcl::TObject*) { GroupLeafClick("R2P2C4SC2E3"); }
    void R2P2C4SC2E4Click(vcl::TObject*) { GroupLeafClick("R2P2C4SC2E4"); }
    void R2P3Click(vcl::TObject*) { GroupLeafClick("R2P3"); }
    void R2P4Click(vcl::TObject*) { GroupLeafClick("R2P4"); }
    void R2P5Click(vcl::TObject*) { GroupLeafClick("R2P5"); }
    void R2P6C1SC1O1Click(vcl::TObject*) { GroupLeafClick("R2P6C1SC1O1"); }
    void R2P6C1SC1O2Click(vcl::TObject*) { GroupLeafClick("R2P6C1SC1O2"); }
    void R2P6C1SC2O1Click(vcl::TObject*) { GroupLeafClick("R2P6C1SC2O1"); }
    void R2P6C1SC2O2Click(vcl::TObject*) { GroupLeafClick("R2P6C1SC2O2"); }
    void R2P6C1SC2O3Click(vcl::TObject*) { GroupLeafClick("R2P6C1SC2O3"); }
    void R2P6C1SC2O4Click(vcl::TObject*) { GroupLeafClick("R2P6C1SC2O4"); }
    void R2P6C1SC2O5Click(vcl::TObject*) { GroupLeafClick("R2P6C1SC2O5"); }
    void R2P6C1SC2O6Click(vcl::TObject*) { GroupLeafClick("R2P6C1SC2O6"); }
    void R2P6C1SC3O1Click(vcl::TObject*) { GroupLeafClick("R2P6C1SC3O1"); }
    void R2P6C1SC3O2Click(vcl::TObject*) { GroupLeafClick("R2P6C1SC3O2"); }
    void R2P6C1SC4O1Click(vcl::TObject*) { GroupLeafClick("R2P6C1SC4O1"); }
    void R2P6C1SC4O2Click(vcl::TObject*) { GroupLeafClick("R2P6C1SC4O2"); }
    void R2P6C2Click(vcl::TObject*) { GroupLeafClick("R2P6C2"); }
    void R2P6C3Click(vcl::TObject*) { GroupLeafClick("R2P6C3"); }
    void R2P6C4Click(vcl::TObject*) { GroupLeafClick("R2P6C4"); }
    void R2P6C5Click(vcl::TObject*) { GroupLeafClick("R2P6C5"); }
    void R2P7C1Click(vcl::TObject*) { GroupLeafClick("R2P7C1"); }
    void R2P7C2Click(vcl::TObject*) { GroupLeafClick("R2P7C2"); }
    void R2P7C3Click(vcl::TObject*) { GroupLeafClick("R2P7C3"); }
    void R2P8C1Click(vcl::TObject*) { GroupLeafClick("R2P8C1"); }
    void R2P8C2Click(vcl::TObject*) { GroupLeafClick("R2P8C2"); }
    void R2P9C1Click(vcl::TObject*) { GroupLeafClick("R2P9C1"); }
    void R2P9C2Click(vcl::TObject*) { GroupLeafClick("R2P9C2"); }
    void R2P9C3Click(vcl::TObject*) { GroupLeafClick("R2P9C3"); }
    void R2P10C1Click(vcl::TObject*) { GroupLeafClick("R2P10C1"); }
    void R2P10C2Click(vcl::TObject*) { GroupLeafClick("R2P10C2"); }
    void R2P10C3Click(vcl::TObject*) { GroupLeafClick("R2P10C3"); }
    void R2P10C4Click(vcl::TObject*) { GroupLeafClick("R2P10C4"); }
    void R2P10C5Click(vcl::TObject*) { GroupLeafClick("R2P10C5"); }
    void R2P11C1Click(vcl::TObject*) { GroupLeafClick("R2P11C1"); }
    void R2P11C2Click(vcl::TObject*) { GroupLeafClick("R2P11C2"); }
    void R2P11C3Click(vcl::TObject*) { GroupLeafClick("R2P11C3"); }
    void R2P12C1Click(vcl::TObject*) { GroupLeafClick("R2P12C1"); }
    void R2P12C2Click(vcl::TObject*) { GroupLeafClick("R2P12C2"); }
    void R2P12C3O1Click(vcl::TObject*) { GroupLeafClick("R2P12C3O1"); }
    void R2P12C3O2Click(vcl::TObject*) { GroupLeafClick("R2P12C3O2"); }
    void R2P12C3O3Click(vcl::TObject*) { GroupLeafClick("R2P12C3O3"); }
    void R2P12C3O4Click(vcl::TObject*) { GroupLeafClick("R2P12C3O4"); }
    void R2P12C3O5Click(vcl::TObject*) { GroupLeafClick("R2P12C3O5"); }
    void R2P12C3O6Click(vcl::TObject*) { GroupLeafClick("R2P12C3O6"); }
    void R2P12C3O7Click(vcl::TObject*) { GroupLeafClick("R2P12C3O7"); }
    void R2P12C3O8Click(vcl::TObject*) { GroupLeafClick("R2P12C3O8"); }
    void R2P12C3O9Click(vcl::TObject*) { GroupLeafClick("R2P12C3O9"); }
    void R2P12C3O10Click(vcl::TObject*) { GroupLeafClick("R2P12C3O10"); }
    void R2P12C3O11Click(vcl::TObject*) { GroupLeafClick("R2P12C3O11"); }
    void R2P12C3O12Click(vcl::TObject*) { GroupLeafClick("R2P12C3O12"); }
    void R2P12C3O13Click(vcl::TObject*) { GroupLeafClick("R2P12C3O13"); }
    void R2P12C3O14Click(vcl::TObject*) { GroupLeafClick("R2P12C3O14"); }
    void R2P12C4Click(vcl::TObject*) { GroupLeafClick("R2P12C4"); }
    void R2P12C5Click(vcl::TObject*) { GroupLeafClick("R2P12C5"); }
    void R2P12C6O1Click(vcl::TObject*) { GroupLeafClick("R2P12C6O1"); }
    void R2P12C6O2Click(vcl::TObject*) { GroupLeafClick("R2P12C6O2"); }
    void R2P13Click(vcl::TObject*) { GroupLeafClick("R2P13"); }
    // clang-format on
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
extern vcl::LazyForm<TOrgForm> OrgForm;
// The survey window opens the checklist in the window OrgForm names; installed at start and when it is built.
void InstallOrgFormChecklist();

void FillFloraChecklist(const std::string& filter);
void FillFaunaChecklist(const std::string& filter);

}  // namespace observations
