/*
 * Runs the session's main window: the list of divers, the popup menu with its commands and the
 * steps that start by themselves. Commands work through the shared current diver key, which is set
 * from the list before a diver or group record is built, and reload the list from the session's
 * files afterwards. Showing and activating the window start imports, pending insertions and upload
 * offers, each guarded by a running flag. A timer serves requests other windows leave in shared
 * state. Closing the program and sending data go through installed hooks.
 */
#include "research/windows/SubForm.h"

#include "common/FileChecks.h"
#include "common/Introduction.h"
#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "common/UnsetHooks.h"
#include "import/roads/ImportState.h"
#include "profile/simulation/PlannedDive.h"
#include "research/closing/ClosingHooks.h"
#include "research/closing/EmailJobs.h"
#include "research/closing/SessionSending.h"
#include "research/diver/DiverDialogRules.h"
#include "research/diver/Subacqueo.h"
#include "research/pdfforms/EnrolmentImport.h"
#include "research/planning/DiverSelection.h"
#include "research/planning/Gruppo.h"
#include "research/planning/SessionGroups.h"
#include "research/planning/SessionPlanning.h"
#include "research/records/ResearchState.h"
#include "research/session/ElencoAltreSessioni.h"
#include "research/session/MaintenanceCommands.h"
#include "research/session/SessionAutoSteps.h"
#include "research/session/SessionCheck.h"
#include "research/session/SessionDeletion.h"
#include "research/session/SessionIdentity.h"
#include "research/session/SessionParking.h"
#include "research/session/SessionWindowState.h"
#include "research/session/Sessione.h"
#include "research/windows/diver/PagesDlgMod.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;

namespace research {

vcl::LazyForm<TSubForm> SubForm;

// The argument tells whether the send tool button is to be visible. The hook starts empty, so
// callers test it before the call.
std::function<void(bool)>& SendButtonHook() {
    static std::function<void(bool)> hook;
    return hook;
}

std::function<void()>& SendDataHook() {
    static std::function<void()> hook;
    return hook;
}

// Hands out the closing code's own hook under a second name, so whatever is installed through
// either one ends the program for both.
std::function<void()>& QuitProgramHook() {
    return research::EndProgramHook();
}

// Supplies the archive text for the flora and fauna update; when nothing is installed the command
// passes an empty text instead.
std::function<std::string()>& OrganismArchiveHook() {
    static std::function<std::string()> hook;
    return hook;
}

namespace {

// Items are held as pointers to members, not as objects, so one static table can be applied to
// whichever window is being built.
struct MenuText {
    vcl::TMenuItem TSubForm::*Item;
    vcl::TMenuItem TSubForm::*Parent;  // null for a top item
    Text3 Caption;
};

// The menu in its order, each item with its three captions.
const std::vector<MenuText>& MenuTexts() {
    // The position of an entry fixes its place within its parent menu, since the constructor adds
    // the items in this order. The send item has no captions here because its text depends on the
    // programme mode; FormCreate skips it and CaptionSendItem fills it in.
    static const std::vector<MenuText> texts{
        {&TSubForm::Inserisciunnuovosub1,
         nullptr,
         {"Inserisci un nuovo sub", "Add new diver", "Insérez un nouveau plongeur"}},
        {&TSubForm::Cancellailsubselezionato1, nullptr, {"Cancella il sub", "Delete diver", "Effacez le plongeur"}},
        {&TSubForm::Mostraidatidelsubselezionato1,
         nullptr,
         {"Mostra i dati del sub", "Show diver data", "Montrez les données du plongeur"}},
        {&TSubForm::Creaungruppoconisubselezionati1,
         nullptr,
         {"Crea un gruppo con i sub indicati", "Create a new  group with this divers",
          "Créez un nouveau groupe avec les plongeurs indiqués"}},
        {&TSubForm::Cambiailgruppoalsubselezionato1,
         nullptr,
         {"Cambia il gruppo al sub indicato", "Change the group at the following diver",
          "Changez le groupe au plongeur indiqué"}},
        {&TSubForm::Programmaunanuovaimmersione1,
         nullptr,
         {"Programma una nuova immersione", "Plan a new dive", "Programmez une nouvelle plongée"}},
        {&TSubForm::Verificalacompletezzadeidati1,
         nullptr,
         {"Verifica la completezza dei dati", "Check data", "Vérifiez les données"}},
        {&TSubForm::Stampaimoduli1, nullptr, {"Stampa i moduli", "Print forms", "Imprimez les formulaires"}},
        {&TSubForm::KELBenthica1, &TSubForm::Stampaimoduli1, {"KEL Benthica", "KEL Benthica", "KEL Benthica"}},
        {&TSubForm::Modulipericentridimmersione1,
         &TSubForm::Stampaimoduli1,
         {"Moduli per i centri d'immersione", "Forms for diving center", "Formulaires pour les centres de plongée"}},
        {&TSubForm::NORVEMModulidEsame1,
         &TSubForm::Stampaimoduli1,
         {"NORVEM vecchi moduli d'immersione", "NORVEM old dive forms", "NORVEM anciens formulaires de plongée"}},
        {&TSubForm::NORVEMlibrettodellepelagor1,
         &TSubForm::Stampaimoduli1,
         {"NORVEM moduli d'immersione 2005", "NORVEM dive forms 2005", "NORVEM formulaires de plongée 2005"}},
        {&TSubForm::Istruzioni1, nullptr, {"Istruzioni", "Instructions", "Instructions"}},
        {&TSubForm::CompilareModuli,
         &TSubForm::Istruzioni1,
         {"Come compilare i moduli", "How to fill the forms (italian version)",
          "Comment remplir les formulaires (version italienne)"}},
        {&TSubForm::ProgrammareImmersione,
         &TSubForm::Istruzioni1,
         {"Come convalidare un'immersione", "How to validate a dive (italian version)",
          "Comment valider une plongée (version italienne)"}},
        {&TSubForm::IntrodurreFiles,
         &TSubForm::Istruzioni1,
         {"Files di computer sub e rilevatori doppler", "Dive computer files and doppler recordings",
          "Fichiers d'ordinateurs de plongée et appareils doppler"}},
        {&TSubForm::IstruzioniKEL,
         &TSubForm::Istruzioni1,
         {"Istruzioni specifiche KEL Benthica", "KEL Benthica specific instructions",
          "Instructions spécifiques KEL Benthica"}},
        {&TSubForm::Manutenzione1,
         nullptr,
         {"Strumenti per la manutenzione", "Tools for the maintenance", "Instruments pour la maintenance"}},
        {&TSubForm::Elencodeiprofilidimmersione1,
         &TSubForm::Manutenzione1,
         {"Elenco dei profili d'immersione", "List of the dive profiles", "Liste des profils de plongée"}},
        {&TSubForm::Elencodeipuntidimmersione1,
         &TSubForm::Manutenzione1,
         {"Elenco dei punti d'immersione", "List of the dive points", "Liste des points de plongés"}},
        {&TSubForm::Elencodifloraefauna1,
         &TSubForm::Manutenzione1,
         {"Elenco di flora e fauna", "List of flora and fauna", "Liste de flore et faune"}},
        {&TSubForm::Installazionedelconvertitore1,
         &TSubForm::Manutenzione1,
         {"Convertitore Access® per Iris®, Drak® e Oceanlog®", "Access® converter for Iris®, Drak® and Oceanlog®",
          "Convertisseur Access® pour Iris®, Drak® et Oceanlog®"}},
        {&TSubForm::InvioAutomatico,
         &TSubForm::Manutenzione1,
         {"Invio automatico via internet dei dati raccolti", "Send the data by internet",
          "Envoi automatique par internet des données rassemblées"}},
        {&TSubForm::Annullamentodiunasessionediprova1,
         &TSubForm::Manutenzione1,
         {"Modifica dei dati identificativi della sessione", "Change the identity of the session",
          "Modification des données d'identification de la session"}},
        {&TSubForm::Modificadellabaseodelloperatore1,
         &TSubForm::Annullamentodiunasessionediprova1,
         {"Modifica della base", "Change the base", "Modification de la base"}},
        {&TSubForm::Modificadelloperatore1,
         &TSubForm::Annullamentodiunasessionediprova1,
         {"Modifica dell'operatore", "Change the researcher", "Modification du chercheur"}},
        {&TSubForm::Modificadelleventodiricerca1,
         &TSubForm::Annullamentodiunasessionediprova1,
         {"Modifica del nome dell'evento", "Change the event name", "Modification du nom de l'évènement"}},
        {&TSubForm::Modificadeltitolaredeidati1,
         &TSubForm::Manutenzione1,
         {"Modifica del titolare del trattamento dei dati", "Modifies of the holder of the treatment of the data",
          "Modification du titulaire du traitement des données"}},
        {&TSubForm::Gestionecontemporaneadipisessioni1,
         &TSubForm::Manutenzione1,
         {"Gestione delle sessioni non ancora completate", "Incomplete sessions",
          "Gestion des sessions encore non complétées"}},
        {&TSubForm::Passaggioadunasessionegiesistente1,
         &TSubForm::Gestionecontemporaneadipisessioni1,
         {"Mostra altre eventuali sessioni non completate", "Show incomplete sessions",
          "Montre d'éventuelles autres sessions non complétées"}},
        {&TSubForm::Passaggioadunanuovasessione1,
         &TSubForm::Gestionecontemporaneadipisessioni1,
         {"Inserisci questa sessione fra quelle non ancora completate", "New incomplete session name",
          "Insérez cette session parmi celles non complétées"}},
        {&TSubForm::Recuperodatitramiteassistenza1,
         &TSubForm::Manutenzione1,
         {"Recupero dei dati tramite il servizio di assistenza", "Data recover across assistance service",
          "Récupération des données par l'intermédiaire du service assistance"}},
        {&TSubForm::Eliminazionedellasessioneincorso1,
         &TSubForm::Manutenzione1,
         {"Eliminazione della sessione in corso", "Delete current session", "Elimination de la session en cours"}},
        {&TSubForm::Inviaidatialcentrodiraccolta1, nullptr, {}},
        {&TSubForm::Esci2, nullptr, {"Esci", "Exit", "Quittez"}},
    };
    return texts;
}

// Gives a reference into the shared state: assigning to it changes the current diver for the
// record classes and the other windows as well.
std::string& CurrentDiverKey() {
    return shared::State().CurrentDiverSlots.DiverKey;
}

// Turns stored number text into an int with a fallback: "12" gives 12, while an empty or
// unreadable text gives `otherwise`.
int IntOr(const std::string& text, int otherwise) {
    int value = 0;
    return vcl::TryStrToInt(text, value) ? value : otherwise;
}

// Sets a flag for the life of a handler's steps, cleared however they end.
struct RunningFlag {
    // The destructor writes false and does not restore an earlier value. Take it only after
    // testing that the flag is off, or an inner run would clear the flag of the outer one.
    explicit RunningFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~RunningFlag() { flag_ = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;

private:
    bool& flag_;
};

// The key stands in the session's list of divers ("Elenco dei sub.txt").
bool ListedInSession(const std::string& key) {
    // The file is read afresh at each call, so the answer includes what a dialog has just stored
    // or deleted. An empty key or a missing file counts as not listed, and a line must equal the
    // key exactly.
    const std::string& file = shared::State().ProgramPaths.DiverListFile;
    if (key.empty() || !vcl::FileExists(file))
        return false;
    vcl::TStringList divers;
    common::LoadStationLines(file, divers);
    for (int i = 0; i < divers.Count(); ++i)
        if (divers[i] == key)
            return true;
    return false;
}

// A listed diver whose record is not in the data folder (a session damaged by an earlier version) is told so:
// building his record would take him for a new diver and open an empty dialog.
bool TellWhenRecordMissing() {
    // Looks at the current diver, so the caller must have set the current key first. True means
    // that the message was shown and the caller has to stop before building a record.
    if (research::CurrentDiverIsStored())
        return false;
    const research::CheckWarning missing = research::CheckWarning::RecordMissing;
    ShowInformation(
        Slots(research::WarningText(missing, 0), research::WarningText(missing, 1), research::WarningText(missing, 2)));
    return true;
}

}  // namespace

// Lets the diver dialog walk the list without knowing this window. The functions look the window
// up at each call, so they stay usable without one: the count is then 0, the selection -1 and an
// entry empty.
void InstallDiverDialogDiverList() {
    DiverListAccess& list = DiverDialogDiverList();
    list.Count = [] { return SubForm ? SubForm->CheckListBoxSub.Items().Count() : 0; };
    list.Selected = [] { return SubForm ? SubForm->CheckListBoxSub.ItemIndex() : -1; };
    list.Item = [](int i) { return SubForm ? SubForm->CheckListBoxSub.Items()[i] : std::string(); };
    list.Select = [](int i) {
        if (SubForm)
            SubForm->CheckListBoxSub.SetItemIndex(i);
    };
}

TSubForm::TSubForm() {
    SetName("SubForm");
    SetPosition(vcl::poScreenCenter);
    SetClientWidth(313);
    SetClientHeight(214);
    Font().SetName("MS Sans Serif");
    Font().SetHeight(-11);
    Memo.SetName("Memo");
    Memo.SetAlign(vcl::alClient);
    Memo.SetScrollBars(vcl::ssBoth);
    CheckListBoxSub.SetName("CheckListBoxSub");
    CheckListBoxSub.SetAlign(vcl::alClient);
    CheckListBoxSub.SetSorted(true);
    CheckListBoxSub.OnDblClick = [this](vcl::TObject* Sender) { CheckListBoxSubDblClick(Sender); };
    TreeViewGruppiSub.SetName("TreeViewGruppiSub");
    TreeViewGruppiSub.SetAlign(vcl::alClient);
    TreeViewGruppiSub.Hide();
    SetPopupMenu(&PopupMenuSub);
    CheckListBoxSub.SetPopupMenu(&PopupMenuSub);
    PopupMenuSub.OnPopup = [this](vcl::TObject* Sender) { PopupMenuSubPopup(Sender); };
    // Each item is hung under its parent, or into the popup menu itself when the parent is null.
    for (const MenuText& t : MenuTexts()) {
        vcl::TMenuItem& item = this->*t.Item;
        if (t.Parent)
            (this->*t.Parent).Add(&item);
        else
            PopupMenuSub.Items().Add(&item);
    }
    // The short interval makes the timer a poll: Timer1Timer looks at two request flags and
    // usually finds nothing to do.
    Timer1.SetInterval(1);
    Timer1.OnTimer = [this](vcl::TObject* Sender) { Timer1Timer(Sender); };
    Inserisciunnuovosub1.OnClick = [this](vcl::TObject* Sender) { Inserisciunnuovosub1Click(Sender); };
    Mostraidatidelsubselezionato1.OnClick = [this](vcl::TObject* Sender) {
        Mostraidatidelsubselezionato1Click(Sender);
    };
    Cancellailsubselezionato1.OnClick = [this](vcl::TObject* Sender) { Cancellailsubselezionato1Click(Sender); };
    Esci2.OnClick = [this](vcl::TObject* Sender) { Esci2Click(Sender); };
    Creaungruppoconisubselezionati1.OnClick = [this](vcl::TObject* Sender) {
        Creaungruppoconisubselezionati1Click(Sender);
    };
    Cambiailgruppoalsubselezionato1.OnClick = [this](vcl::TObject* Sender) {
        Cambiailgruppoalsubselezionato1Click(Sender);
    };
    // The possible group targets are created once and hidden; BuildGroupsTree later gives them
    // numbers and shows those that apply. Each handler captures its own k by value, because the
    // loop variable is gone when the item is clicked.
    for (int k = 1; k <= research::kMaxGroups; ++k) {
        vcl::TMenuItem& item = p5s[static_cast<std::size_t>(k - 1)];
        item.SetCaption(research::ThreeDigitNumber(k));
        item.SetVisible(false);
        item.OnClick = [this, k](vcl::TObject*) { p5sClick(k); };
        Cambiailgruppoalsubselezionato1.Add(&item);
    }
    // "0" marks a place without a group: its item stays hidden and p5sClick does not act on it.
    GroupMenuNumbers.fill("0");
    Elencodeipuntidimmersione1.OnClick = [this](vcl::TObject* Sender) { Elencodeipuntidimmersione1Click(Sender); };
    Passaggioadunanuovasessione1.OnClick = [this](vcl::TObject* Sender) { Passaggioadunanuovasessione1Click(Sender); };
    Passaggioadunasessionegiesistente1.OnClick = [this](vcl::TObject* Sender) {
        Passaggioadunasessionegiesistente1Click(Sender);
    };
    Modificadelleventodiricerca1.OnClick = [this](vcl::TObject* Sender) { Modificadelleventodiricerca1Click(Sender); };
    Modificadellabaseodelloperatore1.OnClick = [this](vcl::TObject* Sender) {
        Modificadellabaseodelloperatore1Click(Sender);
    };
    Modificadelloperatore1.OnClick = [this](vcl::TObject* Sender) { Modificadelloperatore1Click(Sender); };
    Inviaidatialcentrodiraccolta1.OnClick = [this](vcl::TObject* Sender) {
        Inviaidatialcentrodiraccolta1Click(Sender);
    };
    Elencodifloraefauna1.OnClick = [this](vcl::TObject* Sender) { Elencodifloraefauna1Click(Sender); };
    Verificalacompletezzadeidati1.OnClick = [this](vcl::TObject* Sender) {
        Verificalacompletezzadeidati1Click(Sender);
    };
    WireCommands();
    DressMenuPictures();
    OnActivate = [this](vcl::TObject* Sender) { FormActivate(Sender); };
    OnShow = [this](vcl::TObject* Sender) { FormShow(Sender); };
    Programmaunanuovaimmersione1.OnClick = [this](vcl::TObject* Sender) { Programmaunanuovaimmersione1Click(Sender); };
    OnClose = [this](vcl::TObject* Sender, vcl::TCloseAction& Action) { FormClose(Sender, Action); };

    // Installed before FormCreate and before the first showing, so the dialog can read the list as
    // soon as a diver is opened.
    InstallDiverDialogDiverList();
    FormCreate(this);
}

void TSubForm::FormCreate(vcl::TObject*) {
    const int language = CurrentLanguage();
    // Runs from the end of the constructor, when the items already exist. An empty Italian caption
    // marks an item whose text is set elsewhere.
    for (const MenuText& t : MenuTexts())
        if (!t.Caption.It.empty())
            (this->*t.Item).SetCaption(t.Caption.In(language));
    CaptionSendItem();
}

void TSubForm::CaptionSendItem() {
    // The same command names a different receiver in KEL mode, so its caption follows the option
    // flag and not the menu table.
    const bool kel = shared::State().OptionFlags.KelProgrammeMode;
    Inviaidatialcentrodiraccolta1.SetCaption(
        Slots(kel ? Text3{"Invia i dati al KEL", "Sent data to KEL", "Envoyez les données à KEL"}
                  : Text3{"Invia i dati al centro di elaborazione dati", "Sent the data to data-processing center",
                          "Envoyez les données au centre d'élaboration des données"}));
}

void TSubForm::FormActivate(vcl::TObject*) {
    // The enrolment import's questions activate the window again: the steps never start inside themselves.
    research::SessionAutoStepsState& steps = research::AutoSteps();
    if (steps.ActivationStepsRunning)
        return;
    const RunningFlag running(steps.ActivationStepsRunning);
    // The shared dives folder: the public documents' "Shared dives", where it exists.
    research::DiverState& diver = research::State().Diver;
    // The stored folder ends in "/" so that a file name can be appended directly; an empty text
    // tells that there is no such folder.
    const std::string shared = shared::State().ProgramPaths.CommonDocumentsFolder + "/Shared dives";
    diver.SharedDivesFolder = vcl::DirectoryExists(shared) ? shared + "/" : std::string();
    // Runs before the send state and the update step, which both look at the number of listed
    // divers.
    research::ImportEnrolmentDataSets();
    UpdateSendMenuState();
    // When the counter says it is time, the first entry is opened just as a double click would
    // open it, and the step is marked afterwards. The selection must be set first, because the
    // double-click handler works on it.
    if (research::CountSessionUpdateActivation(CheckListBoxSub.Items().Count())) {
        CheckListBoxSub.SetItemIndex(0);
        CheckListBoxSubDblClick(this);
        research::MarkSessionUpdateStep();
    }
}

void TSubForm::FormShow(vcl::TObject*) {
    research::SessionAutoStepsState& steps = research::AutoSteps();
    // A dialog or message opened by these steps can show the window again; the flag keeps the
    // steps from starting a second time inside themselves.
    if (steps.ShowStepsRunning)
        return;
    const RunningFlag running(steps.ShowStepsRunning);
    // A pending deletion replaces all the other steps. The request is cleared before the click, so
    // showing the window again does not repeat it.
    if (steps.DeleteSessionRequest) {
        steps.DeleteSessionRequest = false;
        Eliminazionedellasessioneincorso1.Click();
        return;
    }
    const research::Sessione session{research::Sessione::OpenOnly{}};
    // The presence of the web session file means that the base code and operator in use belong to
    // someone else; the user is warned with both codes.
    const std::string& web = shared::State().ProgramPaths.WebSessionFile;
    if (!web.empty() && vcl::FileExists(web))
        ShowInformation(research::ForeignCodesWarning(session.BaseCode, session.Operator));
    // A session that already has divers gets at most one automatic action, and the method ends
    // here. The steps below are for an empty list.
    if (CheckListBoxSub.Items().Count() > 0) {
        const int entry = research::TakeAutomaticAction(CheckListBoxSub.Items().Lines());
        // A negative number means that no action is waiting for a listed diver; otherwise it is
        // the entry's position in the list.
        if (entry >= 0) {
            CheckListBoxSub.SetItemIndex(entry);
            CheckListBoxSubDblClick(this);
        }
        return;
    }
    if (!research::FindSenderHelper())
        ShowInformation(research::SenderNotEnabledText());
    // Two files can ask for insertions: divers still to be inserted and divers to be tried again.
    // Either one is enough to start the run.
    if (vcl::FileExists(research::DiversToInsertFile()) || vcl::FileExists(research::DiversToRetryFile())) {
        research::InsertListedDivers([this](const std::string& key) {
            // Each diver is inserted as a new one: no diver stays current from the last insertion.
            CurrentDiverKey().clear();
            // The name reaches the insertion through shared planning state, because the menu
            // handler takes no argument for it. It is cleared after each diver, so a later
            // insertion by hand does not start with it. The empty current key set above also gets
            // past the handler's refusal in a web session.
            Planning().ChooserPresetText = key;
            Inserisciunnuovosub1Click(this);
            Planning().ChooserPresetText.clear();
        });
        // The dialog's Cancel is enabled again once the listed insertions are over; without an
        // installed window this is reported.
        if (research::ClosingHooks().EnableDiverDialogCancel)
            research::ClosingHooks().EnableDiverDialogCancel(true);
        else
            NoWindowInstalled("EnableDiverDialogCancel");
    }
    research::AttachListedLogbooks();
    // An upload that was started ends the program through the quit hook. An upload merely offered
    // goes the normal way of the send command, and only while its menu item is enabled.
    switch (research::OfferUnfinishedUpload()) {
        case research::UploadOffer::Started:
            if (QuitProgramHook())
                QuitProgramHook()();
            break;
        case research::UploadOffer::SendOffered:
            if (Inviaidatialcentrodiraccolta1.Enabled())
                Inviaidatialcentrodiraccolta1Click(this);
            break;
        default:
            break;
    }
}

void TSubForm::Programmaunanuovaimmersione1Click(vcl::TObject* Sender) {
    // Planning works through the groups itself and reports in CloseWindow whether this window
    // should close afterwards.
    if (research::PlanDiveForEachGroup().CloseWindow)
        Esci2Click(Sender);
}

void TSubForm::FormClose(vcl::TObject*, vcl::TCloseAction&) {
    // Closing a session that has divers hides the send tool button; with an empty list the button
    // keeps its state.
    if (CheckListBoxSub.Items().Count() > 0 && SendButtonHook())
        SendButtonHook()(false);
}

void TSubForm::Esci2Click(vcl::TObject*) {
    Close();
}

// Rebuilds what the window shows from the stored files, so commands call it after they have
// changed divers or groups. The caption takes the diver count from the session record, while the
// list takes its entries from the groups file.
void TSubForm::RefreshDiverList() {
    const research::Sessione session{research::Sessione::OpenOnly{}};
    Memo.Lines().Clear();
    Memo.SetWordWrap(false);
    const std::string& divers = shared::State().ProgramPaths.DiverListFile;
    if (vcl::FileExists(divers))
        common::LoadStationLines(divers, Memo.Lines());
    SetCaption(research::DiverListCaption(session.DiverCount, CurrentLanguage(), research::State().ResumedSessionName));
    Memo.SetWordWrap(true);
    CheckListBoxSub.Items().Clear();
    // Without a loaded session or a groups file the list stays empty, and the popup menu then
    // disables the commands that need divers.
    if (session.Loaded && vcl::FileExists(session.GroupsListFile))
        common::LoadStationLines(session.GroupsListFile, CheckListBoxSub.Items());
    // Nothing is selected after a reload. A command that needs the selected diver must read his
    // key before it calls this method.
    CheckListBoxSub.SetItemIndex(-1);
    Memo.Hide();
    TreeViewGruppiSub.Hide();
    CheckListBoxSub.Show();
}

// An entry starts with a four-character group prefix that is not part of the key: "001 ABCD" gives
// "ABCD". Without a selection, or with an entry of four characters or fewer, the result is empty.
std::string TSubForm::SelectedKey() const {
    const int index = CheckListBoxSub.ItemIndex();
    if (index < 0)
        return {};
    const std::string item = CheckListBoxSub.Items()[index];
    return item.size() > 4 ? item.substr(4) : std::string();
}

void TSubForm::CheckListBoxSubDblClick(vcl::TObject*) {
    if (CheckListBoxSub.ItemIndex() < 0)
        return;
    imports::State().EnrolmentUpdateOffered = false;
    // The order matters: the key is made current first, because the stored-record test and the
    // Subacqueo built below both work on the current diver.
    CurrentDiverKey() = SelectedKey();
    if (CurrentDiverKey().empty() || TellWhenRecordMissing())
        return;
    // Cleared before the pages open, as the timer does too when it opens the dialog.
    research::State().Diver.DiverDialogShowing = false;
    research::Subacqueo diver;
    diver.OpenDataPages();
    diver.CreateDayForm();
}

void TSubForm::Timer1Timer(vcl::TObject*) {
    // A request is served once the diver dialog's modal showing has ended: shown again from here, it would be
    // asked to run a second modal loop inside its own.
    if (PagesDlgMod.IfBuilt() && PagesDlgMod->Visible())
        return;
    research::SessionWindowState& window = research::SessionWindow();
    // The request is cleared before it is served: the opening can run a modal loop in which the
    // timer keeps ticking, and a flag still set would open the diver again. The reopened diver is
    // the one selected in the list, not necessarily the current one.
    if (window.ReopenDiverRequest) {
        window.ReopenDiverRequest = false;
        CheckListBoxSubDblClick(this);
    }
    PlanningState& planning = Planning();
    if (planning.OpenDiverDialogRequest) {
        planning.OpenDiverDialogRequest = false;
        // The current diver's own record, behind his personal password, as opening him from the list does.
        if (research::CurrentDiverIsStored()) {
            research::State().Diver.DiverDialogShowing = false;
            research::Subacqueo diver;
            diver.OpenDataPages();
        }
        // After the record has been opened the dialog is turned to page 4, the dive forms. The
        // page-change handler is called directly, so the page's contents are loaded for this
        // diver.
        if (PagesDlgMod) {
            ActivatePage(PagesDlgMod, 4);
            PagesDlgMod->PageControl1Change(PagesDlgMod);
        }
    }
}

// Works out afresh, at each opening of the menu, which commands apply. Two things are told apart:
// the selected entry, which display, deletion and printing use, and the ticked entries, which the
// group commands use.
void TSubForm::PopupMenuSubPopup(vcl::TObject*) {
    const research::Sessione session{research::Sessione::OpenOnly{}};
    const int count = CheckListBoxSub.Items().Count();
    const bool selected = CheckListBoxSub.ItemIndex() >= 0;
    int checked = 0;
    for (int i = 0; i < count; ++i)
        if (CheckListBoxSub.Checked(i))
            ++checked;
    const bool italian = CurrentLanguage() == 0;
    const bool kel = shared::State().OptionFlags.KelProgrammeMode;
    // A new dive can be planned when divers are listed and the last planned dive has its profile.
    Programmaunanuovaimmersione1.SetEnabled(count > 0 && session.LastPlannedDiveHasProfile());
    for (vcl::TMenuItem* item : {&Verificalacompletezzadeidati1, &Stampaimoduli1, &Passaggioadunanuovasessione1})
        item->SetEnabled(count > 0);
    Mostraidatidelsubselezionato1.SetEnabled(selected);
    // The forms are offered for a selected diver and only in Italian, language 0.
    for (vcl::TMenuItem* item :
         {&KELBenthica1, &NORVEMModulidEsame1, &NORVEMlibrettodellepelagor1, &Modulipericentridimmersione1})
        item->SetEnabled(selected && italian);
    if (!selected) {
        Cancellailsubselezionato1.SetEnabled(false);
    } else {
        // The selected diver becomes the current one even when no command is chosen.
        CurrentDiverKey() = SelectedKey();
        // An entry without a stored record builds no record: that would open the dialog of a new diver.
        Cancellailsubselezionato1.SetEnabled(false);
        if (research::CurrentDiverIsStored()) {
            research::Subacqueo diver;
            // Deleting is open only while nothing hangs on the diver: the session has no planned
            // dive, field 1 of his data block is "0" and his list of computer files has no
            // content.
            Cancellailsubselezionato1.SetEnabled(session.PlannedDiveCount == 0 && diver.DataBlock[1] == "0" &&
                                                 FileSizeOf(diver.ComputerFilesListFile) <= 0);
        }
    }
    // A change of group needs exactly one ticked diver and is not offered while the session has a
    // single group.
    Cambiailgruppoalsubselezionato1.SetEnabled(checked == 1 && session.GroupCount != 1);
    // Sixteen groups are the limit: with 15 a further one can be made, with 16 the command is
    // disabled.
    Creaungruppoconisubselezionati1.SetEnabled(checked >= 1 && session.GroupCount < 16);
    Elencodifloraefauna1.SetEnabled(true);
    {
        // The inner block ends this record as soon as its count is read. The count is stored as
        // text, and an unreadable one counts as 0, which disables the command.
        ElencoAltreSessioni others;
        Passaggioadunasessionegiesistente1.SetEnabled(IntOr(others.ParkedCount, 0) > 0);
    }
    // The identity commands depend on the mode: outside KEL mode the base and operator can be
    // changed, in KEL mode the event name, and that only while no diver is listed.
    Modificadellabaseodelloperatore1.SetEnabled(!kel);
    Modificadelloperatore1.SetEnabled(!kel);
    Modificadelleventodiricerca1.SetEnabled(kel && count == 0);
    Modificadeltitolaredeidati1.SetEnabled(italian);
    UpdateSendMenuState();
    // The captions carry the present codes in brackets, so they are rebuilt here from the session
    // just read; with base code "F012" the Italian one reads "Modifica della base (F012)".
    if (!kel) {
        Modificadellabaseodelloperatore1.SetCaption(Slots("Modifica della base (" + session.BaseCode + ")",
                                                          "Change the base (" + session.BaseCode + ")",
                                                          "Modification de la base (" + session.BaseCode + ")"));
        Modificadelloperatore1.SetCaption(Slots("Modifica dell'operatore (" + session.Operator + ")",
                                                "Change the researcher (" + session.Operator + ")",
                                                "Modification du chercheur (" + session.Operator + ")"));
    }
}

void TSubForm::Inserisciunnuovosub1Click(vcl::TObject*) {
    const std::string& web = shared::State().ProgramPaths.WebSessionFile;
    // While a web session's foreign codes are in use, an insertion is refused if a diver is
    // current. With an empty key, as in the automatic insertions, it goes on.
    if (!web.empty() && vcl::FileExists(web) && !CurrentDiverKey().empty()) {
        ShowInformation(Slots(
            "Attenzione! Stai usando codice base ed operatore che non sono tuoi.\n\nCompleta e verifica i dati della "
            "sessione in corso ed inviali subito, oppure elimina la sessione.",
            "Attention! Are you using the base code and the operator code which are not your own.\n\nComplete and "
            "verify the information of the current session and send immediately, or delete it.",
            "Attention! Vous utilisez le code de base et du operateur qui ne sont pas vos propres.\n\nCompléter et "
            "vérifier les informations de la présente session et envoyer immédiatement, ou supprimez-la."));
        return;
    }
    research::DiverState& diver = research::State().Diver;
    research::SessionWindowState& window = research::SessionWindow();
    // An empty key is what makes the record built below a new diver. The marks of the previous
    // diver are cleared with it, and so are the colours and password button he left in the dialog.
    CurrentDiverKey().clear();
    diver.CurrentDiverValidated = false;
    diver.CurrentDiverHasPassword = false;
    if (PagesDlgMod) {
        PagesDlgMod->Personal.ResetPersonalDataColours();
        PagesDlgMod->Personal.SpeedButtonPassword.Hide();
    }
    // Tells the password window that a new password is to be chosen. It must be off again at the
    // end, or opening a stored diver later would run in the wrong mode.
    diver.ChoosePasswordMode = true;
    window.NewDiverEntry = true;
    window.StoredNamesOffered = false;
    research::DiverEntry().BirthDateConfirmed = false;
    research::DiverEntry().DiverEnrolled = false;
    std::string group;
    {
        // Building the record with no current diver runs the entry of the new one. The record
        // lives only in this block, and its group is copied out before it ends.
        research::Subacqueo newDiver;
        group = newDiver.DataBlock[0];
    }
    window.NewDiverEntry = false;
    research::State().CurrentGroupNumber = research::kDefaultGroupNumber;
    // A stored new diver is now the current one and listed in the session; a refused or cancelled one is not,
    // nor one refused because he was listed already (his group keeps him once).
    if (group == research::kDefaultGroupNumber && research::DiverEntry().DiverEnrolled &&
        ListedInSession(CurrentDiverKey())) {
        // A diver who was enrolled in the default group is also entered in group 1's record. All
        // three conditions are needed: enrolment alone does not show that he is listed in the
        // session.
        research::Gruppo first(1, research::Gruppo::MemberAddedAtOnce{});
        first.AddDiver();
    } else if (!research::DiverEntry().DiverEnrolled && !ListedInSession(CurrentDiverKey())) {
        // A refused name stays no one's key: a diver record built for it later would be a new diver again.
        CurrentDiverKey().clear();
    }
    RefreshDiverList();
    diver.ChoosePasswordMode = false;
}

void TSubForm::Mostraidatidelsubselezionato1Click(vcl::TObject* Sender) {
    CheckListBoxSubDblClick(Sender);
}

void TSubForm::Cancellailsubselezionato1Click(vcl::TObject*) {
    if (CheckListBoxSub.ItemIndex() < 0)
        return;
    // The key is taken from the selection again and not assumed from the popup menu, since it
    // decides whose data is deleted.
    CurrentDiverKey() = SelectedKey();
    if (CurrentDiverKey().empty())
        return;
    // The group number is read while the record still exists, because it is needed for the removal
    // and perhaps for putting him back. A data block with "3" gives 3, an unreadable one gives
    // group 1.
    int number = 1;
    {
        research::Subacqueo diver;
        research::State().CurrentGroupNumber = diver.DataBlock[0];
        number = IntOr(diver.DataBlock[0], 1);
    }
    {
        // He leaves his group before his record is deleted. Each record has a block of its own, so
        // one has ended before the next is built from the stored state.
        research::Gruppo group(number);
        group.RemoveDiver();
    }
    {
        research::Subacqueo diver;
        diver.DeleteDiver();
    }
    // A declined deletion leaves him listed: he goes back into the group he was taken out of.
    if (ListedInSession(CurrentDiverKey())) {
        research::Gruppo group(number);
        group.AddDiver();
    }
    RefreshDiverList();
}

// Gives the full entries with their group prefix, in list order; the selection plays no part.
std::vector<std::string> TSubForm::CheckedEntries() const {
    std::vector<std::string> entries;
    for (int i = 0; i < CheckListBoxSub.Items().Count(); ++i)
        if (CheckListBoxSub.Checked(i))
            entries.push_back(CheckListBoxSub.Items()[i]);
    return entries;
}

void TSubForm::Creaungruppoconisubselezionati1Click(vcl::TObject*) {
    research::CreateGroupFromEntries(CheckedEntries());
    RefreshDiverList();
}

void TSubForm::Cambiailgruppoalsubselezionato1Click(vcl::TObject*) {
    const std::vector<std::string> checked = CheckedEntries();
    if (checked.size() != 1)
        return;
    // The ticked diver becomes current, even when another entry is selected. This has to happen
    // before BuildGroupsTree, which offers the target groups according to the current diver's
    // group.
    CurrentDiverKey() = research::EntryDiverKey(checked.front());
    BuildGroupsTree();
}

void TSubForm::p5sClick(int k) {
    // The menu counts from 1 and the table from 0, so item 5 reads element 4; a number outside the
    // range is ignored.
    if (k < 1 || k > research::kMaxGroups)
        return;
    const std::string group = GroupMenuNumbers[static_cast<std::size_t>(k - 1)];
    // Only a number above zero names a group; an unused place holds "0" and moves nobody.
    if (StoredTextToInt(group, "") > 0)
        MoveDiverToGroup(group);
}

void TSubForm::MoveDiverToGroup(const std::string& group) {
    // Moves the current diver, so his key must have been set by the command that opened the choice
    // of groups.
    research::MoveCurrentDiverToGroup(group);
    RefreshDiverList();
}

// Reloads the list from the groups file, writes the tree of groups to its own file and prepares
// the group items of the menu. The tree control stays hidden here; it serves to hold the lines for
// SaveToFile.
void TSubForm::BuildGroupsTree() {
    const research::Sessione session{research::Sessione::OpenOnly{}};
    CheckListBoxSub.Items().Clear();
    if (session.Loaded && vcl::FileExists(session.GroupsListFile))
        common::LoadStationLines(session.GroupsListFile, CheckListBoxSub.Items());
    std::vector<std::string> entries;
    for (int i = 0; i < CheckListBoxSub.Items().Count(); ++i)
        entries.push_back(CheckListBoxSub.Items()[i]);
    if (!entries.empty()) {
        TreeViewGruppiSub.Items().Clear();
        for (const std::string& line : research::GroupsTreeLines(entries))
            TreeViewGruppiSub.Items().Add(nullptr, line);
    }
    Memo.Hide();
    CheckListBoxSub.Show();
    TreeViewGruppiSub.Hide();
    if (session.Loaded && !session.GroupsTreeFile.empty())
        TreeViewGruppiSub.SaveToFile(session.GroupsTreeFile);
    // The table is worked out from the number of groups and the group the current diver is in, so
    // an empty or old key would give the wrong choice.
    const research::GroupMenuNumberTable numbers =
        research::GroupMenuNumbersFor(session.GroupCount, StoredTextToInt(research::CurrentDiverGroup(), ""));
    for (int k = 0; k < research::kMaxGroups; ++k) {
        const std::size_t i = static_cast<std::size_t>(k);
        GroupMenuNumbers[i] = numbers[i];
        // Each number is kept both for the click and as the caption, so the group shown is the
        // group used. A place with "0" is hidden and its old caption does not matter.
        p5s[i].SetVisible(numbers[i] != "0");
        if (numbers[i] != "0")
            p5s[i].SetCaption(numbers[i]);
    }
}

void TSubForm::Elencodeipuntidimmersione1Click(vcl::TObject* Sender) {
    // A true answer closes the window; otherwise the user stays in the session.
    if (research::AskRestoreStandardDivePoints())
        Esci2Click(Sender);
}

void TSubForm::Elencodifloraefauna1Click(vcl::TObject* Sender) {
    // The hook is asked at the moment of the command, so the archive current at that time is used.
    const std::string archive = OrganismArchiveHook() ? OrganismArchiveHook()() : std::string();
    if (research::UpdateOrganismList(archive))
        Esci2Click(Sender);
}

// One offer decides the item's picture, its enabling and the tool button, so the three cannot
// disagree. It depends on the closed sessions waiting and on the listed divers, and is worked out
// again at activation and when the menu opens.
void TSubForm::UpdateSendMenuState() {
    const research::SendOffer offer =
        research::SendOfferFor(research::ClosedSessionsWaiting(), CheckListBoxSub.Items().Count());
    Inviaidatialcentrodiraccolta1.SetImageIndex(offer.ImageIndex);
    Inviaidatialcentrodiraccolta1.SetEnabled(offer.ItemEnabled);
    if (SendButtonHook())
        SendButtonHook()(offer.ToolButtonVisible);
}

void TSubForm::Passaggioadunanuovasessione1Click(vcl::TObject*) {
    if (!IntroductionForm)
        return;
    // The name window is shared with the event-name command, so its caption and both labels are
    // set at each use.
    IntroductionForm->SetCaption(Slots("Attribuisci un nome alla sessione di raccolta dati in corso",
                                       "Add new name of the session in progress",
                                       "Donnez un nom à la session de récolte de données en cours"));
    IntroductionForm->Label1.SetCaption(Slots("Introduci un nome convenzionale per identificare univocamente",
                                              "Introduce a conventional name to identify",
                                              "Insérez un nom conventionnel pour identifier"));
    IntroductionForm->Label2.SetCaption(Slots("la sessione di raccolta dati non completata attualmente in corso.",
                                              "the incomplete data collection session in progress.",
                                              "la session incomplète de récolte de données en cours."));
    // Proposes the name under which the session was resumed, so it can be parked under the same
    // name again.
    IntroductionForm->Edit.SetText(research::State().ResumedSessionName);
    IntroductionForm->ShowModal();
    // Any outcome other than Parked leaves this window and the session as the user's current work.
    if (research::ParkCurrentSession(IntroductionForm->Edit.Text()) != research::ParkOutcome::Parked)
        return;
    Close();
    // The program ends after parking, since the session it was running has been put aside.
    if (QuitProgramHook())
        QuitProgramHook()();
}

void TSubForm::Passaggioadunasessionegiesistente1Click(vcl::TObject*) {
    ElencoAltreSessioni sessions;
    sessions.ShowOpenSessions();
}

void TSubForm::Modificadelleventodiricerca1Click(vcl::TObject*) {
    // The question comes before the name window, so a refusal changes nothing.
    if (!AskQuestion(Slots("Vuoi veramente modificare il nome dell'evento in corso?",
                           "Do you want to modify the name of event?",
                           "Voulez-vous vraiment modifier le nom de l'évènement en cours?")))
        return;
    if (!IntroductionForm)
        return;
    IntroductionForm->SetCaption(
        Slots("Attribuisci un nome all'evento in corso", "Add a new name of the event", "Nommez l'évènement en cours"));
    IntroductionForm->Label1.SetCaption(Slots("Introduci un nome convenzionale per identificare univocamente",
                                              "Add a conventional name to identify unambiguously",
                                              "Insérez un nom conventionnel pour identifier"));
    IntroductionForm->Label2.SetCaption(Slots("l'evento attualmente in corso e poi premi il pulsante.",
                                              "the event currently in progress and press the button.",
                                              "l'évènement actuellement en cours et cliquez sur le bouton."));
    IntroductionForm->Edit.SetText(research::StoredResearchEventName());
    IntroductionForm->ShowModal();
    // The program ends only when the new name was stored; a name not stored leaves it running.
    if (research::StoreResearchEventName(IntroductionForm->Edit.Text()) && QuitProgramHook())
        QuitProgramHook()();
}

void TSubForm::Modificadellabaseodelloperatore1Click(vcl::TObject*) {
    // The callback writes an empty document to the path it is given. The RTF writer is an
    // installed function, so it is tested first; a missing writer gives false, the same answer as
    // a failed write.
    research::RequestBaseOperatorChange([](const std::string& path) {
        const vcl::TStringList empty;
        return vcl::RtfSaveParagraphs && vcl::RtfSaveParagraphs(path, empty);
    });
}

void TSubForm::Modificadelloperatore1Click(vcl::TObject* Sender) {
    // Base and operator are changed by one and the same request, so both menu items lead there.
    Modificadellabaseodelloperatore1Click(Sender);
}

void TSubForm::Inviaidatialcentrodiraccolta1Click(vcl::TObject*) {
    // The sending itself belongs to the installed hook; without one the command does nothing.
    if (SendDataHook())
        SendDataHook()();
}

void TSubForm::Verificalacompletezzadeidati1Click(vcl::TObject*) {
    research::CheckSessionCompleteness();
}

}  // namespace research
