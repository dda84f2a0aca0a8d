/*
 * Runs the dialog page that lists a diver's attached files, one list for dive-computer files with
 * a popup menu and one for Doppler files. The constructor names, places and wires the controls,
 * and gives the dialog hooks to load the lists, read the computer list and start an import. The
 * lists are filled from files named by the diver's record, and each row's state comes from a
 * FileAggiunto that reports through a shared hook. Opening the popup works out what the selected
 * file allows and stores it in Offer, which the open and download commands read afterwards.
 */
#include "research/windows/diver/FilesPage.h"

#include "common/Language.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "common/UnsetHooks.h"
#include "import/profiles/SmartTrakConversion.h"
#include "import/roads/ImportFrame.h"
#include "import/roads/ImportState.h"
#include "research/diver/Subacqueo.h"
#include "research/files/AttachedFiles.h"
#include "research/files/FileAggiunto.h"
#include "research/files/LogbookImport.h"
#include "research/planning/DiverSelection.h"
#include "research/session/SessionWindowState.h"
#include "research/windows/diver/PagesDlgMod.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/Launcher.h"

using namespace common;

namespace research {

namespace {

// This page's number in the dialog. It is compared with ActivePageNumber and handed to
// ActivatePage, so it has to follow if the pages are renumbered.
constexpr int kFilesPage = 6;

// Gathered anew on each call, so the popup judges by the diver and the converter path of that
// moment and not by those at the page's construction.
research::LogbookProgramFacts CurrentFacts() {
    research::LogbookProgramFacts facts;
    const research::Subacqueo diver;
    facts.DiveComputer = diver.values[3];
    facts.CommonAppDataFolder = shared::State().ProgramPaths.CommonAppDataFolder;
    facts.ConverterAvailable = vcl::IsExecutableFile(imports::State().LogbookConverterPath);
    return facts;
}

}  // namespace

// The handlers and dialog hooks set below capture this, so the page must stay at its address and
// outlive any call of them.
FilesPage::FilesPage(TPagesDlgMod& dialog, vcl::TTabSheet& sheet) : Dialog(dialog), Sheet(sheet) {
    // Named as designed: the dialog's text tables find the page's controls and menu items by these names.
    const std::pair<vcl::TControl*, const char*> controls[] = {
        {&GroupBoxFileCo, "GroupBoxFileCo"}, {&CheckListBoxFileCo, "CheckListBoxFileCo"},
        {&GroupBoxFileDo, "GroupBoxFileDo"}, {&CheckListBoxFileDo, "CheckListBoxFileDo"},
        {&MemoCartella, "MemoCartella"},
    };
    for (const auto& [control, name] : controls)
        control->SetName(name);
    const std::pair<vcl::TMenuItem*, const char*> named[] = {
        {&Aggiungiunfileprodottodauncomputersub1, "Aggiungiunfileprodottodauncomputersub1"},
        {&Cancellailfileprodottodauncomputersub1, "Cancellailfileprodottodauncomputersub1"},
        {&Apriilfileprodottodauncomputersub1, "Apriilfileprodottodauncomputersub1"},
        {&Apri1, "Apri1"},
        {&Scarica1, "Scarica1"},
        {&Istruzioni1, "Istruzioni1"},
        {&Mostraiprofilicontenutinelfile1, "Mostraiprofilicontenutinelfile1"},
        {&Importalepelagordalfile1, "Importalepelagordalfile1"},
    };
    for (const auto& [item, name] : named)
        item->SetName(name);
    // The group boxes and the memo are stacked with gaps of 6: the first box ends at 8 + 200 = 208
    // and the next starts at 214, which ends at 414 with the memo at 420. Each list leaves 8 free
    // inside its box, as 20 + 172 = 192 of 200 and 8 + 754 = 762 of 770. A change of one height
    // moves everything under it.
    GroupBoxFileCo.SetBounds(8, 8, 770, 200);
    CheckListBoxFileCo.SetBounds(8, 20, 754, 172);
    GroupBoxFileDo.SetBounds(8, 214, 770, 200);
    CheckListBoxFileDo.SetBounds(8, 20, 754, 172);
    MemoCartella.SetBounds(8, 420, 770, 44);
    CheckListBoxFileCo.OnClickCheck = [this](vcl::TObject* s) { CheckListBoxFileCoClickCheck(s); };
    CheckListBoxFileDo.OnClickCheck = [this](vcl::TObject* s) { CheckListBoxFileDoClickCheck(s); };
    CheckListBoxFileCo.OnClick = [this](vcl::TObject* s) { CheckListBoxFileCoClick(s); };
    CheckListBoxFileCo.OnEnter = [this](vcl::TObject* s) { CheckListBoxFileCoEnter(s); };
    CheckListBoxFileDo.OnDblClick = [this](vcl::TObject* s) { CheckListBoxFileDoDblClick(s); };
    CheckListBoxFileCo.OnDblClick = [this](vcl::TObject* s) { CheckListBoxFileCoDblClick(s); };
    MemoCartella.OnDblClick = [this](vcl::TObject* s) { MemoCartellaDblClick(s); };

    // These Italian captions are the starting ones; a text table can replace them later through
    // the names set above.
    const std::pair<vcl::TMenuItem*, const char*> items[] = {
        {&Aggiungiunfileprodottodauncomputersub1, "Introduci un nuovo file prodotto da un computer sub"},
        {&Cancellailfileprodottodauncomputersub1, "Elimina questo file"},
        {&Apriilfileprodottodauncomputersub1, "Apri questo file con l'apposito programma"},
        {&Mostraiprofilicontenutinelfile1, "Mostra i profili d'immersione già importati da questo file"},
        {&Importalepelagordalfile1, "Importa i profili ed i dati d'immersione da questo file"},
    };
    for (const auto& [item, caption] : items) {
        item->SetCaption(caption);
        PopupMenuFilesComputer.Items().Add(item);
    }
    Apri1.SetCaption("Apri con ...");
    Scarica1.SetCaption("Scarica da internet il programma");
    Istruzioni1.SetCaption("Istruzioni per l'importazione dei dati");
    // These three hang under the open command and not in the popup itself, so they are reached
    // only through that item's submenu.
    for (vcl::TMenuItem* item : {&Apri1, &Scarica1, &Istruzioni1})
        Apriilfileprodottodauncomputersub1.Add(item);
    // This link serves more than the right click: ApplyDialogTexts finds menu items only through a
    // control's PopupMenu, so without it these items would be reported as missing.
    CheckListBoxFileCo.SetPopupMenu(&PopupMenuFilesComputer);
    PopupMenuFilesComputer.OnPopup = [this](vcl::TObject* s) { PopupMenuFilesComputerPopup(s); };
    Aggiungiunfileprodottodauncomputersub1.OnClick = [this](vcl::TObject* s) {
        Aggiungiunfileprodottodauncomputersub1Click(s);
    };
    Cancellailfileprodottodauncomputersub1.OnClick = [this](vcl::TObject* s) {
        Cancellailfileprodottodauncomputersub1Click(s);
    };
    Apri1.OnClick = [this](vcl::TObject* s) { Apri1Click(s); };
    Scarica1.OnClick = [this](vcl::TObject* s) { Scarica1Click(s); };
    Istruzioni1.OnClick = [this](vcl::TObject* s) { Istruzioni1Click(s); };
    Mostraiprofilicontenutinelfile1.OnClick = [this](vcl::TObject* s) { Mostraiprofilicontenutinelfile1Click(s); };
    Importalepelagordalfile1.OnClick = [this](vcl::TObject* s) { Importalepelagordalfile1Click(s); };
    BuildDopplerPopup();

    // The folder is only displayed, as the memo's single entry. The two loads find their list
    // files through the diver's record, not through this argument, so the right diver must be
    // current when the hook is called.
    Dialog.PageHooks.LoadFileLists = [this](const std::string& folder) {
        MemoCartella.Lines().Clear();
        MemoCartella.Lines().Add(folder);
        LoadComputerFileList();
        LoadDopplerFileList();
    };
    // Hands out copies, so a caller can go on walking the names while an import reloads the list.
    Dialog.PageHooks.ComputerFileItems = [this] {
        std::vector<std::string> items;
        for (int i = 0; i < CheckListBoxFileCo.Items().Count(); ++i)
            items.push_back(CheckListBoxFileCo.Items()[i]);
        return items;
    };
    // The import command takes no index and asks the list for its selection, so the row has to be
    // selected first.
    Dialog.PageHooks.ImportComputerFile = [this](int index) {
        CheckListBoxFileCo.SetItemIndex(index);
        Importalepelagordalfile1Click(&Importalepelagordalfile1);
    };
}

// Fills one list from its list file, then asks each row's record for its state. When the list file
// does not exist, the return comes before the clear, and the rows and the box caption stay as they
// were.
void FilesPage::LoadList(vcl::TCheckListBox& list, bool doppler) {
    const research::Subacqueo diver;
    const std::string& file = doppler ? diver.DopplerFilesListFile : diver.ComputerFilesListFile;
    if (!vcl::FileExists(file))
        return;
    list.Items().Clear();
    common::LoadStationLines(file, list.Items());
    vcl::TGroupBox& box = doppler ? GroupBoxFileDo : GroupBoxFileCo;
    // The record shows its state through the hook: the box caption, and the item's mark.
    research::AttachedFileStateHook() = [&list, &box](const research::AttachedFileStateView& view) {
        box.SetCaption(view.Checked ? view.Caption : view.Caption + view.UncheckedHint);
        if (list.ItemIndex() >= 0)
            list.SetChecked(list.ItemIndex(), view.Checked);
    };
    // The hook marks the row at ItemIndex, so each row must be selected before its record reports.
    // This moves the selection: after loading three files, index 2 stays selected and the box
    // caption is the one reported last.
    for (int i = 0; i < list.Items().Count(); ++i) {
        list.SetItemIndex(i);
        research::FileAggiunto record(list.Items()[i]);
        if (doppler)
            record.ShowDopplerFileState();
        else
            record.ShowComputerFileState();
    }
    // Without this, a record that reports its state later would still write into this page's list
    // and box.
    research::AttachedFileStateHook() = nullptr;
}

void FilesPage::LoadComputerFileList() {
    LoadList(CheckListBoxFileCo, false);
}

void FilesPage::LoadDopplerFileList() {
    LoadList(CheckListBoxFileDo, true);
}

// Handles a click on a row's check box. The click has already toggled the mark, so each outcome
// has to set it again: a validated file is ticked again and cannot be unticked, a refusal removes
// the tick, and a confirmation is saved in the record.
void FilesPage::ValidateTicked(vcl::TCheckListBox& list, bool doppler) {
    // Check events that arrive while another page is active, or with no row selected, are ignored.
    if (Dialog.ActivePageNumber() != kFilesPage || list.ItemIndex() < 0)
        return;
    // Kept in a local because the reload at the end moves the list's selection.
    const int index = list.ItemIndex();
    research::FileAggiunto record(list.Items()[index]);
    if (record.Validated) {
        list.SetChecked(index, true);
    } else if (AskQuestion(Slots(
                   "Vuoi spuntare questo file per convalidare che la sua versione attuale è quella definitiva?\n\n"
                   "Questa è la versione che verrà inviata al centro di elaborazione dei dati.",
                   doppler ? "Do you want check this file in order to validate it?\n\nThis is the version that "
                             "will send to the data-processing center."
                           : "Do you want to check this file in order to validate them?\n\nThis is the version that "
                             "will send to the data-processing center.",
                   "Voulez-vous sélectionner ce fichier afin de valider cette version comme définitive?\n\nCette "
                   "version sera celle envoyée au centre d’élaboration des données."))) {
        // Saved before the reload below, which builds new records and takes the marks from them.
        record.MarkCheckedAndSave();
        // A validated computer file is final: no dive file counts as loaded for the dive chooser any more.
        if (!doppler)
            imports::State().ImportFileAccepted = false;
    } else {
        list.SetChecked(index, false);
    }
    // The reload brings the marks and the box caption back in line with the records, also after a
    // refusal. It leaves the last row selected, not the one clicked.
    if (doppler)
        LoadDopplerFileList();
    else
        LoadComputerFileList();
}

void FilesPage::CheckListBoxFileCoClickCheck(vcl::TObject*) {
    ValidateTicked(CheckListBoxFileCo, false);
}

void FilesPage::CheckListBoxFileDoClickCheck(vcl::TObject*) {
    ValidateTicked(CheckListBoxFileDo, true);
}

// By the VCL convention, the part of a hint before the bar is the short pop-up text and the part
// after it the long one. The path is put before the bar, so the pop-up shows the full path of the
// selected file.
void FilesPage::CheckListBoxFileCoClick(vcl::TObject*) {
    if (CheckListBoxFileCo.ItemIndex() < 0)
        return;
    CheckListBoxFileCo.SetHint(
        SelectedPath() +
        Pick({"|Contiene il percorso completo per trovare il file prodotto da un computer subacqueo selezionato",
              "|Contains the complete directions to find the selected file by the dive computer produced",
              "|Contient le parcours complet afin de trouver le fichier produit par l’ordinateur de plongée "
              "sélectionné"}));
}

// Gives the list its general hint when the focus enters; a click on a row then replaces it with
// that file's path.
void FilesPage::CheckListBoxFileCoEnter(vcl::TObject*) {
    CheckListBoxFileCo.SetHint(
        Pick({"Files prodotti da computers subacquei|Contiene il percorso completo per trovare i files prodotti da "
              "computers subacquei relativi al sub",
              "Files produced by dive computer|Contains complete directions to find the dive computer files of this "
              "diver",
              "Fichiers produits par des ordinateurs de plongée|Contient le parcours complet afin de trouver les "
              "fichiers produits par les ordinateurs de plongée relatifs au plongeur"}));
}

void FilesPage::CheckListBoxFileDoDblClick(vcl::TObject*) {}

// Says nothing when the diver's folder does not exist on disk.
void FilesPage::MemoCartellaDblClick(vcl::TObject*) {
    const research::Subacqueo diver;
    const std::string& folder = diver.DiverFolder;
    if (vcl::DirectoryExists(folder))
        ShowInformation(Slots("La cartella " + folder + " contiene i dati del sub.",
                              "The folder " + folder + " contains the diver data's.",
                              "Le dossier " + folder + " contient les données du plongeur."));
}

// Returns an empty string when no row is selected, so the commands can test the path instead of
// the index.
std::string FilesPage::SelectedPath() const {
    const int index = CheckListBoxFileCo.ItemIndex();
    return index < 0 ? std::string() : CheckListBoxFileCo.Items()[index];
}

// Sets the menu up each time it opens, from the selection at that moment. Adding a file is always
// offered, as it needs no selection; the other commands follow the computed state.
void FilesPage::PopupMenuFilesComputerPopup(vcl::TObject*) {
    const int index = CheckListBoxFileCo.ItemIndex();
    // Also guards the call below: Checked is asked only when the index names an existing row.
    const bool selected = index >= 0 && index < CheckListBoxFileCo.Items().Count();
    const research::FilesPopupState state =
        research::ComputeFilesPopup(selected, SelectedPath(), selected && CheckListBoxFileCo.Checked(index),
                                    imports::State().InstalledLogbookPrograms, CurrentFacts());
    Aggiungiunfileprodottodauncomputersub1.SetEnabled(true);
    Cancellailfileprodottodauncomputersub1.SetEnabled(state.Delete);
    Apriilfileprodottodauncomputersub1.SetEnabled(state.OpenSubmenu);
    Mostraiprofilicontenutinelfile1.SetEnabled(state.ShowProfiles);
    Importalepelagordalfile1.SetEnabled(state.Import);
    // Stored before the early return, so opening the menu without a selection also replaces the
    // offer worked out for an earlier file.
    Offer = state.Offer;
    // Without a selection the two submenu items keep their last caption and state; the parent item
    // set above decides whether they can be reached.
    if (!selected)
        return;
    Apri1.SetCaption(state.OpenWithCaption);
    Apri1.SetEnabled(state.OpenWith);
    Scarica1.SetEnabled(state.Download);
}

// Removes a file from the list together with the profiles imported from it. Nothing is touched
// until the user has confirmed.
void FilesPage::Cancellailfileprodottodauncomputersub1Click(vcl::TObject*) {
    const int index = CheckListBoxFileCo.ItemIndex();
    if (index < 0)
        return;
    if (!AskQuestion(Slots("Vuoi veramente eliminare da questo elenco il file selezionato?\n\nL'eliminazione è "
                           "irreversibile ed il file non sarà inserito nella cartella.",
                           "Do you want to delete the selected file from the list?\n\nThe elimination is "
                           "irreversible and the file will not be inserted in the folder.",
                           "Voulez-vous vraiment éliminer le fichier sélectionné de cette liste?\n\nL’élimination "
                           "est irréversible et le fichier ne sera pas inséré dans le dossier.")))
        return;
    // The profile files are found through this record and the shared attached-file list, so they
    // are deleted while the record file still exists.
    research::FileAggiunto record(CheckListBoxFileCo.Items()[index]);
    record.LoadSelectedProfiles();
    for (const std::string& file :
         research::ImportedProfileFiles(record.AttachedFolder, imports::State().Main.AttachedFileList))
        if (vcl::FileExists(file))
            vcl::DeleteFile(file);
    record.DeleteRecordFile();
    Mostraiprofilicontenutinelfile1.SetEnabled(false);
    // The row goes before the save, because the list file is rewritten from the rows on display.
    // If that save fails, the user is told, but the row and the files above are already gone.
    CheckListBoxFileCo.Items().Delete(index);
    const research::Subacqueo diver;
    if (!CheckListBoxFileCo.Items().SaveToFile(diver.ComputerFilesListFile))
        research::ReportFileNotSaved(diver.ComputerFilesListFile);
}

void FilesPage::Mostraiprofilicontenutinelfile1Click(vcl::TObject*) {
    const std::string path = SelectedPath();
    if (path.empty())
        return;
    // The profiles the import stored beside the file, one a dive named in its record; each name is checked as a
    // dive's name before it names a file.
    // A SmartTrak logbook's profiles are imported from its export copy, whose path holds " Exp".
    if (vcl::AnsiLowerCase(vcl::ExtractFileExt(path)) == ".slg" && path.find(" Exp") == std::string::npos) {
        // The extension is compared in lower case, but " Exp" must match exactly: "Dives.SLG"
        // stops here, while "Dives Exp.SLG" goes on to its profiles.
        ShowInformation(Slots("Nessun profilo d'immersione è stato ancora importato da questo file.",
                              "No dive profile has been imported from this file.",
                              "Aucun profil de plongée n’a encore été importé depuis ce fichier."));
        return;
    }
    research::FileAggiunto attached(path);
    attached.LoadSelectedProfiles();
    // ShowImportedProfiles is passed only a slot number, so the folder is left in shared state
    // before the call.
    imports::State().Main.AttachedImportFolder = vcl::ExtractFilePath(path);
    // The profile windows close the dialog: its page change must not run meanwhile.
    struct Guard {
        // The destructor lowers the flag on every way out, also when showing the profiles throws;
        // a flag left up would go on holding back the dialog's page change.
        Guard() { research::SessionWindow().FileProfilesShowing = true; }
        ~Guard() { research::SessionWindow().FileProfilesShowing = false; }
    };
    {
        Guard guard;
        imports::ShowImportedProfiles(attached.LastProfileSlot);
    }
    // Runs after the block above has ended, so the flag is down again and this page change takes
    // its normal course.
    ActivatePage(&Dialog, kFilesPage);
}

// Relies on the Offer stored when the popup opened, while the path is read anew from the
// selection. ChooseOpenAction decides from both, and each case below ends the command.
void FilesPage::Apri1Click(vcl::TObject*) {
    const std::string path = SelectedPath();
    if (path.empty())
        return;
    const research::Subacqueo diver;
    switch (research::ChooseOpenAction(path, Offer, imports::State().InstalledLogbookPrograms.DiveManager2Installed)) {
        case research::OpenAction::Nothing:
            return;
        case research::OpenAction::CannotOpenMessage:
            ShowInformation(
                Slots("Questo file non può essere aperto direttamente ma solo avviando il programma con cui è "
                      "stato creato ed usando l'apposita funzione \"Apri...\".",
                      "This file cannot be open. Start the original program and \"Open...\".",
                      "Ce fichier ne peut pas etre ouvert directement mais seulement après avoir démarré le "
                      "programme avec lequel il a été créé et après avoir utilisé la fonction \"Ouvrir...\"."));
            return;
        case research::OpenAction::NotSupportedMessage:
            ShowInformation(
                Slots("Il computer subacqueo " + diver.values[3] + " non supporta files di questo tipo.",
                      "The dive computer " + diver.values[3] + " not support this files.",
                      "L’ordinateur de plongée " + diver.values[3] + " ne supporte pas des fichiers de ce type."));
            return;
        case research::OpenAction::StartProgram:
            // The program is started with no argument: the user opens the file from it.
            if (!vcl::GetLauncher().StartProgram(Offer.ProgramPath, {}))
                ShowInformation(
                    Slots("ShellExecuteApriCon error.", "ShellExecuteApriCon error.", "ShellExecuteApriCon error."));
            return;
        case research::OpenAction::OpenInPelagor:
            // RunFileOpen takes no argument: the path travels in the main open dialog's FileName,
            // which must be set first.
            imports::MainOpenDialog().FileName = path;
            imports::RunFileOpen();
            return;
        case research::OpenAction::OpenDocument:
            // The launcher is asked only when the path passes the document check; a refusal by
            // either one gives the same message.
            if (!vcl::IsOpenableDocument(path) || !vcl::GetLauncher().OpenDocument(path))
                ShowInformation(Slots("L'apertura del file non è riuscita.", "Is not possibile open this file.",
                                      "L’ouverture du fichier n’est pas possible."));
            return;
    }
}

// The offer's value is used directly as an index, so its order must match the table of download
// pages. The lookup comes before the selection test, which means the index must be valid even with
// no row selected. An empty entry means there is no page to open.
void FilesPage::Scarica1Click(vcl::TObject*) {
    const std::string& page = research::MakerDownloadPages()[static_cast<std::size_t>(Offer.Download)];
    if (!SelectedPath().empty() && !page.empty())
        vcl::GetLauncher().OpenUrl(page);
}

// ImportHelpContexts gives one help number per language, in the order Italian, English, French.
// With 10, 20 and 30 and French current, which is 2, topic 30 opens; a first number of 0 means
// there is no topic and nothing opens.
void FilesPage::Istruzioni1Click(vcl::TObject*) {
    const std::string path = SelectedPath();
    if (path.empty())
        return;
    const std::array<int, 3> contexts = research::ImportHelpContexts(path);
    if (contexts[0] != 0)
        OpenHelpTopic(contexts[static_cast<std::size_t>(CurrentLanguage())]);
}

// Hands the import what it needs of this page, so that RunLogbookImport does not have to know the
// page itself. The selection is given as a function and not as a number, because reloading the
// list during the import changes it. The items pointer and the callbacks refer to this page, which
// must therefore last until the import returns.
void FilesPage::Importalepelagordalfile1Click(vcl::TObject*) {
    research::LogbookImportSite site;
    site.Items = &CheckListBoxFileCo.Items();
    site.ItemIndex = [this] { return CheckListBoxFileCo.ItemIndex(); };
    site.ReloadComputerList = [this] { LoadComputerFileList(); };
    site.ActivateFilesPage = [this] { ActivatePage(&Dialog, kFilesPage); };
    // Goes through the menu item's Click, so adding a file from within an import takes the same
    // route as the user's own command.
    site.AddLogbookFile = [this] { Aggiungiunfileprodottodauncomputersub1.Click(); };
    research::RunLogbookImport(site);
}

// Works without the popup having been opened, because the import reads the selection through the
// site and does not use Offer.
void FilesPage::CheckListBoxFileCoDblClick(vcl::TObject*) {
    Importalepelagordalfile1Click(&Importalepelagordalfile1);
}

}  // namespace research
