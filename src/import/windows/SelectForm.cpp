/*
 * Runs the modal window in which the user picks dives out of an opened file. Showing it decodes
 * the first dive as a preview, and a click on the list copies the selection into SelectedItemFlags
 * and decodes the focused dive again. The popup menu works out its captions and enabled entries
 * each time it opens. The import command passes the window to ImportSelectedDives, which reads
 * those flags and comes back through CloseWithChoice or Esci1Click. List positions count from 0,
 * while the dive numbers given to the decoder count from 1. Closing the window resets the import
 * kinds and the multiple selection.
 */
#include "import/windows/SelectForm.h"

#include <algorithm>

#include "common/Language.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "dl7/DiveDetails.h"
#include "dl7/Dl7State.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportFrame.h"
#include "import/roads/ImportRoads.h"
#include "import/roads/ImportState.h"
#include "import/roads/SelectedDive.h"
#include "import/roads/SelectionLists.h"
#include "import/windows/SelectImport.h"
#include "profile/computation/ProfileState.h"
#include "vcl/Charset.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/Launcher.h"

using namespace common;

namespace imports {

vcl::LazyForm<TSelectForm> SelectForm;

namespace {

// Bounds both the number of dives selected at once and the rows that have a flag. ListBoxClick
// refuses a selection that reaches it, so 255 dives are accepted and 256 are not.
constexpr int kSelectionLimit = 256;

// The highlighted dive decoded to be shown: what the import tells of a dive it stores waits for the one chosen.
void PreviewDive(int position) {
    // A named local, so that it lasts until DecodeSelectedDive has returned; an unnamed temporary
    // would be gone before the decoding starts.
    const ListingDecode shown(true);
    DecodeSelectedDive(position);
}

}  // namespace

// Keeps one set of hooks for the whole program, built at the first call. The reset assigns empty
// hooks to that same object, so references handed out earlier stay valid and see the hooks unset.
SelectFormHooks& SelectHooks() {
    static SelectFormHooks hooks;
    // The initializer of a function static runs once, so the reset is registered a single time
    // however often the hooks are asked for.
    static const bool reset = [] {
        vcl::RegisterReset([] { hooks = SelectFormHooks(); });
        return true;
    }();
    (void)reset;
    return hooks;
}

// The function installed here looks SelectForm up when it is called, not now, so installing it
// does not build the window.
void InstallSelectForm() {
    // The imports fill whichever window SelectForm points at (built at its first use).
    imports::InstallSelectWindow([]() -> imports::SelectWindow* { return SelectForm; });
}

// Builds the window in code: sizes, controls, menu and handlers. The handlers capture this, which
// holds because the controls and menu items are members and live no longer than the window does.
TSelectForm::TSelectForm() {
    InstallSelectForm();
    SetName("SelectForm");
    SetCaption("SelectForm");
    SetPosition(vcl::poScreenCenter);
    SetClientWidth(443);
    SetClientHeight(317);
    Font().SetName("MS Sans Serif");
    Font().SetSize(8);
    SetShowHint(true);
    ListBox.SetAlign(vcl::alLeft);
    ListBox.SetWidth(157);
    RichEditSelect.SetAlign(vcl::alClient);
    RichEditSelect.SetReadOnly(true);
    RichEditSelect.SetScrollBars(vcl::ssBoth);
    RichEditSelect.Lines().Add("RichEditSelect");

    // The order of the rows is the order of the menu. The captions here are only initial ones:
    // PopupMenuSelectPopup sets them again, in the language in use, before the menu is seen.
    struct Item {
        vcl::TMenuItem* item;
        const char* caption;
        int picture;
    } items[] = {{&Importa1, "Importa", 32},
                 {&Doppler, "Doppler", 41},
                 {&Calcola1, "Calcola", 57},
                 {&Cartella, "Cartella", 7},
                 {&Esci1, "Esci", -1}};
    for (const Item& i : items) {
        i.item->SetCaption(i.caption);
        i.item->SetImageIndex(i.picture);
        PopupMenuSelect.Items().Add(i.item);
    }
    // The form, the list and the text share one menu, so a right click on any of them offers the
    // same commands. The commands work from the list's state and do not look at the sender.
    SetPopupMenu(&PopupMenuSelect);
    ListBox.SetPopupMenu(&PopupMenuSelect);
    RichEditSelect.SetPopupMenu(&PopupMenuSelect);

    using vcl::TObject;
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
    OnActivate = [this](TObject* Sender) { FormActivate(Sender); };
    OnCloseQuery = [this](TObject* Sender, bool& CanClose) { FormCloseQuery(Sender, CanClose); };
    OnClose = [this](TObject* Sender, vcl::TCloseAction& Action) { FormClose(Sender, Action); };
    ListBox.OnClick = [this](TObject* Sender) { ListBoxClick(Sender); };
    ListBox.OnDblClick = [this](TObject* Sender) { ListBoxDblClick(Sender); };
    PopupMenuSelect.OnPopup = [this](TObject* Sender) { PopupMenuSelectPopup(Sender); };
    Importa1.OnClick = [this](TObject* Sender) { Importa1Click(Sender); };
    Doppler.OnClick = [this](TObject* Sender) { DopplerClick(Sender); };
    Calcola1.OnClick = [this](TObject* Sender) { Calcola1Click(Sender); };
    Cartella.OnClick = [this](TObject* Sender) { CartellaClick(Sender); };
    Esci1.OnClick = [this](TObject* Sender) { Esci1Click(Sender); };
}

bool TSelectForm::ShowList() {
    // Escape and the close box cancel the list; only a choice (a double click, the import, the Doppler edit)
    // ends it with a dive for the lister.
    return ShowModal() != vcl::mrCancel;
}

// Sets mrOk before closing, because ShowList takes mrCancel as the sign that no dive was chosen.
// ImportSelectedDives calls this for a dive that belongs to none of the kinds 1 to 6.
void TSelectForm::CloseWithChoice() {
    SetModalResult(vcl::mrOk);
    Close();
}

// Asks the list for the row's own state in multiple selection, and otherwise compares the row with
// the focused one. In single selection an index of -1 would match a list without focus, so callers
// must pass a real row.
bool TSelectForm::ItemSelected(int index) const {
    return ListBox.MultiSelect() ? ListBox.Selected(index) : index == ListBox.ItemIndex();
}

// Prepares the list for the mode the lister has set. Multiple selection is switched on here and
// off again in FormClose, so both must follow MultiDiveImportMode.
void TSelectForm::FormShow(vcl::TObject*) {
    imports::ImportMainMembers& main = imports::State().Main;
    if (main.MultiDiveImportMode) {
        ListBox.SetMultiSelect(true);
        auto& flags = imports::FileState().SelectedItemFlags;
        // Clears what an earlier list left behind, since ImportSelectedDives would import any row
        // whose flag is still 1. The end of the range is the smaller of the row count and the
        // limit: 40 dives clear 40 flags, 300 dives clear 256.
        std::fill(flags.begin(), flags.begin() + std::min<int>(ListBox.Items().Count(), kSelectionLimit), 0);
        SetHint(
            Slots("|Seleziona nell'elenco tutte le immersioni che intendi importare e premi poi il tasto destro del "
                  "mouse ...",
                  "|Selects in the list all the dives to import and press the right button of the mouse in order "
                  "to import the dives  ...",
                  "|Sélectionnez dans la liste toutes les plongées que vous avez l'intention d'importer. Cliquez "
                  "ensuite sur le bouton droit de la souris ..."));
    } else {
        SetHint(
            Slots("|Fai un doppio click col mouse sull'immersione che intendi esaminare e registrare in archivio "
                  "...",
                  "|Double click on the dive that you want to view and record in the archives ...",
                  "|Faites un double click avec la souris sur la plongée que vous voulez examiner et enregistrer "
                  "en archive ..."));
    }
    // Through the roads' decoder seam, like the dive the roads decode once the window closes.
    PreviewDive(1);
}

// Brings the flags, the shown dive number and the decoded text in line with the list. FormActivate
// calls it too, after selecting rows itself, so it must depend on the list's state alone and not
// on a mouse event.
void TSelectForm::ListBoxClick(vcl::TObject*) {
    auto& flags = imports::FileState().SelectedItemFlags;
    std::int32_t& shown = imports::State().Main.SelectedItemNumber;
    const int count = ListBox.Items().Count();
    // In single selection the VCL list reports a SelCount of -1, so this branch is reached in
    // multiple selection only.
    if (ListBox.SelCount() >= kSelectionLimit) {
        const std::string limit = std::to_string(kSelectionLimit);
        ShowInformation(Slots("Seleziona un numero di immersioni inferiore a " + limit + ".",
                              "Selects a less number of dives " + limit + ".",
                              "Sélectionnez un nombre de plongées inférieur à " + limit + "."));
        // Falls back to a selection of one instead of cutting the user's choice short: the rows
        // are deselected, then the first is selected and becomes the dive shown.
        for (int i = 0; i < count; ++i)
            ListBox.SetSelected(i, false);
        ListBox.SetSelected(0, true);
        shown = 1;
        // The flags follow what the list now shows: the first dive alone.
        std::fill(flags.begin(), flags.end(), 0);
        flags[0] = 1;
    } else {
        // Rows from index 256 on have no flag, hence the test before the write. The dive shown is
        // the focused row if it is selected: focus on index 4 gives dive 5. If the click has just
        // deselected that row, the number keeps its value and the previous dive is decoded again.
        for (int i = 0; i < count; ++i) {
            const bool selected = ItemSelected(i);
            if (i < kSelectionLimit)
                flags[static_cast<std::size_t>(i)] = selected ? 1 : 0;
            if (selected && i == ListBox.ItemIndex())
                shown = i + 1;
        }
    }
    PreviewDive(shown);
}

// In single selection, where SelCount is -1, a double click goes straight to the import although
// the menu entry is disabled there. In multiple selection it needs exactly one selected dive and
// an enabled entry.
void TSelectForm::ListBoxDblClick(vcl::TObject* Sender) {
    const int selected = ListBox.SelCount();
    if (selected == -1 || (selected == 1 && Importa1.Enabled()))
        Importa1Click(Sender);
}

// Recomputes the menu from the list, the caption and the diagnostic mode each time it opens, so no
// other method has to keep the entries up to date.
void TSelectForm::PopupMenuSelectPopup(vcl::TObject*) {
    const bool diagnostic = shared::State().DiagnosticMode;
    // The kind of file is read from the window's caption, and the search is case-sensitive.
    // Whoever sets the caption for a DL7 list has to leave the lower-case extension in it.
    const bool dl7List = Caption().find(".zxl") != std::string::npos;
    const int focused = ListBox.ItemIndex();
    const int count = ListBox.Items().Count();
    const int selected = ListBox.SelCount();

    if (imports::State().Main.MultiDiveImportMode) {
        Importa1.SetEnabled(true);
        std::string caption = Pick({"Nessuna immersione è stata selezionata", "No dive has been selected",
                                    "Auncune plongée n'a été sélectionnée"});
        if (selected == 1 && focused >= 0 && ListBox.Selected(focused)) {
            caption = Pick(
                {"Importa l'immersione selezionata", "Import the selected dive", "Importez la plongée sélectionnée"});
        } else if (selected > 1) {
            const std::string n = std::to_string(selected);
            caption = Pick({"Importa le " + n + " immersioni selezionate", "Import the " + n + " selected dives",
                            "Importez les " + n + " plongées sélectionnées"});
        }
        Importa1.SetCaption(caption);
    } else {
        Importa1.SetEnabled(false);
        Importa1.SetCaption(Pick({"Importa", "Imports", "Importez"}));
    }
    // The focus is tested before ItemSelected, which in single selection would answer true for -1.
    Doppler.SetEnabled(diagnostic && dl7List && focused >= 0 && ItemSelected(focused));
    Doppler.SetCaption("Doppler");
    // The desaturation run concerns the series and not one dive, so it is offered only with two or
    // more dives listed and none focused.
    Calcola1.SetEnabled(diagnostic && dl7List && count > 1 && focused == -1);
    Calcola1.SetCaption(Pick({"Desovrasaturazione", "Desaturation", "Désursaturation"}));
    Cartella.SetEnabled(diagnostic && dl7List && count >= 1 && focused >= 0);
    Cartella.SetCaption(Pick({"Apri la cartella superiore", "Open the superior folder", "Ouvre le dossier supérieur"}));
    // Never offered to the user, yet its handler is in use: CompleteSelectedImport calls
    // Esci1Click to close the window after an import.
    Esci1.SetEnabled(false);
    Esci1.SetCaption(Pick({"Esci", "Exit", "Quittez"}));
}

void TSelectForm::Importa1Click(vcl::TObject*) {
    imports::ImportSelectedDives(*this);
}

// Opens the Doppler window for the focused row, counted from 0, and then puts back the open
// dialog's file name, which CartellaClick and the import read as the name of the listed file.
void TSelectForm::DopplerClick(vcl::TObject*) {
    vcl::FileDialogSettings& open = imports::MainOpenDialog();
    const std::string kept = open.FileName;
    if (SelectHooks().ShowDopplerWindow)
        SelectHooks().ShowDopplerWindow(ListBox.ItemIndex());
    else
        NoWindowInstalled("TDopplerForm.ShowModal " + std::to_string(ListBox.ItemIndex()));
    open.FileName = kept;
}

// Prepares the desaturation run once the user agrees: it raises the request flags, deletes the
// profiles listed by an earlier run and closes the window. The computation itself is not done
// here.
void TSelectForm::Calcola1Click(vcl::TObject*) {
    if (!AskQuestion(Slots(
            "L'operazione di calcolo della desovrasaturazione nei compartimenti, durante le soste in superficie fra "
            "immersioni successive, richiede molto tempo e la chiusura di ogni altro programma eventualmente in "
            "esecuzione nel computer.\n\nPuoi impegnare il computer esclusivamente in questa operazione per tutto il "
            "tempo che sarà necessario?",
            "The elaboration of the off gassing compartments, during the surface stop, between ripetitive dives, "
            "requires a long time and you must close all programs.\n\nAre you sure that you can use the pc computer "
            "exclusively for this operation?",
            "L'opération de calcul de la désursaturation dans les compartiments, durant les intervalles de surface "
            "entre des plongées répétées, demande beaucoup de temps et la fermeture de tout autre programme en cours "
            "d'exécution.\n\nPouvez-vous utiliser l'ordinateur pour cette opération et durant tout le temps "
            "nécessaire?")))
        return;
    profile::ProfileState& prof = profile::State();
    prof.Requests.SeriesRunning = true;
    prof.Requests.SeriesNextProfile = true;
    const std::string& list = prof.SeriesFiles.SeriesListFile;
    std::string bytes;
    // An empty name, a missing file or a failed read just means there are no earlier profiles to
    // delete; the request stands in those cases too.
    if (!list.empty() && vcl::FileExists(list) && vcl::ReadFileBytes(list, bytes)) {
        // The profiles an earlier run made: only those of the list's own folder named as the program names them.
        for (const std::string& line : imports::ListLines(bytes)) {
            if (imports::OwnSeriesProfile(list, line) && vcl::FileExists(line))
                vcl::DeleteFile(line);
        }
    }
    Close();
}

// Opens the folder of the listed file. If the file is no longer there it does nothing; if the
// folder cannot be opened, the user is told its name.
void TSelectForm::CartellaClick(vcl::TObject*) {
    const std::string& file = imports::MainOpenDialog().FileName;
    if (!vcl::FileExists(file))
        return;
    const std::string folder = vcl::ExtractFileDir(file);
    if (!vcl::GetLauncher().OpenDocument(folder)) {
        ShowInformation(
            Slots("Non è stato possibile aprire automaticamente la cartella denominata \n\n\"" + folder + "\".",
                  "It has not been possible to automatically open the folder called \n\n\"" + folder + "\".",
                  "Il n'a pas été possible ouvrir automatiquement le dossier \n\n\"" + folder + "\"."));
    }
}

// Closes the window and, if dives were stored, has the diver dialog brought up to date. Both the
// menu handler and CompleteSelectedImport use it.
void TSelectForm::Esci1Click(vcl::TObject*) {
    Hide();
    Close();
    imports::ImportMainMembers& main = imports::State().Main;
    // ImportOneDive raises this mark for a dive it has stored. Without it the diver's data have
    // not changed and the dialog is left alone.
    if (!main.DiveAddedMark)
        return;
    // The range is half open: it covers kinds 1 to 6 and leaves out 0 and 7. With one of them set,
    // the refresh also reloads the page of dive forms.
    const bool anyKind = std::any_of(main.ImportKindFlags.begin() + 1, main.ImportKindFlags.begin() + 7,
                                     [](std::uint8_t f) { return f != 0; });
    if (SelectHooks().RefreshDiverDialog)
        SelectHooks().RefreshDiverDialog(anyKind);
    else
        NoWindowInstalled(anyKind ? "RefreshDiverDialog 4" : "RefreshDiverDialog");
    // Lowered after the refresh, so that the next closing without a new dive does not repeat it.
    main.DiveAddedMark = 0;
}

// Looks for dives still awaited from the current diver in this session and points them out. For a
// caption with .log or .LOG it selects the matching rows and requests their import; for other
// files it only shows the start times. Without a diver, a session or the list file it does
// nothing.
void TSelectForm::FormActivate(vcl::TObject*) {
    const std::string& diver = shared::State().CurrentDiverSlots.DiverKey;
    if (diver.empty())
        return;
    std::string session;
    if (SelectHooks().SessionFolderName)
        session = SelectHooks().SessionFolderName();
    else
        NoWindowInstalled("Sessione");
    if (session.empty())
        return;
    // The list lies in the session's folder under the diver's key: root R, session S and diver K
    // give R, then S, then K.eli. MergePendingImportList reads and finally deletes the same file,
    // so the two paths must stay alike.
    const std::string listFile =
        vcl::IncludeTrailingPathDelimiter(
            vcl::IncludeTrailingPathDelimiter(shared::State().ProgramPaths.SessionsRootFolder) + session) +
        diver + ".eli";
    std::string bytes;
    if (!vcl::FileExists(listFile) || !vcl::ReadFileBytes(listFile, bytes))
        return;
    const std::string caption = Caption();
    const bool memoryLog = caption.find(".log") != std::string::npos || caption.find(".LOG") != std::string::npos;
    std::string message = "Importa le immersioni:\n\n";
    for (const std::string& start : imports::PendingDiveStarts(bytes)) {
        message += start + "\n";
        if (!memoryLog)
            continue;
        for (int i = 0; i < ListBox.Items().Count(); ++i) {
            // A row matches if the start time appears anywhere in its text, so one start can
            // select several rows.
            if (ListBox.Items()[i].find(start) == std::string::npos)
                continue;
            if (ListBox.MultiSelect())
                ListBox.SetSelected(i, true);
            // The focus must be set before ListBoxClick, which takes the dive to decode from
            // ItemIndex. Calling the handler also sets the flags that the requested import will
            // read.
            ListBox.SetItemIndex(i);
            ListBoxClick(this);
        }
        imports::State().Requests.SelectImportRequested = true;
    }
    if (!memoryLog)
        ShowInformation(message);
}

// Hides the window before it closes and never refuses to close.
void TSelectForm::FormCloseQuery(vcl::TObject*, bool& CanClose) {
    Hide();
    CanClose = true;
}

// Returns the shared import state to rest for the next lister: kinds 1 to 6 are zeroed, while 0
// and 7 are not touched, and the list goes back to single selection.
void TSelectForm::FormClose(vcl::TObject*, vcl::TCloseAction&) {
    imports::ImportMainMembers& main = imports::State().Main;
    std::fill(main.ImportKindFlags.begin() + 1, main.ImportKindFlags.begin() + 7, 0);
    if (main.MultiDiveImportMode) {
        main.MultiDiveImportMode = 0;
        ListBox.SetMultiSelect(false);
    }
}

// ImportSelectedDives calls this after a dive, so that texts the next dive does not supply are not
// inherited from this one.
void ClearMainDivePage() {
    imports::CurrentDiveTexts& texts = imports::State().Main.CurrentDiveValues;
    // Of the 28 texts from 11 to 38, numbers 25 and 35 are kept, which leaves 26 to be emptied.
    for (int n = 11; n <= 38; ++n) {
        if (n != 25 && n != 35)
            texts[n].clear();
    }
    dl7::State().DiveDetailsDl7.Clear(5, 76);
}

}  // namespace imports
