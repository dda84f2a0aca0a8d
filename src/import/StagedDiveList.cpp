// Stand-in until it is built: logs its calls.
#include "import/DiveLogPhases.h"

#include "common/Placeholders.h"

namespace imports {

void ReportStagingLimits(DiveLogRun&) {
    PlaceholderCall("ReportStagingLimits");
}

void ListStagedDives(DiveLogRun&) {
    PlaceholderCall("ListStagedDives");
}

void PrepareSelectedDive(DiveLogRun&) {
    PlaceholderCall("PrepareSelectedDive");
}

}  // namespace imports
