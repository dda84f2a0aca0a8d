#pragma once
// The window that lists the dives found in a file, shows the decoded content of the dive the user points at,
// and offers the commands on the listed dives: import into the current diver's dive forms (with
// MultiDiveImportMode), and in diagnostic mode for a DL7 ".zxl" list the Doppler recordings, the desaturation
// run over the file's series and its folder. Created at start, hidden, shown modally by every lister.
#include <functional>
#include <string>

#include "import/roads/SelectWindow.h"
#include "vcl/Forms.h"
#include "vcl/LazyForm.h"
#include "vcl/ListControls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

namespace imports {

// What the window asks of windows above the imports; the frame (or a test) installs them. Unset, each reports
// that no window is installed and does nothing.
struct SelectFormHooks {
    // Shows the Doppler window modally on the listed DL7 file's dive at list index `diveIndex` (from 0).
    std::function<void(int diveIndex)> ShowDopplerWindow;
    // The current session's folder name (start date, base code and operator), "" without a session.
    std::function<std::string()> SessionFolderName;
    // Brings the diver dialog up to date after dives were added; `reloadDiveForms` also reloads its page of
    // dive forms.
    std::function<void(bool reloadDiveForms)> RefreshDiverDialog;
};
SelectFormHooks& SelectHooks();

class TSelectForm : public vcl::TForm, public imports::SelectWindow {
public:
    TSelectForm();

    // What the imports reach of the window.
    vcl::TStrings& DiveListLines() override { return ListBox.Items(); }
    bool DiveListSelected(int index) const override { return ListBox.Selected(index); }
    vcl::TStrings& DiveTextLines() override { return RichEditSelect.Lines(); }
    std::string ListCaption() const override { return Caption(); }
    void SetListCaption(const std::string& caption) override { SetCaption(caption); }
    bool ShowList() override;
    // Ends the list with the dive in view as the user's choice, which the lister then takes.
    void CloseWithChoice();

    void FormShow(vcl::TObject* Sender);
    void FormActivate(vcl::TObject* Sender);
    void FormCloseQuery(vcl::TObject* Sender, bool& CanClose);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    void ListBoxClick(vcl::TObject* Sender);
    void ListBoxDblClick(vcl::TObject* Sender);
    void PopupMenuSelectPopup(vcl::TObject* Sender);
    // Imports the selected dives into the diver's dive forms.
    void Importa1Click(vcl::TObject* Sender);
    void DopplerClick(vcl::TObject* Sender);
    void Calcola1Click(vcl::TObject* Sender);
    void CartellaClick(vcl::TObject* Sender);
    void Esci1Click(vcl::TObject* Sender);

    // The list of the file's dives and the decoded text of the chosen one.
    vcl::TListBox ListBox{this};
    vcl::TRichEdit RichEditSelect{this};
    vcl::TPopupMenu PopupMenuSelect{this};
    vcl::TMenuItem Importa1, Doppler, Calcola1, Cartella, Esci1;

private:
    bool ItemSelected(int index) const;
};
extern vcl::LazyForm<TSelectForm> SelectForm;
// Makes the imports fill the window SelectForm names; the program installs it at start, the window when built.
void InstallSelectForm();

// Empties the current dive's texts that the decoding and import of one dive fill (the start date and the
// other texts keep their values).
void ClearMainDivePage();

}  // namespace imports
