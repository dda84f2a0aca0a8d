// Stand-in until it is built: logs its calls.
#include "import/XmlDialects.h"

#include "common/Placeholders.h"

namespace imports {

bool RunDiveMaresBranch(const vcl::TStrings&, XmlScanState&) {
    PlaceholderCall("RunDiveMaresBranch");
    return true;
}

}  // namespace imports
