/*
 * Loads the path's tension companions, then logs the call; the form is ignored.
 */
#include "import/ImportServices.h"

#include "common/Placeholders.h"
#include "profile/TensionCompanions.h"

void OpenGfsDocument(TMainForm*, const std::string& path) {
    LoadTensionCompanions(path);
    PlaceholderCalls().push_back("OpenGfsDocument " + path);
}
