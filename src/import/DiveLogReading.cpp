// Stand-in until it is built: logs its calls.
#include "import/DiveLogPhases.h"

#include "common/Placeholders.h"

namespace imports {

void ReadSmartTrakDive(DiveLogRun&) {
    PlaceholderCall("ReadSmartTrakDive");
}

bool ReadAllDives(DiveLogRun&) {
    PlaceholderCall("ReadAllDives");
    return true;
}

}  // namespace imports
