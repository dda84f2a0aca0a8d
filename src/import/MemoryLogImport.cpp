// Stand-in until it is built: logs its calls.
#include "import/ImportRoads.h"

#include "common/Placeholders.h"

namespace imports {

void FileOpenMemoryLogBranch(const std::string&, const std::string& fileName) {
    PlaceholderCall("FileOpenMemoryLogBranch " + fileName);
}

int ListLogFileDives(const std::string& fileName) {
    PlaceholderCall("ListLogFileDives " + fileName);
    return 0;
}

}  // namespace imports
