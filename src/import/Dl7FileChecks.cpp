// Stand-in until it is built: logs its calls.
#include "import/DiveLogPhases.h"

#include "common/Placeholders.h"

namespace imports {

bool RunDl7FileChecks(DiveLogRun&) {
    PlaceholderCall("RunDl7FileChecks");
    return true;
}

}  // namespace imports
