// The steps of the logbook import whose outside program writes a readable export beside the logbook: Dive
// Manager 1.6 and PC LogBook (a CSV export the main timer awaits), the DL7 files' own checks and APD Log Viewer
// (a text file the user pastes the profile into).
#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/Locations.h"
#include "common/SharedState.h"
#include "import/roads/ImportState.h"
#include "research/diver/Subacqueo.h"
#include "research/files/FileAggiunto.h"
#include "research/files/LogbookImportRun.h"
#include "research/files/LogbookPrograms.h"
#include "research/planning/DiverSelection.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/Launcher.h"

using namespace common;

namespace research::logbook {

namespace {

// The PC LogBook program of the diver's dive computer, when it was found at start.
std::string PcLogBookProgram() {
    // A program path leaves this function only when its installed flag is set. With the flag clear
    // the result is an empty string, even if a path is stored.
    const imports::InstalledLogbookPrograms& programs = imports::State().InstalledLogbookPrograms;
    const Subacqueo diver;
    // The computer's name is slot 3 of the diver record. The reference points into the local diver
    // object, so the object has to stay alive until the comparisons below are done.
    const std::string& computer = diver.values[3];
    // This name has to match exactly, while the Cressi names below may stand anywhere in the text.
    // "CRESSI EDY II" is accepted as a Cressi, but "UWATEC XTENDER 2" would end at the empty
    // result.
    if (computer == "UWATEC XTENDER")
        return programs.ScubaproLogbookInstalled ? programs.ScubaproLogbookPath : std::string();
    if (computer.find("CRESSI ARCHIMEDE") != std::string::npos || computer.find("CRESSI EDY") != std::string::npos)
        return programs.CressiLogbookInstalled ? programs.CressiLogbookPath : std::string();
    // Any other computer has no PC LogBook program here. The caller hands the empty string on to
    // StartLogbookProgram as it is.
    return std::string();
}

// The messages of one CSV export, built for one program and chosen by the state of the export
// file. Empty is for an export of zero bytes, Update is the question asked about a filled one, and
// Announce and then Instructions go with a first export. Repeat replaces Instructions when a Dive
// Manager export is updated; the PC LogBook set leaves it blank because its update branch does not
// show it.
struct ExportTexts {
    std::string Empty, Update, Announce, Instructions, Repeat;
};

// Fills all five texts, whichever will be shown. Slots takes the wordings in the order Italian,
// English, French. Both arguments are bare file names without a folder, since these messages place
// the export beside the logbook.
ExportTexts DiveManagerTexts(const std::string& logbookName, const std::string& exportName) {
    ExportTexts t;
    // The empty-export notice exists in Italian and French; English shows the Italian.
    const std::string emptyIt = "Nel file \"" + exportName +
                                "\" non è stata ancora trasferita nessuna immersione.\n\nPuoi esportarvi le immersioni "
                                "aprendo di nuovo il file originale col programma \"Suunto® Dive Manager version "
                                "1.6\".";
    t.Empty = Slots(emptyIt, emptyIt,
                    "Dans Le fichier \"" + exportName +
                        "\" aucune plongée n’a encore été transférée.\n\nVous pouvez y exporter les plongées en "
                        "ouvrant de nouveau le fichier original avec le programme \"Suunto® Dive Manager version "
                        "1.6\".");
    // A question, not a notice: a yes leads to the Repeat text and a new start of the program, a
    // no imports the export as it stands.
    t.Update = Slots("Il file denominato \"" + exportName +
                         "\" era già stato precedentemente creato e contiene già delle immersioni.\n\nVuoi aggiornarlo "
                         "comunque ora aggiungendo o togliendo immersioni?",
                     "The file named \"" + exportName +
                         "\" is present and it contains the dives.\n\nDo you want to update it (add or remove dives)?",
                     "Le fichier dénommé \"" + exportName +
                         "\" a été précédemment créé et contient déjà des plongées.\n\nVouslez-vous effectuer "
                         "maintenant la mise à jour ajoutant ou supprimant des plongées?");
    // Used for both Repeat and Instructions, so a change of the Italian wording here reaches both
    // messages.
    const std::string instructionsIt =
        "Il file \"" + logbookName +
        "\" verrà ora automaticamente aperto col programma \"Suunto® Dive Manager version 1.6\".\n\nDevi utilizzare "
        "l'opzione \"Export... ASCII in CSV format\" (presente nel menù \"File\") per esportare le immersioni che ti "
        "interessano.\n\nIl file in cui esportare le immersioni è il file \"" +
        exportName +
        "\".\n\nAppena completata l'esportazione, esci dal programma \"Suunto® Dive Manager version 1.6\" "
        "per continuare.";
    // Builds the English wording for both messages, with the blanks before the export name as the
    // one difference. It captures the names by reference, which holds because it is called only
    // inside this function.
    const auto english = [&](const char* blanks) {
        return "The file \"" + logbookName +
               "\" will be open with the program \"Suunto® Dive Manager version 1.6\".\n\nUse the option \"Export... "
               "ASCII in CSV format\" (present in the menù \"File\") in order to export the dives that you "
               "want.\n\nThe "
               "file is" +
               blanks + "\"" + exportName +
               "\".\n\nClose the program \"Suunto® Dive Manager version 1.6\" in order to "
               "continue.";
    };
    // Asked again for an update (two blanks before the name in English) and on the first export.
    t.Repeat = Slots(instructionsIt, english("  "),
                     "Le fichier \"" + logbookName +
                         "\" s’ouvrira automatiquement avec le programme\"Suunto® Dive Manager version 1.6\".\n\nVous "
                         "devez utiliser l’option \"Exporter ASCII in CSV format ...\" (présente dans le menu "
                         "\"Fichier\") pour exporter les plongées qui vous interessent.\n\nLe fichier dans lequel vous "
                         "devez exporter les plongées est \"" +
                         exportName +
                         "\".\n\n.\n\nDès que l’exportation est terminée, quittez le programme\"Suunto® Dive Manager "
                         "version 1.6\" pour continuer.");
    // The French wording is written out separately here and in Repeat, unlike the Italian and
    // English. A change of the instructions has to be made in both French texts.
    t.Instructions =
        Slots(instructionsIt, english(" "),
              "Le fichier \"" + logbookName +
                  "\" s’ouvrira automatiquement avec le programme \"Suunto® Dive Manager version "
                  "1.6\".\n\nVous devez utiliser l’option \"Exporter... ASCII in CSV format\" (présente "
                  "dans le menu \"Fichier\") pour exporter les plongées qui vous interessent.\n\nLe fichier "
                  "dans lequel vous devez exporter les plongées est \"" +
                  exportName +
                  "\".\n\nDès que l’exportation est terminée, quittez le programme\"Suunto® Dive Manager "
                  "version 1.6\" pour continuer.");
    t.Announce = Slots(
        "Un apposito file denominato \"" + exportName +
            "\" è stato creato nella stessa cartella che contiene il file \"" + logbookName +
            "\" allo scopo di permettere l'importazione delle immersioni che vi sono contenute.",
        "A file named \"" + exportName + "\" has been created in the same folder that contains the original file \"" +
            logbookName + "\" in order to import the dives contained.",
        "Un fichier dénommé \"" + exportName + "\" a été créé dans le meme dossier qui contient Le fichier \"" +
            logbookName + "\" dans le but de permettre l’importation des plongées qui s’y trouvent.");
    return t;
}

// The counterpart of DiveManagerTexts for PC LogBook. It also takes the folder and the full export
// path, because the program is started without a document and the user has to find both files from
// its menus.
ExportTexts PcLogBookTexts(const std::string& logbookName, const std::string& logbookFolder,
                           const std::string& exportName, const std::string& exportPath) {
    ExportTexts t;
    t.Empty = Slots("Nel file \"" + exportPath +
                        "\" non è stata ancora trasferita nessuna immersione.\n\nPuoi esportarvi le immersioni aprendo "
                        "di nuovo il file originale col programma \"PC LogBook\".",
                    "In the file \"" + exportPath +
                        "\" has not been transferred any dive.\n\nYou can export the dives, open the orinal file with "
                        "the program \"PC LogBook\".",
                    "Dans le fichier \"" + exportPath +
                        "\" aucune plongée n’a ancore été transférée.\n\nVous pouvez y exporter les plongées en "
                        "ouvrant de nouveau le fichier original avec le programme \"PC LogBook\".");
    t.Update = Slots("Il file denominato \"" + exportName +
                         "\" era già stato precedentemente creato e contiene già delle immersioni.\n\nVuoi aggiornarlo "
                         "comunque ora aggiungendo o togliendo immersioni?",
                     "The file named \"" + exportName +
                         "\" had been previously created and it contains some dives.\n\nDo you want to update it(add "
                         "or remove dives)?",
                     "Le fichier dénommé \"" + exportName +
                         "\" a été précédemment créé et contient déjà des plongées.\n\nVouslez-vous effectuer "
                         "maintenant la mise à jour ajoutant ou supprimant des plongées?");
    t.Announce =
        Slots("Un apposito file denominato \"" + exportName + "\" è stato creato nella cartella \"" + logbookFolder +
                  "\" allo scopo di permettere l'importazione delle immersioni che vi sono "
                  "contenute.",
              "A file named \"" + exportName + "\" has been created in the folder \"" + logbookFolder +
                  "\" in order to import the dives that contained.",
              "Un fichier dénommé \"" + exportName + "\" a été créé dans le dossier \"" + logbookFolder +
                  "\" dans le but de permettre l’importation des plongées qui s’y trouvent.");
    // Names two files on purpose: the logbook to open, by its name, and the export to write, by
    // its full path. The Dive Manager text needs no step for opening, since there the logbook
    // itself is launched.
    t.Instructions = Slots(
        "Il programma \"PC LogBook\" verrà ora automaticamente avviato.\n\nDevi utilizzare l'opzione \"Open...\" "
        "(presente nel menù \"File\") per aprire il file \"" +
            logbookName +
            "\".\n\nDevi poi utilizzare l'opzione \"Export...\" per esportare le sole immersioni che ti "
            "interessano.\n\nIl "
            "file in cui esportare le immersioni è \"" +
            exportPath + "\".\n\nAppena completata l'esportazione, esci dal programma \"PC LogBook\" per continuare.",
        "The program \"PC LogBook\" wil be open automatically.\n\nYou must use the option \"Open...\" (present in the "
        "menù \"File\") in order to open the file \"" +
            logbookName +
            "\".\n\nUse the option \"Export...\" in order to export the dives that you want .\n\nThe file is \"" +
            exportPath + "\".\n\nClose the program \"PC LogBook\" in order to continue.",
        "Le programme \"PC LogBook\" démarrera automatiquement.\n\nVous devez utiliser l’option \"Open...\" (présente "
        "dans le menu\"Fichier\") pour ouvrir le fichier \"" +
            logbookName +
            "\".\n\nVous devez utiliser ensuite l’option \"Export...\" afind’exporter seulement les plongées qui vous "
            "interessent.\n\nLe fichier dans lequel exporter les plongées est \"" +
            exportPath +
            "\".\n\nDès que l’exportation est terminée, quittez le programme \"PC LogBook\" pour continuer.");
    return t;
}

}  // namespace

// Handles both CSV programs, with pcLogBook choosing texts, flags and the way of starting. The
// work spans several passes. The first creates an empty export, starts the program and sets a wait
// flag; a later pass finds the export filled and puts it in the logbook's place as the run's
// entry. An export that is still empty leaves the entry unchanged.
StepEnd CsvExportStep(ImportRun& run, bool pcLogBook) {
    // Taken as a copy, so the logbook's path stays available to the texts and to startProgram
    // whatever happens to the run's entry later.
    const std::string logbook = run.Entry();
    const std::string name = vcl::ExtractFileName(logbook);
    const std::string folder = vcl::ExtractFilePath(logbook);
    // Both this and the requests below are references to shared state. What is written through
    // them outlives the step and is found by the next pass.
    LogbookImportState& state = LogbookImport();
    imports::ImportRequests& requests = imports::State().Requests;
    const std::string& logbooks = shared::State().ProgramPaths.LogbooksFolder;

    // Only PC LogBook logbooks can be copied, and only when a logbooks folder is set, exists, and
    // CheckConvertLocation returns false for the logbook's present folder. The emptiness test
    // comes first, so DirectoryExists is not asked about a blank path.
    if (pcLogBook && !logbooks.empty() && vcl::DirectoryExists(logbooks) && !CheckConvertLocation(folder)) {
        // The delimiter is needed because the name is simply appended: "C:\Logs" becomes
        // "C:\Logs\", and a file "a.xyz" then gives "C:\Logs\a.xyz".
        const std::string target = vcl::IncludeTrailingPathDelimiter(logbooks);
        CopyFileChecked(logbook, target + name);
        ShowInformation(Slots("Il file \"" + name + "\" verrà ora copiato nella cartella \"" + target +
                                  "\" e da lì potrai importarne i profili ed i dati d'immersione.",
                              "The file \"" + name + "\"is copied in the folder \"" + target + "\".",
                              "Le fichier \"" + name + "\" sera copié dans le dossier \"" + target +
                                  "\" d'où vous pourrez en importer le profiles et les données."));
        // The one exit of this function that is not FallThrough. No export has been prepared and
        // no wait flag set; the user is told to import from the copy, which means a new command on
        // that file.
        return StepEnd::EndCommand;
    }

    // Gives the file name alone. The folder is put in front of it on the next line, relying on
    // ExtractFilePath to keep the closing delimiter.
    const std::string exportName =
        LogbookExportName(pcLogBook ? LogbookStep::PcLogBook : LogbookStep::DiveManager16, logbook, false);
    const std::string exportPath = folder + exportName;
    const ExportTexts texts =
        pcLogBook ? PcLogBookTexts(name, folder, exportName, exportPath) : DiveManagerTexts(name, exportName);
    // These have to stay references. Each is bound to the flag of the chosen program inside the
    // shared requests, so "wait = true" below sets that flag; with a plain bool the assignment
    // would change a local copy and the timer would not see it.
    bool& wait = pcLogBook ? requests.AwaitPcLogBookExport : requests.AwaitDiveManagerExport;
    bool& resumed = pcLogBook ? requests.PcLogBookResumed : requests.DiveManagerResumed;
    // Dive Manager 1.6 opens the logbook itself; PC LogBook is started and opens it from its own menu.
    const auto startProgram = [&] {
        // The program's path is looked up at the moment of starting, so it follows the diver's
        // computer as it is then.
        if (pcLogBook)
            StartLogbookProgram(PcLogBookProgram());
        else
            OpenAttachedDocument(logbook);
    };

    if (vcl::FileExists(exportPath)) {
        // An export of zero bytes is what the first pass below leaves behind when nothing has been
        // exported yet. The notice is shown and the entry stays the logbook. This exit comes
        // before the two flags are read, so they keep their values.
        if (FileSizeOf(exportPath) < 1) {
            ShowInformation(texts.Empty);
            return StepEnd::FallThrough;
        }
        // The update question is skipped when the export is the result of work this import has
        // just started. The tests form one chain, so a pass clears at most one flag: with both
        // set, this one is cleared and resumed stays set for the next pass.
        if (state.ExportFolderCreated) {
            state.ExportFolderCreated = false;
        } else if (resumed) {
            // Good for one pass. Once it is cleared, choosing the same logbook again brings the
            // question back.
            resumed = false;
        } else if (AskQuestion(texts.Update)) {
            if (pcLogBook) {
                // The message depends on the deletion succeeding; a file that cannot be deleted
                // stays in place without a notice.
                if (vcl::DeleteFile(exportPath))
                    ShowInformation(Slots(
                        "Il vecchio file \"" + exportName + "\" é stato cancellato.\n\nOra puoi crearne uno nuovo.",
                        "The old file \"" + exportName + "\" has been deleted.\n\nNow you can update it.",
                        "Le fichier dénommé \"" + exportName +
                            "\" a été effacé.\n\nVous pouvez creer maintenant un nouveau fichier."));
            } else {
                // Dive Manager updates keep the existing export and let the program write over it,
                // where PC LogBook starts from a deleted file.
                ShowInformation(texts.Repeat);
                startProgram();
                // The path is stored before the wait flag is raised, so that a raised flag has the
                // file to watch beside it. Keep this order here and in the first export below.
                requests.AwaitedExportFile = exportPath;
                wait = true;
                state.ReturnToFilesPage = true;
                // Set on this path alone. Here the entry is about to become a CSV that already
                // holds dives, whereas a first export leaves the entry on the logbook.
                state.DirectImportSuppressed = true;
            }
        }
        // From here the run works on the CSV instead of the logbook. This is reached without a
        // question when one of the flags was set, and also when the user declines the update.
        run.ReplaceEntry(exportPath);
        return StepEnd::FallThrough;
    }

    ShowInformation(texts.Announce);
    // Looked up again after the notice. If the export has appeared in the meantime it is not
    // emptied, the program is not started and no wait is set.
    if (!vcl::FileExists(exportPath)) {
        // The flag is raised only when the folder was missing and has really been created here. It
        // then spares the user the update question on the next pass that finds a filled export.
        if (!vcl::DirectoryExists(folder) && vcl::CreateDir(folder))
            state.ExportFolderCreated = true;
        // The outside program fills the empty export; the main timer waits for its first byte.
        if (!vcl::WriteFileAtomic(exportPath, ""))
            ReportFileNotSaved(exportPath);
        // Shown before the program starts, because the user needs the export's name while working
        // in the other window.
        ShowInformation(texts.Instructions);
        startProgram();
        // The entry is not replaced on this path: the CSV is still empty, and a later pass takes
        // it over once it has content.
        requests.AwaitedExportFile = exportPath;
        wait = true;
        state.ReturnToFilesPage = true;
    }
    return StepEnd::FallThrough;
}

// Makes two independent checks and returns FallThrough in every case, so neither an empty file nor
// a diver data request ends the run here. The kind of file is read from attachedFilePath, while
// existence and size are tested on the run's entry.
StepEnd Dl7Step(ImportRun& run) {
    const std::string attached = LowerExtension(run.attachedFilePath);
    const std::string entry = run.Entry();
    // Existence is tested before size, so a missing file brings no notice about missing dives. A
    // file of 0 bytes gets the message, one of 1 byte does not.
    if (attached == ".zxu" && vcl::FileExists(entry) && FileSizeOf(entry) <= 0) {
        const std::string name = vcl::ExtractFileName(entry);
        ShowInformation(Slots(
            "Nel file \"" + name +
                "\" non è stata ancora trasferita nessuna immersione.\n\nPuoi esportarvi le immersioni aprendo di nuovo "
                "il "
                "file originale col programma che lo ha generato ed utilizzando le apposite funzioni di esportazione "
                "in formato \"KEL DL7 livello1 (.zxu)\".",
            "In the file \"" + name +
                "\" has not been imported any dive.\n\nYou can export the dives, open the file with the original "
                "program and use the export function to export the file with the format \"KEL DL7 levele 1 (.zxu)\".",
            "Dans le fichier \"" + name +
                "\" aucune plongée n’a ancore été transférée.\n\nVous pouvez y exporter les plongées en ouvrant de "
                "nouveau le fichier original avec le programme qui l’a créé et en utilisant les fonctions prévues "
                "d’exportation au format \"KEL DL7 livello1 (.zxu)\"."));
    }
    // Only leaves a request in the shared state, without looking at the file's existence or size.
    if (attached == ".zxl")
        imports::State().Main.DiverDataCheckRequest = 1;
    return StepEnd::FallThrough;
}

// Prepares an empty text file for the profile, opens the logbook in its program and then opens the
// folder for pasting. Unlike CsvExportStep it sets no wait flag and does not replace the entry:
// the user pastes by hand and imports from the text file afterwards. Every exit is FallThrough.
StepEnd ApdStep(ImportRun& run) {
    // Installation is judged by the program file being on disk, not by a stored flag as in
    // PcLogBookProgram.
    if (!vcl::FileExists(imports::State().InstalledLogbookPrograms.ApdLogViewerPath)) {
        ShowInformation(Slots("Provvedi ad installare il programma \"APD Log Viewer\" in questo computer.",
                              "Install the program \"APD Log Viewer\" in this computer.",
                              "Installez le programme \"APD Log Viewer\" sur cet ordinateur."));
        return StepEnd::FallThrough;
    }
    // Has to come before the record is built, since the export's name is derived from this path.
    // The same path is opened in the outside program further down.
    run.attachedFilePath = run.Entry();
    const FileAggiunto record(run.attachedFilePath);
    // A reference into record, which therefore has to live as long as the export path is used,
    // down to the opening of the folder.
    const std::string& exportFile = record.ConvertedFile;
    // A ".ccl" name without the download's date and time gives no export name: there is nothing to prepare.
    if (exportFile.empty())
        return StepEnd::FallThrough;
    // An existing export is not overwritten, so a profile already pasted survives a second pass.
    // Both branches only inform the user, and the program is not started again.
    if (vcl::FileExists(exportFile)) {
        // The 0-byte case arises when an earlier pass created the file and nothing was pasted into
        // it; any content at all counts as a profile.
        if (FileSizeOf(exportFile) > 0)
            ShowInformation(
                Slots("E' già stato precedentemente creato il file denominato \"" + exportFile +
                          "\".\n\nPuoi importare l'immersione direttamente da quel file.",
                      "The file named \"" + exportFile + "\" has been created. You can import directly the dive data.",
                      "Le fichier dénommé \"" + exportFile +
                          "\" a été créé précédemment.\n\nVous pouvez importer les plongées directement de "
                          "ce fichier."));
        else
            ShowInformation(Slots(
                "Nel file \"" + exportFile +
                    "\" non è stata ancora trasferita nessuna immersione.\n\nPuoi esportarvi l' immersioni aprendo di "
                    "nuovo il file originale col programma \"APD Log Viewer\" e copiando il profilo nel file \"" +
                    exportFile + "\".",
                "In the file \"" + exportFile +
                    "\" it has not been transfered dive.\n\nYou can export the dives opening the new original file "
                    "with the program \"APD Log Viewer\".",
                "Dans le fichier \"" + exportFile +
                    "\" aucune plongée n’a encore été transférée.\n\nVous pouvez y exporter les plongées en ouvrant de "
                    "nouveau le fichier original avec le programme \"APD Log Viewer\"."));
        return StepEnd::FallThrough;
    }

    const std::string exportName = vcl::ExtractFileName(exportFile);
    const std::string cclName = vcl::ExtractFileName(run.attachedFilePath);
    ShowInformation(Slots(
        "Un apposito file denominato \"" + exportName +
            "\" è stato creato nella stessa cartella che contiene il file \"" + cclName +
            "\" allo scopo di permettere l'importazione dell'immersione che vi é contenuta.",
        "A file named \"" + exportName + "\" has been created in the same folder that contains the original file \"" +
            cclName + "\" in order to import the dive.",
        "Un fichier nommé \"" + exportName + "\" a été créé dans le meme dossier qui contient le fichier \"" + cclName +
            "\" dans le but de permettre l’importation de la plongée qui y est contenue."));
    // The empty file is written directly: the dive page's comment is never used as a buffer for it.
    if (!vcl::WriteFileAtomic(exportFile, ""))
        ReportFileNotSaved(exportFile);
    ShowInformation(Slots(
        "Il file \"" + cclName +
            "\" verrà ora automaticamente aperto col programma \"APD Log Viewer\".\n\nDevi premere il pulsante "
            "\"Copia/Incolla\" (presente nella pagina \"Dati\") per copiare il profilo dell'immersione.\n\nIl file in "
            "cui dovrai poi incollare l'immersione è \"" +
            exportName +
            "\" e la cartella che lo contiene verrà fra poco aperta automaticamente.\n\nAppena premuto il pulsante "
            "\"Copia/Incolla\", chiudi il programma\"APD Log Viewer\" per continuare.",
        "The file \"" + cclName +
            "\" will open with the program \"APD Log Viewer\".\n\nUse the option \"Export...\" (present in the menù "
            "\"Logbook\") in order to export the dives that you want.\n\nThe file is \"" +
            exportName + "\".\n\nclose the program\"APD Log Viewer\" in order to continue.",
        "Le fichier \"" + cclName +
            "\" s’ouvrira automatiquement avec le programme \"APD Log Viewer.\n\nVous devez utiliser l’option "
            "\"Exporter...\" (présente dans le menu \"Logbook\") pour exporter seulement les plongées qui vous "
            "intéressent.\n\nLe fichier dans lequel vous devez exporter les plongées est" +
            exportName +
            "\".\n\nDès que l’exportation est terminée, fermez le programme \"APD Log Viewer\" afin de pouvoir "
            "continuer."));
    // Comes after the instructions, so the user knows which button to press and which file to fill
    // before the program's window takes over.
    OpenAttachedDocument(run.attachedFilePath);
    // If the empty file could not be written there is nothing to paste into, so both the prompt
    // and the opening of the folder are left out.
    if (vcl::FileExists(exportFile)) {
        ShowInformation(Slots(
            "Solo se hai già copiato il profilo dell'immersione premendo il pulsante \"Copia/Incolla\" del programma "
            "APD Log Viewer...\npuoi ora premere il pulsante \"OK\" per continuare incollando il profilo "
            "dell'immersione nel file \"" +
                exportName +
                "\".\n\nPremi il pulsante \"OK\" ed attendi ora l'apertura della cartella che lo contiene ...",
            "If you have already exported the dives with the APD Log Viewer program...\npress now the button to "
            "continue.",
            "Si vous avez déjà exporté les plongées avec le programme APD Log Viewer...\ncliquez sur le bouton pour "
            "continuer."));
        const std::string folder = vcl::ExtractFilePath(exportFile);
        // The prompt before this holds the folder back until the user confirms that the profile
        // has been copied. If the folder cannot be opened, its path is shown so that it can be
        // reached by hand.
        if (!vcl::GetLauncher().OpenDocument(folder))
            ShowInformation(
                Slots("Non è stato possibile aprire automaticamente la cartella denominata \n\n\"" + folder + "\".",
                      "It has not been possible to automatically open the folder called \n\n\"" + folder + "\".",
                      "Il n'a pas été possible ouvrir automatiquement le dossier \n\n\"" + folder + "\"."));
    }
    return StepEnd::FallThrough;
}

}  // namespace research::logbook
