#pragma once
// The general options of the program: the interface language, the unit pressures are shown in, the automatic
// ascent and the coordinate format, each a radio group on a page of its own, stored under the settings key on
// OK. In diagnostic mode a right click on the button strip also offers six switches of the running program.
#include <array>
#include <string>

#include "app/AppState.h"
#include "app/FieldDefaultsFile.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/LazyForm.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/StringList.h"

namespace app {

class TOptionsForm : public vcl::TForm {
public:
    TOptionsForm();

    void FormShow(vcl::TObject* Sender);
    void FormActivate(vcl::TObject* Sender);
    void OKBtnClick(vcl::TObject* Sender);
    void CancelBtnClick(vcl::TObject* Sender);
    void HelpBtnClick(vcl::TObject* Sender);
    void PopupMenuPopup(vcl::TObject* Sender);
    void Opzione1Click(vcl::TObject* Sender);
    void Opzione2Click(vcl::TObject* Sender);
    void Opzione3Click(vcl::TObject* Sender);
    void Opzione4Click(vcl::TObject* Sender);
    void Opzione5Click(vcl::TObject* Sender);
    void Opzione6Click(vcl::TObject* Sender);

    vcl::TPanel Panel2{this};
    vcl::TButton OKBtn{&Panel2};
    vcl::TButton CancelBtn{&Panel2};
    vcl::TButton HelpBtn{&Panel2};
    vcl::TPanel Panel1{this};
    vcl::TPageControl PageControl1{&Panel1};
    vcl::TTabSheet TabSheet1{&PageControl1};
    vcl::TTabSheet TabSheet2{&PageControl1};
    vcl::TTabSheet TabSheet3{&PageControl1};
    vcl::TTabSheet TabSheet4{&PageControl1};
    vcl::TRadioGroup RadioGroup1{&TabSheet1};
    vcl::TRadioGroup RadioGroup2{&TabSheet2};
    vcl::TRadioGroup RadioGroup3{&TabSheet3};
    vcl::TRadioGroup RadioGroup4{&TabSheet4};
    vcl::TPopupMenu PopupMenu{this};
    vcl::TMenuItem Opzione1;
    vcl::TMenuItem Opzione2;
    vcl::TMenuItem Opzione3;
    vcl::TMenuItem Opzione4;
    vcl::TMenuItem Opzione5;
    vcl::TMenuItem Opzione6;

private:
    void ToggleOption(int item);
    std::string languageCaption_;  // RadioGroup1's caption as the last show set it
};
extern vcl::LazyForm<TOptionsForm> OptionsForm;

// LanguageIndex at the last show of the Options window, and the language picked at its last OK.
extern int LanguageAtShow;
extern int PickedLanguage;

// Brings the defaults into the current language through the translation table; the ballast (91) and the
// visibility (94) defaults are kept as they are.
void TranslateFieldDefaults(std::array<std::string, FieldDefaultCount>& table);
// After an accepted change of language: when the defaults file exists, the defaults are translated and the file
// written again whole. False when the file is missing or could not be written.
bool RewriteDefaultsFile(ApplicationState& s);
// Writes "Language", "UmPressions", "AscentType" and "Coordinates" into the existing settings key (never creates
// it). False when the key is missing or a value could not be written.
bool StoreGeneralSettings(const ApplicationState& s);

}  // namespace app
