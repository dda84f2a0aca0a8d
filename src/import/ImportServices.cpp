#include "import/ImportServices.h"

#include "common/Placeholders.h"

void OpenGfsDocument(TMainForm*, const std::string& path) {
    PlaceholderCalls().push_back("OpenGfsDocument " + path);
}
