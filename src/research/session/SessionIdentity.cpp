/*
 * Keeps the name of the research event in a one-line file and in shared state, and places the
 * request for a change of base code or operator as a file on disk. The functions that change
 * something show their own messages, so the caller needs only the result. For
 * StoreResearchEventName true means that the program has to close, because the new name is taken
 * up at the next start. For RequestBaseOperatorChange true means only that the request was
 * written.
 */
#include "research/session/SessionIdentity.h"

#include "common/Language.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "common/Validators.h"
#include "common/XmlSafeText.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace common;

namespace research {

std::string StoredResearchEventName() {
    const std::string& file = shared::State().ProgramPaths.ResearchEventFile;
    if (file.empty() || !vcl::FileExists(file))
        return {};
    vcl::TStringList lines;
    common::LoadStationLines(file, lines);
    // Only the first line counts and anything after it is ignored. The line count is tested
    // because an empty file has no first line to read.
    return lines.Count() > 0 ? lines[0] : std::string();
}

bool StoreResearchEventName(const std::string& typedName) {
    shared::ProgramPaths& paths = shared::State().ProgramPaths;
    // Cleaning comes before the tests, so a name that cleaning leaves empty is treated as a
    // request to drop the name.
    const std::string name = MakeXmlSafeText(typedName);
    if (name.empty()) {
        if (!paths.ResearchEventFile.empty() && vcl::FileExists(paths.ResearchEventFile))
            vcl::DeleteFile(paths.ResearchEventFile);
        // The name in memory is cleared along with the file, so both agree that there is none.
        paths.ResearchEventName.clear();
    } else {
        // The check stands before the first assignment, so a refused name leaves both the file and
        // the shared name as they were.
        if (!ValidateFileNameChars(name)) {
            ShowInformation(Slots("Attribuisci a questo evento un nome diverso.", "Rename this event.",
                                  "Nommez différemment cet évènement."));
            return false;
        }
        paths.ResearchEventName = name;
        // The name is written as a single line ended by CR LF, the form StoredResearchEventName
        // reads back. An unset path gives the same message as a failed write.
        if (paths.ResearchEventFile.empty() || !vcl::WriteFileAtomic(paths.ResearchEventFile, name + "\r\n")) {
            ShowInformation(Slots("Non è stato possibile salvare il file " + paths.ResearchEventFile,
                                  "It was not possible to save the file " + paths.ResearchEventFile,
                                  "Il n'a pas été possible d'enregistrer le fichier " + paths.ResearchEventFile));
            return false;
        }
    }
    // Both roads lead here: dropping the name needs a restart just as a new name does.
    ShowInformation(
        Slots("Il programma verrà ora chiuso automaticamente.\n\nOccorrerà poi riavviarlo per utilizzare il "
              "nuovo nome.",
              "The program will come automatically closed now.\n\nIt will be necessary then restart in "
              "order to apply the changes.",
              "Le programme se fermera automatiquement.n\nIl faudra ensuite le redémarrer pour utiliser le "
              "nouveau nom."));
    return true;
}

bool RequestBaseOperatorChange(const std::function<bool(const std::string& path)>& writeEmptyRichText) {
    // The mode is tested before the question, so the user is not asked to confirm something that
    // would then be refused.
    if (shared::State().OptionFlags.KelProgrammeMode) {
        ShowInformation(Slots("Nella versione specifica per il KEL non è possibile modificare il codice della base.",
                              "You can't change the base code into the version of KEL.",
                              "Il est impossible de changer le code de la base dans la version spécifique KEL."));
        return false;
    }
    if (!AskQuestion(Slots(
            "Vuoi veramente modificare il codice della base di raccolta dei dati oppure il nome dell'operatore che "
            "raccoglie i dati?\n\nQuesta operazione sarà resa possibile solo all'inizio della prossima sessione di "
            "raccolta dati e solo dopo aver correttamente chiuso la sessione che è attualmente in corso memorizzandone "
            "i dati introdotti ed i files allegati.",
            "Do you want to modify the base code or the name of research operator that collects the data?\n\nOpen a "
            "new data collection to modify them.",
            "Voulez-vous vraiment modifier le code de la base de récolte de données ou le nom du chercheur qui a "
            "effectué la récolte?\n\nCette opération ne sera possible qu'au début de la prochaine session de récolte "
            "de données et seulement après avoir fermé la session en cours en mémorisant les données insérées et les "
            "fichiers joints.")))
        return false;
    const std::string& report = shared::State().ProgramPaths.LastClosedSessionReport;
    // The order of the tests matters: the writer is checked before it is called, because calling
    // an empty std::function throws. An unset path, an unset writer and a failed write all end in
    // the same message and in false.
    if (report.empty() || !writeEmptyRichText || !writeEmptyRichText(report)) {
        ShowInformation(Slots("Non è stato possibile salvare il file " + report,
                              "It was not possible to save the file " + report,
                              "Il n'a pas été possible d'enregistrer le fichier " + report));
        return false;
    }
    // Neither the base code nor the operator has changed at this point; the written file is the
    // whole effect of the request.
    return true;
}

}  // namespace research
