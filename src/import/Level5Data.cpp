// Stand-in until it is built: logs its calls.
#include "import/DiveLogPhases.h"

#include "common/Placeholders.h"

namespace imports {

bool FinishSelectedDive(DiveLogRun&) {
    PlaceholderCall("FinishSelectedDive");
    return true;
}

}  // namespace imports
