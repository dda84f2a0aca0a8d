/*
 * Replaces a list in use by the one supplied with the program, on the operator's word. Both
 * commands take the same path: two questions, checks of the files, one change on disk, then a
 * notice, so true comes back only after the change succeeded. They differ in when the new list
 * arrives: the dive sites are only deleted here and written again later, while the organism
 * archive is overwritten at once. The file places come from the shared program paths, except the
 * archive's, which the caller passes in.
 */
#include "research/MaintenanceCommands.h"

#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "vcl/FileUtils.h"

namespace research {

// A false return before the deletion leaves the disk untouched, whether the operator refused or a
// check failed.
bool AskRestoreStandardDivePoints() {
    if (!AskQuestion(Slots("Vuoi ripristinare l'elenco originale dei punti d'immersione standard preregistrati fornito "
                           "assieme al programma?",
                           "Do you want to restore the list of the dive points saved?",
                           "Voulez-vous restaurer la liste originale des sites de plongée standard préenregistrés, "
                           "fournie avec le programme?")))
        return false;
    // Last stop before the operator's own sites are lost: no copy of the saved list is made ahead
    // of the deletion.
    if (!AskQuestion(Slots("Sei sicuro di voler ripristinare l'elenco originale dei punti d'immersione standard "
                           "preregistrati fornito assieme al programma?\n\nIl ripristino provocherà la perdita dei "
                           "punti d'immersione personalizzati eventualmente aggiunti.",
                           "Are you sure that you want to restore the original dive list saved supplied into the "
                           "program?\n\nWith the restore you'll lose the dive points hat you have added.",
                           "Etes-vous sur de vouloir restaurer la liste originale des sites de plongée standard "
                           "préenregistrés, fournie avec le programme?")))
        return false;
    const shared::ProgramPaths& paths = shared::State().ProgramPaths;
    if (paths.DiveSiteListFile.empty() || !vcl::FileExists(paths.DiveSiteListFile))
        return false;
    // An unset path counts as a missing file.
    const auto exists = [](const std::string& path) { return !path.empty() && vcl::FileExists(path); };
    // Either standard list is enough to rebuild from. This has to be checked before the deletion,
    // or the operator could lose the saved list with nothing to replace it.
    if (!exists(paths.ProgramStandardSiteListFile) && !exists(paths.StandardSiteListFile))
        return false;
    // A failed deletion returns ahead of the notice, so no restore is promised that will not
    // happen.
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
    // The file name is appended without a separator, so ProgramFolder has to end in one: "/prog/"
    // gives "/prog/Organism.xml", while "/prog" would give "/progOrganism.xml".
    const std::string& folder = shared::State().ProgramPaths.ProgramFolder;
    const std::string shipped = folder + "Organism.xml";
    // Tested before the archive's path, so a missing supplied list is told to the operator even
    // when there is no archive to update.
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
