/*
 * Runs the session window's maintenance commands as chains of questions in three languages, where
 * refusing either of the first two questions ends the command before a file is touched. The
 * boolean result steers the window: true lets it close, and false leaves it open, whether the user
 * refused or a step failed. Paths and the Windows version come from the shared state, the
 * converter's page address from a settings object kept here. The converter command changes no file
 * itself; its true comes from opening the download page on the newer Windows versions.
 */
#include "research/session/MaintenanceCommands.h"

#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "research/closing/ClosingHooks.h"
#include "research/files/LogbookPrograms.h"
#include "research/records/StandardLists.h"
#include "research/session/SessionDeletion.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/Launcher.h"

using namespace common;

namespace research {

namespace {

// Asked when the converter was not found on this computer; a yes leads straight to the download
// page.
const Text3 kOnlineQuestionInstall{
    "Sei connesso ad internet e vuoi installare ora il programma scaricandone l'ultima versione disponibile?\n\nE' "
    "necessario il browser Microsoft® Internet Explorer aggiornato all'ultima versione disponibile.",
    "Are you online and do you want to update your software?\n\nIt's necessary the last version of the Microsoft® "
    "Internet Explorer browser.",
    "Vous êtes connecté à internet et vous souhaitez effectuer la mise à jour du programme en téléchargeant la "
    "dernière version?\n\nLe navigateur Microsoft® Internet Explorer doit etre mis à jour avec la dernière version "
    "disponible."};

// Only the Italian wording differs from the install question; English and French are taken from
// the constant above. That constant has to stay defined first: objects at namespace scope in one
// source file are initialised in the order of their definitions, so in reverse order this one
// could copy texts not yet constructed.
const Text3 kOnlineQuestionUpdate{
    "Sei connesso ad internet e vuoi aggiornare ora il programma scaricandone l'ultima versione disponibile?\n\nE' "
    "necessario il browser Microsoft® Internet Explorer aggiornato all'ultima versione disponibile.",
    kOnlineQuestionInstall.En, kOnlineQuestionInstall.Fr};

// The shell opens the page (a failure is not told); on Windows 8 or later the address also goes on the clipboard
// and is told, and the program ends. True when it is to end.
bool OpenConverterDownloadPage() {
    // Read from the settings at each call, so an address set later takes effect without a restart.
    // An empty one ends the function before the launcher is reached, and the notice names the
    // program whose page is not set.
    const std::string& address = Maintenance().ConverterDownloadPage;
    if (address.empty()) {
        ShowDownloadPageNotSet("\"Varnoc\"");
        return false;
    }
    // The launcher's answer is not consulted, so the steps below run the same way whether or not a
    // browser came up. The later message allows for this: it speaks of a page that may not appear
    // and gives the address to type.
    vcl::GetLauncher().OpenUrl(address);
    const shared::WindowsVersionFlags& w = shared::State().WindowsVersionFlags;
    // One of the three flags is enough to go on. With none set the function ends here with false:
    // the page was requested, the clipboard stays untouched, no message is shown and the program
    // keeps running.
    if (!(w.OnWindows10 || w.OnWindows81 || w.OnWindows8))
        return false;
    // Has to come before the message, whose text says that the address has already been copied.
    // Without a clipboard hook the address goes into the notice of the missing window, so it is
    // still named somewhere.
    if (ClosingHooks().SetClipboardText)
        ClosingHooks().SetClipboardText(address);
    else
        NoWindowInstalled("Clipboard " + address);
    ShowInformation(
        Slots("Se la pagina internet per l'installazione del programma \"Varnoc\" non comparirà entro "
              "pochi secondi puoi inserire nel browser l'indirizzo:\n\n" +
                  address + " (Questo indirizzo è stato copiato negli appunti).",
              "If the Web page for the installation of the \"Varnoc\" software will not appear within a "
              "few seconds you can enter in the browser the address :\n\n" +
                  address + " (This address has been copied in the notes).",
              "Si la page Web pour l'installation du programme \"Varnoc\" n'apparaîtra pas dans quelques "
              "secondes vous pouvez entrer dans le navigateur l'adresse :\n\n" +
                  address + " (L'adresse a été copié dans le bloc notes)."));
    // Follows the message so that the user gets the address before the end of the program is
    // requested. The hook may return, and the true below then still tells the window to close.
    CallHook(EndProgramHook(), "EndProgram");
    return true;
}

}  // namespace

// One settings object serves the whole process. It is built at the first call and handed out by
// reference, so a caller sets the address by writing to the result.
MaintenanceSettings& Maintenance() {
    static MaintenanceSettings settings;
    // The comma expression makes the registration the initialiser of a static, so it happens once,
    // at the first call. The reset assigns a fresh value to the same object: references handed out
    // earlier stay valid and then see an empty address.
    static const bool registered = (vcl::RegisterReset([] { settings = MaintenanceSettings(); }), true);
    (void)registered;
    return settings;
}

// The first question only names the action; the Italian text of the second also warns that
// profiles added by the user will be lost. A no to either returns false with the lists untouched.
bool AskRestoreStandardProfiles() {
    if (!AskQuestion(Slots("Vuoi ripristinare l'elenco originale dei profili d'immersione standard preregistrati "
                           "fornito assieme al programma?",
                           "Do you want to restore the list of dives saved?",
                           "Voulez-vous restaurer la liste originale des profils de plongée standard préenregistrés, "
                           "fournie avec le programme?")))
        return false;
    if (!AskQuestion(Slots("Sei sicuro di voler ripristinare l'elenco originale dei profili d'immersione standard "
                           "preregistrati fornito assieme al programma?\n\nIl ripristino provocherà la perdita dei "
                           "profili d'immersione personalizzati eventualmente aggiunti.",
                           "Are you sure that you want restore the list of dives saved?",
                           "Etes-vous sur de vouloir restaurer la liste originale des profils de plongée standard "
                           "préenregistrés, fournie avec le programme?")))
        return false;
    // Stays below both questions, since the restore costs the user's own profiles. Nothing is read
    // back from it, so the true only means that it was called.
    RestoreStandardProfiles();
    return true;
}

// Leads through up to five questions. Example with the converter found and the answers yes, yes,
// no, yes: the notice that it is installed appears, the update is skipped, the removal hint is
// shown and the result is false, since no page was opened.
bool InstallConverter() {
    // A reference into the shared flags, not a copy: the line below refreshes the flag for the
    // rest of the program even when the user then declines, and the same value chooses the branch
    // after the questions.
    bool& present = shared::State().OptionFlags.ConverterProgramReady;
    present = CallHook(ClosingHooks().FindLogbookConverter, "FindLogbookConverter", false);
    if (!AskQuestion(Slots("Vuoi installare o aggiornare il programma convertitore d'immersioni?",
                           "Do you want to install or update the program converter of dives?",
                           "Voulez-vous installer ou mettre à jour le programme convertisseur de plongées?")))
        return false;
    if (!AskQuestion(Slots(
            "Sei sicuro di voler installare o aggiornare il programma convertitore d'immersioni?\n\nIl convertitore è "
            "necessario solo per importare immersioni contenute in files di logbook realizzati con data base "
            "Microsoft® "
            "Access, cioè solo quelli con estensione finale \".mdb\" o \".dlg\".\n\nPiù precisamente il convertitore "
            "supporta solo i files prodotti dal programma \"Mares® I.R.I.S.® versione 2.3.0\" o \"Mares® DRAK® "
            "versione 1.4.0.0\" o \"Oceanic® Oceanlog® versione 2.x\".\n\nTutti i marchi registrati ed i nomi dei  "
            "prodotti menzionati appartengono ai rispettivi proprietari.",
            "Are you sure that you want install or update the program converter of dives?\n\nThe converter is "
            "necessary in order to import the dives contained in the logbook file's created with Microsoft® Access "
            "data base, and only those with the extension \".mdb\" or \".dlg\".\n\nThe converter supports only the "
            "files produced from program \"Mares® I.R.I.S.® version 2.3.0\" or \"Mares® DRAK® version 1.4.0.0\" or "
            "\"Oceanic® Oceanlog® version 2.x\".\n\nAll mark records are registred, respects the law.",
            "Etes-vous sur de vouloir installer ou mettre à jour le programme convertisseur de plongées?\n\nLe "
            "convertisseur est nécessaire afin d'importer les plongées qui se trouvent dans les fichiers logbook "
            "réalisés avec la base de données Microsoft® Access, et seulement avec l'extension finale \".mdb\" o "
            "\".dlg\".\n\nLe convertisseur supporte seulement les fichiers produits par le programme \"Mares® "
            "I.R.I.S.® version 2.3.0\" ou \"Mares® DRAK® version 1.4.0.0\" ou \"Oceanic® Oceanlog® version "
            "2.x\".\n\nToutes les marques déposées et les noms des produits mentionnés appartiennent à leurs "
            "propriétaires respectifs.")))
        return false;
    // Without an installed converter there is nothing to update or remove, so this branch returns
    // at once. A no to the online question gives false without opening the page; after a yes the
    // page function decides the result.
    if (!present)
        return AskQuestion(Slots(kOnlineQuestionInstall)) && OpenConverterDownloadPage();
    ShowInformation(Slots("Il programma convertitore d'immersioni \"Varnoc.exe\" è già correttamente installato.",
                          "The program converter of dives \"Varnoc.exe\" is installed correctly.",
                          "Le programme convertisseur de plongées \"Varnoc.exe\" est correctement installé."));
    // Keeps the page function's answer until the removal question below has been asked, which
    // never changes it.
    bool ends = false;
    // Both questions must be answered yes: the second asks about the internet connection and is
    // not put when the first is refused. A refusal here skips only the update, not the removal
    // question.
    if (AskQuestion(Slots("Vuoi aggiornare il programma convertitore d'immersioni?",
                          "Do you want to update the program converter of dives?",
                          "Voulez-vous mettre à jour le programme convertisseur de plongée?")) &&
        AskQuestion(Slots(kOnlineQuestionUpdate)))
        ends = OpenConverterDownloadPage();
    // A yes only shows how to uninstall through the operating system; the flag and the result stay
    // as they were.
    if (AskQuestion(Slots("Vuoi rimuovere il programma convertitore d'immersioni?",
                          "Do you want to remove the program converter of dives?",
                          "Voulez-vous enlever le programme convertisseur de plongée?")))
        ShowInformation(
            Slots("Il programma può essere rimosso con le normali procedure di disinstallazione previste "
                  "dal sistema operativo e cioè premendo start->Pannello di controllo->Installazione "
                  "applicazioni->Varnoc->Rimuovi.",
                  "You can remove the programm by uninstall.",
                  "Le programme peut etre enlevé en utilisant la procédure normale de désinstallation."));
    return ends;
}

// Deletes the saved list rather than rewriting it. The checks after the questions run from
// harmless to final: a saved list must exist, then a source to restore from, and only then is the
// file deleted.
bool AskRestoreStandardDivePoints() {
    if (!AskQuestion(Slots("Vuoi ripristinare l'elenco originale dei punti d'immersione standard preregistrati fornito "
                           "assieme al programma?",
                           "Do you want to restore the list of the dive points saved?",
                           "Voulez-vous restaurer la liste originale des sites de plongée standard préenregistrés, "
                           "fournie avec le programme?")))
        return false;
    if (!AskQuestion(Slots("Sei sicuro di voler ripristinare l'elenco originale dei punti d'immersione standard "
                           "preregistrati fornito assieme al programma?\n\nIl ripristino provocherà la perdita dei "
                           "punti d'immersione personalizzati eventualmente aggiunti.",
                           "Are you sure that you want to restore the original dive list saved supplied into the "
                           "program?\n\nWith the restore you'll lose the dive points hat you have added.",
                           "Etes-vous sur de vouloir restaurer la liste originale des sites de plongée standard "
                           "préenregistrés, fournie avec le programme?")))
        return false;
    const shared::ProgramPaths& paths = shared::State().ProgramPaths;
    // Without a saved list there is nothing to clear, and the command ends without a message.
    if (paths.DiveSiteListFile.empty() || !vcl::FileExists(paths.DiveSiteListFile))
        return false;
    // Treats an unset path like a missing file, so both standard lists can be tested the same way.
    const auto exists = [](const std::string& path) { return !path.empty() && vcl::FileExists(path); };
    // One of the two standard lists is enough. With only the second on disk the test passes; with
    // neither, the saved list is kept, because deleting it would leave no list to rebuild from.
    if (!exists(paths.ProgramStandardSiteListFile) && !exists(paths.StandardSiteListFile))
        return false;
    // If the file cannot be removed the old list remains in use, so the notice below, which
    // promises a restore, must not be reached.
    if (!vcl::DeleteFile(paths.DiveSiteListFile))
        return false;
    ShowInformation(
        Slots("L'elenco originale dei punti d'immersione verrà ripristinato alla prossima apertura di una "
              "sessione di raccolta dati.",
              "The list of original dive points will restore to the opening of one new data collection "
              "session.",
              "La liste originale des sites de plongée sera restauré lors de la prochaine ouverture d'une "
              "session de récolte de données."));
    return true;
}

// The archive's path is handed in by the caller and may be empty. The shipped file is checked
// first, so its absence is told even when there is no archive to update.
bool UpdateOrganismList(const std::string& organismArchive) {
    if (!AskQuestion(Slots("Vuoi aggiornare l'elenco degli organismi di flora e fauna con l'ultima versione fornita "
                           "assieme al più recente aggiornamento del programma?",
                           "Do you want to update the list of the organisms of flora and fauna with the last version "
                           "of the program?",
                           "Voulez-vous mettre à jour la liste des organismes de flore et faune avec la dernière "
                           "version du programme?")))
        return false;
    if (!AskQuestion(Slots("Sei sicuro di voler aggiornare l'elenco degli organismi di flora e fauna?",
                           "Are you sure that you want update the list of the flora and fauna organisms?",
                           "Etes-vous sur de vouloir mettre à jour la liste des organismes de flore et faune?")))
        return false;
    // The file name is appended directly, so the folder must already end with a path separator.
    const std::string& folder = shared::State().ProgramPaths.ProgramFolder;
    const std::string shipped = folder + "Organism.xml";
    if (!vcl::FileExists(shipped)) {
        ShowInformation(Slots("Non è presente il file " + shipped, "The file " + shipped + " is not present",
                              "Le fichier " + shipped + " n'est pas présent"));
        return false;
    }
    // The archive's place comes from the survey form; with surveys off there is none to update.
    if (organismArchive.empty() || !CopyFileChecked(shipped, organismArchive))
        return false;
    ShowInformation(Slots("L'elenco degli organismi di flora e fauna è stato aggiornato.",
                          "The list of the flora and fauna organisms has been updated.",
                          "La liste de organismes de flore et faune a été mise à jour."));
    return true;
}

}  // namespace research
