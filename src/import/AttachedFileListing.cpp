// Stand-in until it is built: logs its calls.
#include "import/ImportRoads.h"

#include "common/Placeholders.h"

namespace imports {

int ListXmlFileDives(const std::string& fileName) {
    PlaceholderCall("ListXmlFileDives " + fileName);
    return 0;
}

int ListDl7FileDives(const std::string& fileName) {
    PlaceholderCall("ListDl7FileDives " + fileName);
    return 0;
}

int ListCsvFileDives(const std::string& fileName) {
    PlaceholderCall("ListCsvFileDives " + fileName);
    return 0;
}

}  // namespace imports
