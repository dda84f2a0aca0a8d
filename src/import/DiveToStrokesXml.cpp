// Stand-in until it is built: logs its calls.
#include "import/XmlDialects.h"

#include "common/Placeholders.h"

namespace imports {

bool RunDiveToStrokesBranch(const vcl::TStrings&, XmlScanState&) {
    PlaceholderCall("RunDiveToStrokesBranch");
    return true;
}

}  // namespace imports
