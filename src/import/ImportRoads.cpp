/*
 * Checks a file's dive count against the shared limit and shows the refusal in the current
 * language.
 */
#include "import/ImportRoads.h"

#include "common/Language.h"

namespace imports {

bool CheckDiveCountLimit(int count) {
    // The limit itself is allowed: 255 returns false without a message, while 256 shows the box
    // and returns true. True therefore means that the caller has to stop, not that the count is
    // acceptable.
    if (count <= 255) return false;
    const std::string n = std::to_string(count);
    ShowInformation(Slots("Il numero delle pelagor registrate in questo file è " + n +
                              " mentre il numero massimo consentito è 255.\n\n"
                              "Apri questo file con l'apposito programma per cancellare le pelagor in eccesso.",
                          "The dives number registered in this file is " + n +
                              " while the maximum number is 255.\n\n"
                              "Open this file with the original software for delete dives exceeded.",
                          "Le nombre de plongées enregistrées dans ce fichier est " + n +
                              " alors que le nombre maximum autorisé est 255.\n\n"
                              "Ouvrez ce fichier avec le programme approprié pour effacer les plongées en trop."));
    return true;
}

}  // namespace imports
