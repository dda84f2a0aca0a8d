// Stand-in until it is built: logs its calls.
#include "import/DiveLogPhases.h"

#include "common/Placeholders.h"

namespace imports {

void WriteSelectedDiveSummary(DiveLogRun&) {
    PlaceholderCall("WriteSelectedDiveSummary");
}

}  // namespace imports
