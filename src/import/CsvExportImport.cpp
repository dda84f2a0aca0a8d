// Stand-in until it is built: logs its calls.
#include "import/ImportRoads.h"

#include "common/Placeholders.h"

namespace imports {

void FileOpenCsvExportBranch(const std::string&, const std::string& fileName) {
    PlaceholderCall("FileOpenCsvExportBranch " + fileName);
}

int ListCsvExportDives(const std::string& fileName) {
    PlaceholderCall("ListCsvExportDives " + fileName);
    return 0;
}

}  // namespace imports
