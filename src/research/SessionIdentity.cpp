/*
 * Reads and renames the research event, whose file path and name in memory both lie in the shared
 * program paths. A rename cleans the typed text, checks it, stores it and shows the closing
 * notice, in that order. It does not end the program itself: the caller does so on true. Reading
 * goes to the file at each call and leaves the name in memory alone.
 */
#include "research/SessionIdentity.h"

#include "common/Language.h"
#include "common/SharedState.h"
#include "common/Validators.h"
#include "common/XmlSafeText.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

namespace research {

std::string StoredResearchEventName() {
    const std::string& file = shared::State().ProgramPaths.ResearchEventFile;
    if (file.empty() || !vcl::FileExists(file))
        return {};
    vcl::TStringList lines;
    lines.LoadFromFile(file);
    // An empty file has no first line to take, so it reads as no name.
    return lines.Count() > 0 ? lines[0] : std::string();
}

bool StoreResearchEventName(const std::string& typedName) {
    shared::ProgramPaths& paths = shared::State().ProgramPaths;
    const std::string name = MakeXmlSafeText(typedName);
    // Tested on the cleaned text, so a name that the cleaning empties also takes the deleting
    // branch.
    if (name.empty()) {
        if (!paths.ResearchEventFile.empty() && vcl::FileExists(paths.ResearchEventFile))
            vcl::DeleteFile(paths.ResearchEventFile);
        paths.ResearchEventName.clear();
    } else {
        // Checked before the name in memory or the file changes, so a refused name leaves the
        // earlier one in force.
        if (!ValidateFileNameChars(name)) {
            ShowInformation(Slots("Attribuisci a questo evento un nome diverso.", "Rename this event.",
                                  "Nommez différemment cet évènement."));
            return false;
        }
        paths.ResearchEventName = name;
        if (paths.ResearchEventFile.empty() || !vcl::WriteFileAtomic(paths.ResearchEventFile, name + "\r\n")) {
            ShowInformation(Slots("Non è stato possibile salvare il file " + paths.ResearchEventFile,
                                  "It was not possible to save the file " + paths.ResearchEventFile,
                                  "Il n'a pas été possible d'enregistrer le fichier " + paths.ResearchEventFile));
            return false;
        }
    }
    // Reached after a stored name and after a removed one alike.
    ShowInformation(
        Slots("Il programma verrà ora chiuso automaticamente.\n\nOccorrerà poi riavviarlo per utilizzare il "
              "nuovo nome.",
              "The program will come automatically closed now.\n\nIt will be necessary then restart in "
              "order to apply the changes.",
              "Le programme se fermera automatiquement.n\nIl faudra ensuite le redémarrer pour utiliser le "
              "nouveau nom."));
    return true;
}

}  // namespace research
