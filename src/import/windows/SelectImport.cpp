/*
 * Turns the dives flagged in the list window into dive forms of the current diver.
 * ImportSelectedDives decodes the flagged dives in turn; for kinds 1 to 6 it derives a name from
 * the decoded values, has it checked and lets ImportOneDive list the dive, build its form and
 * register its DL7 file. Other dives go back to the lister through CloseWithChoice.
 * CompleteSelectedImport ends the run by merging the forms kept from a session, closing the window
 * and offering the PDF forms made. The steps share State().Main, so values used up by one dive
 * have to be cleared before the next.
 */
#include "import/windows/SelectImport.h"

#include <exception>

#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "dl7/Dl7State.h"
#include "import/profiles/StoreImportedProfile.h"
#include "import/roads/DiveFormServices.h"
#include "import/roads/DiveNames.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportFrame.h"
#include "import/roads/ImportRoads.h"
#include "import/roads/ImportState.h"
#include "import/windows/SelectForm.h"
#include "vcl/Charset.h"
#include "vcl/Clipbrd.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/Launcher.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace imports {

namespace {

// The name of a file that already exists in divers' folders: with another name the lists written
// so far would no longer be found, and duplicates would go unnoticed.
constexpr const char* DiveFormListName = "Elenco delle immersioni programmate.txt";

// The index is not checked, so kind must lie within ImportKindFlags; the callers here pass 1 to 7.
bool KindSet(int kind) {
    return State().Main.ImportKindFlags[static_cast<std::size_t>(kind)] != 0;
}

// Tells whether the dives come from an attached file and are stored here. Kind 7 is left out
// because it does not stand for a source by itself: ImportOneDive only uses it to allow a marker.
bool AnyKindOneToSix() {
    for (int kind = 1; kind <= 6; ++kind)
        if (KindSet(kind))
            return true;
    return false;
}

// The empty file that marks a repetitive dive beside the logbook it came from; an existing one is emptied.
void WriteRemovalMarker(const std::string& diveName) {
    // ExtractFilePath keeps the trailing separator, so the name can be appended directly. Without
    // a folder nothing is written, since the bare name would land in the working directory.
    const std::string folder = vcl::ExtractFilePath(State().Main.AttachedLogbookFile);
    if (folder.empty())
        return;
    vcl::WriteFileAtomic(folder + diveName + ".eli", "");
}

// Gives the name that identifies the dive in the diver's list and in its file names. Kinds 3 and 6
// use the start stamp if there is one; otherwise the name is the date, a space and the entry time
// with hyphens, so 09:35 becomes 09-35-00.
std::string DiveNameOfCurrentValues() {
    ImportMainMembers& main = State().Main;
    if ((KindSet(3) || KindSet(6)) && !main.DiveStartStamp.empty()) {
        std::string name = main.DiveStartStamp;
        // The stamp serves one dive. If it stayed, the next dive of the run would get the same
        // name and be refused as a duplicate.
        main.DiveStartStamp.clear();
        return name;
    }
    // The minutes are taken only if there is text after the separator. A time of just 09 gives
    // 09--00, and an empty one gives --00; RebuildDiveName judges the result afterwards.
    const std::string& start = main.CurrentDiveValues[ImmCorStrOraEntrata];
    return main.CurrentDiveValues[ImmCorStrData] + " " + start.substr(0, 2) + "-" +
           (start.size() > 3 ? start.substr(3, 2) : std::string()) + "-00";
}

// One dive of an attached file becomes a dive form of the current diver, unless he has it already.
void ImportOneDive(int n, const std::string& diveName) {
    ImportMainMembers& main = State().Main;
    const std::string diverFolder = vcl::IncludeTrailingPathDelimiter(CurrentDiverFolder());
    // Without the diver's folder there is no list to add to (and no relative path is ever written).
    if (diverFolder.empty())
        return;
    const std::string listFile = diverFolder + DiveFormListName;
    vcl::TStringList list;
    if (vcl::FileExists(listFile))
        list.LoadFromFile(listFile);
    // Names are compared as whole strings, so two dives count as the same only if date and time
    // are written identically.
    bool duplicate = false;
    for (int i = 0; i < list.Count(); ++i)
        if (list[i] == diveName)
            duplicate = true;
    // A DL7 file of this dive already in the logbook's folder means another diver's logbooks share the folder;
    // looked for on the first dive of an import only.
    if (!duplicate && !main.ImportLogbookFolder.empty() &&
        vcl::FileExists(vcl::IncludeTrailingPathDelimiter(main.ImportLogbookFolder) + diveName + ".zxl")) {
        // These are references into the import state. The message has to be built before the two
        // fields are cleared below.
        const std::string& folder = main.ImportLogbookFolder;
        const std::string& file = main.ImportLogbookFileName;
        ShowInformation(Slots(
            "Attenzione !\n\nNella cartella \"" + folder +
                "\" sono stati inseriti contemporaneamente alcuni files di logbook relativi a subacquei "
                "diversi.\n\nE' necessario che i files di logbook di ogni singolo subacqueo si trovino sempre in "
                "cartelle diverse, una per ogni subacqueo.\n\nElimina dalla pagina \"Cartella dei files\" il file "
                "di logbook \"" +
                file + "\", spostalo in una cartella diversa, e poi riprova ...",
            "Caution !\n\n.\n\n.",
            "Attention!\n\nDans le dossier \"" + folder +
                "\" certains fichiers du logbook, relatifs à des plongeurs différents, ont été insérés en meme "
                "temps.\n\nIl faut que les fichiers concernant chacun des plongeurs se trouvent toujours dans des "
                "dossiers différents, un pour chaque plongeur.\n\nEliminez de la page \"Dossier des fichiers\" le "
                "fichier de logbook \"" +
                file + "\", déplacez-le dans un dossier différent, et ensuite réessayez ..."));
        // From here the dive is handled like one already listed: the user also gets the second
        // message, and no form is made.
        duplicate = true;
    }
    // Cleared whatever the outcome. The empty folder name is what switches the check off for the
    // later dives of the same import.
    main.ImportLogbookFolder.clear();
    main.ImportLogbookFileName.clear();
    if (duplicate)
        ShowInformation(Slots("E' già stata memorizzata un'immersione con le stesse data e ora di programmazione (" +
                                  diveName + ").\n\nNon è quindi possibile memorizzare questa immersione.",
                              "A dive has been memorized with same the date and hour of planning (" + diveName +
                                  ").\n\nIs not possible saved this dive.",
                              "Une plongée avec les memes dates et heures de programmation a deja étée memorizeée (" +
                                  diveName + ").\n\nCe n'est pas possible memorizer cette polongée."));
    else
        list.Add(diveName);
    // Runs for a duplicate too, where it writes the list back as it was loaded. A new dive is thus
    // listed before its form is built.
    list.SaveToFile(listFile);
    if (duplicate)
        return;

    // Esci1Click reads this mark when the window closes and refreshes the diver dialog because of
    // it.
    main.DiveAddedMark = 1;
    IncrementDiverDiveCount();
    shared::State().CurrentFileSlots.DiveFormFile = diverFolder + diveName + ".txt";
    const std::string surfaceInterval = BuildDiveForm();
    SetDiveFormSourceLogbookFile(main.AttachedImportEntry);

    // Slot n records dive n of the file; a list position past the table has no slot to fill.
    std::string scratch;
    // For a position past the table the reference is bound to the empty scratch string, so the
    // steps below still run and only the record of the name is dropped.
    std::string& slot = static_cast<std::size_t>(n) < main.AttachedFileList.size()
                            ? main.AttachedFileList[static_cast<std::size_t>(n)]
                            : scratch;
    // A slot already filled means that this dive of the file was recorded before; its marker and
    // DL7 entry are not made again.
    if (!slot.empty())
        return;
    slot = diveName;
    // An interval other than 00:00 shows that the dive followed another one, and it gets the
    // marker. Kind 7 is lowered at the first dive that comes here, so for kinds 1, 4 and 5 it lets
    // one dive through and not the rest.
    if (KindSet(2) || KindSet(3) || KindSet(6) || KindSet(7)) {
        main.ImportKindFlags[7] = 0;
        if (surfaceInterval != "00:00")
            WriteRemovalMarker(diveName);
    }
    AddDiverDl7File(Dl7CopyFolder(main.AttachedLogbookFile) + diveName + ".zxl");
}

}  // namespace

// Goes through the flags that ListBoxClick has set and stores the flagged dives, reporting
// progress in the window's caption. A dive that fails or is refused does not stop the ones after
// it.
void ImportSelectedDives(TSelectForm& form) {
    ImportMainMembers& main = State().Main;
    // Starts the record of PDF forms afresh, so that the offer at the end names only forms made in
    // this run.
    main.PdfFormCreated = 0;
    main.CreatedPdfFormNames.clear();
    main.LastCreatedPdfForm.clear();

    form.RichEditSelect.Lines().Clear();
    // Read before the loop, which replaces the caption with the progress text; afterwards the file
    // name could no longer be found in it. CompleteSelectedImport shows the hidden text again.
    const std::string caption = form.Caption();
    if (vcl::Pos(".log", caption) > 0 || vcl::Pos(".LOG", caption) > 0 || vcl::Pos("DIVE.xml", caption) > 0)
        form.RichEditSelect.Hide();

    ImportFileState& file = FileState();
    const int itemCount = form.ListBox.Items().Count();
    const std::string total = std::to_string(itemCount);
    // Stops at the shorter of the list and the flag table, so a row beyond the table is never
    // looked up.
    for (int i = 0; i < itemCount && i < SelectedItemFlagCount; ++i) {
        if (file.SelectedItemFlags[static_cast<std::size_t>(i)] != 1)
            continue;
        // The flag at index 4 belongs to dive 5: the table counts from 0, the decoder and the
        // progress text from 1.
        const int n = i + 1;
        main.SelectedItemNumber = n;
        const std::string number = std::to_string(n);
        form.SetCaption(Slots("Importazione dell'immersione " + number + " su " + total + " in corso ...",
                              "Importation of the dive " + number + " on " + total + " in progress ...",
                              "Importation de la plongée " + number + " sur " + total + " en cours ..."));
        // The try block encloses a single dive, so an exception costs that dive alone and the loop
        // goes on with the next.
        try {
            // Decodes without the ListingDecode that the preview puts around the same call,
            // because this dive is meant to be stored and not just shown.
            DecodeSelectedDive(n);
            const bool attached = AnyKindOneToSix();
            std::string diveName;
            // Taken only for attached dives, since reading the name may use up the start stamp.
            if (attached)
                diveName = DiveNameOfCurrentValues();
            // Texts longer than five characters lose the first two and keep the next five, so a
            // text of 0 10:42 becomes 10:42. A plain 10:42 is left as it is.
            std::string& endTime = main.CurrentDiveValues[ImmCorStrOraUscita];
            if (endTime.size() > 5)
                endTime = endTime.substr(2, 5);
            // The order of the tests matters. A dive of no attached kind is returned to the lister
            // before any name is checked, the site is judged only while a profile is ready, and
            // the name is rebuilt last, so that a refused dive touches neither list nor files.
            if (!attached) {
                form.CloseWithChoice();
            } else if (FileState().ProfileReadyMark &&
                       !StagedDiveSitePlausible(n, vcl::ExtractFileName(MainOpenDialog().FileName))) {
                // The dive form's depths and site would come from a pressure no dive site has: no form is made
                // and nothing of the diver's records changes.
            } else if (const std::string checked = RebuildDiveName(diveName); checked.empty()) {
                // The name comes from the file's content and names files: a bad one refuses the dive.
                ShowInformation(Slots(
                    "Data e ora dell'immersione non valide (" + diveName +
                        ").\n\nNon è quindi possibile memorizzare questa immersione.",
                    "The date and time of the dive are not valid (" + diveName + ").\n\nThis dive cannot be saved.",
                    "La date et l'heure de la plongée ne sont pas valables (" + diveName +
                        ").\n\nIl n'est pas possible de mémoriser cette plongée."));
            } else {
                // Passes on the rebuilt name and not the raw one, because ImportOneDive builds
                // paths from it.
                ImportOneDive(n, checked);
            }
            ClearMainDivePage();
        } catch (const std::exception&) {
            ShowInformation("Error x");
        } catch (...) {
            ShowInformation("Error x");
        }
        // Lowered after a failure or a refusal as well, so a second import command does not take
        // up the same dive unless it is selected again.
        file.SelectedItemFlags[static_cast<std::size_t>(i)] = 0;
    }
    CompleteSelectedImport(form);
}

namespace {

// Dive forms kept from a closed session being modified replace the ones the import made; the user is told which
// of them still lack their data. The list is consumed.
void MergePendingImportList() {
    // The list is the one FormActivate shows as pending. Both the session name and the diver key
    // become parts of a path, so each must pass as a plain file name before a folder is built from
    // them.
    const SessionRecordValues session = CurrentSessionRecord();
    const std::string& diverKey = shared::State().CurrentDiverSlots.DiverKey;
    const std::string root = vcl::IncludeTrailingPathDelimiter(shared::State().ProgramPaths.SessionsRootFolder);
    if (root.empty() || !vcl::IsSafeFileName(session.Name) || !vcl::IsSafeFileName(diverKey))
        return;
    const std::string workFolder = root + session.Name + "/";
    const std::string listFile = workFolder + diverKey + ".eli";
    if (!vcl::FileExists(listFile))
        return;
    vcl::TStringList lines;
    lines.LoadFromFile(listFile);
    const std::string diverFolder =
        session.Folder.empty() ? std::string() : vcl::IncludeTrailingPathDelimiter(session.Folder) + diverKey + "/";
    // Lines that are no pending entry of this session's folder are passed over, so a stray path in
    // the list is neither copied nor deleted.
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string listed = lines[i];
        if (!IsPendingImportEntry(listed, workFolder) || diverFolder.empty())
            continue;
        const std::string name = vcl::ExtractFileName(listed);
        if (!vcl::FileExists(listed)) {
            ShowInformation("Non esiste il file " + name + "\nelencato nel file " + listFile);
            continue;
        }
        const std::string target = diverFolder + name;
        // A form of the same name in the diver's folder is the one the kept form replaces. The
        // kept file is deleted only after the copy has succeeded; otherwise it stays where it was.
        if (vcl::FileExists(target)) {
            if (CopyFileChecked(listed, target))
                vcl::DeleteFile(listed);
        } else {
            // Dropping the extension leaves the dive's name, the same text that the diver's list
            // holds, so the user can recognise the dive.
            const std::string dive = vcl::ChangeFileExt(name, "");
            ShowInformation(Slots("Inserisci i dati necessari nell'immersione " + dive + ".",
                                  "Enter the dive data " + dive + ".",
                                  "Insérez les données nécessaires dans la plongée " + dive + "."));
            vcl::DeleteFile(listed);
        }
    }
    vcl::DeleteFile(listFile);
}

// Offers the fillable PDF forms the import made: opening the diver's folder that holds them, with his address
// on the clipboard.
void OfferCreatedPdfForms() {
    ImportMainMembers& main = State().Main;
    const std::string address = vcl::LowerCase(main.DiverEmailForForms);
    // A text without an at sign is treated as no address: the message does not mention it and the
    // clipboard is left alone.
    const bool withAddress = !address.empty() && address.find('@') != std::string::npos;
    Text3 text{"Sono stati creati i moduli compilabili in formato pdf qui sotto elencati:\n" +
                   main.CreatedPdfFormNames +
                   ".\n\nVuoi aprire ora la cartella personale del sub che contiene questi moduli per farglieli "
                   "compilare subito oppure per spedirglieli via posta elettronica?",
               "The forms \"" + main.CreatedPdfFormNames +
                   "\" in pdf format it was created.\n\nDo you want to open the folder that contains it?",
               "Ils sont étés créés les modules en format pdf compilabile nommés:\n" + main.CreatedPdfFormNames +
                   ".\n\nVeux-tu ouvrir le dossier qui les contient?"};
    if (withAddress) {
        text.It += "\n\nL'indirizzo di posta elettronica del sub (" + address + ") è stato memorizzato negli appunti.";
        text.En += "\n\nThe diver e-mail address (" + address + ") has been copied in the notes.";
        text.Fr += "\n\nL'adresse e-mail du plongeur (" + address + ") a été copié dans le bloc notes.";
    }
    Slots(text);
    std::string& levelText = dl7::State().ImportArea.Staging.ApplicationReserved;
    // No question is asked for a level 5 text or while a dive form is marked as loaded. The text
    // is emptied on the way out, so it suppresses the offer once and not at the next import.
    if (vcl::Pos("DL7 (level 5)", levelText) > 0 || main.DiveFormLoadedMark) {
        levelText.clear();
        return;
    }
    if (!AskQuestion(Pick(text)))
        return;
    if (withAddress) {
        // The address goes to the clipboard only while the text window holds no echo of a profile.
        if (TextFormText().Lines().Count() == 0) {
            vcl::Clipboard().SetAsText(address);
        } else if (shared::State().DiagnosticMode) {
            ShowInformation("TextForm already employed and email address not copyed to clipboard.");
        }
    }
    // The folder is taken from the last form created, so LastCreatedPdfForm must still hold its
    // full path at this point.
    const std::string folder = vcl::ExtractFileDir(main.LastCreatedPdfForm);
    if (!vcl::GetLauncher().OpenDocument(folder))
        ShowInformation(
            Slots("Non è stato possibile aprire automaticamente la cartella denominata \n\n\"" + folder + "\".",
                  "It has not been possible to automatically open the folder called \n\n\"" + folder + "\".",
                  "Il n'a pas été possible ouvrir automatiquement le dossier \n\n\"" + folder + "\"."));
}

}  // namespace

// Closes an import in a fixed order. The kept forms are merged before Esci1Click, because that
// refreshes the diver dialog, which should find the final files. The PDF offer comes last, when
// the list window is already closed.
void CompleteSelectedImport(TSelectForm& form) {
    if (!form.RichEditSelect.Visible())
        form.RichEditSelect.Show();
    MergePendingImportList();
    form.Esci1Click(&form);

    // The offer depends on the form document being present in the documents folder; if a path is
    // empty or the file is missing, the import ends here without a question.
    const shared::ProgramPaths& paths = shared::State().ProgramPaths;
    if (paths.DocumentsFolder.empty() || paths.DiveFormName.empty() ||
        !vcl::FileExists(vcl::IncludeTrailingPathDelimiter(paths.DocumentsFolder) + paths.DiveFormName))
        return;
    if (State().Main.PdfFormCreated)
        OfferCreatedPdfForms();
    // Reset after the offer, which reads this mark to decide whether to ask.
    State().Main.DiveFormLoadedMark = 0;
}

}  // namespace imports
