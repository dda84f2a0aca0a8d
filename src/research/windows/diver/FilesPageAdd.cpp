// The files page's commands that attach files to the diver: the add command of the computer-file list and the
// popup of the Doppler list. A file is listed where it lies; nothing is copied.
#include <string>
#include <vector>

#include "common/DialogFilters.h"
#include "common/Language.h"
#include "common/Locations.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "import/roads/ImportFrame.h"
#include "research/diver/Subacqueo.h"
#include "research/files/AttachedFiles.h"
#include "research/files/FileAggiunto.h"
#include "research/files/LogbookImport.h"
#include "research/planning/DiverSelection.h"
#include "research/records/ResearchState.h"
#include "research/windows/diver/FilesPage.h"
#include "vcl/FileUtils.h"
#include "vcl/Launcher.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace research {

namespace {

// CheckAttachedFile receives these parts for its NamedAfterDiver verdict. The braces fill
// DiverNameParts by position, so the order here has to follow its own.
research::DiverNameParts NamePartsOf(const research::Subacqueo& diver) {
    return {diver.values[6], diver.values[7], diver.BirthDate, diver.DiverKey};
}

// The diver's shared folder when it is set and exists, otherwise the per-user product folder.
std::string DefaultAddFolder() {
    const std::string& shared = research::State().Diver.DiverSharedFolder;
    return !shared.empty() && vcl::DirectoryExists(shared) ? shared : shared::State().ProgramPaths.UserProgramFolder;
}

// The chosen files in the dialog's order.
std::vector<std::string> ChosenFiles(const vcl::FileDialogSettings& dialog) {
    // Files wins when it holds anything; a lone FileName counts only when Files is empty. With
    // both empty the callers' loops do nothing. The vector is returned by value, so the dialog can
    // be changed while a caller walks the files, as AddComputerFile does when it clears FileName.
    return dialog.Files.empty() && !dialog.FileName.empty() ? std::vector<std::string>{dialog.FileName} : dialog.Files;
}

void ShowNameTooLong(const std::string& name) {
    const std::string count = vcl::IntToStr(static_cast<long long>(name.size()));
    ShowInformation(Slots("Il nome del file " + name + " è troppo lungo (" + count + " caratteri), rinominalo.",
                          "The file name " + name + " is too long, rename it.",
                          "Le nom du fichier " + name + " est tro long, renommez-le."));
}

void ShowNotAccepted(const std::string& name) {
    ShowInformation(Slots("Il nome del file " + name + " contiene caratteri non consentiti, rinominalo.",
                          "The file name " + name + " contains characters not accepted, rename it.",
                          "Le nom du fichier " + name + " contient des caractères non autorisés, renommez-le."));
}

// The dialog back to the main window's standard settings; a file name in the diver's shared folder is not
// offered to the next dialog.
void RestoreOpenDialog(vcl::FileDialogSettings& dialog) {
    // The folder is compared before SetOpenDialogFilter is handed the dialog. The match is by
    // exact text, so a folder below the shared one does not clear the name, and an unset shared
    // folder clears nothing even when InitialDir is empty as well.
    const std::string& shared = research::State().Diver.DiverSharedFolder;
    if (!shared.empty() && dialog.InitialDir == shared)
        dialog.FileName.clear();
    SetOpenDialogFilter(dialog);
}

// Writes the whole box to the diver's list file. Both add methods create the record of a new file
// only when this returns true, so a failed save does not lead to a record for a path the list file
// lacks. The failure has been reported by then.
bool SaveListFile(vcl::TCheckListBox& list, const std::string& file) {
    if (list.Items().SaveToFile(file))
        return true;
    research::ReportFileNotSaved(file);
    return false;
}

}  // namespace

// The open dialog is shared with other commands, so what is set on it here is temporary: the
// method fills it in, runs it, adds the chosen files one by one and hands it back through
// RestoreOpenDialog, after a cancel too.
void FilesPage::Aggiungiunfileprodottodauncomputersub1Click(vcl::TObject*) {
    vcl::FileDialogSettings& dialog = imports::MainOpenDialog();
    dialog.AllowMultiSelect = true;
    // The folder the logbook import leaves serves one opening.
    std::string& reopen = research::LogbookImport().NomeDellaCartellaDaRiaprire;
    if (!reopen.empty()) {
        dialog.InitialDir = reopen;
        // reopen is a reference, so this empties the import's own field. It must come after the
        // assignment above, or the folder would be lost before the dialog had it.
        reopen.clear();
    } else {
        dialog.InitialDir = DefaultAddFolder();
    }
    dialog.Title = Pick({"Seleziona uno o più files contenenti profili d'immersione",
                         "Select one or more files containing dive profiles",
                         "Sélectionnez un ou plusieurs fichiers contenants des profils de plongée"});
    dialog.DefaultExt =
        "gfs|log|slg|lgb|sdl|mdb|wan|can|cci|sde|/*csv|*/xml|rtf|doc|pdf|zxl|zxu|/*txt|*/xls|dlg|jpg|"
        "gif|png|wav|mpg|mpeg|mp3|ccl";
    const Text3 profiles{"Profili d'immersione", "Dive profiles", "Profils de plongée"};
    const Text3 additional{"Files aggiuntivi", "Additional files", "Additional files"};
    const Text3 media{"Files foto e video", "Files photo and video", "Fichiers photo et vidéo"};
    // The filter alternates a caption and its patterns, split by bars, so each piece but the last
    // has to end in a bar for the next caption to start a new entry. That gives five entries:
    // three for profiles, told apart by their extensions, then additional files, then photo and
    // video.
    dialog.Filter =
        Pick(profiles) + " (.log;.dlg;.slg;.mdb;.lgb;.zxl;.zxu;)|*.log;*.dlg;*.slg;*.mdb;*.lgb;*.zxl;*.zxu;|" +
        Pick(profiles) + " (.gfs;.xml;.wan;.can;.cci;.sde;.sdl;)|*.gfs;*.xml;*.wan;*.can;*.cci;*.sde;*.sdl;|" +
        Pick(profiles) + " (.ccl)|*.ccl;|" + Pick(additional) +
        " (.rtf;.doc;.docx;.pdf;.xls;.xlsx;)|*.rtf;*.doc;*.docx;*.pdf;*.xls;*.xlsx;|" + Pick(media) +
        " (.jpg;.gif;.png;.wav;.mpg;.mpeg;.mp3)|*.jpg;*.gif;*.png;*.wav;*.mpg;*.mpeg;*.mp3";
    // A name left from an earlier use is kept only if it contains the start folder's text. With
    // InitialDir "D:/Logs", "D:/Logs/a.log" stays and "C:/Old/a.log" is cleared. An empty
    // InitialDir is found in every name, so nothing is cleared then.
    if (!dialog.FileName.empty() && dialog.FileName.find(dialog.InitialDir) == std::string::npos)
        dialog.FileName.clear();
    if (imports::ExecuteMainOpenDialog())
        for (const std::string& path : ChosenFiles(dialog))
            if (!path.empty())
                AddComputerFile(path);
    RestoreOpenDialog(dialog);
}

// Takes the path by value because a rename may change it on the way. The name is cleaned first,
// then the record name is checked for length, then the path is compared with the list file, and
// only after that is it added, saved and given a record. A refusal for characters still reaches
// the length report at the end, while a record name that does not fit leaves early.
void FilesPage::AddComputerFile(std::string path) {
    vcl::FileDialogSettings& dialog = imports::MainOpenDialog();
    std::string name = vcl::ExtractFileName(path);
    const std::string clean = research::CleanAttachedFileName(name);
    // The whole path is searched for control characters, not just the name, because it becomes one
    // line of the list file. Such a path is not offered a rename, since cleaning the name would
    // leave its folders as they are.
    bool accepted = clean == name && !research::HasControlCharacter(path);
    // A file the location or ".zxl" check refused empties the dialog's file name and gets no length report.
    bool nameEmptied = false;
    // The message announces the rename, it does not ask. If the rename then fails, accepted is
    // still false and the refusal below tells the user to do it himself.
    if (clean != name && !research::HasControlCharacter(path) && vcl::FileExists(path)) {
        ShowInformation(Slots(
            "Il nome del file \"" + name + "\" contiene caratteri non consentiti,\n\nverrà ora rinominato \"" + clean +
                "\".",
            "The file name \"" + name + "\" contains characters not accepted,\n\nwill be renamed \"" + clean + "\".",
            "Le nom du fichier \"" + name + "\" contient des caractères non autorisés,\n\nsera maintenant renommé \"" +
                clean + "\"."));
        // The rename never replaces a file lying under the clean name: then the user renames it.
        const std::string renamed = vcl::ExtractFilePath(path) + clean;
        if (vcl::RenameFile(path, renamed)) {
            // Path and name change together, so the list, the record and the messages below use
            // the name the file now has on disk.
            path = renamed;
            name = clean;
            accepted = true;
        }
    }
    if (!accepted) {
        ShowNotAccepted(name);
    } else if (!vcl::FitsFileNameLimit(research::AttachedRecordName(path))) {
        // Its record could not be written: it is not listed.
        ShowNameTooLong(name);
        // Leaves at once, because the length test at the end could report the same name a second
        // time.
        return;
    } else {
        const research::Subacqueo diver;
        const std::string& listFile = diver.ComputerFilesListFile;
        if (!vcl::FileExists(listFile))
            return;
        // The box is refilled from disk first, so the duplicate check and the later save start
        // from what the file holds, not from what the page last showed.
        common::LoadStationLines(listFile, CheckListBoxFileCo.Items());
        std::vector<std::string> listed;
        for (int i = 0; i < CheckListBoxFileCo.Items().Count(); ++i)
            listed.push_back(CheckListBoxFileCo.Items()[i]);
        // A path can be missing from the list and still find its record's place in the diver's
        // folder occupied. The existence of that record is passed in beside the listed paths, so
        // the verdict can tell NameTaken from AlreadyListed.
        const research::AddVerdict verdict = research::CheckAttachedFile(
            path, listed, vcl::FileExists(research::AttachedRecordFile(diver.DiverFolder, path)), NamePartsOf(diver));
        if (verdict == research::AddVerdict::AlreadyListed) {
            ShowInformation(Slots("Il file " + name + " è già compreso nell'elenco.",
                                  "The file " + name + " is  included in the list.",
                                  "Le fichier " + name + " est déjà compris dans la liste."));
        } else if (verdict == research::AddVerdict::NameTaken) {
            ShowInformation(
                Slots("Esiste già un file col nome " + name + ".\n\nRinominalo con un nome diverso.",
                      "It exists a file named " + name + ".\n\nRename it with a different name.",
                      "Un fichier avec le nom " + name + " esiste déjà.\n\nRenommez-le avec un nom différent."));
        } else if (!CheckImportLocation(vcl::ExtractFilePath(path))) {
            // The order decides what the user reads: a listed or taken name is told first, and the
            // complaint about the diver's name waits until the location has passed. Emptying
            // FileName keeps the shared dialog from offering the refused file again, and
            // nameEmptied drops the length report.
            dialog.FileName.clear();
            nameEmptied = true;
        } else if (verdict == research::AddVerdict::NamedAfterDiver) {
            ShowInformation(Slots(
                "Non è possibile selezionare il file \"" + name +
                    "\" senza prima averlo rinominato con un nome diverso che non contenga cognome, nome o data di "
                    "nascita del sub.\n\nProvvedi a rinominarlo e poi prova a selezionarlo di nuovo.",
                "The file is not selectable \"" + name +
                    "\"Please re-name the file with a different name and select it.",
                "Le fichier \"" + name +
                    "\" ne peut etre sélectionné sans l’avoir auparavant renommé.\n\nRenommez-le et essayez ensuite de "
                    "le sélectionner."));
            dialog.FileName.clear();
            nameEmptied = true;
        } else {
            CheckListBoxFileCo.Items().Add(path);
            // The record follows only a successful save. After a failed one the path is still in
            // the box, until the reload below rebuilds the box from what the list file really
            // holds.
            if (SaveListFile(CheckListBoxFileCo, listFile))
                research::FileAggiunto(path).MarkCheckedAndSave();
        }
        // Runs after refusals too: loading the plain lines above replaced the rows the page had
        // built, and this puts back the list made from the list file and the records.
        LoadComputerFileList();
    }
    // A long name is attached, then reported.
    const std::string shown = nameEmptied ? std::string() : name;
    // Strictly greater, so a name exactly at the limit passes in silence. An emptied name has size
    // 0 and is not reported.
    if (shown.size() > research::kLongestAttachedName)
        ShowNameTooLong(shown);
}

// Gives the three items their names, captions and handlers and hangs the menu on the Doppler list.
// Menu and items are members of this page and are passed by address, and the handlers capture
// this. That holds because the class deletes its copy operations, so a page cannot change its
// address.
void FilesPage::BuildDopplerPopup() {
    const std::pair<vcl::TMenuItem*, const char*> items[] = {
        {&IntroduciFileDoppler, "IntroduciFileDoppler"},
        {&CancellaFileDoppler, "CancellaFileDoppler"},
        {&ApriFileDoppler, "ApriFileDoppler"},
    };
    for (const auto& [item, name] : items) {
        item->SetName(name);
        PopupMenuFilesDoppler.Items().Add(item);
    }
    IntroduciFileDoppler.SetCaption("Introduci un nuovo file prodotto da un rilevatore doppler");
    CancellaFileDoppler.SetCaption("Elimina il file");
    ApriFileDoppler.SetCaption("Apri il file con l'apposito programma");
    CheckListBoxFileDo.SetPopupMenu(&PopupMenuFilesDoppler);
    PopupMenuFilesDoppler.OnPopup = [this](vcl::TObject* s) { PopupMenuFilesDopplerPopup(s); };
    IntroduciFileDoppler.OnClick = [this](vcl::TObject* s) { IntroduciFileDopplerClick(s); };
    CancellaFileDoppler.OnClick = [this](vcl::TObject* s) { CancellaFileDopplerClick(s); };
    ApriFileDoppler.OnClick = [this](vcl::TObject* s) { ApriFileDopplerClick(s); };
}

// Runs at each opening of the menu, so the items follow the consent and the selection of that
// moment. Adding depends on the diver's consent alone; delete and open need a selected row, and
// their handlers test the index again before using it.
void FilesPage::PopupMenuFilesDopplerPopup(vcl::TObject*) {
    IntroduciFileDoppler.SetEnabled(research::State().Diver.CurrentDiverConsent);
    const bool selected = CheckListBoxFileDo.Items().Count() > 0 && CheckListBoxFileDo.ItemIndex() >= 0;
    CancellaFileDoppler.SetEnabled(selected);
    ApriFileDoppler.SetEnabled(selected);
}

void FilesPage::IntroduciFileDopplerClick(vcl::TObject*) {
    vcl::FileDialogSettings& dialog = imports::MainOpenDialog();
    dialog.AllowMultiSelect = true;
    dialog.Title = Pick({"Seleziona uno o più files contenenti tracciati doppler",
                         "Select one or more files containing doppler recordings",
                         "Sélectionnez un ou plusieurs fichiers qui contiennent des tracés doppler"});
    dialog.InitialDir = DefaultAddFolder();
    dialog.DefaultExt = "wav";
    dialog.Filter = Pick({"File audio video (.wav;.mpg;.mpeg;.mp3;.wmv)|*.wav;*.mpg;*.mpeg;*.mp3;*.wmv",
                          "Audio video files (.wav;.mpg;.mpeg;.mp3;.wmv)|*.wav;*.mpg;*.mpeg;*.mp3;*.wmv",
                          "Fichiers doppler (.wav;.mpg;.mpeg;.mp3;.wmv)|*.wav;*.mpg;*.mpeg;*.mp3;*.wmv"});
    if (imports::ExecuteMainOpenDialog()) {
        for (const std::string& path : ChosenFiles(dialog))
            if (!path.empty())
                AddDopplerFile(path);
        // Shown once after all the files, whatever came of each of them, and left out in
        // diagnostic mode.
        if (!shared::State().DiagnosticMode)
            ShowInformation(Slots(
                "Apri la pagina \"Immersioni effettuate\", convalida le immersioni col segno di spunta, e utilizza "
                "l'apposito "
                "pulsante per collegare a ciascuna immersione i relativi files doppler.",
                "Open the subfolder \"Dives\", please validate the dives with a flag and use the appropriate button in "
                "order to connect every dive to relative doppler recording.",
                "Ouvrez la page \"Plongées éffectuées\", validez les plongées en cochant la case, et cliquez sur la "
                "touche appropriée afin de relier chaque plongée aux fichiers doppler relatifs."));
    }
    RestoreOpenDialog(dialog);
}

// The path is const because a recording is not renamed here: the user is told to do it himself.
// The refusals that concern the name return before the box is touched, so no reload is needed for
// them.
void FilesPage::AddDopplerFile(const std::string& path) {
    const std::string name = vcl::ExtractFileName(path);
    if (research::CleanDopplerRecordingName(name) != name || research::HasControlCharacter(path)) {
        ShowInformation(Slots("Il nome del file " + name + " contiene caratteri non consentiti, rinominalo.",
                              "The file name " + name + " contains characters done not agree, rename it.",
                              "Le nom du fichier " + name + " contient des caractères non autorisés, renommez-le."));
        return;
    }
    const std::string head = "Il nome del file \"" + name +
                             "\" non è espresso nel formato corretto e quindi il file non può essere introdotto nella "
                             "cartella personale del sub.\n\n";
    const std::string english = "The file name \"" + name + "\" is incorrect.";
    const std::string french = "Le nom du fichier \"" + name + "\" ce n'est pas correct.";
    // Three verdicts refuse and return; Valid breaks out to the checks below. There is no default,
    // so a verdict added to the enum would pass like Valid until it gets a case of its own.
    switch (research::CheckDopplerRecordingName(name)) {
        case research::DopplerNameVerdict::MissingRecorderCode:
            ShowInformation(
                Slots(head +
                          "Il nome deve iniziare col codice di tre cifre del registratore doppler seguito da "
                          "un \"_\" (ad esempio, per una registrazione effettuata col registratore doppler "
                          "001, il nome corretto sarebbe \"001_" +
                          name +
                          "\").\n\nEsci dal programma e modifica il nome del file aggiungendovi davanti il "
                          "codice corretto, poi riprova.",
                      english, french));
            return;
        case research::DopplerNameVerdict::BadMp3Name:
            ShowInformation(Slots(head +
                                      "Ad esempio, un nome corretto può essere \"001_IC_A_004.MP3\" (in cui l'ottavo "
                                      "carattere può essere A, B, C o D).\n\nEsci dal programma e modifica il nome del "
                                      "file rispettando il formato corretto, poi riprova.",
                                  english, french));
            return;
        case research::DopplerNameVerdict::BadWmvName:
            ShowInformation(Slots(head +
                                      "Ad esempio, un nome corretto, composto da 15 caratteri, può essere "
                                      "\"001_025_150.WMV\"\n\n(in cui il numero dello strumento è 1, il numero della "
                                      "rilevazione è 25 e la valutazione 1.5 x 100 = 150).\n\nEsci dal programma e "
                                      "modifica il nome del file rispettando il formato corretto, poi riprova.",
                                  english, french));
            return;
        case research::DopplerNameVerdict::Valid:
            break;
    }
    // The limit is tested on the record's name, not on the recording's own, because the record is
    // the file that gets written.
    if (!vcl::FitsFileNameLimit(research::AttachedRecordName(path))) {
        ShowNameTooLong(name);
        return;
    }
    const research::Subacqueo diver;
    const std::string& listFile = diver.DopplerFilesListFile;
    if (!vcl::FileExists(listFile))
        return;
    common::LoadStationLines(listFile, CheckListBoxFileDo.Items());
    if (CheckListBoxFileDo.Items().IndexOf(path) >= 0) {
        ShowInformation(Slots("Il file " + name + " è già compreso nell'elenco.",
                              "The file " + name + " is included in the list.",
                              "Le fichier " + name + " fait déjà partie de la liste."));
    } else if (vcl::FileExists(research::AttachedRecordFile(diver.DiverFolder, path))) {
        ShowInformation(Slots("Esiste già un file col nome " + name + ".\n\nRinominalo con un nome diverso.",
                              "A file named " + name + " exists already.\n\nRename it with a different name.",
                              "Il esiste déjà un fichier nommé " + name + ".\n\nRenommez-le différemment."));
    } else {
        CheckListBoxFileDo.Items().Add(path);
        if (SaveListFile(CheckListBoxFileDo, listFile))
            research::FileAggiunto(path).MarkCheckedAndSave();
    }
    LoadDopplerFileList();
}

// The record goes before the row, because the path that leads to it is read from that row; after
// Items().Delete(index) the same index would mean the next recording. The box is then saved as the
// new list file, and no reload is needed since only one row has gone.
void FilesPage::CancellaFileDopplerClick(vcl::TObject*) {
    const int index = CheckListBoxFileDo.ItemIndex();
    if (index < 0 || index >= CheckListBoxFileDo.Items().Count())
        return;
    if (!AskQuestion(Slots("Vuoi veramente eliminare da questo elenco il file selezionato?\n\nL'eliminazione è "
                           "irreversibile ed il file non sarà inserito nella cartella.",
                           "Do you want to delete the selected file from this list?\n\nThe elimination is "
                           "irreversible and the file will not be inserted in the folder.",
                           "Voulez-vous vraiment éliminer le fichier sélectionné de cette liste?\n\nL’élimination "
                           "est irréversible et le fichier ne sera pas inséré dans le dossier.")))
        return;
    research::FileAggiunto(CheckListBoxFileDo.Items()[index]).DeleteRecordFile();
    CheckListBoxFileDo.Items().Delete(index);
    const research::Subacqueo diver;
    SaveListFile(CheckListBoxFileDo, diver.DopplerFilesListFile);
}

void FilesPage::ApriFileDopplerClick(vcl::TObject*) {
    const int index = CheckListBoxFileDo.ItemIndex();
    if (index < 0 || index >= CheckListBoxFileDo.Items().Count())
        return;
    const std::string path = CheckListBoxFileDo.Items()[index];
    // Tested before the launcher is tried, so a recording that only its own program can open gets
    // an explanation instead of a failed opening.
    if (research::DopplerRecordingOpensInItsProgram(path)) {
        ShowInformation(
            Slots("Questo file non può essere aperto direttamente ma solo avviando il programma con cui è "
                  "stato creato ed usando l'apposita funzione \"Apri...\".",
                  "This file cannot be open directly, open the original program of the file. Use the "
                  "function \"Open...\".",
                  "Ce fichier ne peut pas etre ouvert diretement, il faut d’abord démarrer le programme "
                  "avec lequel il a été créé et utiliser la fonction \"Ouvrir...\"."));
        return;
    }
    // Only a plain document is handed to the desktop: never a program or a launcher named like a recording.
    if (!vcl::IsOpenableDocument(path) || !vcl::GetLauncher().OpenDocument(path))
        ShowInformation(Slots("L'apertura del file non è riuscita.", "Is not possibile open this file.",
                              "L’ouverture du fichier n’est pas possible."));
}

}  // namespace research
