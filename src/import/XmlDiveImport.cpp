// Stand-in until it is built: logs its calls.
#include "import/XmlDiveImport.h"

#include "common/Placeholders.h"

namespace imports {

int ImportDiveXmlFile(const std::string& fileName, const std::string& kindKey, int diveIndex) {
    PlaceholderCall("ImportDiveXmlFile " + fileName + " " + kindKey + " " + std::to_string(diveIndex));
    return 0;
}

}  // namespace imports
