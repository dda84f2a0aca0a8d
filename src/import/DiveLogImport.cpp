// Stand-in until it is built: logs its calls.
#include "import/DiveLogImport.h"

#include "common/Placeholders.h"

namespace imports {

int ImportDiveLogFile(const std::string& fileName, std::string kindKey, int diveIndex) {
    PlaceholderCall("ImportDiveLogFile " + fileName + " " + kindKey + " " + std::to_string(diveIndex));
    return 0;
}

}  // namespace imports
