// The steps of the logbook import for logbooks only another program reads: SmartTrak (its export awaited across
// a restart), OceanLog and the IRIS and DRAK databases (through the converter), and the Dive Manager 3.x
// database (its DL7 files collected from its "KEL" folder).
#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/Locations.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "import/roads/ImportState.h"
#include "research/diver/Subacqueo.h"
#include "research/files/FileAggiunto.h"
#include "research/files/LogbookImportRun.h"
#include "research/planning/DiverSelection.h"
#include "research/records/ResearchState.h"
#include "research/session/SessionWindowState.h"
#include "vcl/DateUtils.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"

using namespace common;

namespace research::logbook {

namespace {

// An export copy of at most this size holds no exported dive yet (the size of SmartTrak's empty logbook).
constexpr std::int64_t kEmptySmartTrakExport = 1011712;
// This bare file name is appended directly to ProgramFolder when the export copy is made, so the
// folder text has to end in a separator.
constexpr const char* kSmartTrakTemplate = "Pelagor SmartTrak vuoto.slg";

// The match may stand anywhere in the text and is case-sensitive: " Exp" is found in "log Exp.slg"
// but not in "log exp.slg". Where the end of the name has to decide, EndsWith is used instead.
bool Holds(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// The length test has to come first. Sizes are unsigned, so for a text shorter than the tail the
// subtraction would wrap to a huge position and compare would throw. For "log Exp.slg", 11
// characters, and ".slg" the comparison starts at index 7.
bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Only informs; the caller has to end the command itself, as OceanLogStep does with EndCommand.
// IrisDrakStep carries its own wording of the same notice, so a change to the supported programs
// has to be made in both places.
void ShowConverterMissing() {
    ShowInformation(Slots(
        "Il programma convertitore d'immersioni non è installato.\n\nIl convertitore è necessario solo per importare "
        "immersioni contenute in files di logbook realizzati con data base Microsoft® Access, cioè solo quelli con "
        "estensione finale \".mdb\" o \".dlg\".\n\nPiù precisamente il convertitore supporta solo i files prodotti "
        "dal programma \"Mares® I.R.I.S.® versione 2.3.0\" o \"Mares® DRAK® versione 1.4.0.0\" o \"Oceanic® "
        "Oceanlog® versione 2.x\".\n\nTutti i marchi registrati ed i nomi dei  prodotti menzionati appartengono ai "
        "rispettivi proprietari.",
        "The program converter of dives is not installed.\n\nThe converter is necessary in order to import the dives "
        "in files of logbook created with Microsoft® Access, final extension \".mdb\" or \".dlg\".\n\nMore just the "
        "converter only supports the files produced from the program \"Mares® I.R.I.S.® version 2.3.0\" or \"Mares® "
        "DRAK® version 1.4.0.0\" or \"Oceanic® Oceanlog® versione 2.x\".\n\nAll the marks and the names of the "
        "products are reserved.",
        "Le programme convertisseur de plongée n’est pas installé.\n\nLe convertisseur est nécessaire seulement pour "
        "l’importation des plongées contenues dans des fichiers logbook réalisés avec la base de données Microsoft® "
        "Access, par conséquent ceux avec comme extension finale \".mdb\" o \".dlg\".\n\nPlus précisément le "
        "convertisseur ne supporte que des fichiers produits par le programme \"Mares® I.R.I.S.® versione 2.3.0\" ou "
        "\"Mares® DRAK® version 1.4.0.0\" ou \"Oceanic® Oceanlog® version 2.x\".\n\nToutes les marques déposées et "
        "les noms des produits mentionnés appartiennent aux propriétaires respectifs."));
}

// The add command's file dialog opens once in `folder`.
void AddFileFrom(ImportRun& run, const std::string& folder) {
    // The folder has to be stored before the callback runs, because the callback takes no argument
    // and learns nothing else from this helper. Without an installed callback the folder stays
    // stored and no dialog opens.
    LogbookImport().NomeDellaCartellaDaRiaprire = folder;
    if (run.site.AddLogbookFile)
        run.site.AddLogbookFile();
}

// The list of the diver's computer files, its list file and the page kept in step.
void SaveComputerList(ImportRun& run) {
    // The path of the list file is taken from a Subacqueo built for this one call. Without a list
    // on the page or without a path nothing is written. A failed write is reported to the user but
    // not returned, so the callers carry on either way.
    const Subacqueo diver;
    if (run.site.Items && !diver.ComputerFilesListFile.empty() &&
        !run.site.Items->SaveToFile(diver.ComputerFilesListFile))
        ReportFileNotSaved(diver.ComputerFilesListFile);
}

void RemoveItemByPath(ImportRun& run, const std::string& path) {
    if (!run.site.Items)
        return;
    // Runs from the end so that a deletion does not shift the items still to be examined, and goes
    // through the whole list so that duplicates go too. Paths are compared exactly, letter case
    // included. The change is in memory only: SaveComputerList has to follow to make it last.
    for (int i = run.site.Items->Count() - 1; i >= 0; --i)
        if ((*run.site.Items)[i] == path)
            run.site.Items->Delete(i);
}

// Lists the export copy once, validated, in the diver's list file.
void ListExportCopy(ImportRun& run, const std::string& exportPath) {
    const Subacqueo diver;
    const std::string& listFile = diver.ComputerFilesListFile;
    // All three conditions are needed before anything is changed. When one fails, the copy is
    // neither listed nor recorded as the awaited export, and the page is not reloaded.
    if (!run.site.Items || listFile.empty() || !vcl::FileExists(listFile))
        return;
    // The list is read from its file here, so a caller that has removed an item must have saved
    // the list first, or the item could come back from the file.
    common::LoadStationLines(listFile, *run.site.Items);
    // Guards against a second entry for the same copy. When the path is listed already, its
    // validation mark and AwaitedExportFile are left alone and only the page is refreshed.
    if (run.site.Items->IndexOf(exportPath) < 0) {
        run.site.Items->Add(exportPath);
        SaveComputerList(run);
        // Building the temporary object creates the copy's record file if there is none; the call
        // then ticks it and saves it again. Building it also clears the import's kind marks.
        FileAggiunto(exportPath).MarkCheckedAndSave();
        imports::State().Requests.AwaitedExportFile = exportPath;
    }
    if (run.site.ReloadComputerList)
        run.site.ReloadComputerList();
}

// The restart: the next start reopens the diver on page 6 and imports the export copy.
void PrepareRestart(const std::string& exportPath) {
    // Until the program ends for the restart, no session closing may run on the diver being imported.
    research::State().Closing.LogbookImportPending = true;
    // Set before the write and whatever its outcome, so the flag says that this point was reached,
    // not that the file is on disk.
    SessionWindow().AutomaticActionsWritten = true;
    const std::string& file = shared::State().ProgramPaths.AutomaticActionsFile;
    // Three lines, each ended by CR LF and in this order: the diver's key, the path of the export
    // copy and the kind of logbook. Whatever reads the file at the next start depends on that
    // order. A failed write is reported, yet the closing is still requested below.
    if (!file.empty() && !vcl::WriteFileAtomic(file, shared::State().CurrentDiverSlots.DiverKey + "\r\n" + exportPath +
                                                         "\r\n" + "SmartTrak\r\n"))
        ReportFileNotSaved(file);
    // This is a request, not an exit: the function returns and the step runs on to its end before
    // the program can act on it.
    imports::State().Requests.CloseProgramRequested = true;
}

// The single-dive option's end: the export copy takes the logbook's place in the list.
void SingleDiveEnd(ImportRun& run, const std::string& logbook, const std::string& logbookName,
                   const std::string& exportName, const std::string& exportPath) {
    // The answer decides only whether the logbook is opened for another export. On either answer
    // the code goes on below to list the export copy, tick it and, for a ".slg" copy, take the
    // logbook off the list.
    if (AskQuestion(Slots(
            "Il file denominato \"" + exportName +
                "\" era già stato precedentemente creato e contiene già delle immersioni.\n\nVuoi aggiornarlo comunque "
                "ora aggiungendo o togliendo immersioni?",
            "The file named \"" + exportName +
                "\" is created and contains the dives.\n\nDo you want to update and add or remove some dives?",
            "Le fichier nommé \"" + exportName +
                " avait été précédemment créé et contient déjà des plongées.\n\nVoulez-vous,malgré tout, le mettre à "
                "jour en ajoutant ou enlevant des plongées?"))) {
        ShowInformation(Slots(
            "Il file \"" + logbookName +
                "\" verrà ora automaticamente aperto col programma \"Uwatec® SmartTrak\".\n\nDevi utilizzare "
                "l'opzione \"Esporta...\" (presente nel menù \"Logbook\") per esportare le sole immersioni che ti "
                "interessano.\n\nIl file in cui devi esportare le immersione è \"" +
                exportName +
                "\".\n\nAppena completata l'esportazione, chiudi il programma\"Uwatec® SmartTrak\" per continuare e "
                "riavvia \"Pelagor\".",
            "The file \"" + logbookName +
                "\" will open with the program \"Uwatec® SmartTrak\".\n\nUse the option \"Export...\" (present in the "
                "menù \"Logbook\") in order to export the dives that you want.\n\nThe file is \"" +
                exportName +
                "\".\n\nclose the program\"Uwatec® SmartTrak\" in order to continue ans re-start \"Pelagor\".",
            "Le fichier \"" + logbookName +
                "\" s’ouvrira automatiquement avec le programme \"Uwatec® SmartTrak.\n\nVous devez utiliser l’option "
                "\"Exporter...\" (présente dans le menu \"Logbook\") pour exporter seulement les plongées qui vous "
                "intéressent.\n\nLe fichier dans lequel vous devez exporter les plongées est\"" +
                exportName +
                "\".\n\nDès que l’exportation est terminée, fermez le programme \"Uwatec® SmartTrak\" afin de pouvoir "
                "continuer et relancez \"Pelagor\"."));
        // Opens the original logbook, not the copy: the user exports from the one into the other.
        // The instructions come first, as the other program's window may cover this one.
        OpenAttachedDocument(logbook);
    } else {
        ShowInformation(Slots("Puoi importare direttamente le immersioni dal file \"" + exportName +
                                  "\" che verrà ora inserito nell'elenco.",
                              "You can import the dives from the file \"" + exportName + "\" into the directory.",
                              "Vous pouvez importer directement les plongées à partir du fichier \"" + exportName +
                                  "\" qui sera inséré dans la liste."));
    }
    // Set before the test for a list, so that the return to the files page is requested even when
    // there is no list to update.
    LogbookImport().ReturnToFilesPage = true;
    if (!run.site.Items)
        return;
    if (run.site.Items->IndexOf(exportPath) < 0)
        run.site.Items->Add(exportPath);
    // A copy made earlier may have no record for this diver yet: building the object creates one,
    // and the call ticks it in either case.
    FileAggiunto(exportPath).MarkCheckedAndSave();
    // Only a ".slg" copy replaces its logbook. A ".zxu" copy is listed beside it, and the logbook
    // keeps its record and its place.
    if (EndsWith(exportName, ".slg")) {
        // Deletes the logbook's record file and not the logbook, which stays on disk. A record
        // left behind would still stand for a file that is no longer in the list.
        FileAggiunto(logbook).DeleteRecordFile();
        // By its path: the list was reloaded since the command started, so the logbook's position may hold
        // another file now.
        RemoveItemByPath(run, logbook);
    }
    // One save covers both the added copy and the removed logbook, and it comes before the page is
    // asked to reload, so that the list file already holds both changes.
    SaveComputerList(run);
    if (run.site.ReloadComputerList)
        run.site.ReloadComputerList();
}

}  // namespace

// Takes the first of four ways that applies. A DL7 export still in the list ends the command; an
// existing converted file takes the entry's place; an entry that is itself an export copy goes to
// the converter; any other logbook gets an export copy and is opened in its own program. The last
// way ends either in a restart or, with the single-dive option, in SingleDiveEnd.
StepEnd SmartTrakStep(ImportRun& run) {
    // A copy and not a reference: the list is changed further down by ReplaceEntry,
    // RemoveItemByPath and the reload, while this path is still needed for the messages and for
    // opening the logbook.
    const std::string entry = run.Entry();
    run.attachedFilePath = entry;
    // Building the record has effects of its own: a missing record file is created with default
    // paths, and the import's kind marks are cleared. The object also supplies the paths
    // ConvertedFile and FileToConvert used below.
    FileAggiunto record(entry);
    const bool singleDive = shared::State().OptionFlags.SmartTrakSingleDiveImport;
    const bool exportCopy = Holds(entry, " Exp");
    const std::string folder = vcl::ExtractFilePath(entry);
    const std::string logbookName = vcl::ExtractFileName(entry);
    // The name comes without a folder; the logbook's own folder is put in front, so the copy lies
    // beside the logbook. Comparing this name with the entry's own is what later tells an export
    // copy from a logbook still to be exported.
    const std::string exportName = LogbookExportName(LogbookStep::SmartTrak, entry, singleDive);
    const std::string exportPath = folder + exportName;

    if (!exportCopy && !singleDive) {
        // Cuts off four characters, a dot and a three-letter extension: "d/log.slg" gives "d/log
        // Exp.zxu". An entry with an extension of another length would give a wrong name.
        const std::string dl7Export = entry.substr(0, entry.size() - 4) + " Exp.zxu";
        // A listed export is not removed here, since its list entry and record would then point to
        // a missing file. The user has to take it off the list first, and the command ends before
        // anything is deleted.
        if (run.site.Items && run.site.Items->IndexOf(dl7Export) >= 0) {
            ShowInformation(
                Slots("Per poter importare dati da questo file è necessario eliminare prima dall'elenco il file "
                      "preesistente:\n\n" +
                          dl7Export,
                      "To import the profiles and the dive data from this file is necessary to delete the pre-existing "
                      "file:\n\n" +
                          dl7Export,
                      "Pour pouvoir importer des données à partir de ce fichier, il est nécessaire d’éliminer avant le "
                      "fichier de la liste:\n\n" +
                          dl7Export));
            return StepEnd::EndCommand;
        }
        // A file of that name outside the list is a leftover. If it stayed and the export copy has
        // the same name, the FileExists test further down would take it for a prepared copy and
        // would neither create nor list it.
        if (vcl::FileExists(dl7Export))
            vcl::DeleteFile(dl7Export);
    }
    // Needed only when the entry is the ".slg" export copy itself, because its FileToConvert lies
    // in a folder named after it. "d/log Exp.slg" is copied to "d/log Exp/Dives.slg", and that
    // copy needs the folder to exist.
    if (Holds(exportName, ".slg") && entry == exportPath)
        record.EnsureExportFolder();

    // The converter wrote the logbook's dives: the direct import takes its XML in the logbook's place.
    if (!record.ConvertedFile.empty() && vcl::FileExists(record.ConvertedFile)) {
        // The empty test before this matters because ExportPathsOf gives no converted path for
        // extensions it has no rule for. A converted file left by an earlier run is taken as well,
        // and nothing is converted again.
        run.ReplaceEntry(record.ConvertedFile);
        return StepEnd::FallThrough;
    }

    if (logbookName == exportName) {
        // A ".slg" copy at or below the limit is not worth converting, so the user is told to
        // export first. At 1011712 bytes the copy still counts as empty; one byte more and it goes
        // to the converter. The size test does not apply to a ".zxu" copy.
        if (vcl::FileExists(entry) && Holds(exportName, ".slg") && FileSizeOf(entry) <= kEmptySmartTrakExport) {
            ShowInformation(Slots(
                "Nel file \"" + exportName +
                    "\" non è stata ancora trasferita nessuna immersione.\n\nPuoi esportarvi le immersioni aprendo di "
                    "nuovo il file originale col programma \"Uwatec® SmartTrak\".",
                "In the file \"" + exportName +
                    "\" it has not been transfered dive.\n\nYou can export the dives opening the new original file "
                    "with the program \"Uwatec® SmartTrak\".",
                "Dans le fichier \"" + exportName +
                    "\" aucune plongée n’a encore été transférée.\n\nVous pouvez y exporter les plongées en ouvrant de "
                    "nouveau le fichier original avec le programme \"Uwatec® SmartTrak\"."));
            return StepEnd::FallThrough;
        }
        // The converter gets a copy under the fixed name that ExportPathsOf chose, not the listed
        // file. The converted XML is expected beside that copy, where the ConvertedFile test above
        // finds it the next time the step runs.
        CopyFileChecked(entry, record.FileToConvert);
        HandToConverter(record.FileToConvert);
        // The XML is not awaited here, so the user is brought back to the files page to start the
        // import again once it exists.
        LogbookImport().ReturnToFilesPage = true;
        return StepEnd::FallThrough;
    }

    // The logbook itself: its export copy is prepared and SmartTrak opens it.
    const bool dl7 = Holds(exportName, ".zxu");
    const std::string notice =
        dl7 ? Slots("Un apposito file in formato \"KEL DL7 livello 1\" denominato \"" + exportName +
                        "\" è stato creato nella stessa cartella che contiene il file \"" + logbookName +
                        "\" allo scopo di permettere l'importazione totale o parziale delle immersioni che vi sono "
                        "contenute, purchè siano state registrate con lo stesso computer subacqueo.",
                    "A file in \"KEL DL7 livello 1\" format named \"" + exportName +
                        "\" has been created in the same folder  \"" + logbookName +
                        "\" in order to import one or more dives, recorded with the same diving computer.",
                    "Un fichier au format \"KEL DL7 livello 1\" nommé \"" + exportName +
                        "\" a été créé  dans le meme dossier qui contient le fichier\"" + logbookName +
                        "\" dans le but de permettre l’importation totale ou partielle des plongées qui y sont "
                        "contenue, pourvu qu’elles aient été enregistrées avec le meme ordinateur de plongée.")
            : Slots("Un apposito file denominato \"" + exportName +
                        "\" è stato creato nella stessa cartella che contiene il file \"" + logbookName +
                        "\" allo scopo di permettere l'importazione totale o parziale delle immersioni che vi sono "
                        "contenute.",
                    "A file named \"" + exportName +
                        "\" has been created in the same folder that contains the "
                        "original file \"" +
                        logbookName + "\" in order to import one or more dives.",
                    "Un fichier nommé \"" + exportName +
                        "\" a été créé dans le meme dossier qui contient le fichier \"" + logbookName +
                        "\" dans le but de permettre l’importation totale ou partielle des plongées qui y sont "
                        "contenues.");
    ShowInformation(notice);
    // Keeps the first notice when the export copy already exists, since the detailed instructions
    // are built only in the branch that creates it.
    std::string prepared = notice;
    // An existing copy is left untouched, because it may hold dives exported earlier; copying the
    // template over it would lose them.
    if (!vcl::FileExists(exportPath)) {
        if (dl7) {
            // An empty file is enough for the DL7 form: it gives the list and the user's save
            // dialog a file of the expected name, which the export then fills.
            if (!vcl::WriteFileAtomic(exportPath, ""))
                ReportFileNotSaved(exportPath);
        } else {
            CopyFileChecked(shared::State().ProgramPaths.ProgramFolder + kSmartTrakTemplate, exportPath);
            // A SmartTrak export copy takes the logbook's place in the list.
            FileAggiunto(entry).DeleteRecordFile();
            // The record goes first, then the list item, then the list file. The save cannot be
            // left out, because ListExportCopy reads the list back from that file before it adds
            // the copy.
            RemoveItemByPath(run, entry);
            SaveComputerList(run);
        }
        // Runs after the copy has been made in either form, so the listed path has a file behind
        // it unless making it failed, which does not stop the step.
        ListExportCopy(run, exportPath);
        // The two instructions differ in what the user must choose: for a ".zxu" copy he has to
        // pick the DL7 level 1 format and dives of one computer, for a ".slg" copy neither.
        if (EndsWith(exportName, ".slg"))
            prepared = Slots(
                "Il file \"" + logbookName +
                    "\" verrà ora automaticamente aperto col programma \"Uwatec® SmartTrak\".\n\nDevi utilizzare "
                    "l'opzione \"Esporta...\" (presente nel menù \"Logbook\") per esportare le sole immersioni che ti "
                    "interessano.\n\nIl file in cui devi esportare le immersioni è \"" +
                    exportName +
                    "\".\n\nAppena completata l'esportazione, chiudi il programma\"Uwatec® SmartTrak\" per continuare "
                    "e riavvia \"Pelagor\".",
                "The file \"" + logbookName +
                    "\" will open with the program \"Uwatec® SmartTrak\".\n\nUse the option \"Export...\" (present in "
                    "the menù \"Logbook\") in order to export the dives that you want.\n\nThe file is \"" +
                    exportName +
                    "\".\n\nClose the program \"Uwatec® SmartTrak\" in order to continue and re-start "
                    "\"Pelagor\".",
                "Le fichier \"" + logbookName +
                    "\" s’ouvrira automatiquement avec le programme \"Uwatec® SmartTrak\".\n\nVous devez utiliser "
                    "l’option \"Exporter\" (présente dans le menu \"Logbook\") pour exporter seulement les plongées "
                    "qui vous intéressent.\n\nLe fichier dans lequel vous devez exporter les plongées est \"" +
                    exportName +
                    "\".\n\nDès que l’exportation est terminée, fermez le programme \"Uwatec® SmartTrak\" afin de "
                    "pouvoir continuer et relancez \"Pelagor\".");
        else if (EndsWith(exportName, ".zxu"))
            prepared = Slots(
                "Il file \"" + logbookName +
                    "\" verrà ora automaticamente aperto col programma \"Uwatec® SmartTrak\".\n\nDevi utilizzare "
                    "l'opzione \"Esporta...\" (presente nel menù \"Logbook\") per esportare le sole immersioni che ti "
                    "interessano, e che siano state registrate con lo stesso computer subacqueo, utilizzando "
                    "l'opzione \"Salva come: KEL DL7 livello 1\".\n\nIl file in cui devi esportare le immersioni è \"" +
                    exportName +
                    "\".\n\nAppena completata l'esportazione, chiudi il programma\"Uwatec® SmartTrak\" per continuare "
                    "e riavvia \"Pelagor\".",
                "The file \"" + logbookName +
                    "\" will open with the program \"Uwatec® SmartTrak\".\n\nUse the option \"Export...\" (present in "
                    "the menù \"Logbook\") in order to export the dives tha tyou want.\n\nThe file is \"" +
                    exportName +
                    "\".\n\nClose the program\"Uwatec® SmartTrak\" in order to continueand re-start "
                    "\"Pelagor\".",
                "Le fichier \"" + logbookName +
                    "\" s’ouvrira automatiquement avec le programme \"Uwatec® SmartTrak.\n\nVous devez utiliser "
                    "l’option \"Exporter...\" (présente dans le menu \"Logbook\") pour exporter seulement les "
                    "plongées qui vous intéressent et qui ont été enregistrées avec le meme ordinateur de plongée, "
                    "utilisant l’option \"Enregsitrer sous: KEL DL7 niveau 1\".\n\nLe fichier dans lequel vous devez "
                    "exporter les plongées est \"" +
                    exportName +
                    "\".\n\nDès que l’exportation est terminée, fermez le programme \"Uwatec® SmartTrak\" afin de "
                    "pouvoir continuer.");
    }
    // The instructions have to be read before the other program opens, as the export is done there
    // by hand and this code cannot check it.
    ShowInformation(prepared);
    OpenAttachedDocument(entry);
    LogbookImport().ReturnToFilesPage = true;
    // A full import needs the program closed and started again, so the copy's path is handed to
    // the next start. The single-dive option does without the restart and settles the list at
    // once.
    if (!singleDive)
        PrepareRestart(exportPath);
    else
        SingleDiveEnd(run, entry, logbookName, exportName, exportPath);
    // Reached after a restart request too: PrepareRestart only sets flags, so the caller still
    // gets an ordinary result.
    return StepEnd::FallThrough;
}

// Checks the folder, then the converter, then asks the user; nothing is started or stored until
// all three agree. The converter then works on its own and the user picks its files in the add
// dialog, so the listed database itself is not imported here.
StepEnd OceanLogStep(ImportRun& run) {
    const std::string entry = run.Entry();
    const std::string folder = vcl::ExtractFilePath(entry);
    // The converted files are put into the database's own folder, which is why that folder is
    // checked before the converter is even looked for.
    if (!CheckConvertLocation(folder))
        return StepEnd::EndCommand;
    if (!ConverterFound()) {
        ShowConverterMissing();
        return StepEnd::EndCommand;
    }
    // Declining is treated differently from a failed check: it returns FallThrough, while the
    // checks above return EndCommand.
    if (!AskQuestion(Slots(
            "Se questo file è stato creato col programma \"OceanLog 2.x\", puoi convertire le immersioni che vi sono "
            "contenute raggruppandole in appositi files con estensione finale \".zxl\", rispondenti allo standard "
            "\"Kel DL7 Level 3\".\n\nI files così convertiti saranno posizionati nella cartella \"" +
                folder +
                "\", da cui potrai selezionare, in base alla data, quelli che ti interessano.\n\nVuoi procedere ora "
                "alla conversione ed al raggruppamento dei files?",
            "If these file has been created by the program \"OceanLog 2.x\", you can export the dives with .zxu "
            "format.\n\nThe files converted will be inserted into the folder \"" +
                folder + "\" select the dives and insert them into the folder \"" + folder +
                "\".\n\nDo you want to procede?",
            "Si ce fichier a été créé avec le programme \"OceanLog 2.x\", vous pouvez convertir les plongées qui y "
            "sont contenues en les regroupant dans des fichiers appropriés avec extension finale \".zxl\", répondant "
            "au standart \"Kel DL7 Level 3\".\n\nLes fichiers ainsi convertis seront positionnés dans le dossier \"" +
                folder +
                "\", à partir duquel vous pourrez sélectionner, par rapport à la date, ceux qui vous intéressent.\n\n"
                "Voulez-vous procéder maintenant avec la conversion et le regroupement des fichiers?")))
        return StepEnd::FallThrough;
    // Stored only once the user has agreed, so a declined conversion leaves the former path in
    // place. SmartTrakStep stores it at its very start.
    run.attachedFilePath = entry;
    HandToConverter(entry);
    // The conversion is not awaited by the code. This notice takes the place of a wait: the user
    // presses its button when the converter has finished, and the dialog opened next would
    // otherwise show an incomplete folder.
    ShowInformation(Slots(
        "Solo se il programma \"Varnoc\" si è correttamente avviato...\n\ned il raggruppamento delle immersioni nei "
        "files .zxl è terminato ...\n\npuoi premere il pulsante per continuare selezionando i soli files di tipo "
        ".zxl.",
        "If the program \"Varnoc\" is correctly started ..\n\nand all the dives are in a group into the zxl files "
        "...\n\nselect the files and press the button to continue.",
        "Vous pouvez cliquer sur le bouton afin de continuer la sélection des fichiers seulement si le programme "
        "\"Varnoc\" s’est lancé correctement ...\n\net toutes les plongées ont été regroupées dans les fichiers .zxl "
        "..."));
    // The converted files are added as new attachments from the same folder. Ending the command
    // keeps the run from going on with the database, which only the converter can read.
    AddFileFrom(run, folder);
    return StepEnd::EndCommand;
}

// Follows the same path as OceanLogStep with two differences to keep in mind: the converter is
// looked for before the folder is checked, and run.attachedFilePath is not set.
StepEnd IrisDrakStep(ImportRun& run) {
    const std::string entry = run.Entry();
    if (!ConverterFound()) {
        ShowInformation(Slots(
            "Il programma convertitore d'immersioni non è installato.\n\nIl convertitore è necessario solo per "
            "importare immersioni contenute in files di logbook realizzati con data base Microsoft® Access, cioè solo "
            "quelli con estensione finale \".mdb\" o \".dlg\".\n\nPiù precisamente il convertitore supporta solo i "
            "files prodotti dal programma \"Mares® I.R.I.S.® versione 2.3.0\" o \"Mares® DRAK® versione 1.4.0.0\" o "
            "\"Oceanic® Oceanlog® versione 2.x\".\n\nTutti i marchi registrati ed i nomi dei  prodotti menzionati "
            "appartengono ai rispettivi proprietari.",
            "The program converter of dives is not installed.\n\nThe converter is necessary in order to import dives "
            "contained in files of logbook created with Microsoft® Access database, with the final extension \".mdb\" "
            "or \".dlg\".\n\nNotice the converter support only  the files produced by the program \"Mares® I.R.I.S.® "
            "version 2.3.0\" or \"Mares® DRAK® version 1.4.0.0\" or \"Oceanic® Oceanlog® version 2.x\".\n\nAll mark "
            "are registred respect the law.",
            "Le programme convertisseur de plongées n’est pas installé.\n\nLe convertisseur est nécessaire seulement "
            "pour l’importation des plongées contenues dans des fichiers de logbook réalisés avec la base de données "
            "Microsoft® Access, c’est à dire avec l’extension finale \".mdb\" ou \".dlg\".\n\nPlus précisément le "
            "convertisseur ne supporte que des fichiers produits  par le programme \"Mares® I.R.I.S.® version "
            "2.3.0\" ou \"Mares® DRAK® version 1.4.0.0\" ou \"Oceanic® Oceanlog® versione 2.x\".\n\nToutes les "
            "marques enregistrées et les noms des produits mentionnés appartiennent aux propriétaires respectifs."));
        return StepEnd::EndCommand;
    }
    // Taken from the entry and used three times: for the location check, in the question and as
    // the folder the add dialog opens in. All three have to name the same place, since the
    // converted files appear there.
    const std::string folder = vcl::ExtractFilePath(entry);
    if (!CheckConvertLocation(folder))
        return StepEnd::EndCommand;
    if (!AskQuestion(Slots(
            "Se questo file è stato creato col programma \"IRIS 2.3.0\" o \"DRAK 1.4.0.0\", puoi convertire le "
            "immersioni che vi sono contenute raggruppandole in appositi files con estensione finale \".zxl\", "
            "rispondenti allo standard \"Kel DL7 Level 3\".\n\nI files così convertiti saranno posizionati nella "
            "cartella \"" +
                folder +
                "\", da cui potrai selezionare, in base alla data, quelli che ti interessano.\n\nVuoi procedere ora "
                "alla conversione ed al raggruppamento dei files?",
            "If this file has been created by the  \"IRIS 2.3.0\" or \"DRAK 1.4.0.0\" program you can convert the "
            "dives in the .zxu format.\n\nThe files converted will be inserted into the folder \"" +
                folder +
                "\" and you can select your dives in order to insert them into the folder \"Files folder\".\n\nDo you "
                "want to procede?",
            "Si ce fichier a été créé avec le programme \"IRIS 2.3.0\" ou \"DRAK 1.4.0.0\", vous pouvez convertir "
            "les plongées qui s’y trouvent en les regroupant dans des fichiers avec extension finale \".zxl\", et "
            "répondant au standart \"Kel DL7 Level 3\".\n\nLes fichiers ainsi convertis seront placés dans le "
            "dossier \"" +
                folder +
                "\", à partir duquel vous pourrez sélectionner, par rapport à la date, ceux qui vous interessent.\n\n"
                "Voulez-vous maintenant effectuer la conversion et le regroupement des fichiers?")))
        return StepEnd::FallThrough;
    // The database is handed over as it is, without the working copy that SmartTrakStep makes for
    // its export copies, so it must not be moved or renamed while the converter runs.
    HandToConverter(entry);
    ShowInformation(Slots(
        "Solo se il programma \"Varnoc\" si è correttamente avviato...\n\ned il raggruppamento delle immersioni nei "
        "files .zxl è terminato ...\n\npuoi premere il pulsante per continuare selezionando i soli files di tipo "
        ".zxl.",
        "If the program \"Varnoc\" is correctly started...\n\nand all the dives are in a group into the zxl files.",
        "Si le programme \"Varnoc\" a démarré correctement...\n\net toutes les plongées ont été regroupées dans les "
        "fichiers .zxl ...\n\nvous pous pouvez cliquer sur le bouton pour continuer sélectionnant les fichiers."));
    // Comes after the notice, which the user confirms once the converted files are there; they are
    // then chosen in that folder by hand.
    AddFileFrom(run, folder);
    return StepEnd::EndCommand;
}

// Has the user send dives from the other program, then gathers the files it left. The steps depend
// on their order: find the program, remove the old export, explain, start the program, wait for
// the user's confirmation, and only then search the "KEL" folder for files bearing today's suffix.
// They are copied to the logbooks folder if there is one, and the add dialog opens where they can
// be chosen.
StepEnd DiveManager3Step(ImportRun& run) {
    const std::string entry = run.Entry();
    const imports::InstalledLogbookPrograms& programs = imports::State().InstalledLogbookPrograms;
    // Dive Manager 2 first; a program is started only from a path found at start that may be run.
    const auto program = [&programs] {
        // The check is made anew at each call, not remembered: the lambda runs once before the
        // dialogs and once just before the start, and a program removed in between then gives an
        // empty path.
        if (vcl::IsExecutableFile(programs.DiveManager2Path))
            return programs.DiveManager2Path;
        if (vcl::IsExecutableFile(programs.DiveManager3Path))
            return programs.DiveManager3Path;
        return std::string();
    };
    // Tested before anything is deleted or created, so that a computer without the program keeps
    // an export made earlier.
    if (program().empty()) {
        ShowInformation(Slots("Provvedi ad installare il programma \"Suunto® Dive Manager 3.x\" in questo computer.",
                              "Install the program \"Suunto® Dive Manager 3.x\" in this computer.",
                              "Installez le programme \"Suunto® Dive Manager 3.x\" sur cet ordinateur."));
        return StepEnd::FallThrough;
    }
    const std::string folder = vcl::ExtractFilePath(entry);
    // Only this file beside the database is removed; the exports in the "KEL" folder are not
    // touched and are told apart by date further down.
    const std::string oldExportName = LogbookExportName(LogbookStep::DiveManager3, entry, false);
    const std::string oldExport = folder + oldExportName;
    // The message depends on DeleteFile succeeding, so the user is not told of a deletion that did
    // not happen. The test after it catches the other case, a file that could not be removed, and
    // leaves the step.
    if (vcl::FileExists(oldExport) && vcl::DeleteFile(oldExport))
        ShowInformation("Ho cancellato il file " + oldExportName + " preesistente.");
    if (vcl::FileExists(oldExport))
        return StepEnd::FallThrough;

    int year = 0, month = 0, day = 0;
    // The suffix is computed once and used both in the notice and in the later search, so the two
    // agree even if midnight passes while the user is exporting.
    vcl::DecodeDate(vcl::Date(), year, month, day);
    const std::string suffix = DiveManagerDateSuffix(year, month, day);
    ShowInformation(Slots(
        "Un apposito file in formato \"DL7 File (ZXL)\" denominato \"SDM2_..._" + suffix +
            "\" verrà ora creato nella cartella \"KEL\" che si trova nella stessa cartella che contiene il file "
            "eseguibile del programma \"Suunto® Dive Manager 3.x\", allo scopo di permettere l'importazione totale o "
            "parziale delle immersioni che vi sono contenute, purchè siano state registrate con lo stesso computer "
            "subacqueo.",
        "A file with the \"DL7 File (ZXL)\" format named \"SDM2_..._" + suffix +
            "\" has been created in the \"KEL\" folder into the same folder that contains the original executable "
            "file of program \"Suunto® Dive Manager 3.x\" in order to import one or more dives, NOTE the dives must "
            "be recorded with the same dive computer.",
        "Un fichier au format \"DL7 File (ZXL)\" dénommé \"SDM2_..._" + suffix +
            "\" a été créé dans le dossier \"KEL\" qui se trouve dans le meme dossier qui contient le fichier du "
            "programme \"Suunto® Dive Manager 3.x\" et ce dans le but de permettre l’exportation totale ou partielle "
            "des plongées qui s’y trouvent, à la condition qu’elles aient été enregistrées avec le meme ordinateur "
            "de plongée."));
    // Looked for again because the notice above may have stayed open for a long time, and the file
    // may have come back meanwhile.
    if (vcl::FileExists(oldExport))
        return StepEnd::FallThrough;
    // The flag is raised only when this step made the folder itself. It stays as it was when the
    // folder existed already or could not be created.
    if (!vcl::DirectoryExists(folder) && vcl::CreateDir(folder))
        LogbookImport().ExportFolderCreated = true;
    const std::string database = vcl::ExtractFileName(entry);
    ShowInformation(Slots(
        "Il file \"" + database +
            "\" verrà ora automaticamente aperto col programma \"Suunto® Dive Manager 3.x\".\n\nDevi utilizzare "
            "l'opzione \"Invia a KEL...\" (presente nel menù \"File\") per esportare le sole immersioni che ti "
            "interessano, e che siano state registrate con lo stesso computer subacqueo.\n\nQuando comparirà una "
            "finestra che ti chiede di confermare se vuoi spedire le immersioni selezionate al KEL, conferma col "
            "pulsante \"OK\".\n\nAppena completato l'invio del messaggio di posta elettronica, chiudi il programma "
            "\"Suunto® Dive Manager 3.x\" per continuare aggiungendo le informazioni necessarie.",
        "The file \"" + database +
            "\" opened now with the program will come automatically \"Suunto® Dive Manager 3.x\".\n\nYou must use "
            "the option \"Send to KEL...\" (present in the menù \"File\") in order to export the sun dives that "
            "interest to you using the option\"Save as: Dive Log 7 Standard File (ZXU)\".\n\nAs soon as completed "
            "the export, you close the program\"Suunto® Dive Manager 3.x\" in order to continue.",
        "Le fichier \"" + database +
            "\" s’ouvrira automatiquement avec le programme \"Suunto® Dive Manager 3.x\".\n\nVous devez utiliser "
            "l’option \"Envoyer à KEL...\" (présente dans le menu\"Fichier\") pour exporter seulement les plongées "
            "qui vous intéressent, et qui ont été enregistrées avec le meme ordinateur de "
            "plongée.\n\nLorsqu’apparaitra "
            "une fenetre qui vous demande de confirmer l’expédition des plongée au Kel, cliquez sur \"OK\".\n\nL’envoi "
            "terminé, quittez le programme\"Suunto® Dive Manager 3.x\" pour continuer."));
    // Asked a second time after the dialogs. The result may now be empty, which is why the search
    // further down tests it again; the same text also gives the place of the "KEL" folder, so the
    // files are looked for beside the program that was started.
    const std::string executable = program();
    StartLogbookProgram(executable);
    LogbookImport().ReturnToFilesPage = true;
    // Holds the command until the user confirms that the export is done. Searching earlier would
    // find no file of today, or only part of them.
    ShowInformation(
        Slots("Solo se hai già esportato le immersioni col programma Dive Manager...\npuoi ora premere il pulsante per "
              "continuare.",
              "If you have already exported the dives...\npress now the button to continue.",
              "Si vous avez déjà exporté les plongées avec le programme Dive Manager...\ncliquez sur le bouton pour "
              "continuer."));

    // The DL7 files of the day Dive Manager sent into the "KEL" folder beside it.
    const std::string kel = vcl::ExtractFilePath(executable) + "KEL/";
    // May be empty or name a folder that does not exist; both the copying and the choice of the
    // dialog's folder test for that.
    const std::string& logbooks = shared::State().ProgramPaths.LogbooksFolder;
    std::string lastFound;
    int count = 0;
    // Without a program path the folder text would be just "KEL/", a relative path, and the search
    // would depend on the current directory.
    if (!executable.empty())
        for (const std::string& name : vcl::ListFolder(kel, "*.ZXL")) {
            const std::string path = kel + name;
            // Keeps only files with content whose path holds today's suffix, so exports of earlier
            // days in the same folder are passed over.
            if (name.empty() || FileSizeOf(path) <= 0 || path.find(suffix) == std::string::npos)
                continue;
            // With several matches this keeps the last one in the order ListFolder returns, which
            // need not be the newest. Its name is shown only when it is the single match;
            // otherwise it matters only for its folder.
            lastFound = path;
            ++count;
            // Copies under the same name. A file counts as found even when there is no logbooks
            // folder to copy it to, as the dialog can still open in the "KEL" folder.
            if (!logbooks.empty() && vcl::DirectoryExists(logbooks))
                CopyFileChecked(path, vcl::IncludeTrailingPathDelimiter(logbooks) + name);
        }
    // Nothing was exported today, so there is nothing to choose; the command ends with no further
    // message and without opening the dialog.
    if (count == 0)
        return StepEnd::EndCommand;
    const std::string fileName = vcl::ExtractFileName(lastFound);
    // With one match its name can be given; with more, only the user knows which belongs to this
    // diver's computer, so he is asked to choose.
    if (count == 1)
        ShowInformation(Slots(
            "Il nome del file che devi selezionare dentro la cartella \"" + logbooks +
                "\" per importare le immersioni è\n\n" + fileName + ".",
            "You must select a file inside the folder \"" + logbooks + "\". The file name is \n\n" + fileName + ".",
            "Le nom du fichier que vous devez sélectionner dans le dossier \"" + logbooks +
                "\" afin d’exporter les plongées, est \n\n" + fileName + "."));
    else
        ShowInformation(
            Slots("Dentro la cartella \"" + logbooks + "\" esistono più files creati oggi; seleziona quello corretto.",
                  "Inside the folder \"" + logbooks + "\" are more files cteated today; select the right file.",
                  "Le dossier\"" + logbooks +
                      "\" contient de nombreux fichiers créés aujourd’hui, sélectionnez celui qui convient."));
    // Uses the same condition as the copying above, so the dialog opens where the copies were put
    // and otherwise in the "KEL" folder that holds the originals.
    AddFileFrom(run, !logbooks.empty() && vcl::DirectoryExists(logbooks) ? logbooks : vcl::ExtractFilePath(lastFound));
    return StepEnd::EndCommand;
}

}  // namespace research::logbook
