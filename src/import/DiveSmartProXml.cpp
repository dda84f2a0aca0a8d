// Stand-in until it is built: logs its calls.
#include "import/XmlDialects.h"

#include "common/Placeholders.h"

namespace imports {

bool RunDiveSmartProBranch(const vcl::TStrings&, XmlScanState&) {
    PlaceholderCall("RunDiveSmartProBranch");
    return true;
}

}  // namespace imports
