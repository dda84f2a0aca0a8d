// Stand-in until it is built: logs its calls.
#include "import/ProfileColumns.h"

#include "common/Placeholders.h"

namespace imports {

void ProfileColumnsToGfs(const std::string&, const std::string&, const std::string&, const std::string&,
                         const std::string&) {
    PlaceholderCall("ProfileColumnsToGfs");
}

}  // namespace imports
