// Stand-in until it is built: logs its calls.
#include "import/XmlDialects.h"

#include "common/Placeholders.h"

namespace imports {

bool RunZeviVazBranch(const vcl::TStrings&, XmlScanState&) {
    PlaceholderCall("RunZeviVazBranch");
    return true;
}

}  // namespace imports
