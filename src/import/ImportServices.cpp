#include "import/ImportServices.h"

#include "app/Placeholders.h"

void OpenGfsDocument(TMainForm*, const std::string& path) {
    PlaceholderCalls().push_back("OpenGfsDocument " + path);
}
