#pragma once
// The session window: the divers of the open session as a check list (grouped by their group number), the
// right-click menu that carries every session command, and the request timer that opens a diver for the diver
// dialog's stepper and shows the dialog again when asked. While hidden, its memo and list serve the records as
// line buffers.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/LazyForm.h"
#include "vcl/ListControls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/Timer.h"

namespace research {

class TSubForm : public vcl::TForm {
public:
    TSubForm();

    void FormCreate(vcl::TObject* Sender);
    void FormActivate(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    void PopupMenuSubPopup(vcl::TObject* Sender);
    void Timer1Timer(vcl::TObject* Sender);
    void Esci2Click(vcl::TObject* Sender);
    // Reloads the list of divers and the caption from the session's files.
    void RefreshDiverList();
    // Opens the selected diver in the diver dialog.
    void CheckListBoxSubDblClick(vcl::TObject* Sender);
    void Inserisciunnuovosub1Click(vcl::TObject* Sender);
    void Mostraidatidelsubselezionato1Click(vcl::TObject* Sender);
    void Cancellailsubselezionato1Click(vcl::TObject* Sender);
    // The send item's caption, once the operator code is known.
    void CaptionSendItem();
    // The send item's picture and state and the toolbar's send button: offered while closed sessions wait to be
    // sent and no diver is listed.
    void UpdateSendMenuState();
    // Parks the session under the name typed in the one-line input dialog and ends the program.
    void Passaggioadunanuovasessione1Click(vcl::TObject* Sender);
    // Lists the parked sessions.
    void Passaggioadunasessionegiesistente1Click(vcl::TObject* Sender);
    // Renames the research event and ends the program.
    void Modificadelleventodiricerca1Click(vcl::TObject* Sender);
    // Requests that the next session may change base code and operator; the operator item runs the same.
    void Modificadellabaseodelloperatore1Click(vcl::TObject* Sender);
    void Modificadelloperatore1Click(vcl::TObject* Sender);
    // Sends the collected data, as the main toolbar's send button does.
    void Inviaidatialcentrodiraccolta1Click(vcl::TObject* Sender);
    // Groups: a new group from the checked divers; the change-of-group submenu, prepared when it opens for the
    // one checked diver; its item k (1 to 16) moves that diver into the group the item shows.
    void Creaungruppoconisubselezionati1Click(vcl::TObject* Sender);
    void Cambiailgruppoalsubselezionato1Click(vcl::TObject* Sender);
    void p5sClick(int k);
    void MoveDiverToGroup(const std::string& group);
    // Reloads the list, saves the groups tree and offers the current diver's other groups in the submenu.
    void BuildGroupsTree();
    // Maintenance: the saved dive sites and the flora and fauna list back to what the program ships; each closes
    // the window once done.
    void Elencodeipuntidimmersione1Click(vcl::TObject* Sender);
    void Elencodifloraefauna1Click(vcl::TObject* Sender);
    // Checks the session's data for completeness and shows the report.
    void Verificalacompletezzadeidati1Click(vcl::TObject* Sender);
    // The rest of the maintenance menu, the print and instruction submenus and the data controller's edit
    // (SubFormCommands.cpp): each only calls its operation and, for a command that ends the session, closes the
    // window and ends the program.
    void Elencodeiprofilidimmersione1Click(vcl::TObject* Sender);
    void Installazionedelconvertitore1Click(vcl::TObject* Sender);
    void InvioAutomaticoClick(vcl::TObject* Sender);
    void Eliminazionedellasessioneincorso1Click(vcl::TObject* Sender);
    void Recuperodatitramiteassistenza1Click(vcl::TObject* Sender);
    void KELBenthica1Click(vcl::TObject* Sender);
    void Modulipericentridimmersione1Click(vcl::TObject* Sender);
    void NORVEMModulidEsame1Click(vcl::TObject* Sender);
    void NORVEMlibrettodellepelagor1Click(vcl::TObject* Sender);
    void CompilareModuliClick(vcl::TObject* Sender);
    void ProgrammareImmersioneClick(vcl::TObject* Sender);
    void IntrodurreFilesClick(vcl::TObject* Sender);
    void IstruzioniKELClick(vcl::TObject* Sender);
    void Modificadeltitolaredeidati1Click(vcl::TObject* Sender);
    // Plans a dive for each group with members, then closes the window.
    void Programmaunanuovaimmersione1Click(vcl::TObject* Sender);
    // The steps of a show: a pending session deletion, the foreign-codes warning, the divers and logbooks of a
    // closed session under modification, an unfinished upload, the automatic actions of a logbook import.
    void FormShow(vcl::TObject* Sender);

    vcl::TMemo Memo{this};
    vcl::TCheckListBox CheckListBoxSub{this};
    vcl::TTreeView TreeViewGruppiSub{this};
    vcl::TPopupMenu PopupMenuSub{this};
    vcl::TTimer Timer1;

    vcl::TMenuItem Inserisciunnuovosub1;
    vcl::TMenuItem Cancellailsubselezionato1;
    vcl::TMenuItem Mostraidatidelsubselezionato1;
    vcl::TMenuItem Creaungruppoconisubselezionati1;
    vcl::TMenuItem Cambiailgruppoalsubselezionato1;
    vcl::TMenuItem Programmaunanuovaimmersione1;
    vcl::TMenuItem Verificalacompletezzadeidati1;
    vcl::TMenuItem Stampaimoduli1;
    vcl::TMenuItem KELBenthica1;
    vcl::TMenuItem Modulipericentridimmersione1;
    vcl::TMenuItem NORVEMModulidEsame1;
    vcl::TMenuItem NORVEMlibrettodellepelagor1;
    vcl::TMenuItem Istruzioni1;
    vcl::TMenuItem CompilareModuli;
    vcl::TMenuItem ProgrammareImmersione;
    vcl::TMenuItem IntrodurreFiles;
    vcl::TMenuItem IstruzioniKEL;
    vcl::TMenuItem Manutenzione1;
    vcl::TMenuItem Elencodeiprofilidimmersione1;
    vcl::TMenuItem Elencodeipuntidimmersione1;
    vcl::TMenuItem Elencodifloraefauna1;
    vcl::TMenuItem Installazionedelconvertitore1;
    vcl::TMenuItem InvioAutomatico;
    vcl::TMenuItem Annullamentodiunasessionediprova1;
    vcl::TMenuItem Modificadellabaseodelloperatore1;
    vcl::TMenuItem Modificadelloperatore1;
    vcl::TMenuItem Modificadelleventodiricerca1;
    vcl::TMenuItem Modificadeltitolaredeidati1;
    vcl::TMenuItem Gestionecontemporaneadipisessioni1;
    vcl::TMenuItem Passaggioadunasessionegiesistente1;
    vcl::TMenuItem Passaggioadunanuovasessione1;
    vcl::TMenuItem Recuperodatitramiteassistenza1;
    vcl::TMenuItem Eliminazionedellasessioneincorso1;
    vcl::TMenuItem Inviaidatialcentrodiraccolta1;
    vcl::TMenuItem Esci2;
    // The change-of-group submenu, p5s01 to p5s16, and the group number each item stands for ("0": none).
    std::array<vcl::TMenuItem, 16> p5s;
    std::array<std::string, 16> GroupMenuNumbers;

private:
    void WireCommands();
    // The menu items' pictures (SubFormPictures.cpp).
    void DressMenuPictures();
    // The key of the selected item (its text from the fifth character on); empty without a selection.
    std::string SelectedKey() const;
    // The entries whose check mark is set, in list order.
    std::vector<std::string> CheckedEntries() const;
};
extern vcl::LazyForm<TSubForm> SubForm;
// The diver dialog's stepper walks the list of the window SubForm names; installed at start and when it is built.
void InstallDiverDialogDiverList();

// The main window's toolbar send button, shown or hidden as the send item is offered. It lies above the session
// window: the application installs it.
std::function<void(bool visible)>& SendButtonHook();
// Ends the program once the session window has closed (the frame's close request); unset, nothing ends it.
std::function<void()>& QuitProgramHook();
// The main window's sending of the collected data (the toolbar's send button runs the same).
std::function<void()>& SendDataHook();
// The organism archive in use, which the survey form keeps (above the session window); empty with surveys off.
std::function<std::string()>& OrganismArchiveHook();

}  // namespace research
